/*
 * Passes each ProcessApi call on to Win32, converting between the interface's plain integers and
 * HANDLE, FILETIME, LUID and DWORD_PTR. Failures come back as false, 0 or an empty string, and
 * apart from the id array, output pointers are written only after the system call has succeeded.
 * Nothing is kept between calls except function pointers looked up in kernel32 on first use. A
 * handle returned here belongs to the caller until it goes back through CloseHandle.
 */
#include "process/process_api_win32.h"

#include <windows.h>
#include <psapi.h>

#include <vector>

namespace morv::process {
namespace {

HANDLE H(OsHandle h) {
  return reinterpret_cast<HANDLE>(h);
}

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// High 1 and low 5 give 4294967301.
uint64_t FileTimeValue(const FILETIME& ft) {
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

using QueryFullProcessImageNameAFn = BOOL(WINAPI*)(HANDLE, DWORD, LPSTR, PDWORD);

// Vista and later; looked up once because XP's kernel32 lacks it.
QueryFullProcessImageNameAFn QueryFullProcessImageNameAPtr() {
  // A null result is kept too, so callers must test for it.
  static const QueryFullProcessImageNameAFn fn =
      reinterpret_cast<QueryFullProcessImageNameAFn>(reinterpret_cast<void*>(
          ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA")));
  return fn;
}

// Looked up once: GetActiveProcessorCount is Windows 7 and later,
// IsWow64Process XP SP2 and later.
template <typename Fn>
Fn Kernel32Function(const char* name) {
  // Each call looks the name up afresh; the static locals in the callers make it happen once. The
  // cast checks nothing, so Fn must match the export's signature and calling convention.
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), name)));
}

}  // namespace

bool Win32ProcessApi::EnumProcesses(uint32_t* ids, uint32_t bytes, uint32_t* bytes_returned) {
  DWORD got = 0;
  static_assert(sizeof(DWORD) == sizeof(uint32_t), "ids are DWORDs");
  // The call succeeds even when the array is too small. With bytes = 4096, got = 4096 means 1024
  // ids and possibly more left out.
  if (!::EnumProcesses(reinterpret_cast<DWORD*>(ids), bytes, &got)) return false;
  *bytes_returned = got;
  return true;
}

OsHandle Win32ProcessApi::OpenProcess(uint32_t access, Pid pid) {
  return reinterpret_cast<OsHandle>(::OpenProcess(access, FALSE, pid));
}

void Win32ProcessApi::CloseHandle(OsHandle h) {
  ::CloseHandle(H(h));
}

bool Win32ProcessApi::EnumFirstModule(OsHandle h, uintptr_t* module) {
  HMODULE first = nullptr;
  DWORD needed = 0;
  // Room for one module is enough: the call still succeeds when the process has more, and needed,
  // the size for all of them, is ignored.
  if (!::EnumProcessModules(H(h), &first, sizeof(first), &needed)) return false;
  *module = reinterpret_cast<uintptr_t>(first);
  return true;
}

std::string Win32ProcessApi::ModuleFileName(OsHandle h, uintptr_t module, uint32_t buffer_chars) {
  std::vector<char> buf(buffer_chars, '\0');
  const DWORD n =
      ::GetModuleFileNameExA(H(h), reinterpret_cast<HMODULE>(module), buf.data(), buffer_chars);
  // The clamp keeps the copy inside buf whatever count comes back; n = 0 gives "".
  return std::string(buf.data(), n < buffer_chars ? n : buffer_chars);
}

std::string Win32ProcessApi::FullProcessImageName(OsHandle h) {
  const auto fn = QueryFullProcessImageNameAPtr();
  if (fn == nullptr) return {};
  char buf[MAX_PATH * 4] = {};
  // Goes in as the capacity and comes back as the length without the terminator. A path too long
  // for the buffer makes the call fail.
  DWORD size = sizeof buf;
  if (!fn(H(h), 0, buf, &size)) return {};
  return std::string(buf, size);
}

std::string Win32ProcessApi::LongPathName(const std::string& path, uint32_t buffer_chars) {
  std::vector<char> buf(buffer_chars, '\0');
  const DWORD n = ::GetLongPathNameA(path.c_str(), buf.data(), buffer_chars);
  // When the path does not fit, the call returns the size it needs, terminator included: a
  // 300-character path with a 260 buffer gives 301, so buf must not be read.
  if (n == 0 || n >= buffer_chars) return {};
  return std::string(buf.data(), n);
}

std::string Win32ProcessApi::WindowsDirectory(uint32_t buffer_chars) {
  std::vector<char> buf(buffer_chars, '\0');
  const UINT n = ::GetWindowsDirectoryA(buf.data(), buffer_chars);
  if (n == 0 || n >= buffer_chars) return {};
  return std::string(buf.data(), n);
}

uint32_t Win32ProcessApi::NumberOfProcessors() {
  SYSTEM_INFO si{};
  ::GetSystemInfo(&si);
  return si.dwNumberOfProcessors;
}

uint32_t Win32ProcessApi::MachineProcessorCount() {
  using GetActiveProcessorCountFn = DWORD(WINAPI*)(WORD);
  static const auto active = Kernel32Function<GetActiveProcessorCountFn>("GetActiveProcessorCount");
  constexpr WORD kAllProcessorGroups = 0xFFFF;
  if (active != nullptr) {
    const DWORD n = active(kAllProcessorGroups);
    // Zero means the call failed; the count then comes from GetNativeSystemInfo, which sees a
    // single processor group.
    if (n != 0) return n;
  }
  SYSTEM_INFO si{};
  ::GetNativeSystemInfo(&si);
  return si.dwNumberOfProcessors;
}

