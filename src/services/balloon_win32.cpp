/*
 * Maps the portable balloon rules onto the tooltip window of the common controls. ShowBalloon
 * reads the option and hands the request to one program-wide Balloon, which decides whether
 * anything changes and calls back into Win32TooltipApi to create, fill, time or destroy the
 * window. Handles cross that border as WindowHandle and become HWND again for the system calls.
 */
#include "services/balloon_win32.h"

#include <commctrl.h>

#include "common/window_handle_win32.h"
#include "services/service_options.h"

namespace morv::services {

namespace {

using win32::ToHwnd;
using win32::ToWindowId;

// The tool record: the whole target window is the tool. 44 bytes, the size
// every version of the tooltip control understands.
TOOLINFOA ToolRecord(HWND target, const std::string& text) {
  TOOLINFOA ti{};
  ti.cbSize = TTTOOLINFOA_V1_SIZE;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = target;
  // With TTF_IDISHWND the control reads uId as a window handle, not as a number chosen by the
  // caller.
  ti.uId = reinterpret_cast<UINT_PTR>(target);
  ti.hinst = ::GetModuleHandleA(nullptr);
  // The control copies the text; it is not written through this pointer.
  ti.lpszText = const_cast<char*>(text.c_str());
  return ti;
}

// Both objects are built on the first call. The api comes first and is therefore destroyed last,
// so the Balloon destructor can still call it.
Balloon& ProgramBalloon() {
  static Win32TooltipApi api;
  static Balloon balloon(api);
  return balloon;
}

}  // namespace

WindowHandle Win32TooltipApi::CreateTooltip() {
  static bool initialised = false;
  if (!initialised) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    // A failed call leaves the flag false, so the next tooltip tries again; the window creation
    // below is attempted either way.
    initialised = ::InitCommonControlsEx(&icc) != FALSE;
  }
  HWND tip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                               TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               ::GetModuleHandleA(nullptr), nullptr);
  return ToWindowId(tip);
}

void Win32TooltipApi::AddTool(WindowHandle tip, WindowHandle target, const std::string& text) {
  TOOLINFOA ti = ToolRecord(ToHwnd(target), text);
  ::SendMessageA(ToHwnd(tip), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void Win32TooltipApi::SetInfoTitle(WindowHandle tip, const std::string& title) {
  ::SendMessageA(ToHwnd(tip), TTM_SETTITLEA, TTI_INFO, reinterpret_cast<LPARAM>(title.c_str()));
}

// The delay travels in the low word of lParam, so it has to fit 16 bits; the 7000 and 800 that
// Balloon passes do.
void Win32TooltipApi::SetDelays(WindowHandle tip, int autopop_ms, int initial_ms) {
  ::SendMessageA(ToHwnd(tip), TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(autopop_ms, 0));
  ::SendMessageA(ToHwnd(tip), TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(initial_ms, 0));
}

void Win32TooltipApi::DestroyTooltip(WindowHandle tip) {
  ::DestroyWindow(ToHwnd(tip));
}

void ShowBalloon(const std::string& text, HWND target, const std::string& title, bool forced) {
  // A forced balloon does not look up the option at all.
  const bool show_tips = forced || OptionOn(settings::key::ShowTips);
  ProgramBalloon().Show(text, ToWindowId(target), title, forced, show_tips);
}

void DestroyBalloon() {
  ProgramBalloon().Destroy();
}

HWND BalloonWindow() {
  return ToHwnd(ProgramBalloon().Window());
}
HWND BalloonTarget() {
  return ToHwnd(ProgramBalloon().Target());
}

}  // namespace morv::services
