// Models of the small owner-drawn controls: GradColorChk (gradient check
// box), ProgressBar (meter with tri-colour ends) and HorizSlider (0..255
// slider with a draggable, gliding thumb). Each holds the control's state,
// the geometry and colours its view paints, and its input rules; the Win32
// views are in controls/small_controls_win32.h. Pure, UI thread.
#pragma once

#include <string>
#include <vector>

#include "controls/accessible.h"
#include "controls/colors.h"
#include "controls/xpbutn.h"

namespace morv::controls {

// ---- GradColorChk ----------------------------------------------------------

// What the box looks like for a given state.
struct CheckLook {
  Color box_top = 0;
  Color box_bottom = 0;
  bool hover_frame = false;  // white outline instead of the sunken edge
  bool mark = false;         // the bold white "X"
  Color caption_color = 0;
  // A badge's number inside the box: dark on the light green of a checked
  // box, white on the darker red and grey, so that the state reads from
  // the number's brightness too, not from the hue alone.
  Color digit_color = 0;
};

enum class CheckDraw { kNone, kPlain, kHover };

struct CheckEffects {
  CheckDraw draw = CheckDraw::kNone;
  CaptureOp capture = CaptureOp::kNone;
  bool mouse_over = false;
  bool click = false;
};

class GradColorChkModel {
 public:
  static constexpr int kBoxWidth = 13;
  static constexpr int kCaptionX = 16;

  int value() const { return value_; }
  bool enabled() const { return enabled_; }
  const std::string& caption() const { return caption_; }

  // The control's width for a caption text_width pixels wide.
  static int WidthForCaption(int text_width) { return text_width + kCaptionX; }
  void SetCaption(const std::string& text) { caption_ = text; }
  // A badge draws its caption (a number) inside the box, in the pixel
  // digit font, instead of beside it, and no "X": the box alone is the
  // control, for rows too narrow for captions.
  bool badge() const { return badge_; }
  void SetBadge(bool on) { badge_ = on; }
  void SetValue(int v) { value_ = v; }
  // Disabling also clears the value.
  void SetEnabled(bool on);

  CheckLook Look(bool hover) const;

  CheckEffects Move(int x, int y, int w, int h, bool has_capture) const;
  CheckEffects LeftUp(int x, int y, int w, int h);
  // Space on the focused box, and a screen reader's default action: the
  // toggle of a click, on an enabled box only.
  CheckEffects KeyToggle();

  // What a screen reader is told: a check button named by `name` when the
  // host gave one, else by its caption; checked while Value is not 0 (the
  // box is green), unavailable while disabled; its default action names
  // what a click would do.
  access::Item Accessible(const std::string& name) const;

 private:
  std::string caption_;
  int value_ = 0;
  bool enabled_ = true;
  bool badge_ = false;
};

// ---- ProgressBar -----------------------------------------------------------

// One gradient of the meter: columns x0..x1 (exclusive) over the full height,
// two mirrored vertical bands, `edge` at top and bottom, `middle` along the
// middle.
struct MeterBand {
  int x0 = 0;
  int x1 = 0;
  Color edge = 0;
  Color middle = 0;
  bool operator==(const MeterBand& o) const {
    return x0 == o.x0 && x1 == o.x1 && edge == o.edge && middle == o.middle;
  }
};

struct MeterPicture {
  std::string text;
  std::vector<MeterBand> bands;  // in drawing order, background first
  bool operator==(const MeterPicture& o) const { return text == o.text && bands == o.bands; }
};

// What a screen reader is told of a meter showing `text` for v percent: a
// progress bar named by its text, valued "v%".
access::Item MeterAccessible(const std::string& text, int v);

// "00" formatting: at least two digits, a minus sign before them.
std::string FormatTwoDigits(int v);

// The meter for value v on a w-pixel-wide bar.
MeterPicture ComputeMeter(int v, int w, bool tricolor, const std::string& caption);

// ---- HorizSlider -----------------------------------------------------------

class HorizSliderModel {
 public:
  static constexpr int kThumbWidth = 16;
  static constexpr int kThumbHeight = 9;
  static constexpr int kThumbTop = 1;
  static constexpr int kMaxValue = 255;

  int value() const { return value_; }
  double thumb_left() const { return left_; }
  double travel() const { return travel_; }
  int last_reported() const { return last_reported_; }
  bool dragging() const { return dragging_; }
  bool gliding() const { return gliding_; }
  bool stop() const { return stop_; }

  void Resize(int w);
  // Clamps to 0..255 and moves the thumb; no event, last reported unchanged.
  void SetValue(int v);

  // Thumb input; x is in the thumb's own pixels. Move returns true when
  // ValChange is to be raised.
  void ThumbPress(double x);
  bool ThumbMove(double x);
  void ThumbRelease() { dragging_ = false; }

  // A press on the track at x (outside the thumb): false when the thumb is
  // already at the target (or a glide is running); then GlideStep until it
  // says done or stop() is set.
  bool BeginGlide(int x);
  struct GlideResult {
    bool value_changed = false;  // raise ValChange
    bool done = false;           // the thumb has reached the target
  };
  GlideResult GlideStep();
  // A button release on the track ends a glide after its current step.
  void TrackRelease() { stop_ = true; }
  void EndGlide() { gliding_ = false; }

  // The keyboard: the value moves by `delta` (clamped), the thumb with it;
  // true when ValChange is to be raised.
  bool Step(int delta);
  // What a screen reader is told: a slider named by the host, valued by its
  // 0..255 value.
  access::Item Accessible(const std::string& name) const;

 private:
  // Value from the thumb's position; true when it differs from the last
  // value announced.
  bool UpdateValueFromPosition();

  int width_ = 0;
  int value_ = 0;
  double left_ = 0;
  double travel_ = 0;
  bool dragging_ = false;
  double grab_ = 0;
  bool stop_ = false;
  int last_reported_ = 0;
  bool gliding_ = false;
  int glide_pos_ = 0;
  int glide_target_ = 0;
};

}  // namespace morv::controls
