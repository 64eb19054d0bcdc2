#include "services/balloon.h"

namespace morv::services {

void Balloon::Show(const std::string& text, WindowHandle target, const std::string& title,
                   bool forced, bool show_tips) {
  if (!forced && !show_tips) return;
  if (target != target_) {
    target_ = target;
    Destroy();
  }
  if (shown_) return;  // this target's balloon exists and works by itself
  shown_ = true;
  if (window_ != 0) {
    api_.DestroyTooltip(window_);
    window_ = 0;
  }
  window_ = api_.CreateTooltip();
  if (window_ == 0) return;  // no tooltip this time; the target keeps quiet
  api_.AddTool(window_, target, text);
  if (!title.empty()) api_.SetInfoTitle(window_, title);
  api_.SetDelays(window_, kAutoPopMs, kInitialMs);
}

void Balloon::Destroy() {
  if (window_ != 0) {
    api_.DestroyTooltip(window_);
    window_ = 0;
  }
  shown_ = false;
}

}  // namespace morv::services
