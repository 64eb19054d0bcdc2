/*
 * Carries out the system and window queries through Win32 and ntdll, and hands back plain integers
 * and strings instead of Windows structures. The calls that return bool write their results only
 * on success, so a caller's variable keeps its old value after false. Nothing is kept between
 * calls except the ntdll function pointer, which is looked up once.
 */
#include "process/system_api_win32.h"

#include <windows.h>

#include <vector>

#include "common/handles_win32.h"
#include "common/window_handle_win32.h"

namespace morv::process {
namespace {

using win32::ToHwnd;
using win32::ToWindowId;

using NtQuerySystemInformationFn = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

// The static is set on the first call and a null result is kept too, so an absent function stays
// absent for the whole run. ntdll is mapped into every Win32 process, so there is no module to
// load or release.
NtQuerySystemInformationFn NtQueryPtr() {
  static const NtQuerySystemInformationFn fn =
      reinterpret_cast<NtQuerySystemInformationFn>(reinterpret_cast<void*>(
          ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
  return fn;
}

}  // namespace

// The FILETIME here holds local time, not UTC, because SystemTimeToFileTime converts the format
// and not the zone. Returns 0 when that conversion fails.
OleDate LocalNow() {
  SYSTEMTIME st{};
  ::GetLocalTime(&st);
  FILETIME ft{};
  if (!::SystemTimeToFileTime(&st, &ft)) return 0;
  return FileTimeToOleDate((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

int32_t Win32SystemApi::NtQuerySystemInformation(uint32_t info_class, void* buffer,
                                                 uint32_t bytes, uint32_t* return_length) {
  // Cleared before the lookup so that the early return below also leaves 0.
  if (return_length != nullptr) *return_length = 0;
  const auto fn = NtQueryPtr();
  if (fn == nullptr) return kNtStatusMissing;
  ULONG got = 0;
  const LONG status = fn(info_class, buffer, bytes, &got);
  // Copied whatever the status is: after a length mismatch this is the size the caller needs to
  // retry.
  if (return_length != nullptr) *return_length = got;
  return status;
}

bool Win32SystemApi::GlobalMemoryStatus(uint64_t* total_phys, uint64_t* avail_phys) {
  MEMORYSTATUSEX ms{};
  // GlobalMemoryStatusEx fails unless dwLength holds the structure's size, so it is set before the
  // call.
  ms.dwLength = 64;
  static_assert(sizeof(MEMORYSTATUSEX) == 64, "MEMORYSTATUSEX is 64 bytes");
  if (!::GlobalMemoryStatusEx(&ms)) return false;
  *total_phys = ms.ullTotalPhys;
  *avail_phys = ms.ullAvailPhys;
  return true;
}

bool Win32SystemApi::QueryPerformanceCounter(int64_t* value) {
  LARGE_INTEGER li{};
  if (!::QueryPerformanceCounter(&li)) return false;
  *value = li.QuadPart;
  return true;
}

bool Win32SystemApi::QueryPerformanceFrequency(int64_t* value) {
  LARGE_INTEGER li{};
  if (!::QueryPerformanceFrequency(&li)) return false;
  *value = li.QuadPart;
  return true;
}

TimeZoneReading Win32SystemApi::GetTimeZoneInformation() {
  TIME_ZONE_INFORMATION tz{};
  TimeZoneReading r;
  // A failed call shows only here, as TIME_ZONE_ID_INVALID (0xFFFFFFFF). The biases are minutes to
  // add to local time to get UTC: -60 is a zone one hour ahead.
  r.result = ::GetTimeZoneInformation(&tz);
  r.bias = tz.Bias;
  r.standard_bias = tz.StandardBias;
  r.daylight_bias = tz.DaylightBias;
  return r;
}

bool Win32SystemApi::RegQueryHklmDword(const std::string& key, const std::string& name,
                                       uint32_t* value) {
  HKEY raw = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE, &raw) != ERROR_SUCCESS)
    return false;
  win32::UniqueRegKey k(raw);
  // size goes in as the room in v, 4 bytes; a longer value makes the query fail with
  // ERROR_MORE_DATA.
  DWORD v = 0, size = sizeof v, type = 0;
  if (::RegQueryValueExA(k.Get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&v),
                         &size) != ERROR_SUCCESS)
    return false;
  *value = v;
  return true;
}

bool Win32SystemApi::RegQueryHklmString(const std::string& key, const std::string& name,
                                        std::string* raw) {
  HKEY opened = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return false;
  DWORD size = 0, type = 0;
  LONG rc = ::RegQueryValueExA(opened, name.c_str(), nullptr, &type, nullptr, &size);
  std::string buf;
  // An empty value skips the second query and succeeds with an empty string.
  if (rc == ERROR_SUCCESS && size > 0) {
    buf.assign(size, ' ');
    rc = ::RegQueryValueExA(opened, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&buf[0]),
                            &size);
    // The value can change between the two queries. If it shrank from 10 bytes to 6, the 4
    // leftover spaces are cut; if it grew, the second query fails.
    if (size < buf.size()) buf.resize(size);
  }
  // The close stands first in the condition so that it runs even when a query failed.
  if (::RegCloseKey(opened) != ERROR_SUCCESS || rc != ERROR_SUCCESS) return false;
  *raw = buf;
  return true;
}

WindowHandle Win32WindowApi::GetTopWindow() {
  return ToWindowId(::GetTopWindow(nullptr));
}
WindowHandle Win32WindowApi::NextWindow(WindowHandle h) {
  return ToWindowId(::GetWindow(ToHwnd(h), GW_HWNDNEXT));
}
// Win32 gives a child window's parent here, but the owner for a top-level popup.
WindowHandle Win32WindowApi::GetParent(WindowHandle h) {
  return ToWindowId(::GetParent(ToHwnd(h)));
}
WindowHandle Win32WindowApi::GetOwner(WindowHandle h) {
  // The owner is a window handle: pointer-sized, so the LongPtr form (the
  // 32-bit GetWindowLongA would cut it in a 64-bit build).
  return static_cast<WindowHandle>(::GetWindowLongPtrA(ToHwnd(h), GWLP_HWNDPARENT));
}
// Tells whether the window and its parents have the visible style; a window fully covered by
// others still counts.
bool Win32WindowApi::IsWindowVisible(WindowHandle h) {
  return ::IsWindowVisible(ToHwnd(h)) != 0;
}
// The cast keeps the bits: WS_POPUP is the top bit, so such a style comes back negative as a LONG.
uint32_t Win32WindowApi::GetStyle(WindowHandle h) {
  return static_cast<uint32_t>(::GetWindowLongA(ToHwnd(h), GWL_STYLE));
}
// The limit passed to Windows includes the closing NUL, so a max_chars of 256 gives at most 255
// characters. An empty title and a failed call both read as "".
std::string Win32WindowApi::WindowText(WindowHandle h, int max_chars) {
  std::vector<char> buf(static_cast<size_t>(max_chars) + 1, '\0');
  const int n = ::GetWindowTextA(ToHwnd(h), buf.data(), max_chars);
  return std::string(buf.data(), n > 0 ? static_cast<size_t>(n) : 0);
}
std::string Win32WindowApi::ClassName(WindowHandle h, int max_chars) {
  std::vector<char> buf(static_cast<size_t>(max_chars) + 1, '\0');
  const int n = ::GetClassNameA(ToHwnd(h), buf.data(), max_chars);
  return std::string(buf.data(), n > 0 ? static_cast<size_t>(n) : 0);
}
uint32_t Win32WindowApi::WindowProcessId(WindowHandle h) {
  // Stays 0 when the handle names no window, as the call then leaves it unchanged.
  DWORD pid = 0;
  ::GetWindowThreadProcessId(ToHwnd(h), &pid);
  return pid;
}

}  // namespace morv::process
