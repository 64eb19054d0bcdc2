/*
 * Does the state changes and arithmetic of a check box, a percentage meter and a slider without
 * calling any window: methods take values or coordinates and return what to draw, capture or
 * announce, and the caller carries it out. The slider keeps value and thumb position in step in
 * both directions: setting or stepping the value derives the position, while dragging and gliding
 * derive the value from the position. Whether a change is announced depends on the last announced
 * value, not on the previous one.
 */
#include "controls/small_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace morv::controls {

namespace {
// Rounds to the nearest whole number, halves to even (the platform's rule
// for turning measures into pixels).
int RoundEven(double v) {
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}
}  // namespace

// ---- GradColorChk ----------------------------------------------------------

void GradColorChkModel::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) value_ = 0;
}

CheckLook GradColorChkModel::Look(bool hover) const {
  CheckLook l;
  l.hover_frame = hover;
  if (!enabled_) {
    l.box_top = 0xE0E0E0;
    l.box_bottom = 0x404040;
    l.caption_color = 0x808080;
    l.digit_color = 0xFFFFFF;
    return l;
  }
  if (value_ != 0) {
    l.box_top = 0x80FF80;
    l.box_bottom = 0x008000;
  } else {
    l.box_top = 0x8080FF;
    l.box_bottom = 0x000080;
  }
  // Green means any value but 0, the mark exactly 1: a value of 2 gives a green box without it.
  l.mark = value_ == 1 && !badge_;
  l.caption_color = 0x000000;
  l.digit_color = value_ != 0 ? 0x000000 : 0xFFFFFF;
  return l;
}

// Held capture stands for "already hovering": the first move takes it and asks for the hover look,
// further moves inside ask for no drawing, and a move outside gives it back.
CheckEffects GradColorChkModel::Move(int x, int y, int w, int h, bool has_capture) const {
  CheckEffects e;
  if (!has_capture) {
    e.capture = CaptureOp::kTake;
    e.draw = CheckDraw::kHover;
  } else if (x < 0 || x > w || y < 0 || y > h) {
    e.capture = CaptureOp::kRelease;
    e.draw = CheckDraw::kPlain;
  }
  e.mouse_over = true;
  return e;
}

CheckEffects GradColorChkModel::LeftUp(int x, int y, int w, int h) {
  CheckEffects e;
  if (x < 0 || x >= w || y < 0 || y >= h) return e;
  value_ = value_ == 1 ? 0 : 1;
  e.draw = CheckDraw::kPlain;
  e.click = true;
  return e;
}

CheckEffects GradColorChkModel::KeyToggle() {
  CheckEffects e;
  if (!enabled_) return e;
  value_ = value_ == 1 ? 0 : 1;
  e.draw = CheckDraw::kPlain;
  e.click = true;
  return e;
}

access::Item GradColorChkModel::Accessible(const std::string& name) const {
  access::Item i;
  i.role = access::Role::kCheckButton;
  i.name = name.empty() ? caption_ : name;
  i.states = access::state::kFocusable;
  if (!enabled_) i.states |= access::state::kUnavailable;
  if (value_ != 0) i.states |= access::state::kChecked;
  // The click sets 1 from any other value, 0 only from 1.
  i.default_action = value_ == 1 ? access::action::kUncheck : access::action::kCheck;
  return i;
}

// ---- ProgressBar -----------------------------------------------------------

access::Item MeterAccessible(const std::string& text, int v) {
  access::Item i;
  i.role = access::Role::kProgressBar;
  i.name = text;
  i.value = std::to_string(v) + "%";
  i.states = access::state::kReadOnly;
  return i;
}

