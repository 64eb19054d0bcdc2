#include "process/metrics.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/text.h"
#include "process/process_snapshot.h"

namespace morv::process {
namespace {

constexpr uint64_t kTicksPerSecond = 10000000;  // 100-ns units
constexpr double kSecondsPerDay = 86400.0;
// Days from 1601-01-01 (FILETIME epoch) to 1899-12-30 (OLE date epoch).
constexpr double kFileTimeEpochToOleDays = 109205.0;
constexpr uint32_t kQueryInformation = access::kQueryInformation;
constexpr uint32_t kPathQueryAccess = access::kQueryInformation | access::kVmRead;

// While the attached snapshot is valid it answers for every process:
// *record gets pid's record, or nullptr when the snapshot does not list it
// (the process has ended). False when there is no valid snapshot: the
// reader opens the process instead.
bool FromSnapshot(const ProcessAccess& pa, Pid pid, const ProcessRecord** record) {
  const ProcessSnapshot* snapshot = pa.Snapshot();
  if (snapshot == nullptr || !snapshot->Valid()) return false;
  *record = snapshot->Find(pid);
  return true;
}

// Fixed-point with four decimals, as the date and currency types keep it.
double Round4(double v) {
  return std::round(v * 10000.0) / 10000.0;
}

}  // namespace

OleDate FileTimeToOleDate(uint64_t filetime) {
  const uint64_t seconds = filetime / kTicksPerSecond;
  const uint64_t days = seconds / 86400;
  const uint64_t rest = seconds % 86400;
  return static_cast<double>(days) - kFileTimeEpochToOleDays +
         static_cast<double>(rest) / kSecondsPerDay;
}

std::string GetProcessMemoryKB(ProcessAccess& pa, Pid pid) {
  const ProcessRecord* r = nullptr;
  if (FromSnapshot(pa, pid, &r)) return r ? std::to_string(r->working_set / 1024) : std::string();
  ProcessHandle h = pa.OpenForQuery(pid, kPathQueryAccess);
  if (!h) return {};
  uint64_t bytes = 0;
  if (!pa.api().GetProcessWorkingSet(h.Get(), &bytes)) return {};
  return std::to_string(bytes / 1024);
}

int32_t GetTimeZoneBias(SystemApi& sys) {
  const TimeZoneReading tz = sys.GetTimeZoneInformation();
  return tz.bias + (tz.result == 2 ? tz.daylight_bias : tz.standard_bias);
}

OleDate GetProcessStartTime(ProcessAccess& pa, SystemApi& sys, Pid pid) {
  uint64_t creation = 0;
  const ProcessRecord* r = nullptr;
  if (FromSnapshot(pa, pid, &r)) {
    if (r == nullptr) return 0;
    creation = r->creation;
  } else {
    ProcessHandle h = pa.OpenForQuery(pid, kQueryInformation);
    if (!h) return 0;
    ProcessTimes t;
    if (!pa.api().GetProcessTimes(h.Get(), &t)) return 0;
    creation = t.creation;
  }
  // The idle process has no creation time (and cannot be opened either).
  if (creation == 0) return 0;
  return FileTimeToOleDate(creation) - GetTimeZoneBias(sys) / 1440.0;
}

std::string FormatUpTime(OleDate start, OleDate now) {
  const double d = now - start;
  if (!std::isfinite(d) || d < 0 || d > 1e7) return "n/a";
  // Whole seconds, rounded as the date type rounds a time of day.
  const long long total = std::llround(d * kSecondsPerDay);
  const long long days = total / 86400;
  const long long rest = total % 86400;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld:%02lld", days, rest / 3600, rest / 60 % 60,
                rest % 60);
  return buf;
}

PhysMemoryKB GetPhysMemoryKB(SystemApi& sys) {
  uint64_t total = 0, avail = 0;
  if (!sys.GlobalMemoryStatus(&total, &avail)) return {};
  return {Round4(static_cast<double>(total) / 1024.0), Round4(static_cast<double>(avail) / 1024.0)};
}

uint32_t GetCpuMHz(SystemApi& sys, const std::string& key) {
  uint32_t v = 0;
  if (!sys.RegQueryHklmDword(key, "~MHz", &v)) return 0;
  return v;
}

std::string GetRegString(SystemApi& sys, const std::string& key, const std::string& name) {
  std::string raw;
  if (!sys.RegQueryHklmString(key, name, &raw)) return {};
  const size_t nul = raw.find('\0');
  return nul == std::string::npos ? raw : raw.substr(0, nul);
}

std::string ProcessorDescription(SystemApi& sys) {
  const std::string key = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
  return GetRegString(sys, key, "ProcessorNameString") + "\r\n" +
         GetRegString(sys, key, "Identifier") + "\r\n" + std::to_string(GetCpuMHz(sys, key)) +
         " MHz";
}

std::string GetWindowCaption(WindowApi& win, uint32_t pid) {
  if (pid == 0) return {};
  constexpr uint32_t kOverlappedBits = 0xCF0000;
  // A window list that loops (a window destroyed mid-walk) must not hang us.
  int guard = 100000;
  for (WindowHandle h = win.GetTopWindow(); h != 0 && guard-- > 0; h = win.NextWindow(h)) {
    const std::string title = win.WindowText(h, 1024);
    if (title.empty() || title.rfind("VBBubble", 0) == 0) continue;
    const std::string cls = win.ClassName(h, 1024);
    if (cls.rfind("Progman", 0) == 0 && (win.GetStyle(h) & kOverlappedBits) == 0) continue;
    if (win.GetParent(h) != 0 || win.GetOwner(h) != 0 || !win.IsWindowVisible(h)) continue;
    if (win.WindowProcessId(h) != pid) continue;
    const std::string caption = TrimSpaces(win.WindowText(h, 256));
    if (!caption.empty()) return caption;
  }
  return {};
}

