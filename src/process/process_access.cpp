/*
 * Lists processes into a table of ids, reads their paths and settings, and applies affinity and
 * priority. The Windows directory and CPU facts must be set before paths are fixed up or affinity
 * texts resolved, since both rely on them. Reads go through OpenForQuery with its weaker retry,
 * while writes open with exactly the right they need and are journaled so that caches can tell
 * which processes to read again. Refreshing from a snapshot also prunes the shared path cache.
 */
#include "process/process_access.h"

#include <limits>

#include "process/process_snapshot.h"

namespace morv::process {
namespace {

constexpr uint32_t kPathQueryAccess = access::kQueryInformation | access::kVmRead;  // 0x410
constexpr uint32_t kKillAccess = access::kSynchronize | access::kTerminate;         // 0x100001
constexpr uint32_t kTokenAdjustAndQuery = 0x20 | 0x8;  // TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY
constexpr uint32_t kSePrivilegeEnabled = 2;
constexpr uint32_t kLongPathBufferChars = 1024;
constexpr uint32_t kWinDirBufferChars = 255;
// EnumProcesses never lists more than this many ids; the doubling stops
// here even if a broken call keeps reporting a full buffer.
constexpr uint32_t kMaxEnumBytes = 4u << 20;

// Moving pos past the inserted text keeps the replacement from being searched again, so the loop
// ends even if to contains from. from must not be empty, as an empty search matches at every
// position.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

}  // namespace

// With win_dir "C:\Windows\", the path "\SystemRoot\System32\smss.exe" becomes
// "C:\Windows\System32\smss.exe": the backslash ending win_dir replaces the one that was matched.
// With an empty win_dir the prefix is simply dropped.
std::string FixUpImagePath(std::string path, const std::string& win_dir) {
  if (path.find("\\??\\") != std::string::npos) ReplaceAll(path, "\\??\\", "");
  if (path.find("\\SystemRoot\\") != std::string::npos) ReplaceAll(path, "\\SystemRoot\\", win_dir);
  return path;
}

ProcessAccess::ProcessAccess(ProcessApi& api, Variant variant) : api_(api), variant_(variant) {}

void ProcessAccess::ReadSystemFacts() {
  win_dir_ = GetWinDir();
  uint64_t system_mask = 0;
  if (!api_.GetSystemAffinityMask(&system_mask)) system_mask = 0;
  machine_ = CpuFactsFor(system_mask, api_.NumberOfProcessors(), api_.AffinityMaskBits() - 1);
}

void ProcessAccess::SetSystemFacts(std::string win_dir, int max_cpu_index) {
  CpuFacts m;
  m.max_cpu_index = max_cpu_index;
  // The second term limits the set to CPUs that an affinity mask can express; max_cpu_index itself
  // is kept as passed.
  m.cpus = CpusUpTo(max_cpu_index) & CpusUpTo(api_.AffinityMaskBits() - 1);
  SetSystemFacts(std::move(win_dir), m);
}

void ProcessAccess::SetSystemFacts(std::string win_dir, CpuFacts machine) {
  win_dir_ = std::move(win_dir);
  machine_ = machine;
}

void ProcessAccess::EnumProcessIds() {
  // The first time from 16 bytes, as the doubling from 8 always began;
  // later from the last size that was not filled completely.
  uint32_t buffer_bytes = enum_fit_bytes_ != 0 ? enum_fit_bytes_ : 16;
  uint32_t returned = 0;
  for (;;) {
    const size_t slots = buffer_bytes / 4;
    // One slot more than the buffer holds, because ids start at slot 1: 16 bytes give 4 ids and
    // need 5 slots.
    if (table_.ids_.size() < slots + 1) table_.ids_.resize(slots + 1);
    if (!api_.EnumProcesses(table_.ids_.data() + 1, buffer_bytes, &returned)) {
      // The call keeps no promise about *returned on failure: an empty table
      // is the only safe answer.
      table_.count_ = 0;
      return;
    }
    if (returned < buffer_bytes) {
      // For 300 processes (1200 bytes) the size doubles from 16 to 2048, and the next call starts
      // at 2048.
      enum_fit_bytes_ = buffer_bytes;
      break;
    }
    // A full buffer may have cut the list: double and ask again, up to a
    // size no real list reaches even if a broken call keeps filling it.
    if (buffer_bytes >= kMaxEnumBytes) break;
    buffer_bytes *= 2;
  }
  uint32_t count = returned / 4;
  // Keeps Count() within the slots filled, even if the call reported more bytes than the buffer
  // has.
  if (count > buffer_bytes / 4) count = buffer_bytes / 4;
  table_.count_ = static_cast<int>(count);
}

void ProcessAccess::RefreshProcessIds() {
  if (snapshot_ == nullptr || !snapshot_->Take()) {
    EnumProcessIds();
    return;
  }
  const auto& records = snapshot_->Records();
  if (table_.ids_.size() < records.size() + 1) table_.ids_.resize(records.size() + 1);
  for (size_t i = 0; i < records.size(); ++i) table_.ids_[i + 1] = records[i].pid;
  table_.count_ = static_cast<int>(records.size());
  // Creation times are compared as well as ids, so a reused id does not inherit the path of the
  // process that ended. The EnumProcessIds route above leaves these entries alone.
  for (auto it = live_paths_.begin(); it != live_paths_.end();) {
    const ProcessRecord* r = snapshot_->Find(it->first);
    if (r == nullptr || r->creation != it->second.creation)
      it = live_paths_.erase(it);
    else
      ++it;
  }
}

const std::string& ProcessAccess::LivePath(Pid pid, uint64_t creation) {
  auto it = live_paths_.find(pid);
  if (it != live_paths_.end() && it->second.creation == creation) return it->second.path;
  live_scratch_ = GetProcessPath(pid);
  // An entry still found here belongs to an earlier process with the same id, so it goes even
  // though nothing replaces it. The reference to live_scratch_ lasts only until the next miss
  // overwrites it.
  if (live_scratch_.empty() || creation == 0) {
    if (it != live_paths_.end()) live_paths_.erase(it);
    return live_scratch_;
  }
  LivePathEntry& e = live_paths_[pid];
  e.creation = creation;
  e.path = live_scratch_;
  return e.path;
}

std::string ProcessAccess::ReadImageName(ProcessHandle& h) {
  std::string name;
  if (variant_ == Variant::kCompanion) {
    uintptr_t module = 0;
    if (api_.EnumFirstModule(h.Get(), &module)) name = api_.ModuleFileName(h.Get(), module, 512);
  } else {
    name = api_.ModuleFileName(h.Get(), 0, 260);
  }
  // Also reached when EnumFirstModule fails, or when the handle came from the limited retry and
  // has no right to read the process's memory.
  if (name.empty()) name = api_.FullProcessImageName(h.Get());
  return name;
}

std::string ProcessAccess::GetProcessPath(Pid pid) {
  ProcessHandle h = OpenForQuery(pid, kPathQueryAccess);
  if (!h) return {};
  std::string name = ReadImageName(h);
  if (name.empty()) return {};
  // The fix-ups come first because the long-name call needs an ordinary Win32 path to look up on
  // disk.
  return GetLongPath(FixUpImagePath(std::move(name), win_dir_));
}

std::string ProcessAccess::GetProcessPathIfChanged(
    Pid pid, uint64_t* creation,
    const std::function<const std::string*(uint64_t creation)>& known) {
  *creation = 0;
  ProcessHandle h = OpenForQuery(pid, kPathQueryAccess);
  if (!h) return {};
  ProcessTimes t;
  // If the times cannot be read, known is not asked and *creation stays 0, but the path is still
  // resolved.
  if (api_.GetProcessTimes(h.Get(), &t)) {
    *creation = t.creation;
    if (const std::string* path = known(t.creation)) return *path;
  }
  std::string name = ReadImageName(h);
  if (name.empty()) return {};
  return GetLongPath(FixUpImagePath(std::move(name), win_dir_));
}

std::string ProcessAccess::GetWinDir() {
  std::string dir = api_.WindowsDirectory(kWinDirBufferChars);
  // An unknown directory stays empty instead of becoming a lone backslash.
  if (!dir.empty()) dir.push_back('\\');
  return dir;
}

std::string ProcessAccess::GetLongPath(const std::string& path) {
  return api_.LongPathName(path, kLongPathBufferChars);
}

AffinityMask ProcessAccess::GetAffinity(Pid pid) {
  ProcessHandle h = OpenForQuery(pid, kPathQueryAccess);
  if (!h) return 0;
  AffinityMask mask = 0;
  if (!api_.GetProcessAffinityMask(h.Get(), &mask)) return 0;
  return mask;
}

void ProcessAccess::SetAffinity(Pid pid, const std::string& affinity) {
  SetAffinity(pid, ResolveAffinity(affinity));
}

void ProcessAccess::SetAffinity(Pid pid, const AffinityRule& rule) {
  // No CPU of the rule exists here: the OS would refuse the empty mask.
  if (rule.apply == 0) {
    CountFailure(errors_.affinity);
    return;
  }
  SetAffinity(pid, rule.apply);
}

bool ProcessAccess::AffinityIs(AffinityMask current, AffinityMask wanted) const {
  // With MaxCpuIndex 3, a current mask of 0xFF counts as 0xF and equals a wanted 0xF. wanted is
  // not trimmed, so a bit above that range makes the answer false.
  const AffinityMask shown = CpusUpTo(machine_.max_cpu_index);
  return (current & shown) == wanted;
}

void ProcessAccess::SetAffinity(Pid pid, AffinityMask mask) {
  // SetProcessAffinityMask needs PROCESS_SET_INFORMATION, nothing more.
  ProcessHandle h = OpenProcessHandle(api_, access::kSetInformation, pid);
  if (!h) {
    CountFailure(errors_.affinity);
    return;
  }
  NoteWrite(pid);
  if (api_.SetProcessAffinityMask(h.Get(), mask) == 1) {
    api_.Sleep(0);
  } else {
    CountFailure(errors_.affinity);
  }
}

bool ProcessAccess::GetAffinityAndPriority(Pid pid, AffinityMask* mask, PriorityClass* priority) {
  *mask = 0;
  *priority = 0;
  ProcessHandle h = OpenForQuery(pid, access::kQueryInformation);
  if (!h) return false;
  if (!api_.GetProcessAffinityMask(h.Get(), mask)) *mask = 0;
  *priority = api_.GetPriorityClass(h.Get());
  // True means only that the process was opened; either value may still be 0.
  return true;
}

PriorityClass ProcessAccess::GetPriority(Pid pid) {
  ProcessHandle h = OpenForQuery(pid, access::kQueryInformation);
  if (!h) return 0;
  return api_.GetPriorityClass(h.Get());
}

void ProcessAccess::SetPriority(Pid pid, PriorityClass priority_class) {
  // No write, journal entry or yield when the class is already set. An unreadable priority reads
  // as 0, so a real class is still attempted.
  if (GetPriority(pid) == priority_class) return;
  {
    ProcessHandle h = OpenProcessHandle(api_, access::kSetInformation, pid);
    if (!h) {
      CountFailure(errors_.priority);
      return;
    }
    NoteWrite(pid);
    if (api_.SetPriorityClass(h.Get(), priority_class) == 0) CountFailure(errors_.priority);
  }
  // The block above has already closed the handle when the time slice is given up.
  api_.Sleep(0);
}

void ProcessAccess::NoteWrite(Pid pid) {
  // Write 256 lands in slot 0 again, over write 0.
  settings_journal_[settings_writes_ % kSettingsJournal] = pid;
  ++settings_writes_;
}

bool ProcessAccess::WrittenSince(uint64_t since, std::vector<Pid>* pids) const {
  // After 300 writes, since 44 is still answered (256 writes), but 43 is not: write 299 took its
  // slot. The first test keeps the unsigned subtraction from wrapping.
  if (since > settings_writes_ || settings_writes_ - since > kSettingsJournal) return false;
  for (uint64_t w = since; w < settings_writes_; ++w)
    pids->push_back(settings_journal_[w % kSettingsJournal]);
  return true;
}

bool ProcessAccess::KillProcess(Pid pid) {
  ProcessHandle h = OpenProcessHandle(api_, kKillAccess, pid);
  if (!h) return false;
  // The process ends with exit code 0. Termination is only started here, not waited for, so the id
  // may still be listed for a moment.
  return api_.TerminateProcess(h.Get(), 0);
}

bool ProcessAccess::EnableDebugPrivilege(bool enable) {
  ProcessHandle process = OpenProcessHandle(api_, access::kAllAccessXp, api_.GetCurrentProcessId());
  if (!process) return false;
  ProcessHandle token(api_, api_.OpenProcessToken(process.Get(), kTokenAdjustAndQuery));
  if (!token) return false;
  uint64_t luid = 0;
  if (!api_.LookupPrivilege("SeDebugPrivilege", &luid)) return false;
  // Attribute 0 disables the privilege but leaves it in the token, so it can be enabled again
  // later.
  return api_.AdjustTokenPrivilege(token.Get(), luid, enable ? kSePrivilegeEnabled : 0) == 1;
}

ProcessHandle ProcessAccess::OpenForQuery(Pid pid, uint32_t access) {
  ProcessHandle h = OpenProcessHandle(api_, access, pid);
  if (!h) h = OpenProcessHandle(api_, access::kQueryLimited, pid);
  return h;
}

void ProcessAccess::CountFailure(int64_t& counter) const {
  const int64_t cap = variant_ == Variant::kMain ? std::numeric_limits<int16_t>::max()
                                                 : std::numeric_limits<int64_t>::max();
  // Stopping at the cap keeps the count from wrapping: in kMain, 32767 stays 32767 until the
  // caller resets it.
  if (counter < cap) ++counter;
}

}  // namespace morv::process
