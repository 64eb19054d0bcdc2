// SystemApi and WindowApi: the OS interfaces under the metrics routines.
//
// As with ProcessApi, each member is one Win32 call with plain values in and
// out; the decisions (formulas, which window is a program's main window)
// live in metrics.cpp. Win32 adapters: system_api_win32.cpp. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "common/window_handle.h"

namespace morv::process {

// NTSTATUS values the callers tell apart.
inline constexpr int32_t kNtStatusMissing = -1;  // the function is absent (not an NTSTATUS)
inline constexpr int32_t kStatusInfoLengthMismatch = static_cast<int32_t>(0xC0000004u);
inline constexpr int32_t kStatusBufferTooSmall = static_cast<int32_t>(0xC0000023u);

// SystemBasicInformation (class 0) as this build receives it: three
// pointer-sized fields stand before the processor count, so a 32-bit caller
// gets 44 bytes with the count at 40, a 64-bit one 64 bytes with it at 56.
inline constexpr uint32_t kBasicInformationBytes = sizeof(void*) == 8 ? 64 : 44;
inline constexpr uint32_t kBasicProcessorCountAt = sizeof(void*) == 8 ? 56 : 40;

struct TimeZoneReading {
  uint32_t result = 0;  // TIME_ZONE_ID_* the call returned (2 = daylight)
  int32_t bias = 0;
  int32_t standard_bias = 0;
  int32_t daylight_bias = 0;
};

class SystemApi {
 public:
  virtual ~SystemApi() = default;
  // NtQuerySystemInformation(info_class, buffer, bytes, return_length) from
  // ntdll, loaded at run time: the NTSTATUS (0 = success; kNtStatusMissing
  // when the function is absent). *return_length (when not null) gets what
  // the call reported: the bytes written, or the size it needs when it
  // answers STATUS_INFO_LENGTH_MISMATCH; 0 when it reported nothing.
  virtual int32_t NtQuerySystemInformation(uint32_t info_class, void* buffer, uint32_t bytes,
                                           uint32_t* return_length) = 0;
  // GlobalMemoryStatusEx (dwLength 64): ullTotalPhys, ullAvailPhys.
  virtual bool GlobalMemoryStatus(uint64_t* total_phys, uint64_t* avail_phys) = 0;
  virtual bool QueryPerformanceCounter(int64_t* value) = 0;
  virtual bool QueryPerformanceFrequency(int64_t* value) = 0;
  virtual TimeZoneReading GetTimeZoneInformation() = 0;
  // RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, KEY_READ) + RegQueryValueExA of a
  // 4-byte value; false when the key or value cannot be read.
  virtual bool RegQueryHklmDword(const std::string& key, const std::string& name,
                                 uint32_t* value) = 0;
  // The same for a string value: query the size, fill a buffer of that many
  // spaces, query again into it; *raw gets the buffer as the call left it
  // (NULs included). False on any failure, closing the key included.
  virtual bool RegQueryHklmString(const std::string& key, const std::string& name,
                                  std::string* raw) = 0;
};

class WindowApi {
 public:
  virtual ~WindowApi() = default;
  // GetTopWindow(NULL): first top-level window in Z order; 0 when none.
  virtual WindowHandle GetTopWindow() = 0;
  // GetWindow(h, GW_HWNDNEXT).
  virtual WindowHandle NextWindow(WindowHandle h) = 0;
  virtual WindowHandle GetParent(WindowHandle h) = 0;
  // GetWindowLongPtrA(h, GWLP_HWNDPARENT): the owner.
  virtual WindowHandle GetOwner(WindowHandle h) = 0;
  virtual bool IsWindowVisible(WindowHandle h) = 0;
  // GetWindowLongA(h, GWL_STYLE).
  virtual uint32_t GetStyle(WindowHandle h) = 0;
  // GetWindowTextA with a buffer of max_chars: the characters returned.
  virtual std::string WindowText(WindowHandle h, int max_chars) = 0;
  // GetClassNameA with a buffer of max_chars.
  virtual std::string ClassName(WindowHandle h, int max_chars) = 0;
  // GetWindowThreadProcessId: the owning process id.
  virtual uint32_t WindowProcessId(WindowHandle h) = 0;
};

}  // namespace morv::process
