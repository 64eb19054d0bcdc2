/*
 * Plays a Windows machine from maps and vectors that tests fill in directly: processes and their
 * handles, system counters, registry values and windows. Calls that take a process handle mostly
 * go through Target, which joins the handle table to the process map and checks the access the
 * handle was opened with; the switches on the process then decide whether the call fails. A handle
 * can outlive its process, and then stops resolving but still counts as open. The system side
 * reads the same process list through its machine pointer, so both views agree on what is running.
 */
#include "fake_process_api.h"

#include "process/process_snapshot.h"
#include "process_info_writer.h"

#include <algorithm>
#include <cstring>

namespace morv::testing {
namespace {
using namespace process::access;
// Target accepts a handle holding at least one of these bits, so a limited-query handle is enough
// for calls that pass this mask.
constexpr uint32_t kQueryAny = kQueryInformation | kQueryLimited;
}  // namespace

// Adding a pid that is already present keeps its place in the listing and its other settings; only
// image and creation are overwritten. The creation time depends on the pid alone, so a test of pid
// reuse has to set a different one itself. The returned reference stays valid until that pid is
// removed, because map nodes do not move.
FakeProcess& FakeProcessApi::Add(Pid pid, const std::string& image) {
  if (!procs_.count(pid)) order_.push_back(pid);
  FakeProcess& p = procs_[pid];
  p.image = image;
  p.creation = 132000000000000000ull + pid;
  return p;
}

// The map and the order list must change together, since EnumProcesses looks up each listed pid.
// Handles are left in the table.
void FakeProcessApi::Remove(Pid pid) {
  procs_.erase(pid);
  order_.erase(std::remove(order_.begin(), order_.end(), pid), order_.end());
}

bool FakeProcessApi::EnumProcesses(uint32_t* ids, uint32_t bytes, uint32_t* bytes_returned) {
  ++calls.enum_processes;
  enum_buffer_sizes.push_back(bytes);
  if (enum_fails) return false;
  // An id takes 4 bytes, so a 10-byte buffer has room for 2. A short buffer still succeeds with a
  // partial list; the caller can only tell from a returned size that fills the buffer.
  const size_t room = bytes / 4;
  const size_t n = std::min(room, order_.size());
  for (size_t i = 0; i < n; ++i) ids[i] = order_[i];
  *bytes_returned = static_cast<uint32_t>(n * 4);
  // Processes marked to vanish end right after a complete listing.
  if (n == order_.size()) {
    // Collected first because Remove edits order_, which would invalidate the loop over it. A
    // partial listing never gets here: with 5 processes and a 16-byte buffer n is 4, so nothing
    // vanishes before the retry.
    std::vector<Pid> gone;
    for (Pid p : order_)
      if (procs_[p].vanish_after_enum) gone.push_back(p);
    for (Pid p : gone) Remove(p);
  }
  return true;
}

OsHandle FakeProcessApi::OpenProcess(uint32_t access, Pid pid) {
  ++calls.open_process;
  // Logged before the checks, so refused opens appear too.
  opens.emplace_back(pid, access);
  auto it = procs_.find(pid);
  if (it == procs_.end() || (access & it->second.denied_access) != 0) return 0;
  // Process and token handles share this counter, so their values never collide, and it starts
  // above 0, the failure value.
  const OsHandle h = next_handle_++;
  handles_[h] = Handle{pid, access, false};
  return h;
}

void FakeProcessApi::CloseHandle(OsHandle h) {
  ++calls.close_handle;
  handles_.erase(h);  // closing an unknown handle is a test failure via OpenHandles()
}

// need_any is an any-of mask, and 0 skips the access check. Token handles never resolve to a
// process.
FakeProcess* FakeProcessApi::Target(OsHandle h, uint32_t need_any) {
  auto it = handles_.find(h);
  if (it == handles_.end() || it->second.token) return nullptr;
  if (need_any != 0 && (it->second.access & need_any) == 0) return nullptr;
  auto p = procs_.find(it->second.pid);
  return p == procs_.end() ? nullptr : &p->second;
}

bool FakeProcessApi::EnumFirstModule(OsHandle h, uintptr_t* module) {
  FakeProcess* p = Target(h, kQueryInformation);
  // Target can only test for one bit out of several, so the second required right is checked
  // separately. The lookup with [] cannot insert an entry here, because a null p has already ended
  // the condition.
  if (p == nullptr || p->module_hidden || !(handles_[h].access & kVmRead)) return false;
  *module = 0x400000;
  return true;
}

std::string FakeProcessApi::ModuleFileName(OsHandle h, uintptr_t, uint32_t buffer_chars) {
  ++calls.module_file_name;
  FakeProcess* p = Target(h, kQueryInformation);
  if (p == nullptr || p->module_hidden || !(handles_[h].access & kVmRead)) return {};
  // Like the API: a name that does not fit is cut to buffer_chars - 1.
  if (p->image.size() >= buffer_chars) return p->image.substr(0, buffer_chars - 1);
  return p->image;
}

// Unlike ModuleFileName, this ignores module_hidden and accepts limited query access, so it can
// name a process whose module read fails.
std::string FakeProcessApi::FullProcessImageName(OsHandle h) {
  ++calls.query_full_name;
  if (!has_query_full_name) return {};
  FakeProcess* p = Target(h, kQueryAny);
  return p == nullptr ? std::string() : p->image;
}

std::string FakeProcessApi::LongPathName(const std::string& path, uint32_t buffer_chars) {
  ++calls.long_path;
  if (missing_paths.count(path)) return {};
  auto it = long_names.find(path);
  const std::string out = it == long_names.end() ? path : it->second;
  // The terminator needs room as well: a 10-character path requires a buffer of 11. A result that
  // does not fit comes back empty, not cut.
  if (out.size() >= buffer_chars) return {};
  return out;
}

std::string FakeProcessApi::WindowsDirectory(uint32_t buffer_chars) {
  return windows_dir.size() < buffer_chars ? windows_dir : std::string();
}

namespace {

// What a process whose masks are `bits` wide is told of a mask: a 32-bit
// process on 64-bit Windows gets CPUs 32-63 folded onto 0-31.
uint64_t SeenWithWidth(uint64_t mask, int bits) {
  if (bits >= 64) return mask;
  // Example: 0x200000001 has CPUs 0 and 33; the shift brings 33 down to 1, giving 0x3.
  return (mask | mask >> 32) & 0xFFFFFFFFu;
}

}  // namespace

bool FakeProcessApi::GetProcessAffinityMask(OsHandle h, uint64_t* process_mask) {
  ++calls.get_affinity;
  FakeProcess* p = Target(h, kQueryAny);
  if (p == nullptr) return false;
  *process_mask = SeenWithWidth(p->affinity, mask_bits);
  return true;
}

uint64_t FakeProcessApi::MachineMask() const {
  if (system_mask != 0) return system_mask;
  // Shifting a 64-bit value by 64 is undefined, hence the separate case. 4 processors give 0xF.
  return processors >= 64 ? ~uint64_t{0} : (uint64_t{1} << processors) - 1;
}

bool FakeProcessApi::GetSystemAffinityMask(uint64_t* mask) {
  if (system_mask_fails) return false;
  *mask = SeenWithWidth(MachineMask(), mask_bits);
  return true;
}

int FakeProcessApi::SetProcessAffinityMask(OsHandle h, uint64_t mask) {
  ++calls.set_affinity;
  {
    // Logged before any check, so refused attempts are kept as well. An unknown handle is logged
    // as pid 0, while one whose process has ended still shows its pid.
    auto it = handles_.find(h);
    changes.push_back("A " + std::to_string(it == handles_.end() ? 0 : it->second.pid) + " " +
                      std::to_string(mask));
  }
  FakeProcess* p = Target(h, kSetInformation);
  if (p == nullptr || p->refuse_set_affinity) return 0;
  // The width test comes first so the shift count stays below 64. At 32 bits, a mask with CPU 32
  // set is refused.
  if (mask_bits < 64 && (mask >> mask_bits) != 0) return 0;  // no such DWORD_PTR
  if (mask == 0 || (mask & ~MachineMask()) != 0) return 0;   // the OS rejects CPUs it lacks
  p->affinity = mask;
  return 1;
}

uint32_t FakeProcessApi::GetPriorityClass(OsHandle h) {
  ++calls.get_priority;
  FakeProcess* p = Target(h, kQueryAny);
  return p == nullptr ? 0 : p->priority;
}

int FakeProcessApi::SetPriorityClass(OsHandle h, uint32_t priority_class) {
  ++calls.set_priority;
  {
    auto it = handles_.find(h);
    changes.push_back("P " + std::to_string(it == handles_.end() ? 0 : it->second.pid) + " " +
                      std::to_string(priority_class));
  }
  FakeProcess* p = Target(h, kSetInformation);
  if (p == nullptr || p->refuse_set_priority) return 0;
  p->priority = priority_class;
  return 1;
}

bool FakeProcessApi::TerminateProcess(OsHandle h, uint32_t) {
  // Looks the handle up directly because Remove needs the pid. The caller's handle survives the
  // process and still has to be closed.
  ++calls.terminate;
  auto it = handles_.find(h);
  if (it == handles_.end() || !(it->second.access & kTerminate) || !procs_.count(it->second.pid))
    return false;
  Remove(it->second.pid);
  return true;
}

bool FakeProcessApi::GetProcessTimes(OsHandle h, process::ProcessTimes* times) {
  ++calls.process_times;
  FakeProcess* p = Target(h, kQueryAny);
  if (p == nullptr) return false;
  times->creation = p->creation;
  times->kernel = p->kernel;
  times->user = p->user;
  return true;
}

bool FakeProcessApi::GetProcessWorkingSet(OsHandle h, uint64_t* bytes) {
  FakeProcess* p = Target(h, kQueryAny);
  if (p == nullptr) return false;
  *bytes = p->working_set;
  return true;
}

OsHandle FakeProcessApi::OpenProcessToken(OsHandle process, uint32_t) {
  if (token_fails || !handles_.count(process)) return 0;
  const OsHandle h = next_handle_++;
  // Stored in the same table as process handles, so an unclosed token shows up in OpenHandles.
  handles_[h] = Handle{0, 0, true};
  return h;
}

bool FakeProcessApi::LookupPrivilege(const char* name, uint64_t* luid) {
  if (std::strcmp(name, "SeDebugPrivilege") != 0) return false;
  *luid = 20;
  return true;
}

int FakeProcessApi::AdjustTokenPrivilege(OsHandle token, uint64_t, uint32_t attributes) {
  if (!handles_.count(token)) return 0;
  // Recorded before the result is returned, so an injected failure still shows what was requested.
  last_privilege_attributes = attributes;
  return adjust_result;
}

int32_t FakeSystemApi::NtQuerySystemInformation(uint32_t info_class, void* buffer, uint32_t bytes,
                                                uint32_t* return_length) {
  if (return_length != nullptr) *return_length = 0;
  if (nt_query_fails) return process::kNtStatusMissing;
  auto* b = static_cast<unsigned char*>(buffer);
  if (info_class == process::kSystemProcessInformation) {
    ++process_info_calls;
    process_info_sizes.push_back(bytes);
    // Checked after the call is counted and its size noted, so injected failures appear in both
    // records.
    if (process_info_status != 0) return process_info_status;
    if (machine == nullptr) return process::kNtStatusMissing;
    std::vector<ProcessInfoEntry> entries;
    for (Pid pid : machine->Listed()) {
      const FakeProcess& p = machine->Get(pid);
      const size_t slash = p.image.find_last_of('\\');
      entries.push_back({pid, p.creation, p.kernel, p.user, p.working_set, 2,
                         slash == std::string::npos ? p.image : p.image.substr(slash + 1)});
    }
    // The caller's buffer address is passed as the base, so the name pointers inside the records
    // are right once the bytes are copied there.
    const std::vector<unsigned char> info = BuildProcessInformation(
        entries, nullptr, process::kNativeProcessInfoLayout, reinterpret_cast<uintptr_t>(b));
    // Set even when the buffer is too small, so the caller can allocate that much and retry. The
    // buffer itself is then left untouched.
    if (return_length != nullptr) *return_length = static_cast<uint32_t>(info.size());
    if (info.size() > bytes) return process::kStatusInfoLengthMismatch;
    std::memcpy(b, info.data(), info.size());
    return 0;
  }
  // Bytes that a class below does not set read as 0.
  std::memset(b, 0, bytes);
  switch (info_class) {
    case 0:
      // Wine and Windows refuse any size but the caller's own record's.
      if (bytes != process::kBasicInformationBytes) return -1;
      b[process::kBasicProcessorCountAt] = processors;
      return 0;
    case 2:
      if (bytes < 312) return -1;
      std::memcpy(b, &idle_time, 8);
      return 0;
    case 3:
      if (bytes < 32) return -1;
      std::memcpy(b + 8, &time_of_day, 8);
      return 0;
    default:
      return -1;
  }
}

bool FakeSystemApi::GlobalMemoryStatus(uint64_t* total, uint64_t* avail) {
  if (memory_fails) return false;
  *total = total_phys;
  *avail = avail_phys;
  return true;
}

bool FakeSystemApi::QueryPerformanceCounter(int64_t* value) {
  *value = counter;
  return true;
}

bool FakeSystemApi::QueryPerformanceFrequency(int64_t* value) {
  *value = frequency;
  return true;
}

// Key and name are joined with a bar, so tests must store entries under exactly that form. A
// missing entry leaves *value unchanged.
bool FakeSystemApi::RegQueryHklmDword(const std::string& key, const std::string& name,
                                      uint32_t* value) {
  auto it = dwords.find(key + "|" + name);
  if (it == dwords.end()) return false;
  *value = it->second;
  return true;
}

bool FakeSystemApi::RegQueryHklmString(const std::string& key, const std::string& name,
                                       std::string* raw) {
  auto it = strings.find(key + "|" + name);
  if (it == strings.end()) return false;
  *raw = it->second;
  return true;
}

// Never returns null: an unknown handle yields a default window, so the getters report it as
// visible, with the default style and no parent, owner or pid.
const FakeWindow* FakeWindowApi::Find(WindowHandle h) const {
  for (const auto& w : windows)
    if (w.handle == h) return &w;
  static const FakeWindow none{};
  return &none;
}

WindowHandle FakeWindowApi::GetTopWindow() {
  return windows.empty() ? 0 : windows.front().handle;
}

WindowHandle FakeWindowApi::NextWindow(WindowHandle h) {
  // Writing i + 1 keeps the bound from wrapping on an empty list. The last window and an unknown
  // handle both give 0, which ends a walk; handles must be unique or a walk could circle.
  for (size_t i = 0; i + 1 < windows.size(); ++i)
    if (windows[i].handle == h) return windows[i + 1].handle;
  return 0;
}

std::string FakeWindowApi::WindowText(WindowHandle h, int max_chars) {
  const std::string& t = Find(h)->title;
  // max_chars includes the terminator: "Editor" with 4 gives "Edi", and 0 or less gives an empty
  // string.
  return t.substr(0, static_cast<size_t>(std::max(0, max_chars - 1)));
}

std::string FakeWindowApi::ClassName(WindowHandle h, int max_chars) {
  const std::string& c = Find(h)->cls;
  return c.substr(0, static_cast<size_t>(std::max(0, max_chars - 1)));
}

std::vector<process::ListedName> FakeProcessNames::ListNames() {
  ++lists;
  std::vector<process::ListedName> out;
  for (Pid pid : api_.Listed()) {
    const auto named = names.find(pid);
    if (named != names.end()) {
      out.push_back({pid, named->second});
      continue;
    }
    const std::string& image = api_.Get(pid).image;
    // Without a backslash find_last_of returns npos, and adding 1 wraps to 0, so the whole name is
    // kept.
    out.push_back({pid, image.substr(image.find_last_of('\\') + 1)});
  }
  return out;
}

}  // namespace morv::testing