std::string FormatTwoDigits(int v) {
  // The sign is left out of the padding: -5 becomes "-05".
  std::string digits = std::to_string(std::abs(v));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

// Later bands paint over earlier ones. With v = 95, w = 200 and tricolor, b is 190: green covers 0
// to 190, the second band 160 to 190, the third 180 to 190. Above 100 percent b exceeds w, and
// cutting it is left to the painter.
MeterPicture ComputeMeter(int v, int w, bool tricolor, const std::string& caption) {
  MeterPicture p;
  p.text = caption + FormatTwoDigits(v) + " %";
  const float per_percent = static_cast<float>(w) / 100.0f;
  const int b = RoundEven(static_cast<double>(v * per_percent));
  p.bands.push_back({0, w, 0x808080, 0xFFFFFF});
  if (v > 0) p.bands.push_back({0, b, 0x008000, 0x80FF80});
  if (tricolor && v >= 80) {
    p.bands.push_back(
        {RoundEven(b - (v - 80) * static_cast<double>(per_percent)), b, 0x0080FF, 0x00FFFF});
    if (v >= 90) {
      p.bands.push_back(
          {RoundEven(b - (v - 90) * static_cast<double>(per_percent)), b, 0x000080, 0x0000FF});
    }
  }
  return p;
}

// ---- HorizSlider -----------------------------------------------------------

void HorizSliderModel::Resize(int w) {
  width_ = w;
  // Negative when the control is narrower than the thumb; the value then reads as 0 and a glide's
  // target is clamped to 0.
  travel_ = w - kThumbWidth;
}

void HorizSliderModel::SetValue(int v) {
  value_ = std::clamp(v, 0, kMaxValue);
  left_ = value_ * travel_ / kMaxValue;
}

bool HorizSliderModel::Step(int delta) {
  SetValue(value_ + delta);
  // SetValue leaves last_reported_ alone, so after the host sets 255 itself, a step up at that end
  // still reports once if 255 was not the last value announced.
  const bool changed = value_ != last_reported_;
  last_reported_ = value_;
  return changed;
}

access::Item HorizSliderModel::Accessible(const std::string& name) const {
  access::Item i;
  i.role = access::Role::kSlider;
  i.name = name;
  i.value = std::to_string(value_);
  i.states = access::state::kFocusable;
  return i;
}

bool HorizSliderModel::UpdateValueFromPosition() {
  int v = 0;
  // With a travel of 100, position 50 gives 127.5, rounded to 128.
  if (travel_ > 0) v = RoundEven(left_ / travel_ * kMaxValue);
  v = std::clamp(v, 0, kMaxValue);
  value_ = v;
  const bool changed = v != last_reported_;
  last_reported_ = v;
  return changed;
}

void HorizSliderModel::ThumbPress(double x) {
  dragging_ = true;
  grab_ = RoundEven(x);
}

bool HorizSliderModel::ThumbMove(double x) {
  if (!dragging_) return false;
  // x is relative to the thumb, which moves too, so the offset from the grab point is added to the
  // current position: left 40, grabbed at 5, pointer now at 8 gives 43.
  double nl = RoundEven(left_ + x - grab_);
  if (nl < 0) {
    nl = 0;
  } else if (nl + kThumbWidth > width_) {
    nl = RoundEven(travel_);
  }
  left_ = nl;
  return UpdateValueFromPosition();
}

bool HorizSliderModel::BeginGlide(int x) {
  if (gliding_) return false;
  stop_ = false;
  // Centres the thumb on the press: x = 60 gives a target of 52.
  const double t =
      std::clamp(static_cast<double>(x) - kThumbWidth / 2, 0.0, std::max(0.0, travel_));
  glide_target_ = RoundEven(t);
  glide_pos_ = RoundEven(left_);
  if (glide_pos_ == glide_target_) return false;
  gliding_ = true;
  return true;
}

HorizSliderModel::GlideResult HorizSliderModel::GlideStep() {
  GlideResult r;
  // The position is applied before it is compared, so the target itself gets a step: from 10 to 12
  // takes three calls, the third returning done.
  left_ = glide_pos_;
  r.value_changed = UpdateValueFromPosition();
  if (glide_pos_ == glide_target_) {
    r.done = true;
    gliding_ = false;
  } else {
    glide_pos_ += glide_pos_ < glide_target_ ? 1 : -1;
  }
  return r;
}

}  // namespace morv::controls
