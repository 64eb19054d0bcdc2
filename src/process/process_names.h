// ProcessNameSource: the file name the system lists for every running
// process, all in one call and without opening any process. The process
// list shows these names at the start, before it has read any process's
// path (a path costs an open, the module read and a walk of the file
// system per process; the names cost one look at the system for all).
//
// SnapshotProcessNames takes them from the per-tick process snapshot the
// program holds anyway, and asks another source only when there is none.
// The Win32 source is process_names_win32.h; the host tests use a fake.
// UI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "process/process_access.h"
#include "process/process_api.h"

namespace morv::process {

struct ListedName {
  Pid pid = 0;
  std::string exe;  // the image's file name as the system lists it ("" when none)
};

class ProcessNameSource {
 public:
  virtual ~ProcessNameSource() = default;
  // CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS) walked with
  // Process32First/Process32Next: every process's id and szExeFile; empty
  // when the snapshot cannot be made.
  virtual std::vector<ListedName> ListNames() = 0;
};

// The names of the processes of the snapshot attached to `pa`, as its last
// Take saw them: the Toolhelp walk would look at the system once more for
// the same list, and under Wine it maps and unmaps its snapshot for every
// process it steps over. Each UTF-16 name goes through `narrow`, as the ANSI
// Toolhelp entry narrows it, and the idle process gets the name that entry
// gives it. Without a valid snapshot, `fallback` answers.
class SnapshotProcessNames final : public ProcessNameSource {
 public:
  using Narrow = std::string (*)(std::u16string_view);
  SnapshotProcessNames(const ProcessAccess& pa, ProcessNameSource& fallback, Narrow narrow)
      : pa_(pa), fallback_(fallback), narrow_(narrow) {}
  std::vector<ListedName> ListNames() override;

 private:
  const ProcessAccess& pa_;
  ProcessNameSource& fallback_;
  Narrow narrow_;
};

}  // namespace morv::process
