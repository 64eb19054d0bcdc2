// XPbutn model: the push button painted from four skin bitmaps (normal, hot,
// pressed, disabled). Holds the button's state and its input rules; the
// Win32 view (controls/xpbutn_win32.h) turns messages into these calls and
// performs the returned effects. Pure, UI thread.
#pragma once

#include <string>
#include <vector>

#include "controls/accessible.h"
#include "controls/property_bag.h"

namespace morv::controls {

// Skin bitmap numbers (the resource numbers of the artwork).
enum class XPbutnSkin : int {
  kNone = 0,
  kNormal = 101,
  kHot = 102,
  kPressed = 103,
  kDisabled = 104
};

// Skins are 15 x 21: columns 0-4 left cap, 5-9 middle piece, 10-14 right cap.
constexpr int kSkinWidth = 15;
constexpr int kSkinHeight = 21;
constexpr int kSkinPiece = 5;

enum class CaptureOp { kNone, kTake, kRelease };

// What one input asks of the view, in order: capture, draw, then events.
struct XPbutnEffects {
  XPbutnSkin draw = XPbutnSkin::kNone;
  CaptureOp capture = CaptureOp::kNone;
  bool mouse_over = false;
  bool click = false;
};

// One copy of a skin column range: source x in the skin, destination x.
struct SkinPiece {
  int src_x = 0;
  int dst_x = 0;
  bool operator==(const SkinPiece& o) const { return src_x == o.src_x && dst_x == o.dst_x; }
};

// The copies that make a button w pixels wide, in drawing order: middle
// pieces at 5, 10, ... while x <= w - 5, then the left cap at 0 and the right
// cap at w - 5.
std::vector<SkinPiece> XPbutnSkinPieces(int w);

// Top-left of text of size (tw, th) centred in (w, h): differences halved
// with integer division.
inline int CenteredOffset(int outer, int inner) {
  return (outer - inner) / 2;
}

class XPbutnModel {
 public:
  const std::string& caption() const { return caption_; }
  bool enabled() const { return enabled_; }
  bool pressed() const { return pressed_; }
  bool armed() const { return armed_; }

  // Property writes: each returns the look to draw.
  XPbutnSkin SetCaption(const std::string& text);
  XPbutnSkin SetEnabled(bool on);  // the view then sets the window's enabled state
  XPbutnSkin NormalLook() const { return XPbutnSkin::kNormal; }

  XPbutnEffects LeftDown();
  // Pointer at (x, y) in a w x h client area; has_capture: the control holds
  // the pointer capture now.
  XPbutnEffects Move(int x, int y, int w, int h, bool has_capture);
  XPbutnEffects LeftUp(bool has_capture);
  // The platform's click (press and release on the control).
  XPbutnEffects Click();
  XPbutnEffects Resize() const { return {XPbutnSkin::kNormal}; }
  // Space or Enter on the focused button, and a screen reader's default
  // action: the click of an enabled button, in its normal look.
  XPbutnEffects KeyClick() const;

  // What a screen reader is told: a push button named by `name` when the
  // host gave one, else by its caption; unavailable while disabled, pressed
  // while the left button holds it.
  access::Item Accessible(const std::string& name) const;

  // Saved design: "Caption" (default "") and "Enabled" (default false).
  // Loading applies them through the setters in that order; returns the
  // looks drawn, in order.
  std::vector<XPbutnSkin> Load(const PropertyBag& bag);
  void Save(PropertyBag& bag) const;

 private:
  std::string caption_;
  bool enabled_ = true;
  bool pressed_ = false;
  bool armed_ = false;
};

}  // namespace morv::controls
