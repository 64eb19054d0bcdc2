#include "favorites/engine.h"

#include "common/text.h"

namespace morv::favorites {
namespace {

using process::ProcessIdTable;

// True when count or checksum of the table differ from the remembered
// ones, which are then updated.
bool ProcessSetChanged(const ProcessIdTable& table, int32_t& last_count, uint32_t& last_sum) {
  const uint32_t sum = PidChecksum(table);
  if (table.Count() == last_count && sum == last_sum) return false;
  last_count = table.Count();
  last_sum = sum;
  return true;
}

}  // namespace

uint32_t PidChecksum(const ProcessIdTable& table) {
  uint32_t sum = 0;
  for (int i = ProcessIdTable::kFirstExamined; i <= table.Count(); ++i) sum += table.At(i);
  return sum;
}

int EnforceIntervalFromIndex(int index) {
  if (index < 0) index = 0;
  if (index > 5) index = 5;
  return (index + 1) * 10;
}

std::string FailureBalloonText(int64_t affinity_errors, int64_t priority_errors,
                               process::CpuSet missing_cpus) {
  // The wording, typos included, is what users have always seen.
  std::string text = "Unable to make changes to some favorites.\r\nAffiniy Errors: " +
                     std::to_string(affinity_errors) +
                     "\r\nPriority Errors :" + std::to_string(priority_errors);
  if (missing_cpus != 0) text += "\r\n" + process::MissingCpusText(missing_cpus);
  return text;
}

AutoSetEngine::AutoSetEngine(process::ProcessAccess& pa, const std::vector<Favorite>& favorites,
                             EngineHost& host, EngineTimer& timer, const PointerHeld& pointer_held)
    : pa_(pa), favorites_(favorites), host_(host), timer_(timer), pointer_held_(pointer_held) {}

void AutoSetEngine::ProcTimer() {
  if (pointer_held_.IsSet()) return;
  // The tick's one look at the system: with a snapshot attached to pa_ its
  // ids, and the figures the process list reads afterwards.
  pa_.RefreshProcessIds();
  const bool minimized = host_.IsMinimized();
  if (minimized && !AutoSetOn) return;

  if (ProcessSetChanged(pa_.Table(), LastPidCount, LastPidChecksum)) RefreshCountdown = 3;

  if (RefreshCountdown > 0) {
    if (AutoSetOn) {
      if (!SetFavs() && !host_.IsMinimized()) host_.RebuildProcessList();
    } else if (!minimized) {
      host_.RebuildProcessList();
    }
    --RefreshCountdown;
  } else if (!minimized) {
    host_.UpdateProcessRows();
  }

  if (EnforceOn == 1 && AutoSetOn) {
    ++EnforceTicks;
    // Ticks are 500 ms apart: ticks / 2 is the time in seconds.
    if (2 * static_cast<int>(EnforceIntervalSeconds) <= EnforceTicks) SetFavs();
  }
}

bool AutoSetEngine::SetFavs() {
  timer_.StopTimer0();
  host_.SetToolbarButton(EngineButton::kSetFavsNow, false, false);
  pa_.errors().Reset();
  missing_cpus_ = 0;
  ++passes_;

  bool changed = false;
  if (!favorites_.empty()) {
    // Each process's path once, then each favorite looks its processes up;
    // the order of the changes is that of favorites outside, processes
    // inside, table order.
    by_path_.clear();
    paths_.BeginPass();
    const ProcessIdTable& table = pa_.Table();
    for (int pos = ProcessIdTable::kFirstExamined; pos <= table.Count(); ++pos) {
      const process::Pid pid = table.At(pos);
      if (pid == 0) continue;
      const std::string& path = paths_.LookupLive(pa_, pid);
      if (!path.empty()) by_path_[LowerAnsi(path)].push_back(pos);
    }
    for (const Favorite& favorite : favorites_) {
      const auto hit = by_path_.find(LowerAnsi(TrimSpaces(favorite.path)));
      if (hit == by_path_.end()) continue;
      // Masks, not texts, are compared: a favorite's text in another form
      // than the process list's would otherwise differ on every pass. Only
      // the CPUs this machine has are applied and compared.
      const process::AffinityRule rule = pa_.ResolveAffinity(favorite.affinity);
      missing_cpus_ |= rule.missing;
      const std::string& priority = favorite.priority;
      for (int pos : hit->second) {
        const process::Pid pid = table.At(pos);
        // What the process has now, both with one open (0 when unreadable).
        process::AffinityMask mask = 0;
        process::PriorityClass current = 0;
        pa_.GetAffinityAndPriority(pid, &mask, &current);
        if (rule.apply == 0) {
          pa_.SetAffinity(pid, rule);  // none of its CPUs here: a failure, the process untouched
        } else if (!pa_.AffinityIs(mask, rule.apply)) {
          pa_.SetAffinity(pid, rule.apply);
          changed = true;
        }
        if (priority != process::kDefaultPriorityWord &&
            process::PriorityToName(current) != priority) {
          pa_.SetPriority(pid, process::NameToPriority(priority));
          changed = true;
        }
      }
    }
  }

  if (changed && !host_.IsMinimized()) host_.RebuildProcessList();
  if (!AutoSetOn) host_.SetToolbarButton(EngineButton::kSetFavsNow, true, false);
  EnforceTicks = 0;
  timer_.StartTimer0(kEngineIntervalMs);
  const auto& e = pa_.errors();
  if (e.affinity > 0 || e.priority >= 1)
    host_.TrayBalloon(FailureBalloonText(e.affinity, e.priority, missing_cpus_), "Morvane 2",
                      BalloonIcon::kWarning);
  return changed;
}

void AutoSetEngine::Start(bool auto_set_setting) {
  if (auto_set_setting) {
    host_.SetToolbarButton(EngineButton::kAutoSet, true, true);
    AutoSetClicked(true);
  } else {
    AutoSetOn = false;
    host_.SetToolbarButton(EngineButton::kAutoSet, true, false);
    host_.SetToolbarButton(EngineButton::kEnforce, false, false);
  }
}

void AutoSetEngine::AutoSetClicked(bool checked) {
  AutoSetOn = checked;
  if (checked) {
    host_.SetToolbarButton(EngineButton::kSetFavsNow, false, false);
    host_.SetToolbarButton(EngineButton::kEnforce, true, EnforceOn == 1);
    SetFavs();
  } else {
    host_.SetToolbarButton(EngineButton::kEnforce, false, false);
    host_.SetToolbarButton(EngineButton::kSetFavsNow, true, false);
  }
}

void AutoSetEngine::EnforceClicked(bool checked) {
  EnforceOn = checked ? 1 : 0;
  host_.WriteReEnforce(EnforceOn);
}

void AutoSetEngine::SetFavsNowClicked() {
  SetFavs();
}

CompanionEngine::CompanionEngine(process::ProcessAccess& pa) : pa_(pa) {}

void CompanionEngine::SetFavorites(std::vector<CompanionFavorite> favorites) {
  favorites_ = std::move(favorites);
  first_by_path_.clear();
  for (size_t i = 0; i < favorites_.size(); ++i) {
    favorites_[i].rule = pa_.ResolveAffinity(favorites_[i].affinity);
    first_by_path_.emplace(favorites_[i].path, i);
  }
}

void CompanionEngine::Reset() {
  hits_ = 0;
  pa_.errors().Reset();
  LastPidCount = 0;
}

void CompanionEngine::Tick() {
  pa_.EnumProcessIds();
  if (ProcessSetChanged(pa_.Table(), LastPidCount, LastPidChecksum)) {
    RefreshCountdown = 4;
    EnforceTicks = 0;
  }
  if (RefreshCountdown > 0) {
    Pass();
    --RefreshCountdown;
  }
  if (EnforceOn) {
    ++EnforceTicks;
    // Clearing the remembered count makes the next tick a change. In 64
    // bits: the interval comes from the command line and may be huge.
    if (2 * static_cast<int64_t>(EnforceIntervalSeconds) <= EnforceTicks) LastPidCount = 0;
  }
}

void CompanionEngine::Pass() {
  ++passes_;
  if (favorites_.empty()) return;
  paths_.BeginPass();
  const ProcessIdTable& table = pa_.Table();
  for (int pos = ProcessIdTable::kFirstExamined; pos <= table.Count(); ++pos) {
    const process::Pid pid = table.At(pos);
    if (pid == 0) continue;
    const std::string& path = paths_.LookupLive(pa_, pid);
    if (path.empty()) continue;
    const auto hit = first_by_path_.find(path);
    if (hit == first_by_path_.end()) continue;
    const CompanionFavorite& fav = favorites_[hit->second];
    // A rule with none of its CPUs here counts a hit and a failure, as the
    // refused change always did, and leaves the process alone.
    if (fav.rule.apply == 0 || !pa_.AffinityIs(pa_.GetAffinity(pid), fav.rule.apply)) {
      pa_.SetAffinity(pid, fav.rule);
      ++hits_;
    }
    if (fav.priority != process::kDefaultPriorityWord)
      pa_.SetPriority(pid, process::NameToPriority(fav.priority));
  }
}

}  // namespace morv::favorites
