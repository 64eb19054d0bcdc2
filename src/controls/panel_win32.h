// Panel: a page or frame of the program's dialogs (the options window's
// three pages, the file filter dialog's frame). Its persistent image is
// painted by PaintPanel, with the panel's text labels drawn over it
// (Tahoma 8.25, grey while disabled); it answers WM_PRINTCLIENT with that
// image, so the see-through controls placed on it show the gradient.
//
// The object owns its window. Mouse presses and moves over the panel's own
// surface (not over its child controls) are raised through on_mouse, so the
// host can close drop-down lists and remove the balloon. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/control_window_win32.h"

namespace morv::controls {

// PaintPanel: the whole w x h area as a vertical gradient, light grey
// (224, 224, 224) at the top and bottom edges, mid grey (160, 160, 160)
// along the middle, and a raised edge around it.
void PaintPanel(HDC dc, int w, int h);

class Panel : public ControlWindow {
 public:
  static constexpr const char* kClassName = "MorvPanel";
  enum class Mouse { kPress, kMove };

  bool Create(HWND parent, int x, int y, int w, int h);
  // A label at (x, y); returns its number for the setters.
  int AddLabel(int x, int y, const std::string& text);
  void SetLabelText(int label, const std::string& text);
  void SetLabelEnabled(int label, bool on);
  void MoveLabel(int label, int x, int y);
  const std::string& LabelText(int label) const { return labels_[static_cast<size_t>(label)].text; }
  bool LabelEnabled(int label) const { return labels_[static_cast<size_t>(label)].enabled; }
  void Show(bool visible);

  Color PixelAt(int x, int y) const { return image_.PixelAt(x, y); }

  std::function<void(Mouse)> on_mouse;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  struct Label {
    int x = 0, y = 0;
    std::string text;
    bool enabled = true;
  };
  void Redraw();
  std::vector<Label> labels_;
  win32::UniqueGdiObject font_;
};

}  // namespace morv::controls
