// System libraries loaded by their full path in the system folder (a bare
// name would search the program's folder first, where a planted copy could
// run), and the few functions of libraries the programs need only now and
// then, bound on their first call.
//
// A screen reader's questions (oleacc, oleaut32, ole32), the file dialog
// (comdlg32) and the question box's sound (winmm) are rare, and under Wine
// every library bound at start costs its loading and start-up code, and
// its pages and those of what it loads in turn (winmm brings msacm32,
// comdlg32 brings winspool) stay in the working set for the program's
// life. The programs do not link those libraries at all, so a direct call
// to one of their functions does not link: it must come through here.
//
// A library loaded here stays loaded until the program ends (its functions
// may still be in use by objects handed out, such as a screen reader's
// object). UI thread only, like every caller.
#pragma once

#include <windows.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <oleacc.h>
#include <oleauto.h>

#include <string>

#include "common/handles_win32.h"

namespace morv::win32 {

// The full path of a system library: the system folder + "\" + name; ""
// when the system folder cannot be read.
inline std::string SystemLibraryPath(const std::string& name) {
  char dir[MAX_PATH + 1] = {};
  const UINT n = ::GetSystemDirectoryA(dir, MAX_PATH);
  if (n == 0 || n > MAX_PATH) return {};
  std::string path(dir, n);
  if (path.back() != '\\') path.push_back('\\');
  return path + name;
}

// Loads a system library by its full path; none on failure.
inline UniqueModule LoadSystemLibrary(const std::string& name) {
  const std::string path = SystemLibraryPath(name);
  if (path.empty()) return UniqueModule();
  return UniqueModule(::LoadLibraryA(path.c_str()));
}

// A system library loaded on the first request for one of its functions;
// a library that cannot be loaded is not tried again.
class LateLibrary {
 public:
  explicit LateLibrary(const char* file) : file_(file) {}
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  // The function `name`, of the type of the declaration `Fn`; null when
  // the library or the function is missing.
  template <typename Fn>
  Fn* Function(const char* name) {
    if (!tried_) {
      module_ = LoadSystemLibrary(file_);
      tried_ = true;
    }
    if (!module_) return nullptr;
    return reinterpret_cast<Fn*>(reinterpret_cast<void*>(::GetProcAddress(module_.Get(), name)));
  }

 private:
  const char* file_;
  UniqueModule module_;
  bool tried_ = false;
};

namespace late {

inline constexpr char kOle32[] = "ole32.dll";
inline constexpr char kOleAut32[] = "oleaut32.dll";
inline constexpr char kOleAcc[] = "oleacc.dll";
inline constexpr char kComDlg32[] = "comdlg32.dll";
inline constexpr char kWinMm[] = "winmm.dll";

// The library `File`, loaded on the first request for one of its
// functions.
template <const char* File>
LateLibrary& Library() {
  static LateLibrary library(File);
  return library;
}

// The function `name` of the library `File` (of the type of the
// declaration `Fn`) called with `args`; `failed` where the library or the
// function is missing.
template <const char* File, typename Fn, typename R, typename... Args>
R Call(const char* name, R failed, Args... args) {
  Fn* f = Library<File>().template Function<Fn>(name);
  return f != nullptr ? f(args...) : failed;
}

// Each function stands for the system function of its name and answers as
// it does when that fails where the library or the function is missing.
inline HRESULT CoInitialize(LPVOID reserved) {
  return Call<kOle32, decltype(::CoInitialize)>("CoInitialize", E_FAIL, reserved);
}
inline void CoUninitialize() {
  if (auto* f = Library<kOle32>().Function<decltype(::CoUninitialize)>("CoUninitialize")) f();
}
inline HRESULT CoDisconnectObject(LPUNKNOWN object, DWORD reserved) {
  return Call<kOle32, decltype(::CoDisconnectObject)>("CoDisconnectObject", E_FAIL, object,
                                                      reserved);
}
inline BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  return Call<kOleAut32, decltype(::SysAllocStringLen)>("SysAllocStringLen", BSTR{nullptr}, text,
                                                        length);
}
// Without the library the variant is still made empty, as the function
// makes it.
inline void VariantInit(VARIANTARG* v) {
  if (auto* f = Library<kOleAut32>().Function<decltype(::VariantInit)>("VariantInit")) {
    f(v);
  } else {
    v->vt = VT_EMPTY;
  }
}
inline LRESULT LresultFromObject(REFIID iid, WPARAM wp, LPUNKNOWN object) {
  return Call<kOleAcc, decltype(::LresultFromObject)>("LresultFromObject", LRESULT{E_FAIL}, iid,
                                                      wp, object);
}
inline HRESULT CreateStdAccessibleObject(HWND hwnd, LONG id, REFIID iid, void** out) {
  *out = nullptr;
  return Call<kOleAcc, decltype(::CreateStdAccessibleObject)>("CreateStdAccessibleObject", E_FAIL,
                                                              hwnd, id, iid, out);
}
inline HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD id, REFIID iid, void** out) {
  *out = nullptr;
  return Call<kOleAcc, decltype(::AccessibleObjectFromWindow)>("AccessibleObjectFromWindow",
                                                               E_FAIL, hwnd, id, iid, out);
}
inline BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
  return Call<kComDlg32, decltype(::GetOpenFileNameA)>("GetOpenFileNameA", FALSE, ofn);
}
inline BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags) {
  return Call<kWinMm, decltype(::PlaySoundA)>("PlaySoundA", FALSE, sound, module, flags);
}

}  // namespace late
}  // namespace morv::win32
