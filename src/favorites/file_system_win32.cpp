#include "favorites/file_system_win32.h"

#include <windows.h>
#include <shlobj.h>

#include "common/handles_win32.h"
#include "common/text.h"

namespace morv::favorites {
namespace {

bool HasNul(const std::string& s) {
  return s.find('\0') != std::string::npos;
}

struct FindTraits {
  using Handle = HANDLE;
  static Handle Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle h) { ::FindClose(h); }
};
using UniqueFind = UniqueHandle<FindTraits>;

// CreateFile returns INVALID_HANDLE_VALUE, not NULL, on failure.
win32::UniqueKernelHandle OpenFile(const std::string& path, DWORD access, DWORD share,
                                   DWORD disposition, DWORD flags) {
  const std::wstring wide = ExtendedPathW(path);
  HANDLE h = ::CreateFileW(wide.c_str(), access, share, nullptr, disposition, flags, nullptr);
  return win32::UniqueKernelHandle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

// The attributes of path, asked so that a drive without its medium answers
// "not there" rather than asking the user to insert one.
DWORD Attributes(const std::string& path) {
  const std::wstring wide = ExtendedPathW(path);
  const UINT old_mode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  const DWORD attr = ::GetFileAttributesW(wide.c_str());
  const DWORD error = ::GetLastError();
  ::SetErrorMode(old_mode);
  ::SetLastError(error);
  return attr;
}

}  // namespace

std::wstring ExtendedPathW(const std::string& path) {
  std::wstring wide;
  if (path.empty()) return wide;
  const int n =
      ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  if (n <= 0) return wide;
  wide.resize(static_cast<size_t>(n));
  ::MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], n);
  if (wide.compare(0, 4, L"\\\\?\\") == 0 || wide.compare(0, 4, L"\\\\.\\") == 0) return wide;
  // The prefixed form skips the system's own tidying (forward slashes,
  // "." and ".." parts, a relative path), so the full path is made first;
  // GetFullPathNameW has no 260-character limit.
  const DWORD need = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (need == 0) return wide;
  std::wstring full(need, L'\0');
  const DWORD got = ::GetFullPathNameW(wide.c_str(), need, &full[0], nullptr);
  if (got == 0 || got >= need) return wide;
  full.resize(got);
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
  if (full.compare(0, 2, L"\\\\") == 0 && full.compare(0, 4, L"\\\\?\\") != 0 &&
      full.compare(0, 4, L"\\\\.\\") != 0)
    return L"\\\\?\\UNC\\" + full.substr(2);
  return full;
}

bool Win32FileSystem::ReadFile(const std::string& path, std::string* bytes) {
  if (HasNul(path)) return false;
  // Full sharing: a writer may replace the file (MoveFileEx) while it is
  // open here. Opening in the moment of a replacement can still meet a
  // sharing violation; that passes within milliseconds, so it is retried
  // for a bounded moment before the file counts as unreadable.
  const DWORD start = ::GetTickCount();
  win32::UniqueKernelHandle f;
  for (;;) {
    f = OpenFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (f) break;
    const DWORD error = ::GetLastError();
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) ||
        ::GetTickCount() - start >= kShareRetryMs)
      return false;
    ::Sleep(kShareRetryStepMs);
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(f.Get(), &size) || size.QuadPart > kMaxReadBytes) return false;
  std::string out(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  if (!out.empty() &&
      (!::ReadFile(f.Get(), &out[0], static_cast<DWORD>(out.size()), &got, nullptr) ||
       got != out.size()))
    return false;
  *bytes = std::move(out);
  return true;
}

bool Win32FileSystem::FileExists(const std::string& path) {
  if (path.empty() || HasNul(path)) return false;
  const DWORD attr = Attributes(path);
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::FileGone(const std::string& path) {
  if (path.empty() || HasNul(path)) return true;
  if (Attributes(path) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = ::GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool Win32FileSystem::FolderExists(const std::string& folder) {
  if (folder.empty() || HasNul(folder)) return false;
  const DWORD attr = Attributes(folder);
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32FileSystem::WriteFileAtomic(const std::string& path, const std::string& bytes) {
  if (path.empty() || HasNul(path)) return false;
  const std::string temp = AtomicTempPath(path);
  {
    auto f = OpenFile(temp, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    if (!f) return false;
    DWORD written = 0;
    const bool ok =
        (bytes.empty() ||
         (::WriteFile(f.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
          written == bytes.size())) &&
        ::FlushFileBuffers(f.Get());
    if (!ok) {
      f.Reset();
      ::DeleteFileW(ExtendedPathW(temp).c_str());
      return false;
    }
  }
  // The old file is replaced only by a complete, flushed new one.
  const std::wstring wide_temp = ExtendedPathW(temp);
  if (!::MoveFileExW(wide_temp.c_str(), ExtendedPathW(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileW(wide_temp.c_str());
    return false;
  }
  return true;
}

bool Win32FileSystem::RemoveFile(const std::string& path) {
  if (path.empty() || HasNul(path)) return false;
  return ::DeleteFileW(ExtendedPathW(path).c_str()) != 0;
}

std::vector<std::string> Win32FileSystem::ListFiles(const std::string& folder,
                                                    const std::string& suffix) {
  std::vector<std::string> names;
  if (HasNul(folder) || HasNul(suffix)) return names;
  WIN32_FIND_DATAA fd{};
  UniqueFind find(::FindFirstFileA((folder + "*" + suffix).c_str(), &fd));
  if (!find) return names;
  const std::string want = LowerAnsi(suffix);
  do {
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = fd.cFileName;
    // The pattern also matches through 8.3 names ("x.bmpold"); keep only
    // names that really end with the suffix.
    if (name.size() >= want.size() && LowerAnsi(name.substr(name.size() - want.size())) == want)
      names.push_back(name);
  } while (::FindNextFileA(find.Get(), &fd));
  return names;
}

bool Win32FileSystem::CreateFolders(const std::string& folder) {
  if (folder.empty() || HasNul(folder)) return false;
  std::string path = folder;
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  ::SHCreateDirectoryExA(nullptr, path.c_str(), nullptr);
  const DWORD attr = Attributes(path);
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ExecutableFolder() {
  char buf[MAX_PATH * 2] = {};
  const DWORD n = ::GetModuleFileNameA(nullptr, buf, sizeof buf);
  std::string path(buf, n < sizeof buf ? n : 0);
  return FolderOf(path);
}

}  // namespace morv::favorites