void clsProcessCpuUsage::SetPID(Pid pid) {
  if (pid == pid_) return;
  pid_ = pid;
  source_ = Source::kNone;
  creation_ = 0;
  processors_ = pa_.MaxCpuIndex() + 1;
  if (!sys_.QueryPerformanceFrequency(&frequency_)) frequency_ = 0;
  SampleTimes();
  prev_counter_ = counter_;
  prev_kernel_ = kernel_;
  prev_user_ = user_;
}

bool clsProcessCpuUsage::SampleTimes() {
  ProcessSnapshot* snapshot = pa_.Snapshot();
  if (snapshot != nullptr && snapshot->Valid() && source_ == Source::kSnapshot &&
      snapshot->Sequence() == sequence_) {
    // Nothing newer than our last reading: while the engine tick runs that
    // only happens within one tick; otherwise look again ourselves.
    int64_t now = 0;
    if (frequency_ > 0 && sys_.QueryPerformanceCounter(&now) &&
        (now - snapshot->Counter()) * 1000 / frequency_ >= ProcessSnapshot::kStaleMs)
      snapshot->Take();
  }
  const Source was = source_;
  const uint64_t was_creation = creation_;
  const ProcessRecord* r = nullptr;
  if (FromSnapshot(pa_, pid_, &r)) {
    source_ = Source::kSnapshot;
    sequence_ = snapshot->Sequence();
    counter_ = snapshot->Counter();
    counter_ok_ = true;
    // A process the snapshot no longer lists keeps its last times.
    if (r != nullptr) {
      creation_ = r->creation;
      kernel_ = r->kernel;
      user_ = r->user;
    }
  } else {
    source_ = Source::kOpen;
    counter_ok_ = sys_.QueryPerformanceCounter(&counter_);
    ProcessHandle h = pa_.OpenForQuery(pid_, kQueryInformation);
    ProcessTimes t;
    // A process that cannot be read keeps its last times.
    if (h && pa_.api().GetProcessTimes(h.Get(), &t)) {
      creation_ = t.creation;
      kernel_ = t.kernel;
      user_ = t.user;
    }
  }
  // Times from another source, or of another process that got the same id,
  // cannot be subtracted from the previous ones.
  return was == source_ && was_creation == creation_;
}

double clsProcessCpuUsage::GetCpuUsage() {
  const bool comparable = SampleTimes();
  if (!comparable) {
    prev_counter_ = counter_;
    prev_kernel_ = kernel_;
    prev_user_ = user_;
    return 0;
  }
  if (!counter_ok_) return 0;
  const double cpu = (static_cast<double>(kernel_) - static_cast<double>(prev_kernel_) +
                      static_cast<double>(user_) - static_cast<double>(prev_user_)) /
                     processors_;
  const double elapsed =
      frequency_ > 0 ? static_cast<double>(counter_ - prev_counter_) / frequency_ : 0.0;
  prev_counter_ = counter_;
  prev_kernel_ = kernel_;
  prev_user_ = user_;
  if (elapsed <= 0 || processors_ <= 0) return 0;
  double usage = cpu / elapsed / 100000.0;
  if (!std::isfinite(usage) || usage < 0) return 0;
  return usage > 100 ? 100 : usage;
}

clsCPUUsage::clsCPUUsage(SystemApi& sys) : sys_(sys) {
  int64_t idle = 0, time = 0;
  if (ReadIdleAndTime(&idle, &time)) {
    prev_idle_ = idle;
    prev_time_ = time;
  }
}

bool clsCPUUsage::ReadIdleAndTime(int64_t* idle, int64_t* time) {
  unsigned char tod[32] = {};
  unsigned char perf[312] = {};
  if (sys_.NtQuerySystemInformation(3, tod, sizeof tod, nullptr) != 0) return false;
  if (sys_.NtQuerySystemInformation(2, perf, sizeof perf, nullptr) != 0) return false;
  std::memcpy(idle, perf, 8);
  std::memcpy(time, tod + 8, 8);
  return true;
}

int clsCPUUsage::CurrentCPUUsage() {
  unsigned char basic[kBasicInformationBytes] = {};
  if (sys_.NtQuerySystemInformation(0, basic, sizeof basic, nullptr) != 0) return 0;
  int64_t idle = 0, time = 0;
  if (!ReadIdleAndTime(&idle, &time)) return 0;
  const int usage =
      CpuUsageFromIdle(idle - prev_idle_, time - prev_time_, basic[kBasicProcessorCountAt]);
  prev_idle_ = idle;
  prev_time_ = time;
  return usage;
}

int CpuUsageFromIdle(int64_t idle_diff, int64_t time_diff, int processors) {
  if (processors <= 0) processors = 1;
  const double ratio = time_diff != 0
                           ? Round4(static_cast<double>(idle_diff) / static_cast<double>(time_diff))
                           : static_cast<double>(idle_diff) / 10000.0;
  const double v = std::floor(Round4(100.0 - 100.0 * ratio / processors + 0.5));
  if (!std::isfinite(v) || v < 0) return 0;
  return v > 100 ? 100 : static_cast<int>(v);
}

}  // namespace morv::process
