/*
 * Runs a favorites list against the process table in plain nested loops, one pass with favorites
 * outside and one with processes outside. Both walk the table from kFirstExamined through Count()
 * inclusive, skip pid 0 and processes whose path comes back empty, and write affinity before
 * priority. They match paths differently and count different things, so the two are not
 * interchangeable.
 */
#include "reference_engine.h"

#include "common/text.h"

namespace morv::testing {

using process::ProcessIdTable;

bool ReferenceSetFavs(process::ProcessAccess& pa,
                      const std::vector<favorites::Favorite>& favorites) {
  pa.errors().Reset();
  bool changed = false;
  const ProcessIdTable& table = pa.Table();
  for (const favorites::Favorite& f : favorites) {
    const std::string path = LowerAnsi(TrimSpaces(f.path));
    const process::AffinityRule rule = pa.ResolveAffinity(f.affinity);
    const std::string& priority = f.priority;
    for (int pos = ProcessIdTable::kFirstExamined; pos <= table.Count(); ++pos) {
      const process::Pid pid = table.At(pos);
      if (pid == 0) continue;
      const std::string p = pa.GetProcessPath(pid);
      if (p.empty() || LowerAnsi(p) != path) continue;
      // A zero mask goes to SetAffinity as the whole rule and leaves changed alone; only a
      // differing nonzero mask or a differing priority sets it.
      if (rule.apply == 0) {
        pa.SetAffinity(pid, rule);
      } else if (!pa.AffinityIs(pa.GetAffinity(pid), rule.apply)) {
        pa.SetAffinity(pid, rule.apply);
        changed = true;
      }
      if (priority != "Default" && process::PriorityToName(pa.GetPriority(pid)) != priority) {
        pa.SetPriority(pid, process::NameToPriority(priority));
        changed = true;
      }
    }
  }
  return changed;
}

int64_t ReferenceCompanionPass(process::ProcessAccess& pa,
                               const std::vector<favorites::CompanionFavorite>& favorites) {
  int64_t hits = 0;
  const ProcessIdTable& table = pa.Table();
  for (int pos = ProcessIdTable::kFirstExamined; pos <= table.Count(); ++pos) {
    const process::Pid pid = table.At(pos);
    if (pid == 0) continue;
    const std::string p = pa.GetProcessPath(pid);
    if (p.empty()) continue;  // an unreadable process is no favorite's
    for (const auto& fav : favorites) {
      // Compared exactly, without the trimming and lower-casing of ReferenceSetFavs: a path that
      // differs only in case is no match here.
      if (p != fav.path) continue;
      const process::AffinityRule rule = pa.ResolveAffinity(fav.affinity);
      if (rule.apply == 0 || !pa.AffinityIs(pa.GetAffinity(pid), rule.apply)) {
        pa.SetAffinity(pid, rule);
        ++hits;
      }
      // Written without reading the current priority first, and not counted as a hit.
      if (fav.priority != "Default") pa.SetPriority(pid, process::NameToPriority(fav.priority));
      break;
    }
  }
  return hits;
}

}  // namespace morv::testing
