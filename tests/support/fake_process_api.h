// FakeProcessApi / FakeSystemApi / FakeWindowApi: in-memory stand-ins for the
// OS interfaces of the process layer, for host tests and benchmarks.
//
// A fake machine holds processes by id. Each can refuse some access rights
// (access denied), hide its module name (a 64-bit process seen from a
// 32-bit one), or vanish after the next enumeration (a process that ends
// between enumeration and use). Every call is counted, and open handles are
// tracked so a test can assert that none leaks.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "process/process_api.h"
#include "process/process_types.h"
#include "process/system_api.h"

namespace morv::testing {

using process::OsHandle;
using process::Pid;

struct FakeProcess {
  std::string image;  // what the module read returns (raw, before fix-ups)
  uint64_t affinity = 0xF;
  uint32_t priority = 32;
  uint64_t creation = 0;
  uint64_t kernel = 0, user = 0;
  uint64_t working_set = 0;
  uint32_t denied_access = 0;  // any requested right in this mask is refused
  bool module_hidden = false;  // GetModuleFileNameEx / EnumProcessModules fail
  bool vanish_after_enum = false;
  bool refuse_set_affinity = false;
  bool refuse_set_priority = false;
};

struct CallCounts {
  int enum_processes = 0;
  int open_process = 0;
  int close_handle = 0;
  int module_file_name = 0;
  int query_full_name = 0;
  int long_path = 0;
  int get_affinity = 0;
  int set_affinity = 0;
  int get_priority = 0;
  int set_priority = 0;
  int terminate = 0;
  int process_times = 0;
  int sleep = 0;
};

class FakeProcessApi : public process::ProcessApi {
 public:
  // Processes are listed in insertion order by EnumProcesses.
  FakeProcess& Add(Pid pid, const std::string& image);
  FakeProcess& At(Pid pid) { return procs_.at(pid); }
  bool Has(Pid pid) const { return procs_.count(pid) != 0; }
  void Remove(Pid pid);
  // The processes in enumeration order (what the fake system's snapshot lists).
  const std::vector<Pid>& Listed() const { return order_; }
  const FakeProcess& Get(Pid pid) const { return procs_.at(pid); }

  uint32_t processors = 4;
  // The width of a DWORD_PTR mask: this build's (64 on the host) unless a
  // test plays the 32-bit build, which then sees CPUs 0..31 only and whose
  // SetProcessAffinityMask refuses wider masks.
  int mask_bits = process::kMaxMaskCpu + 1;
  // The whole machine's processors (0: `processors`) and whether this
  // process runs under WOW64.
  uint32_t machine_processors = 0;
  bool wow64 = false;
  // The system affinity mask; 0 = the low `processors` bits (all 64 from
  // 64 processors up). A machine with holes sets it.
  uint64_t system_mask = 0;
  bool system_mask_fails = false;
  // The CPUs of the machine as GetSystemAffinityMask reports them.
  uint64_t MachineMask() const;
  std::string windows_dir = "C:\\WINDOWS";
  bool enum_fails = false;
  bool has_query_full_name = true;
  // GetLongPathName: paths that do not exist, and paths whose long form
  // differs (short 8.3 forms). Any other path is its own long form.
  std::set<std::string> missing_paths;
  std::map<std::string, std::string> long_names;

  CallCounts calls;
  // Every change attempted, in order: "A <pid> <mask>" / "P <pid> <class>".
  std::vector<std::string> changes;
  // Opens that were requested, with their access masks, in order.
  std::vector<std::pair<Pid, uint32_t>> opens;
  int OpenHandles() const { return static_cast<int>(handles_.size()); }
  // Calls per EnumProcesses buffer size, to check the growth.
  std::vector<uint32_t> enum_buffer_sizes;

