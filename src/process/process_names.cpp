#include "process/process_names.h"

#include "process/process_snapshot.h"

namespace morv::process {

std::vector<ListedName> SnapshotProcessNames::ListNames() {
  const ProcessSnapshot* snapshot = pa_.Snapshot();
  std::vector<ImageName> names;
  if (snapshot == nullptr || !snapshot->ImageNames(&names)) return fallback_.ListNames();
  std::vector<ListedName> out;
  out.reserve(names.size());
  for (const ImageName& n : names) {
    // The system's record of the idle process has no name; the Toolhelp
    // entry calls it so.
    if (n.pid == 0 && n.name.empty()) {
      out.push_back({0, "[System Process]"});
      continue;
    }
    out.push_back({n.pid, narrow_(n.name)});
  }
  return out;
}

}  // namespace morv::process