bool Win32ProcessApi::RunsUnderWow64() {
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  static const auto is_wow64 = Kernel32Function<IsWow64ProcessFn>("IsWow64Process");
  BOOL wow64 = FALSE;
  if (is_wow64 == nullptr || !is_wow64(::GetCurrentProcess(), &wow64)) return false;
  return wow64 != FALSE;
}

int Win32ProcessApi::AffinityMaskBits() {
  return static_cast<int>(sizeof(DWORD_PTR) * 8);
}

bool Win32ProcessApi::GetSystemAffinityMask(uint64_t* system_mask) {
  DWORD_PTR proc = 0, sys = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &proc, &sys)) return false;
  *system_mask = static_cast<uint64_t>(sys);
  return true;
}

bool Win32ProcessApi::GetProcessAffinityMask(OsHandle h, uint64_t* process_mask) {
  DWORD_PTR proc = 0, sys = 0;
  if (!::GetProcessAffinityMask(H(h), &proc, &sys)) return false;
  *process_mask = static_cast<uint64_t>(proc);
  return true;
}

int Win32ProcessApi::SetProcessAffinityMask(OsHandle h, uint64_t mask) {
  // In a 32-bit build 0x100000001 narrows to 1, differs from mask and is refused. In a 64-bit
  // build nothing is lost and the test never fires.
  const auto narrow = static_cast<DWORD_PTR>(mask);
  // Cut to 32 bits, CPUs 32-63 would silently become CPUs 0-31.
  if (static_cast<uint64_t>(narrow) != mask) {
    ::SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return ::SetProcessAffinityMask(H(h), narrow);
}

uint32_t Win32ProcessApi::GetPriorityClass(OsHandle h) {
  return ::GetPriorityClass(H(h));
}

int Win32ProcessApi::SetPriorityClass(OsHandle h, uint32_t priority_class) {
  return ::SetPriorityClass(H(h), priority_class);
}

bool Win32ProcessApi::TerminateProcess(OsHandle h, uint32_t exit_code) {
  // True means termination has begun; the process may still exist for a moment after this returns.
  return ::TerminateProcess(H(h), exit_code) != 0;
}

bool Win32ProcessApi::GetProcessTimes(OsHandle h, ProcessTimes* times) {
  FILETIME c{}, e{}, k{}, u{};
  // Creation and exit are points in time, kernel and user are durations. The exit value has no
  // meaning while the process is still running.
  if (!::GetProcessTimes(H(h), &c, &e, &k, &u)) return false;
  times->creation = FileTimeValue(c);
  times->exit = FileTimeValue(e);
  times->kernel = FileTimeValue(k);
  times->user = FileTimeValue(u);
  return true;
}

bool Win32ProcessApi::GetProcessWorkingSet(OsHandle h, uint64_t* bytes) {
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  // Two DWORDs and eight SIZE_T fields: 8 + 8 * 4 = 40, or 8 + 8 * 8 = 72.
  static_assert(sizeof(PROCESS_MEMORY_COUNTERS) == (sizeof(void*) == 8 ? 72 : 40),
                "the counters record of this build's width");
  if (!::GetProcessMemoryInfo(H(h), &pmc, sizeof pmc)) return false;
  *bytes = pmc.WorkingSetSize;
  return true;
}

Pid Win32ProcessApi::GetCurrentProcessId() {
  return ::GetCurrentProcessId();
}

OsHandle Win32ProcessApi::OpenProcessToken(OsHandle process, uint32_t desired_access) {
  HANDLE token = nullptr;
  // The token is a separate handle: closing the process handle does not close it.
  if (!::OpenProcessToken(H(process), desired_access, &token)) return 0;
  return reinterpret_cast<OsHandle>(token);
}

bool Win32ProcessApi::LookupPrivilege(const char* name, uint64_t* luid) {
  LUID l{};
  // The two halves are packed into one number that AdjustTokenPrivilege splits the same way: high
  // 1 and low 20 become 0x100000014.
  if (!::LookupPrivilegeValueA(nullptr, name, &l)) return false;
  *luid = (static_cast<uint64_t>(static_cast<uint32_t>(l.HighPart)) << 32) | l.LowPart;
  return true;
}

int Win32ProcessApi::AdjustTokenPrivilege(OsHandle token, uint64_t luid, uint32_t attributes) {
  TOKEN_PRIVILEGES tp{};
  tp.PrivilegeCount = 1;
  tp.Privileges[0].Luid.LowPart = static_cast<DWORD>(luid & 0xFFFFFFFFu);
  tp.Privileges[0].Luid.HighPart = static_cast<LONG>(luid >> 32);
  tp.Privileges[0].Attributes = attributes;
  TOKEN_PRIVILEGES previous{};
  DWORD previous_len = 0;
  // Nonzero does not prove the privilege was enabled: if the token lacks it, the call still
  // succeeds and GetLastError gives ERROR_NOT_ALL_ASSIGNED. The previous state is dropped on
  // return, so a caller cannot restore from it.
  return ::AdjustTokenPrivileges(H(token), FALSE, &tp, sizeof previous, &previous, &previous_len);
}

void Win32ProcessApi::Sleep(uint32_t ms) {
  ::Sleep(ms);
}

}  // namespace morv::process
