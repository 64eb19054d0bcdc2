// The auto-set and enforce engine of both programs.
//
// AutoSetEngine (Morvane2): every 500 ms tick (timer 0) enumerates the
// processes (ProcessAccess::RefreshProcessIds: with a ProcessSnapshot
// attached, one snapshot that the process list's readers use afterwards
// in the same tick) and compares count and checksum of the ids with the
// last ones. After a change it runs three passes in three consecutive ticks: with Auto
// Set on, SetFavs applies the current profile (the store's records) to every
// process whose long image path equals a favorite's path, without regard to
// case; otherwise it rebuilds the process list. With Enforce on, SetFavs also
// runs each time the enforce interval has passed.
//
// CompanionEngine (Morvane_Jr): the same tick over a favorites table loaded
// from one profile, always applying, four passes after a change, exact path
// comparison, 64-bit counters that no pass resets.
//
// A pass reads each process's path at most once, whatever the number of
// favorites, and a process already seen (same id and creation time) is not
// resolved again (ProcessPathCache). The changes it makes, their order and
// the failure counts are those of the plain favorites-times-processes loop.
//
// Both run on the UI thread, from a timer; the window and the timers are
// reached through EngineHost / EngineTimer so the engine runs without them.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/pointer_held.h"
#include "favorites/favorite.h"
#include "favorites/profiles.h"
#include "process/path_cache.h"
#include "process/process_access.h"

namespace morv::favorites {

// What the engine asks of the main window.
// The toolbar buttons that show the engine's state; where they stand is
// the host's.
enum class EngineButton { kSetFavsNow, kAutoSet, kEnforce };

class EngineHost {
 public:
  virtual ~EngineHost() = default;
  virtual bool IsMinimized() = 0;
  virtual void RebuildProcessList() = 0;
  virtual void UpdateProcessRows() = 0;
  // "Set Favorites Now", "Auto Set Favorites" and "Enforce Auto Set".
  virtual void SetToolbarButton(EngineButton button, bool enabled, bool checked) = 0;
  virtual void TrayBalloon(const std::string& text, const std::string& title, BalloonIcon icon) = 0;
  // Setting "ReEnforce" written at once when Enforce is toggled.
  virtual void WriteReEnforce(int value) = 0;
};

// Timer 0, which calls ProcTimer every kEngineIntervalMs.
inline constexpr uint32_t kEngineIntervalMs = 500;
class EngineTimer {
 public:
  virtual ~EngineTimer() = default;
  virtual void StopTimer0() = 0;
  virtual void StartTimer0(uint32_t interval_ms) = 0;
};

// Sum of the ids at table positions 3..count, wrapping.
uint32_t PidChecksum(const process::ProcessIdTable& table);

// Interval in seconds for the "EnforceInterval" list index 0..5.
int EnforceIntervalFromIndex(int index);

// The tray balloon text of a pass with failures; a last line names the
// CPUs that favorites of running processes ask for and the machine lacks.
std::string FailureBalloonText(int64_t affinity_errors, int64_t priority_errors,
                               process::CpuSet missing_cpus = 0);

class AutoSetEngine {
 public:
  // pointer_held: the program's flag; the tick is skipped while it is set.
  // favorites: the current profile's records (ProfileStore::favorites()),
  // in the profile's order, which is the order of a pass's changes.
  AutoSetEngine(process::ProcessAccess& pa, const std::vector<Favorite>& favorites,
                EngineHost& host, EngineTimer& timer, const PointerHeld& pointer_held);

  // The engine tick.
  void ProcTimer();
  // One pass over the current profile; true when it changed a process.
  bool SetFavs();

  // Toolbar state machine.
  // At program start, setting "AutoSet": the buttons and AutoSetOn. The
  // pass over the processes already running comes with FirstPass, which
  // the program calls once its window is painted and the processes' paths
  // are read.
  void Start(bool auto_set_setting);
  void FirstPass();
  void AutoSetClicked(bool checked);  // button 6
  void EnforceClicked(bool checked);  // button 7
  void SetFavsNowClicked();           // button 5

  // Program-wide values.
  int32_t LastPidCount = 0;
  uint32_t LastPidChecksum = 0;
  int16_t RefreshCountdown = 0;
  bool AutoSetOn = false;
  int16_t EnforceOn = 0;  // setting "ReEnforce"
  int16_t EnforceIntervalSeconds = 60;
  int16_t EnforceTicks = 0;

  int passes() const { return passes_; }
  // The CPUs that the last pass's favorites of running processes named and
  // the machine lacks (their other CPUs were applied).
  process::CpuSet MissingCpus() const { return missing_cpus_; }

 private:
  process::ProcessAccess& pa_;
  const std::vector<Favorite>& favorites_;
  EngineHost& host_;
  EngineTimer& timer_;
  const PointerHeld& pointer_held_;
  process::ProcessPathCache paths_;
  int passes_ = 0;
  process::CpuSet missing_cpus_ = 0;
  // Per pass: lower-cased path -> table positions with that path, in order.
  std::unordered_map<std::string, std::vector<int>> by_path_;
};

struct CompanionFavorite {
  std::string path;
  std::string affinity;
  std::string priority;
  // The affinity on this machine, made once when the favorites are set;
  // passes compare masks, so a text in any form ("10", "x9Z", "0-1") is
  // applied once, and only with the CPUs the machine has.
  process::AffinityRule rule = {};
};

class CompanionEngine {
 public:
  explicit CompanionEngine(process::ProcessAccess& pa);

  void SetFavorites(std::vector<CompanionFavorite> favorites);
  int FavoriteCount() const { return static_cast<int>(favorites_.size()); }
  // The tick: enumerate; after a change (or a cleared LastPidCount) run
  // passes in four consecutive ticks; count enforce ticks.
  void Tick();
  // One pass: processes from table position 3, the first favorite with an
  // exactly equal path.
  void Pass();
  // Counters back to 0 and the next tick treated as a change.
  void Reset();

  bool EnforceOn = false;
  int32_t EnforceIntervalSeconds = 10;
  int32_t LastPidCount = 0;
  uint32_t LastPidChecksum = 0;
  int16_t RefreshCountdown = 0;
  int32_t EnforceTicks = 0;

  int64_t hits() const { return hits_; }
  int64_t affinity_errors() const { return pa_.errors().affinity; }
  int64_t priority_errors() const { return pa_.errors().priority; }
  int passes() const { return passes_; }

 private:
  process::ProcessAccess& pa_;
  std::vector<CompanionFavorite> favorites_;
  // Exact path -> index of the first favorite with that path.
  std::unordered_map<std::string, size_t> first_by_path_;
  process::ProcessPathCache paths_;
  int64_t hits_ = 0;
  int passes_ = 0;
};

}  // namespace morv::favorites
