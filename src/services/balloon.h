// Balloon: the program's one balloon tooltip. At most one tooltip window
// exists at a time, bound to one control (the target). Controls ask for it
// from their mouse-over / mouse-move events with Show; windows remove it
// with Destroy when the pointer moves over their background, when they
// close or when the main window is minimized. Once made, the tooltip
// control watches the target's mouse messages itself (it subclasses the
// target): it shows the balloon after the pointer has rested 800 ms, hides
// it after 7 s or when the pointer leaves, and shows it again on the next
// rest. Repeated Show calls for the same target therefore do nothing.
//
// Help hints obey the option "ShowTips"; data tips (process rows, graphs)
// pass forced = true and show regardless.
//
// The tooltip window is reached through TooltipApi (balloon_win32.cpp maps
// it onto "tooltips_class32" and its messages). The program keeps one
// Balloon (balloon_win32.h: ShowBalloon, DestroyBalloon). UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "common/window_handle.h"

namespace morv::services {

class TooltipApi {
 public:
  virtual ~TooltipApi() = default;
  // CreateWindowExA(WS_EX_TOPMOST, "tooltips_class32", no text,
  // TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON, CW_USEDEFAULT x 4, no parent,
  // no menu, the program's instance): the window, 0 on failure.
  virtual WindowHandle CreateTooltip() = 0;
  // TTM_ADDTOOLA with the whole target as the tool (TTF_IDISHWND |
  // TTF_SUBCLASS, id = window = target, empty rectangle) and the text.
  virtual void AddTool(WindowHandle tip, WindowHandle target, const std::string& text) = 0;
  // TTM_SETTITLEA with the information icon (TTI_INFO) and the title.
  virtual void SetInfoTitle(WindowHandle tip, const std::string& title) = 0;
  // TTM_SETDELAYTIME for TTDT_AUTOPOP and TTDT_INITIAL.
  virtual void SetDelays(WindowHandle tip, int autopop_ms, int initial_ms) = 0;
  // DestroyWindow.
  virtual void DestroyTooltip(WindowHandle tip) = 0;
};

class Balloon {
 public:
  static constexpr int kAutoPopMs = 7000;
  static constexpr int kInitialMs = 800;

  explicit Balloon(TooltipApi& api) : api_(api) {}
  Balloon(const Balloon&) = delete;
  Balloon& operator=(const Balloon&) = delete;
  ~Balloon() { Destroy(); }

  // Prepares the balloon for `target` (ShowBalloon). show_tips is the
  // current value of "ShowTips" being 1; forced ignores it. An empty title
  // shows the text alone, without the icon.
  void Show(const std::string& text, WindowHandle target, const std::string& title, bool forced,
            bool show_tips);
  // Removes the current balloon, if any (DestroyBalloon); harmless when none.
  void Destroy();

  WindowHandle Window() const { return window_; }   // BalloonWindow
  WindowHandle Target() const { return target_; }   // BalloonTarget
  bool Shown() const { return shown_; }             // BalloonShown

 private:
  TooltipApi& api_;
  WindowHandle window_ = 0;
  WindowHandle target_ = 0;
  bool shown_ = false;
};

}  // namespace morv::services
