// The program's balloon tooltip on the common-controls tooltip window
// ("tooltips_class32"): ShowBalloon / DestroyBalloon over the portable rules
// of services/balloon.h. The tooltip window is topmost and has no owner, so
// it shows above the topmost graph windows; it is the module's and is
// destroyed by DestroyBalloon or by the next balloon for another control.
// Windows must call DestroyBalloon when they close. UI thread only.
#pragma once

#include <windows.h>

#include <string>

#include "controls/balloon_remover.h"
#include "services/balloon.h"

namespace morv::services {

// TooltipApi over CreateWindowExA and the TTM_ messages (ANSI strings, in the
// system code page).
class Win32TooltipApi : public TooltipApi {
 public:
  WindowHandle CreateTooltip() override;
  void AddTool(WindowHandle tip, WindowHandle target, const std::string& text) override;
  void SetInfoTitle(WindowHandle tip, const std::string& title) override;
  void SetDelays(WindowHandle tip, int autopop_ms, int initial_ms) override;
  void DestroyTooltip(WindowHandle tip) override;
};

// Prepares the balloon for `target`: created the first time the control
// asks, left alone on its repeated asks, replaced when another control asks.
// Not forced, it obeys "ShowTips" (service_options.h).
void ShowBalloon(const std::string& text, HWND target, const std::string& title, bool forced);
// Removes the balloon, if any.
void DestroyBalloon();

// DestroyBalloon for the controls that remove the balloon themselves (the
// toolbar); one per program, passed to them at their creation.
class ProgramBalloonRemover final : public controls::BalloonRemover {
 public:
  void DestroyBalloon() override { services::DestroyBalloon(); }
};

// The current tooltip window and the control it belongs to (tests, hosts).
HWND BalloonWindow();
HWND BalloonTarget();

}  // namespace morv::services
