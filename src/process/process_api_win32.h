// Win32 adapter of ProcessApi (psapi, kernel32, advapi32). UI thread only.
#pragma once

#include "process/process_api.h"

namespace morv::process {

// Puts real Win32 calls behind ProcessApi for callers that choose the rights and buffer sizes
// themselves. It has no fields, so one instance can serve them all, and open handles do not depend
// on the object. A ProcessHandle does, because it closes through the api it was given, so the
// instance must outlive every ProcessHandle built on it.
class Win32ProcessApi final : public ProcessApi {
 public:
  bool EnumProcesses(uint32_t* ids, uint32_t bytes, uint32_t* bytes_returned) override;
  OsHandle OpenProcess(uint32_t access, Pid pid) override;
  void CloseHandle(OsHandle h) override;
  bool EnumFirstModule(OsHandle h, uintptr_t* module) override;
  // A path longer than buffer_chars comes back cut, whereas LongPathName and WindowsDirectory
  // return an empty string.
  std::string ModuleFileName(OsHandle h, uintptr_t module, uint32_t buffer_chars) override;
  std::string FullProcessImageName(OsHandle h) override;
  std::string LongPathName(const std::string& path, uint32_t buffer_chars) override;
  std::string WindowsDirectory(uint32_t buffer_chars) override;
  uint32_t NumberOfProcessors() override;
  uint32_t MachineProcessorCount() override;
  bool RunsUnderWow64() override;
  int AffinityMaskBits() override;
  bool GetSystemAffinityMask(uint64_t* system_mask) override;
  bool GetProcessAffinityMask(OsHandle h, uint64_t* process_mask) override;
  int SetProcessAffinityMask(OsHandle h, uint64_t mask) override;
  uint32_t GetPriorityClass(OsHandle h) override;
  int SetPriorityClass(OsHandle h, uint32_t priority_class) override;
  bool TerminateProcess(OsHandle h, uint32_t exit_code) override;
  bool GetProcessTimes(OsHandle h, ProcessTimes* times) override;
  bool GetProcessWorkingSet(OsHandle h, uint64_t* bytes) override;
  Pid GetCurrentProcessId() override;
  OsHandle OpenProcessToken(OsHandle process, uint32_t desired_access) override;
  bool LookupPrivilege(const char* name, uint64_t* luid) override;
  int AdjustTokenPrivilege(OsHandle token, uint64_t luid, uint32_t attributes) override;
  void Sleep(uint32_t ms) override;
};

}  // namespace morv::process
