// ToolBar: the toolbar window (model in controls/toolbar.h). The strip is
// this window; each button is a child window of it. The main window has two
// (ToolBar1 horizontal with 24-pixel images, ToolBar2 vertical with 16-pixel
// images; their saved designs are ToolBar1Design / ToolBar2Design).
//
// The object owns the strip, the button windows and the button bitmaps (the
// artwork's bitmap resources, loaded when a button's image is set). With
// Transparency the strip shows the host's drawing under it, which the host
// gives through WM_PRINTCLIENT (see PaintParentBackground). Events are raised
// synchronously on the UI thread, last in each handler:
//   on_click(index)              a left click on an enabled button
//   on_mouse_over(index, button) the pointer entered a button; a balloon
//                                tip goes on `button`, the window that
//                                gets the pointer's moves (the strip never
//                                does while the pointer is on a button)
//   on_leave()                   the pointer left a button or is over the
//                                strip, after the toolbar removed the
//                                balloon tip through its BalloonRemover
//
// Screen readers see a tool bar (named by SetAccessibleName) whose children
// are its buttons: push buttons named by SetButtonName (the host gives each
// its balloon's title), unavailable while disabled, checked and pressed
// while down; their default action "Press" does what a left click does.
// Each button window answers for its own button too, and carries its name
// as window text.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/alive_token.h"
#include "controls/balloon_remover.h"
#include "controls/accessible_win32.h"
#include "controls/toolbar.h"

namespace morv::controls {

class ToolBar : public AccessibleControl {
 public:
  static constexpr const char* kClassName = "MorvToolBar";

  // balloons removes the program's balloon when the pointer leaves a
  // button or moves over the strip; it must outlive the toolbar.
  explicit ToolBar(BalloonRemover& balloons);
  ~ToolBar() override;

  // A newly placed toolbar: one empty button, CurrentImage 0, ready.
  bool Create(HWND parent, int x, int y, int w, int h);

  int Image() const { return model_.Image(); }
  void SetImage(int picture);
  Color MaskColor() const { return model_.MaskColor(); }
  void SetMaskColor(Color c);
  bool CheckBox() const { return model_.CheckBox(); }
  void SetCheckBox(bool on) { model_.SetCheckBox(on); }
  bool Seperator() const { return model_.Seperator(); }
  void SetSeperator(bool on);
  int CurrentImage() const { return model_.current_image(); }
  void SetCurrentImage(int k);
  void AddButton() { model_.AddButton(); }
  bool IsChecked(int k) const { return model_.IsChecked(k); }
  void SetChecked(int k, bool on);
  void EnableButton(int k, bool on);
  Color BackColor() const { return model_.back_color(); }
  void SetBackColor(Color c);
  void SetLeftIndent(int v);
  void SetTransparency(bool on);
  void SetHorizontal(bool on);
  void SetSize24(bool on) { model_.SetSize24(on); }
  void RedrawControl();
  // The name screen readers give button k (its balloon's title).
  void SetButtonName(int k, const std::string& name);

  void LoadProperties(const PropertyBag& bag);
  void SaveProperties(PropertyBag& bag) const { model_.Save(bag); }

  const ToolBarModel& model() const { return model_; }
  HWND button_hwnd(int k) const;
  Color ButtonPixel(int k, int x, int y) const;
  // Pixels as the toolbar shows them, drawn first when they are stale.
  Color StripPixel(int x, int y) const;

  std::function<void(int)> on_click;
  std::function<void(int, HWND)> on_mouse_over;
  std::function<void()> on_leave;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // AccessibleSource: part k + 1 is button k.
  int ChildCount() const override { return model_.image_count(); }
  access::Item Describe(int part) const override;
  access::States StatesOf(int part) const override { return Describe(part).states; }
  int ChildAt(int x, int y) const override;
  int FocusChild() const override { return 0; }
  bool DoDefaultAction(int part) override;
  bool Select(int, int) override { return false; }
  bool ListsChildWindows() const override { return false; }

  class Button;
  friend class Button;
  void LoadPicture(int k);
  // A toolbar that is not shown (its window or the main window hidden) is
  // only marked stale (and screen readers told): the start sets several
  // buttons before the first show, and each set would draw the whole strip.
  // It is drawn when painted or when its pixels are read. True when
  // deferred.
  bool DeferDrawing();
  void DrawIfStale();
  // Creates, removes and places the button windows.
  void PlaceButtons(const ToolBarLayout& layout);
  // Draws the strip and every button; `show` puts them on the screen at
  // once (false inside a paint, whose windows are shown by it).
  void DrawStrip(const ToolBarLayout& layout, int w, int h, bool show);
  void PaintButton(int k, ToolPaint paint, bool show = true);
  void Apply(const ToolEffects& e, HWND button);

  BalloonRemover& balloons_;
  ToolBarModel model_;
  std::vector<std::unique_ptr<Button>> windows_;
  std::vector<win32::UniqueGdiObject> pictures_;  // parallel to the buttons
  bool stale_ = false;  // the images lag behind the model (DeferDrawing)
  AliveToken alive_;
};

}  // namespace morv::controls
