// ToolBar model: the program's own toolbar, a strip of square image buttons
// laid out horizontally or vertically, with separators, check buttons (the
// "Down" tag), disabled buttons in grey, hover and pressed looks and an
// optional see-through strip. Holds the buttons and properties, the layout,
// the look of each button and the pointer rules; the Win32 view
// (controls/toolbar_win32.h) creates one button window per button and
// paints what this model says. Pure, UI thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/accessible.h"
#include "controls/colors.h"
#include "controls/property_bag.h"
#include "controls/xpbutn.h"

namespace morv::controls {

struct ToolButton {
  int image = 0;           // picture: the artwork's bitmap number, 0 = none
  Color mask = 0xFFFFFF;   // see-through colour of the image
  bool check = false;      // toggles between up and down when clicked
  bool separator = false;  // a separator in the gap after this button
  std::string tag;         // "Down" while a check button is down
  bool enabled = true;
  std::string name;  // what screen readers call it: its balloon's title
  bool IsDown() const { return check && tag == "Down"; }
};

struct ToolRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const ToolRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

struct ToolBarLayout {
  std::vector<ToolRect> buttons;     // button window k, in the strip's pixels
  std::vector<ToolRect> separators;  // raised edges drawn on the strip
};

// How one button window is painted.
enum class ToolBackground { kBackColor, kStrip, kStripShifted, kDownGradient };
enum class ToolEdge { kNone, kRaised, kSunken };
struct ToolButtonLook {
  ToolBackground background = ToolBackground::kBackColor;
  Color down_grey = 0xE0E0E0;  // middle colour of the down gradient
  int image_offset = 2;        // the image sits at (offset, offset)
  bool grey_image = false;     // disabled: the 256-grey copy at (2, 2)
  ToolEdge edge = ToolEdge::kNone;
};

enum class ToolPaint { kPlain, kHot, kPressed };

// What a pointer input asks of the view, in order.
struct ToolEffects {
  CaptureOp capture = CaptureOp::kNone;
  bool repaint_button = false;  // repaint button `index` with `paint`
  ToolPaint paint = ToolPaint::kPlain;
  bool repaint_all = false;  // RedrawControl
  bool leave = false;        // the pointer left: remove the balloon tip
  bool mouse_over = false;   // raise MouseOver(index)
  bool click = false;        // raise Click(index)
  int index = -1;
};

class ToolBarModel {
 public:
  static constexpr Color kDefaultBackColor = 0x8000000F;  // system button face
  static constexpr int kDefaultLeftIndent = 3;

  ToolBarModel();

  // ---- properties (the view repaints where the property says so) ----
  int image_count() const { return static_cast<int>(buttons_.size()); }
  const ToolButton& button(int k) const { return buttons_[static_cast<size_t>(k)]; }
  int current_image() const { return current_; }
  int Image() const { return buttons_[static_cast<size_t>(current_)].image; }
  // Sets the image of CurrentImage and resets its mask to white. On a
  // toolbar without buttons this creates button 0.
  void SetImage(int picture);
  Color MaskColor() const { return buttons_[static_cast<size_t>(current_)].mask; }
  void SetMaskColor(Color c) { buttons_[static_cast<size_t>(current_)].mask = c; }
  bool CheckBox() const { return buttons_[static_cast<size_t>(current_)].check; }
  void SetCheckBox(bool on) { buttons_[static_cast<size_t>(current_)].check = on; }
  bool Seperator() const { return buttons_[static_cast<size_t>(current_)].separator; }
  void SetSeperator(bool on) { buttons_[static_cast<size_t>(current_)].separator = on; }
  // Negative becomes 0, beyond the last button the last button.
  void SetCurrentImage(int64_t k);
  // Adds one more button after the last and makes it current (how hosts
  // build a toolbar in code).
  void AddButton();

  bool IsChecked(int k) const;
  // Writes "Down" or "" (false when k is no button).
  bool SetChecked(int k, bool on);
  // Only indexes 1 .. ImageCount - 1 are acted on; false otherwise.
  bool EnableButton(int k, bool on);

  Color back_color() const { return back_color_; }
  void SetBackColor(Color c) { back_color_ = c; }
  int left_indent() const { return left_indent_; }
  void SetLeftIndent(int v) { left_indent_ = v; }
  bool transparency() const { return transparency_; }
  void SetTransparency(bool on) { transparency_ = on; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool size24() const { return size24_; }
  void SetSize24(bool on) { size24_ = on; }
  bool ready() const { return ready_; }
  void SetReady() { ready_ = true; }

  // ---- geometry and looks ----
  int ButtonSize() const { return size24_ ? 29 : 21; }
  int ImageSize() const { return size24_ ? 24 : 16; }
  int Step() const { return size24_ ? 34 : 29; }
  ToolBarLayout Layout(int strip_w, int strip_h) const;
  ToolButtonLook Look(int k, ToolPaint paint) const;

  // ---- pointer on button k (its own window's coordinates, w x h) ----
  ToolEffects Move(int k, int x, int y, int w, int h, bool button_held, bool has_capture);
  ToolEffects LeftDown(int k);
  ToolEffects DoubleClick(int k);  // the second press of a double-click: ignored
  ToolEffects LeftUp(int k, int x, int y, int w, int h);
  ToolEffects StripMove() const;
  // A press from the keyboard or a screen reader's default action: what a
  // left click does on an enabled button (a check button toggles first);
  // nothing on a disabled one or an index that is no button.
  ToolEffects Press(int k);

  // ---- screen readers
  // Button k's name (the title of the balloon its host shows for it);
  // false when k is no button. Loading a design keeps no names: hosts name
  // the buttons after it.
  bool SetButtonName(int k, const std::string& name);
  // The toolbar, named by the host; each button a push button with its
  // name, unavailable while disabled, checked and pressed while a check
  // button is down, its default action "Press", at its place on the strip.
  access::Item Accessible(const std::string& name) const;
  access::Item ButtonAccessible(int k, int strip_w, int strip_h) const;

  // ---- saved design ----
  void Save(PropertyBag& bag) const;
  void Load(const PropertyBag& bag);

 private:
  std::vector<ToolButton> buttons_;
  Color back_color_ = kDefaultBackColor;
  int left_indent_ = kDefaultLeftIndent;
  bool transparency_ = false;
  bool horizontal_ = true;
  bool size24_ = true;
  int current_ = 0;
  bool ready_ = false;
  int pressed_ = -1;  // the button a left press landed on, until its release
};

// The grey image of a disabled button: every pixel that is not the mask
// colour becomes its nearest grey (the mean of its three bytes, rounded), as
// a 256-grey palette would give; pixels of the mask colour, and pixels whose
// grey is black, are see-through (returned as kSeeThrough). Pixels are
// 0x00RRGGBB or 0x00BBGGRR alike (the grey does not depend on the order);
// mask is given in the same order.
constexpr uint32_t kSeeThrough = 0xFF000000u;
std::vector<uint32_t> GreyImage(const std::vector<uint32_t>& pixels, uint32_t mask);

// The saved designs of the main window's two toolbars, with the pictures
// given (ToolBar1: 12 buttons, 24 pixels; ToolBar2: 7 buttons, 16 pixels,
// vertical).
PropertyBag ToolBar1Design(const std::array<int, 12>& pictures);
PropertyBag ToolBar2Design(const std::array<int, 7>& pictures);

}  // namespace morv::controls
