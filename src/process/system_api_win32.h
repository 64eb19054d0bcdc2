// Win32 adapters of SystemApi (ntdll, kernel32, advapi32) and WindowApi
// (user32), and the local time now. UI thread only.
#pragma once

#include "process/metrics.h"
#include "process/system_api.h"

namespace morv::process {

// GetLocalTime as an OLE date (FileTimeToOleDate, milliseconds dropped);
// 0 when it cannot be converted.
OleDate LocalNow();

class Win32SystemApi final : public SystemApi {
 public:
  int32_t NtQuerySystemInformation(uint32_t info_class, void* buffer, uint32_t bytes,
                                   uint32_t* return_length) override;
  bool GlobalMemoryStatus(uint64_t* total_phys, uint64_t* avail_phys) override;
  bool QueryPerformanceCounter(int64_t* value) override;
  bool QueryPerformanceFrequency(int64_t* value) override;
  TimeZoneReading GetTimeZoneInformation() override;
  bool RegQueryHklmDword(const std::string& key, const std::string& name, uint32_t* value) override;
  bool RegQueryHklmString(const std::string& key, const std::string& name,
                          std::string* raw) override;
};

class Win32WindowApi final : public WindowApi {
 public:
  WindowHandle GetTopWindow() override;
  WindowHandle NextWindow(WindowHandle h) override;
  WindowHandle GetParent(WindowHandle h) override;
  WindowHandle GetOwner(WindowHandle h) override;
  bool IsWindowVisible(WindowHandle h) override;
  uint32_t GetStyle(WindowHandle h) override;
  std::string WindowText(WindowHandle h, int max_chars) override;
  std::string ClassName(WindowHandle h, int max_chars) override;
  uint32_t WindowProcessId(WindowHandle h) override;
};

}  // namespace morv::process