  bool EnumProcesses(uint32_t* ids, uint32_t bytes, uint32_t* bytes_returned) override;
  OsHandle OpenProcess(uint32_t access, Pid pid) override;
  void CloseHandle(OsHandle h) override;
  bool EnumFirstModule(OsHandle h, uintptr_t* module) override;
  std::string ModuleFileName(OsHandle h, uintptr_t module, uint32_t buffer_chars) override;
  std::string FullProcessImageName(OsHandle h) override;
  std::string LongPathName(const std::string& path, uint32_t buffer_chars) override;
  std::string WindowsDirectory(uint32_t buffer_chars) override;
  uint32_t NumberOfProcessors() override { return processors; }
  uint32_t MachineProcessorCount() override {
    return machine_processors != 0 ? machine_processors : processors;
  }
  bool RunsUnderWow64() override { return wow64; }
  int AffinityMaskBits() override { return mask_bits; }
  bool GetSystemAffinityMask(uint64_t* mask) override;
  bool GetProcessAffinityMask(OsHandle h, uint64_t* process_mask) override;
  int SetProcessAffinityMask(OsHandle h, uint64_t mask) override;
  uint32_t GetPriorityClass(OsHandle h) override;
  int SetPriorityClass(OsHandle h, uint32_t priority_class) override;
  bool TerminateProcess(OsHandle h, uint32_t exit_code) override;
  bool GetProcessTimes(OsHandle h, process::ProcessTimes* times) override;
  bool GetProcessWorkingSet(OsHandle h, uint64_t* bytes) override;
  Pid GetCurrentProcessId() override { return current_pid; }
  OsHandle OpenProcessToken(OsHandle process, uint32_t desired_access) override;
  bool LookupPrivilege(const char* name, uint64_t* luid) override;
  int AdjustTokenPrivilege(OsHandle token, uint64_t luid, uint32_t attributes) override;
  void Sleep(uint32_t) override { ++calls.sleep; }

  Pid current_pid = 4242;
  bool token_fails = false;
  int adjust_result = 1;
  uint32_t last_privilege_attributes = 99;

 private:
  struct Handle {
    Pid pid;
    uint32_t access;
    bool token;
  };
  // Handle of a process still present with the given right, or nullptr.
  FakeProcess* Target(OsHandle h, uint32_t need);

  std::map<Pid, FakeProcess> procs_;
  std::vector<Pid> order_;
  std::map<OsHandle, Handle> handles_;
  OsHandle next_handle_ = 0x100;
};

class FakeSystemApi : public process::SystemApi {
 public:
  int32_t NtQuerySystemInformation(uint32_t info_class, void* buffer, uint32_t bytes,
                                   uint32_t* return_length) override;
  bool GlobalMemoryStatus(uint64_t* total_phys, uint64_t* avail_phys) override;
  bool QueryPerformanceCounter(int64_t* value) override;
  bool QueryPerformanceFrequency(int64_t* value) override;
  process::TimeZoneReading GetTimeZoneInformation() override { return tz; }
  bool RegQueryHklmDword(const std::string& key, const std::string& name, uint32_t* value) override;
  bool RegQueryHklmString(const std::string& key, const std::string& name,
                          std::string* raw) override;

  // Machine state a test moves forward.
  int64_t idle_time = 0;    // sum over CPUs, 100-ns
  int64_t time_of_day = 0;  // 100-ns
  uint8_t processors = 4;
  bool nt_query_fails = false;
  // SystemProcessInformation (class 5) lists the processes of this machine
  // (creation, kernel and user time, working set), in their enumeration
  // order; without one the class fails. A buffer that is too small gets
  // STATUS_INFO_LENGTH_MISMATCH and the size needed.
  const FakeProcessApi* machine = nullptr;
  int32_t process_info_status = 0;  // a failure to inject instead of 0
  int process_info_calls = 0;
  std::vector<uint32_t> process_info_sizes;  // buffer size of each call
  int64_t counter = 0;
  int64_t frequency = 10000000;
  uint64_t total_phys = 0, avail_phys = 0;
  bool memory_fails = false;
  process::TimeZoneReading tz;
  std::map<std::string, uint32_t> dwords;      // "key|name"
  std::map<std::string, std::string> strings;  // "key|name" -> raw bytes
};

struct FakeWindow {
  WindowHandle handle;
  std::string title;
  std::string cls;
  uint32_t style = 0x10CF0000;  // WS_VISIBLE | WS_OVERLAPPEDWINDOW
  WindowHandle parent = 0;
  WindowHandle owner = 0;
  bool visible = true;
  uint32_t pid = 0;
};

class FakeWindowApi : public process::WindowApi {
 public:
  std::vector<FakeWindow> windows;  // in Z order, topmost first

  WindowHandle GetTopWindow() override;
  WindowHandle NextWindow(WindowHandle h) override;
  WindowHandle GetParent(WindowHandle h) override { return Find(h)->parent; }
  WindowHandle GetOwner(WindowHandle h) override { return Find(h)->owner; }
  bool IsWindowVisible(WindowHandle h) override { return Find(h)->visible; }
  uint32_t GetStyle(WindowHandle h) override { return Find(h)->style; }
  std::string WindowText(WindowHandle h, int max_chars) override;
  std::string ClassName(WindowHandle h, int max_chars) override;
  uint32_t WindowProcessId(WindowHandle h) override { return Find(h)->pid; }

 private:
  const FakeWindow* Find(WindowHandle h) const;
};

}  // namespace morv::testing
