// ProcessNameSource: the file name the system lists for every running
// process, all in one call and without opening any process. The process
// list shows these names at the start, before it has read any process's
// path (a path costs an open, the module read and a walk of the file
// system per process; the names cost one look at the system for all).
//
// The Win32 source is process_names_win32.h; the host tests use a fake.
// UI thread only.
#pragma once

#include <string>
#include <vector>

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

}  // namespace morv::process
