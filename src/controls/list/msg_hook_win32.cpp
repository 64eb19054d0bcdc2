/*
 * Puts HookedProc in place of a window's own procedure and keeps the HookRecord pointer in a
 * window property. Once Install has succeeded, a message arrives at HookedProc, which reads the
 * record back from the property and passes it to MessageHook::Dispatch. CallPrevious sends a
 * message on to the procedure saved in rec->previous, and Restore puts that procedure back and
 * removes the property.
 */
#include "controls/list/msg_hook_win32.h"

namespace morv::controls::list {
namespace {

// The window property that binds a window to its hook record.
constexpr const char* kHookProperty = "MorvListHook";

class Os : public HookOs {
 public:
  bool IsWindow(uintptr_t hwnd) override { return ::IsWindow(reinterpret_cast<HWND>(hwnd)) != 0; }

  bool OwnedByThisProcess(uintptr_t hwnd) override {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(reinterpret_cast<HWND>(hwnd), &pid);
    return pid == ::GetCurrentProcessId();
  }

  bool Install(HookRecord* rec, uint32_t* error) override {
    HWND hwnd = reinterpret_cast<HWND>(rec->hwnd);
    if (::GetPropA(hwnd, kHookProperty) != nullptr) {  // hooked by another object
      *error = ERROR_ALREADY_EXISTS;
      return false;
    }
    // The property must be set before the procedure is swapped, because HookedProc finds its
    // record only there and otherwise falls back to DefWindowProcA.
    if (!::SetPropA(hwnd, kHookProperty, rec)) {
      *error = ::GetLastError();
      return false;
    }
    ::SetLastError(0);
    const LONG_PTR previous =
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HookedProc));
    // A zero return means the swap failed; the property is then removed, or a later Install would
    // report the window as already hooked.
    if (previous == 0) {
      *error = ::GetLastError();
      ::RemovePropA(hwnd, kHookProperty);
      return false;
    }
    rec->previous = static_cast<uintptr_t>(previous);
    return true;
  }

  void Restore(HookRecord* rec) override {
    HWND hwnd = reinterpret_cast<HWND>(rec->hwnd);
    ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, static_cast<LONG_PTR>(rec->previous));
    ::RemovePropA(hwnd, kHookProperty);
  }

  intptr_t CallPrevious(const HookRecord& rec, uint32_t msg, uintptr_t wparam,
                        intptr_t lparam) override {
    return ::CallWindowProcA(reinterpret_cast<WNDPROC>(rec.previous),
                             reinterpret_cast<HWND>(rec.hwnd), msg, wparam, lparam);
  }

  static LRESULT CALLBACK HookedProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* rec = static_cast<HookRecord*>(::GetPropA(hwnd, kHookProperty));
    if (rec == nullptr) return ::DefWindowProcA(hwnd, msg, wp, lp);
    return MessageHook::Dispatch(Win32HookOs(), rec, msg, wp, lp);
  }
};

}  // namespace

HookOs& Win32HookOs() {
  static Os os;
  return os;
}

}  // namespace morv::controls::list
