/*
 * Decides how a push button looks and reacts without touching a window: the view passes in the
 * pointer, size and capture state and performs the returned look, capture change and events. A
 * press sets both pressed_ and armed_; the release clears only pressed_, leaving armed_ for the
 * Click that must follow it. A pointer that leaves while unpressed disarms the button, so a later
 * Click does nothing.
 */
#include "controls/xpbutn.h"

namespace morv::controls {

std::vector<SkinPiece> XPbutnSkinPieces(int w) {
  std::vector<SkinPiece> out;
  // When w is no multiple of 5 the last middle piece overlaps the right cap, so the caps must be
  // copied last. For w = 73 that piece starts at 65 and the cap at 68.
  for (int x = kSkinPiece; x <= w - kSkinPiece; x += kSkinPiece) out.push_back({kSkinPiece, x});
  out.push_back({0, 0});
  out.push_back({2 * kSkinPiece, w - kSkinPiece});
  return out;
}

XPbutnSkin XPbutnModel::SetCaption(const std::string& text) {
  caption_ = text;
  return XPbutnSkin::kNormal;
}

XPbutnSkin XPbutnModel::SetEnabled(bool on) {
  enabled_ = on;
  return on ? XPbutnSkin::kNormal : XPbutnSkin::kDisabled;
}

XPbutnEffects XPbutnModel::LeftDown() {
  pressed_ = true;
  armed_ = true;
  return {XPbutnSkin::kPressed};
}

XPbutnEffects XPbutnModel::Move(int x, int y, int w, int h, bool has_capture) {
  // While pressed, moves keep the pressed look and the capture, even outside the button.
  if (pressed_) return {};
  if (!has_capture) return {XPbutnSkin::kHot, CaptureOp::kTake, true};
  if (x < 0 || x > w || y < 0 || y > h) {
    armed_ = false;
    return {XPbutnSkin::kNormal, CaptureOp::kRelease, true};
  }
  XPbutnEffects e;
  e.mouse_over = true;
  return e;
}

XPbutnEffects XPbutnModel::LeftUp(bool has_capture) {
  pressed_ = false;
  return {XPbutnSkin::kHot, has_capture ? CaptureOp::kNone : CaptureOp::kTake};
}

XPbutnEffects XPbutnModel::Click() {
  XPbutnEffects e;
  if (armed_) {
    armed_ = false;
    e.click = true;
  }
  return e;
}

XPbutnEffects XPbutnModel::KeyClick() const {
  XPbutnEffects e;
  // Keys bypass armed_, which only a left press sets.
  if (!enabled_) return e;
  e.draw = XPbutnSkin::kNormal;
  e.click = true;
  return e;
}

access::Item XPbutnModel::Accessible(const std::string& name) const {
  access::Item i;
  i.role = access::Role::kPushButton;
  i.name = name.empty() ? caption_ : name;
  i.states = access::state::kFocusable;
  if (!enabled_) i.states |= access::state::kUnavailable;
  if (pressed_) i.states |= access::state::kPressed;
  i.default_action = access::action::kPress;
  return i;
}

std::vector<XPbutnSkin> XPbutnModel::Load(const PropertyBag& bag) {
  std::vector<XPbutnSkin> looks;
  looks.push_back(SetCaption(bag.ReadString("Caption", "")));
  looks.push_back(SetEnabled(bag.ReadBool("Enabled", false)));
  return looks;
}

void XPbutnModel::Save(PropertyBag& bag) const {
  bag.WriteString("Caption", caption_, "");
  bag.WriteBool("Enabled", enabled_, false);
}

}  // namespace morv::controls
