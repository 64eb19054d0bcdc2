#include "fixture_process_win32.h"

#include <shellapi.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace morv::testing {

std::string ExeDir() {
  char buf[MAX_PATH] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, buf, MAX_PATH);
  std::string path(buf, n);
  return path.substr(0, path.find_last_of('\\') + 1);
}

std::string FixtureExe() {
  return ExeDir() + "morv_fixture.exe";
}

std::string MakeTempFolder(const std::string& name) {
  char tmp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, tmp);
  std::string dir = std::string(tmp) + name;
  // Remove a leftover of an earlier run (double-NUL list for SHFileOperation).
  std::vector<char> from(dir.begin(), dir.end());
  from.push_back('\0');
  from.push_back('\0');
  SHFILEOPSTRUCTA op{};
  op.wFunc = FO_DELETE;
  op.pFrom = from.data();
  op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
  ::SHFileOperationA(&op);
  ::CreateDirectoryA(dir.c_str(), nullptr);
  return dir + "\\";
}

std::string ShortPathOf(const std::string& path) {
  char buf[MAX_PATH] = {};
  const DWORD n = ::GetShortPathNameA(path.c_str(), buf, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(buf, n) : std::string();
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

FixtureProcess::FixtureProcess(const std::string& exe, const std::string& args, bool wait_idle) {
  std::string cmd = "\"" + exe + "\" " + args;
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back('\0');
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
    return;
  ::CloseHandle(pi.hThread);
  process_.Reset(pi.hProcess);
  pid_ = pi.dwProcessId;
  if (wait_idle) ::WaitForInputIdle(pi.hProcess, 10000);
}

FixtureProcess::~FixtureProcess() {
  if (process_ && ::WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), 5000);
  }
}

bool FixtureProcess::WaitForExit(DWORD ms) const {
  return process_ && ::WaitForSingleObject(process_.Get(), ms) == WAIT_OBJECT_0;
}

}  // namespace morv::testing
