// ProcessApi: the narrow OS interface under the process control layer.
//
// Each member maps 1:1 onto one Win32 call (named beside it) and takes and
// returns plain values. The Win32 adapter is process_api_win32.cpp; the host
// tests use tests/support/fake_process_api.h. Nothing here decides anything:
// access rights, fall-backs, buffer sizes and path fix-ups are chosen by the
// callers in process_access.cpp and metrics.cpp.
//
// Handles are opaque non-zero numbers; 0 means "could not open". Every
// handle a caller gets must be given back to CloseHandle exactly once, which
// ProcessHandle below does. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morv::process {

using Pid = uint32_t;
using OsHandle = uintptr_t;

// Process access rights used by this layer (winnt.h values).
namespace access {
constexpr uint32_t kTerminate = 0x0001;
constexpr uint32_t kSetInformation = 0x0200;
constexpr uint32_t kQueryInformation = 0x0400;
constexpr uint32_t kVmRead = 0x0010;
constexpr uint32_t kQueryLimited = 0x1000;  // Vista and later
constexpr uint32_t kSynchronize = 0x100000;
constexpr uint32_t kAllAccessXp = 0x1F0FFF;
}  // namespace access

// Times from GetProcessTimes, in 100-ns units (FILETIME as 64-bit numbers).
struct ProcessTimes {
  uint64_t creation = 0;
  uint64_t exit = 0;
  uint64_t kernel = 0;
  uint64_t user = 0;
};

class ProcessApi {
 public:
  virtual ~ProcessApi() = default;

  // EnumProcesses: fills up to bytes/4 ids; *bytes_returned gets the bytes used.
  virtual bool EnumProcesses(uint32_t* ids, uint32_t bytes, uint32_t* bytes_returned) = 0;
  // OpenProcess(access, FALSE, pid); 0 on failure.
  virtual OsHandle OpenProcess(uint32_t access, Pid pid) = 0;
  // CloseHandle.
  virtual void CloseHandle(OsHandle h) = 0;
  // EnumProcessModules with room for one module (a 4-byte request);
  // false when the call fails. *module gets the first module.
  virtual bool EnumFirstModule(OsHandle h, uintptr_t* module) = 0;
  // GetModuleFileNameExA(h, module, buf, buffer_chars): the characters
  // returned ("" when the call returns 0). module 0 = the main image.
  virtual std::string ModuleFileName(OsHandle h, uintptr_t module, uint32_t buffer_chars) = 0;
  // QueryFullProcessImageNameA(h, 0, ...), loaded at run time; "" when the
  // function is missing (XP) or fails.
  virtual std::string FullProcessImageName(OsHandle h) = 0;
  // GetLongPathNameA with a buffer of buffer_chars; "" when the function is
  // missing, fails, or the result does not fit.
  virtual std::string LongPathName(const std::string& path, uint32_t buffer_chars) = 0;
  // GetWindowsDirectoryA with a buffer of buffer_chars.
  virtual std::string WindowsDirectory(uint32_t buffer_chars) = 0;
  // GetSystemInfo().dwNumberOfProcessors.
  virtual uint32_t NumberOfProcessors() = 0;
  // The logical processors of the whole machine, every group:
  // GetActiveProcessorCount(ALL_PROCESSOR_GROUPS) (Windows 7 and later,
  // loaded at run time), else GetNativeSystemInfo().dwNumberOfProcessors.
  // Unlike NumberOfProcessors, not cut to 32 for a 32-bit process.
  virtual uint32_t MachineProcessorCount() = 0;
  // IsWow64Process(GetCurrentProcess()), loaded at run time: true when this
  // 32-bit process runs on 64-bit Windows; false for a 64-bit process, on
  // 32-bit Windows and where the function is missing.
  virtual bool RunsUnderWow64() = 0;
  // The bits of a DWORD_PTR affinity mask in this build: 32 or 64. Masks
  // below are held in 64 bits whatever the build.
  virtual int AffinityMaskBits() = 0;
  // GetProcessAffinityMask(GetCurrentProcess()): the system mask, the CPUs
  // this process can address; false on failure.
  virtual bool GetSystemAffinityMask(uint64_t* system_mask) = 0;
  // GetProcessAffinityMask: the process mask; false on failure.
  virtual bool GetProcessAffinityMask(OsHandle h, uint64_t* process_mask) = 0;
  // SetProcessAffinityMask: the BOOL the call returned; 0, without the
  // call, for a mask wider than AffinityMaskBits.
  virtual int SetProcessAffinityMask(OsHandle h, uint64_t mask) = 0;
  // GetPriorityClass: 0 on failure.
  virtual uint32_t GetPriorityClass(OsHandle h) = 0;
  // SetPriorityClass: the BOOL the call returned.
  virtual int SetPriorityClass(OsHandle h, uint32_t priority_class) = 0;
  // TerminateProcess(h, exit_code).
  virtual bool TerminateProcess(OsHandle h, uint32_t exit_code) = 0;
  // GetProcessTimes; false on failure.
  virtual bool GetProcessTimes(OsHandle h, ProcessTimes* times) = 0;
  // GetProcessMemoryInfo (PROCESS_MEMORY_COUNTERS, 40 bytes; 72 in the
  // 64-bit build): WorkingSetSize.
  virtual bool GetProcessWorkingSet(OsHandle h, uint64_t* bytes) = 0;
  // GetCurrentProcessId.
  virtual Pid GetCurrentProcessId() = 0;
  // OpenProcessToken(process, desired_access); 0 on failure. Closed with CloseHandle.
  virtual OsHandle OpenProcessToken(OsHandle process, uint32_t desired_access) = 0;
  // LookupPrivilegeValueA(NULL, name, &luid); false on failure.
  virtual bool LookupPrivilege(const char* name, uint64_t* luid) = 0;
  // AdjustTokenPrivileges(token, FALSE, one privilege {luid, attributes},
  // 16, previous state, ...): the BOOL the call returned.
  virtual int AdjustTokenPrivilege(OsHandle token, uint64_t luid, uint32_t attributes) = 0;
  // Sleep(ms).
  virtual void Sleep(uint32_t ms) = 0;
};

// Owner of one handle from a ProcessApi; closes it through the same api.
class ProcessHandle {
 public:
  ProcessHandle() = default;
  ProcessHandle(ProcessApi& api, OsHandle h) : api_(&api), h_(h) {}
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  ProcessHandle(ProcessHandle&& o) noexcept : api_(o.api_), h_(o.h_) { o.h_ = 0; }
  ProcessHandle& operator=(ProcessHandle&& o) noexcept {
    if (this != &o) {
      Reset();
      api_ = o.api_;
      h_ = o.h_;
      o.h_ = 0;
    }
    return *this;
  }
  ~ProcessHandle() { Reset(); }

  OsHandle Get() const { return h_; }
  explicit operator bool() const { return h_ != 0; }
  void Reset() {
    if (h_ != 0 && api_ != nullptr) api_->CloseHandle(h_);
    h_ = 0;
  }

 private:
  ProcessApi* api_ = nullptr;
  OsHandle h_ = 0;
};

// Opens pid with `access`; an empty ProcessHandle when that fails.
inline ProcessHandle OpenProcessHandle(ProcessApi& api, uint32_t access, Pid pid) {
  return ProcessHandle(api, api.OpenProcess(access, pid));
}

}  // namespace morv::process
