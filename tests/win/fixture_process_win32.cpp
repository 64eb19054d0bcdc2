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

namespace {

// Removes folder (a \\?\ path without a trailing backslash) and all it
// holds. Wine's SHFileOperation must not do this: below a path longer than
// 260 characters it loses the path and goes on deleting in the current
// folder, which for a test run is the source tree.
void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW fd{};
  HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = fd.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        RemoveTree(path);
      } else {
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
      }
    } while (::FindNextFileW(find, &fd));
    ::FindClose(find);
  }
  ::RemoveDirectoryW(folder.c_str());
}

}  // namespace

std::string MakeTempFolder(const std::string& name) {
  char tmp[MAX_PATH] = {};
  const DWORD n = ::GetTempPathA(MAX_PATH, tmp);
  // Only a folder inside %TEMP%, named by a plain name, is ever removed.
  if (n == 0 || n >= MAX_PATH || name.empty() ||
      name.find_first_of("\\/:*?") != std::string::npos || name.find("..") != std::string::npos)
    return {};
  std::string dir = std::string(tmp) + name;
  // Remove a leftover of an earlier run.
  std::wstring wide(dir.size(), L'\0');
  wide.resize(
      static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, dir.data(), static_cast<int>(dir.size()),
                                                &wide[0], static_cast<int>(wide.size()))));
  if (wide.size() > 3 && wide[1] == L':' && wide[2] == L'\\') RemoveTree(L"\\\\?\\" + wide);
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
