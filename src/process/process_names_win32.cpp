/*
 * Lists process ids and file names by walking a Toolhelp snapshot, and separately narrows UTF-16
 * text to the ANSI code page.
 */
#include "process/process_names_win32.h"

#include <windows.h>
#include <tlhelp32.h>

#include "common/handles_win32.h"

namespace morv::process {

std::string AnsiFromUtf16(std::u16string_view text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wchar_t");
  if (text.empty()) return {};
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int n = static_cast<int>(text.size());
  // This first call only measures. As the length is passed explicitly, no terminator is counted,
  // and bytes is exactly the size of the result.
  const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, n, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide, n, &out[0], bytes, nullptr, nullptr);
  return out;
}

std::vector<ListedName> Win32ProcessNames::ListNames() {
  std::vector<ListedName> out;
  // The call fails with INVALID_HANDLE_VALUE, not NULL: nothing to own then.
  const HANDLE made = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (made == INVALID_HANDLE_VALUE || made == nullptr) return out;
  win32::UniqueKernelHandle snap(made);
  PROCESSENTRY32 entry{};
  // Process32First fails unless dwSize is set beforehand.
  entry.dwSize = sizeof entry;
  // If the first read fails, the list stays empty.
  for (BOOL more = ::Process32First(snap.Get(), &entry); more;
       more = ::Process32Next(snap.Get(), &entry)) {
    entry.szExeFile[sizeof entry.szExeFile - 1] = '\0';
    out.push_back({static_cast<Pid>(entry.th32ProcessID), entry.szExeFile});
  }
  return out;
}

}  // namespace morv::process
