// XPbutn: the skinned push button window (model in controls/xpbutn.h).
// Used by the main window, the options window (also as its page tabs), the
// file filter dialog and the message box.
//
// Create it with Create(); the object owns the window (destroying the object
// destroys the window). Events are raised synchronously on the UI thread
// through on_click / on_mouse_over, after the button has finished its own
// work, so a handler may destroy the button. The skins are the bitmap
// resources 101 to 104 of the program (artwork linked with the controls);
// the see-through 0xFF00FF pixels become the window region.
//
// A tab stop: Space (on its release) and Enter click the focused button,
// which shows a dotted focus frame. Screen readers see a push button named
// by its caption, whose default action clicks it.
#pragma once

#include <functional>
#include <string>

#include "controls/accessible_win32.h"
#include "controls/xpbutn.h"

namespace morv::controls {

class XPbutn : public SingleAccessibleControl {
 public:
  static constexpr const char* kClassName = "MorvXPbutn";

  bool Create(HWND parent, int x, int y, int w, int h, const std::string& caption = "");

  const std::string& Caption() const { return model_.caption(); }
  void SetCaption(const std::string& text);
  bool Enabled() const { return model_.enabled(); }
  void SetEnabled(bool on);
  // Draws the normal look (hosts call it before opening a dialog from the
  // button, so it does not stay hot).
  void DrawNormalButton() { Draw(XPbutnSkin::kNormal); }

  // The host's saved design ("Caption", "Enabled").
  void LoadProperties(const PropertyBag& bag);
  void SaveProperties(PropertyBag& bag) const { model_.Save(bag); }

  const XPbutnModel& model() const { return model_; }
  // The persistent image's pixel (COLORREF), for tests and screenshots.
  Color PixelAt(int x, int y) const { return image_.PixelAt(x, y); }

  std::function<void()> on_click;
  std::function<void()> on_mouse_over;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // AccessibleSource: the button alone.
  access::Item Describe(int) const override { return model_.Accessible(AccessibleName()); }
  bool DoDefaultAction(int part) override;

  void Draw(XPbutnSkin skin);
  void Apply(const XPbutnEffects& e);
  void KeyClick();

  XPbutnModel model_;
  win32::UniqueGdiObject font_;
  bool down_inside_ = false;  // a left press landed on the button (platform click rule)
};

}  // namespace morv::controls
