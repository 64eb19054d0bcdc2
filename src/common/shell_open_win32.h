// Opening a program or a document through the shell with the "open" verb,
// as a double-click in the file manager would. Win32 code only (shell32);
// UI thread.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace morv::win32 {

// Who tells the user that a start failed.
enum class ShellErrors {
  kShellBox,    // the shell, with a box of its own where it has one
  kCallerOnly,  // the caller alone: the shell shows nothing
};

// Opens `file` in the working folder `folder` with `parameters` (none when
// empty), its window shown as `show` (SW_...); the shell's boxes belong to
// `owner`. True when the shell started it.
inline bool OpenWithShell(HWND owner, const std::string& file, const std::string& parameters,
                          const std::string& folder, int show,
                          ShellErrors errors = ShellErrors::kShellBox) {
  const char* args = parameters.empty() ? nullptr : parameters.c_str();
  if (errors == ShellErrors::kShellBox) {
    const HINSTANCE r = ::ShellExecuteA(owner, "open", file.c_str(), args, folder.c_str(), show);
    return reinterpret_cast<INT_PTR>(r) > 32;
  }
  SHELLEXECUTEINFOA sei{};
  sei.cbSize = sizeof sei;
  sei.fMask = SEE_MASK_FLAG_NO_UI;
  sei.hwnd = owner;
  sei.lpVerb = "open";
  sei.lpFile = file.c_str();
  sei.lpParameters = args;
  sei.lpDirectory = folder.c_str();
  sei.nShow = show;
  return ::ShellExecuteExA(&sei) != FALSE && reinterpret_cast<INT_PTR>(sei.hInstApp) > 32;
}

}  // namespace morv::win32
