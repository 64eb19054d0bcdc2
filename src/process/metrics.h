// Read-only measurements of processes and the machine: working set, start
// time and uptime, per-process and total CPU usage, physical memory, the
// processor's name and clock, and a process's main window title.
//
// Dates are OLE dates (days since 30 December 1899, fraction = time of day),
// the form the lists and graph windows show. Nothing here changes anything;
// every routine returns its empty value ("", 0, the zero date, "n/a")
// instead of failing. The per-process readers take their figures from the
// ProcessSnapshot attached to the ProcessAccess (process_snapshot.h) and
// open the process only when it has none for them. Each sampler object is
// owned by one caller (a graph window, a row of the process list, the
// tray), UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "process/process_access.h"
#include "process/system_api.h"

namespace morv::process {

using OleDate = double;

// FILETIME (100-ns since 1601-01-01 UTC) to an OLE date, milliseconds dropped.
OleDate FileTimeToOleDate(uint64_t filetime);

// Working set of pid in KB (bytes / 1024, remainder dropped) as decimal
// text; "" when the process cannot be opened or read. From the attached
// snapshot when it is valid and lists pid, else from a per-process open.
std::string GetProcessMemoryKB(ProcessAccess& pa, Pid pid);

// Offset of local time from UTC in minutes (UTC = local + bias).
int32_t GetTimeZoneBias(SystemApi& sys);

// Local date-time of pid's creation; 0 (the zero date) when unreadable.
// The creation time comes from the snapshot as for GetProcessMemoryKB.
OleDate GetProcessStartTime(ProcessAccess& pa, SystemApi& sys, Pid pid);

// Elapsed time from start to now as "dd:hh:nn:ss" (days at least two
// digits); "n/a" when it cannot be computed.
std::string FormatUpTime(OleDate start, OleDate now);

// Physical memory in KB, each figure kept to four decimal places, from one
// GlobalMemoryStatus reading; both 0 on failure.
struct PhysMemoryKB {
  double total = 0;
  double available = 0;
};
PhysMemoryKB GetPhysMemoryKB(SystemApi& sys);

// DWORD "~MHz" of key under HKEY_LOCAL_MACHINE; 0 when unreadable.
uint32_t GetCpuMHz(SystemApi& sys, const std::string& key);
// String value under HKEY_LOCAL_MACHINE cut at its first NUL; "" on failure.
std::string GetRegString(SystemApi& sys, const std::string& key, const std::string& name);
// "name CR LF identifier CR LF mhz MHz" of the first processor.
std::string ProcessorDescription(SystemApi& sys);

// Trimmed title of pid's main window (visible, titled, unowned top-level
// window), or "".
std::string GetWindowCaption(WindowApi& win, uint32_t pid);

// CPU usage of one process, in percent of the whole machine, between calls.
// The kernel and user times come from the snapshot attached to the
// ProcessAccess while it is valid and lists the process (the counter
// reading is then the snapshot's own), otherwise from GetProcessTimes of
// a per-process open. A change of source, or a new creation time under
// the same id (the id was reused), restarts the measurement: that call
// reads 0.
class clsProcessCpuUsage {
 public:
  clsProcessCpuUsage(ProcessAccess& pa, SystemApi& sys) : pa_(pa), sys_(sys) {}
  Pid PID() const { return pid_; }
  // Selects the process; restarts sampling when the id changes.
  void SetPID(Pid pid);
  // 0..100 since the previous call; 0 on any error (no time elapsed).
  double GetCpuUsage();

 private:
  enum class Source { kNone, kSnapshot, kOpen };
  // Reads the current times and counter; false when they cannot be
  // compared with the previous ones.
  bool SampleTimes();

  ProcessAccess& pa_;
  SystemApi& sys_;
  Pid pid_ = 0;
  uint64_t kernel_ = 0, user_ = 0;
  uint64_t prev_kernel_ = 0, prev_user_ = 0;
  int processors_ = 1;
  int64_t prev_counter_ = 0, counter_ = 0, frequency_ = 0;
  bool counter_ok_ = false;
  Source source_ = Source::kNone;
  uint64_t creation_ = 0;   // of the process the times belong to
  uint64_t sequence_ = 0;   // snapshot the times were read from
};

// CPU usage of the whole machine between calls.
class clsCPUUsage {
 public:
  explicit clsCPUUsage(SystemApi& sys);
  // Integer percent 0..100 since the previous call; 0 when a query fails.
  int CurrentCPUUsage();

 private:
  bool ReadIdleAndTime(int64_t* idle, int64_t* time);

  SystemApi& sys_;
  int64_t prev_idle_ = 0;
  int64_t prev_time_ = 0;
};

// Total CPU percent from two readings of system idle time and time of day
// (100-ns units) and the processor count; clamped to 0..100.
int CpuUsageFromIdle(int64_t idle_diff, int64_t time_diff, int processors);

}  // namespace morv::process
