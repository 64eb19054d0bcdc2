// What changes with the build's width, against the real OS, in each tree:
// the process record the snapshot reads, the DWORD_PTR masks, an object
// pointer carried by a window, and the processor the programs name.
#include <windows.h>
#include <winternl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "common/window_proc_win32.h"
#include "fixture_process_win32.h"
#include "process/process_api_win32.h"
#include "process/process_snapshot.h"

namespace {

using morv::testing::FixtureProcess;

TEST(BuildWidthWin32, TheSnapshotsRecordIsTheSystemsForThisBuild) {
  EXPECT_EQ(morv::process::ProcessInfoFixedBytes(morv::process::kNativeProcessInfoLayout),
            sizeof(SYSTEM_PROCESS_INFORMATION));
  EXPECT_EQ(morv::process::kNativeProcessInfoLayout == morv::process::ProcessInfoLayout::k64,
            sizeof(void*) == 8);
}

// A mask past 32 bits is refused by the 32-bit adapter rather than cut to
// CPUs 0-31, and by the OS in 64 bits for CPUs the machine lacks: either
// way the process keeps its CPUs.
TEST(BuildWidthWin32, MasksAreAsWideAsADwordPtrAndNeverCut) {
  morv::process::Win32ProcessApi api;
  EXPECT_EQ(api.AffinityMaskBits(), static_cast<int>(sizeof(DWORD_PTR) * 8));
  EXPECT_EQ(api.RunsUnderWow64(), sizeof(void*) == 4) << "the test prefix is 64-bit";
  EXPECT_GE(api.MachineProcessorCount(), api.NumberOfProcessors());
  FixtureProcess p(morv::testing::FixtureExe(), "--exit-after 30000");
  ASSERT_TRUE(p.Started());
  DWORD_PTR before = 0, sys = 0;
  ASSERT_TRUE(::GetProcessAffinityMask(p.Handle(), &before, &sys));
  ASSERT_LT(sys, DWORD_PTR{1} << 31) << "a machine of more than 31 CPUs";
  const auto h = reinterpret_cast<morv::process::OsHandle>(p.Handle());
  EXPECT_EQ(api.SetProcessAffinityMask(h, (uint64_t{1} << 40) | 1), 0);
  DWORD_PTR after = 0;
  ASSERT_TRUE(::GetProcessAffinityMask(p.Handle(), &after, &sys));
  EXPECT_EQ(after, before);
  uint64_t read = 0;
  ASSERT_TRUE(api.GetProcessAffinityMask(h, &read));
  EXPECT_EQ(read, uint64_t{before});
}

struct Carried {
  HWND hwnd = nullptr;
  int seen = 0;
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_APP) {
      ++seen;
      return 0x1234;
    }
    return ::DefWindowProcA(hwnd, msg, wp, lp);
  }
};

// The window procedure pattern keeps the whole pointer: an object placed in
// memory above 4 GB (top-down, in a 64-bit process) still gets its messages.
TEST(BuildWidthWin32, AWindowCarriesAnObjectWhereverItLies) {
  void* memory = ::VirtualAlloc(nullptr, 1 << 16, MEM_RESERVE | MEM_COMMIT | MEM_TOP_DOWN,
                                PAGE_READWRITE);
  ASSERT_NE(memory, nullptr);
  if (sizeof(void*) == 8) {
    EXPECT_GT(reinterpret_cast<uintptr_t>(memory), uintptr_t{0xFFFFFFFF});
  }
  auto* object = new (memory) Carried;
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = morv::win32::AttachedWindowProc<Carried, &Carried::hwnd, &Carried::Handle>;
  wc.lpszClassName = "MorvWidthTestWindow";
  ASSERT_TRUE(morv::win32::RegisterWindowClass(wc));
  HWND w = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), object);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(object->hwnd, w);
  EXPECT_EQ(::SendMessageA(w, WM_APP, 0, 0), 0x1234);
  EXPECT_EQ(object->seen, 1);
  ::DestroyWindow(w);
  EXPECT_EQ(object->hwnd, nullptr);
  object->~Carried();
  ::VirtualFree(memory, 0, MEM_RELEASE);
}

// Each program says in its manifest which processor it is for, and its
// file header agrees with the tree that built it.
TEST(BuildWidthWin32, TheProgramsNameTheProcessorOfTheirBuild) {
  const char* arch = sizeof(void*) == 8 ? "processorArchitecture=\"amd64\""
                                        : "processorArchitecture=\"X86\"";
  const WORD machine = sizeof(void*) == 8 ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386;
  for (const char* exe : {"Morvane2.exe", "Morvane_Jr.exe"}) {
    const std::string path = morv::testing::ExeDir() + exe;
    HMODULE m = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m, nullptr) << exe;
    HRSRC r = ::FindResourceA(m, MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_MANIFEST));
    ASSERT_NE(r, nullptr) << exe;
    const char* data = static_cast<const char*>(::LockResource(::LoadResource(m, r)));
    const std::string manifest(data, ::SizeofResource(m, r));
    ::FreeLibrary(m);
    size_t n = 0;
    for (size_t at = manifest.find(arch); at != std::string::npos; at = manifest.find(arch, at + 1))
      ++n;
    EXPECT_EQ(n, 2u) << exe << ": the program and its common controls\n" << manifest;

    const std::string bytes = morv::testing::ReadWholeFile(path);
    ASSERT_GT(bytes.size(), 0x200u);
    LONG pe = 0;
    std::memcpy(&pe, bytes.data() + 0x3C, sizeof pe);
    WORD got = 0;
    std::memcpy(&got, bytes.data() + pe + 4, sizeof got);
    EXPECT_EQ(got, machine) << exe;
  }
}

}  // namespace
