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

inline LateLibrary& Ole32() {
  static LateLibrary lib("ole32.dll");
  return lib;
}
inline LateLibrary& OleAut32() {
  static LateLibrary lib("oleaut32.dll");
  return lib;
}
inline LateLibrary& OleAcc() {
  static LateLibrary lib("oleacc.dll");
  return lib;
}
inline LateLibrary& ComDlg32() {
  static LateLibrary lib("comdlg32.dll");
  return lib;
}
inline LateLibrary& WinMm() {
  static LateLibrary lib("winmm.dll");
  return lib;
}

// Each function stands for the system function of its name and answers as
// it does when that fails where the library or the function is missing.
inline HRESULT CoInitialize(LPVOID reserved) {
  auto* f = Ole32().Function<decltype(::CoInitialize)>("CoInitialize");
  return f != nullptr ? f(reserved) : E_FAIL;
}
inline void CoUninitialize() {
  if (auto* f = Ole32().Function<decltype(::CoUninitialize)>("CoUninitialize")) f();
}
inline HRESULT CoDisconnectObject(LPUNKNOWN object, DWORD reserved) {
  auto* f = Ole32().Function<decltype(::CoDisconnectObject)>("CoDisconnectObject");
  return f != nullptr ? f(object, reserved) : E_FAIL;
}
inline BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  auto* f = OleAut32().Function<decltype(::SysAllocStringLen)>("SysAllocStringLen");
  return f != nullptr ? f(text, length) : nullptr;
}
// Without the library the variant is still made empty, as the function
// makes it.
inline void VariantInit(VARIANTARG* v) {
  if (auto* f = OleAut32().Function<decltype(::VariantInit)>("VariantInit")) {
    f(v);
  } else {
    v->vt = VT_EMPTY;
  }
}
inline LRESULT LresultFromObject(REFIID iid, WPARAM wp, LPUNKNOWN object) {
  auto* f = OleAcc().Function<decltype(::LresultFromObject)>("LresultFromObject");
  return f != nullptr ? f(iid, wp, object) : E_FAIL;
}
inline HRESULT CreateStdAccessibleObject(HWND hwnd, LONG id, REFIID iid, void** out) {
  auto* f =
      OleAcc().Function<decltype(::CreateStdAccessibleObject)>("CreateStdAccessibleObject");
  if (f == nullptr) {
    *out = nullptr;
    return E_FAIL;
  }
  return f(hwnd, id, iid, out);
}
inline HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD id, REFIID iid, void** out) {
  auto* f =
      OleAcc().Function<decltype(::AccessibleObjectFromWindow)>("AccessibleObjectFromWindow");
  if (f == nullptr) {
    *out = nullptr;
    return E_FAIL;
  }
  return f(hwnd, id, iid, out);
}
inline BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
  auto* f = ComDlg32().Function<decltype(::GetOpenFileNameA)>("GetOpenFileNameA");
  return f != nullptr ? f(ofn) : FALSE;
}
inline BOOL PlaySoundA(LPCSTR sound, HMODULE module, DWORD flags) {
  auto* f = WinMm().Function<decltype(::PlaySoundA)>("PlaySoundA");
  return f != nullptr ? f(sound, module, flags) : FALSE;
}

}  // namespace late
}  // namespace morv::win32
