// Panel: a page or frame of the program's dialogs (the options window's
// three pages, the file filter dialog's frame). Its persistent image is
// painted by PaintPanel, with the panel's text labels drawn over it
// (Tahoma 8.25, grey while disabled); it answers WM_PRINTCLIENT with that
// image, so the see-through controls placed on it show the gradient.
//
// The object owns its window. Mouse presses and moves over the panel's own
// surface (not over its child controls) are raised through on_mouse, so the
// host can close drop-down lists and remove the balloon. UI thread only.
//
// Screen readers see a pane (named by SetAccessibleName) whose children are
// its labels, as static texts, followed by its child windows. Tab moves
// through the tab stops inside it (WS_EX_CONTROLPARENT).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/accessible_win32.h"

namespace morv::controls {

// PaintPanel: the whole w x h area as a vertical gradient, light grey
// (224, 224, 224) at the top and bottom edges, mid grey (160, 160, 160)
// along the middle, and a raised edge around it.
void PaintPanel(HDC dc, int w, int h);

class Panel : public AccessibleControl {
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
  int ChildCount() const override { return static_cast<int>(labels_.size()); }
  access::Item Describe(int part) const override;
  access::States StatesOf(int part) const override { return Describe(part).states; }
  int ChildAt(int x, int y) const override;
  int FocusChild() const override { return 0; }
  bool DoDefaultAction(int) override { return false; }
  bool Select(int, int) override { return false; }
  bool ListsChildWindows() const override { return true; }

  struct Label {
    int x = 0, y = 0;
    std::string text;
    bool enabled = true;
    int w = 0, h = 0;  // measured when drawn
  };
  void Redraw();
  std::vector<Label> labels_;
  win32::UniqueGdiObject font_;
};

}  // namespace morv::controls
