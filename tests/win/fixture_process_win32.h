// FixtureProcess: starts tests/fixtures/morv_fixture.exe (or a copy of it)
// and ends it, by its own handle, when the test is done; and the files of
// the Wine and end-to-end tests (the test's own folder, fresh temporary
// folders, a file read back). Test code only.
#pragma once

#include <windows.h>

#include <string>

#include "common/handles_win32.h"

namespace morv::testing {

// Folder of the running test executable, with a trailing backslash.
std::string ExeDir();
// A fresh folder under %TEMP% with the given name (removed first if present).
std::string MakeTempFolder(const std::string& name);
// 8.3 form of an existing path ("" when the file system has none).
std::string ShortPathOf(const std::string& path);
// The bytes of a file as they are on disk; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

class FixtureProcess {
 public:
  // Starts exe with args; waits until it has initialised (input idle),
  // unless it runs no message loop (wait_idle false).
  FixtureProcess(const std::string& exe, const std::string& args, bool wait_idle = true);
  FixtureProcess(const FixtureProcess&) = delete;
  FixtureProcess& operator=(const FixtureProcess&) = delete;
  ~FixtureProcess();

  bool Started() const { return static_cast<bool>(process_); }
  DWORD Pid() const { return pid_; }
  HANDLE Handle() const { return process_.Get(); }
  // True when the process has ended within ms.
  bool WaitForExit(DWORD ms) const;
  // Gives up our handle, so that an ended process is really gone.
  void CloseHandle() { process_.Reset(); }

 private:
  win32::UniqueKernelHandle process_;
  DWORD pid_ = 0;
};

// Path of the fixture built beside the test executable.
std::string FixtureExe();

}  // namespace morv::testing
