// The small owner-drawn controls as windows (models in controls/small_controls.h):
//  - GradColorChk: gradient check box drawn over a copy of the host's
//    background (the CPU boxes of the main window, the options' check boxes);
//  - ProgressBar: the memory and CPU meters of the main window;
//  - HorizSlider: the 0..255 slider of the options window, with its thumb as
//    a child window.
// Each object owns its window(s); events are std::function members raised
// synchronously on the UI thread, last in each handler, so a handler may
// destroy the control. Tahoma 8.25 everywhere.
//
// Keyboard and screen readers: the check box and the slider are tab stops
// with a dotted focus frame; Space toggles the focused box (as a click,
// raising on_click); the arrows move the slider by 1, Page Up and Page Down
// by 16, Home and End to 0 and 255 (raising on_val_change). Screen readers
// see a check button (named by its caption, or the name the host gave),
// a progress bar named by the meter's text, and a slider named by the host
// with its value.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/alive_token.h"
#include "controls/accessible_win32.h"
#include "controls/small_controls.h"

namespace morv::controls {

class GradColorChk : public SingleAccessibleControl {
 public:
  static constexpr const char* kClassName = "MorvGradColorChk";

  // Draws nothing until a host sets Caption, Value or Enabled.
  bool Create(HWND parent, int x, int y, int w = 13, int h = 13);

  // Stores the text, makes the control text width + 16 wide, draws.
  void SetCaption(const std::string& text);
  int Value() const { return model_.value(); }
  void SetValue(int v);  // draws; no event
  bool Enabled() const { return model_.enabled(); }
  void SetEnabled(bool on);  // false also clears Value
  // The caption as a number inside the box (see GradColorChkModel); the
  // host sizes the box. Draws.
  void SetBadge(bool on);

  const GradColorChkModel& model() const { return model_; }
  // A pixel as the box shows it (drawn first when stale).
  Color PixelAt(int x, int y) const;

  std::function<void()> on_click;
  std::function<void()> on_mouse_over;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  access::Item Describe(int) const override;
  bool DoDefaultAction(int part) override;

  // Draws and shows the box; a box that is not shown (its window or the
  // main window hidden) is only marked stale, and drawn when painted or
  // read: the start sets each CPU box several times before the first show.
  void Draw(bool hover);
  void DrawImage(bool hover);
  void Toggle();
  bool stale_ = false;
  GradColorChkModel model_;
  win32::UniqueGdiObject font_;
  win32::UniqueGdiObject bold_;
};

class ProgressBar : public SingleAccessibleControl {
 public:
  static constexpr const char* kClassName = "MorvProgressBar";

  bool Create(HWND parent, int x, int y, int w, int h);
  // Draws the meter for v percent; a meter that already shows that
  // picture is left alone (the status strip sets its meters every tick).
  void SetValue(int v);
  // Shown at the next SetValue.
  void SetCaption(const std::string& text) { caption_ = text; }
  void TriColor(bool on) { tricolor_ = on; }

  Color PixelAt(int x, int y) const { return image_.PixelAt(x, y); }
  const std::string& LastText() const { return shown_.text; }

  std::function<void()> on_mouse_over;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  access::Item Describe(int) const override { return MeterAccessible(shown_.text, last_value_); }
  bool DoDefaultAction(int) override { return false; }

  std::string caption_;
  bool tricolor_ = true;
  // The last meter drawn: its picture (its text is what screen readers
  // read), value and text colour; the image shows it while image_current_.
  MeterPicture shown_;
  int last_value_ = 0;
  COLORREF shown_text_color_ = 0;
  bool image_current_ = false;
  win32::UniqueGdiObject font_;
};

class HorizSlider : public SingleAccessibleControl {
 public:
  static constexpr const char* kClassName = "MorvHorizSlider";
  static constexpr int kGlideStepMs = 16;

  HorizSlider();
  ~HorizSlider() override;

  bool Create(HWND parent, int x, int y, int w, int h = 11);
  int Value() const { return model_.value(); }
  void SetValue(int v);  // clamps, moves the thumb, no event
  void SetEnabled(bool on);

  const HorizSliderModel& model() const { return model_; }
  HWND thumb_hwnd() const;
  Color PixelAt(int x, int y) const { return image_.PixelAt(x, y); }

  std::function<void()> on_val_change;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  access::Item Describe(int) const override { return model_.Accessible(AccessibleName()); }
  bool DoDefaultAction(int) override { return false; }

  class Thumb;
  friend class Thumb;
  void DrawTrack();
  void Key(WPARAM vk);
  void PlaceThumb();
  void Glide(int x);
  void RaiseValChange();

  HorizSliderModel model_;
  std::unique_ptr<Thumb> thumb_;
  // Cleared when the slider is destroyed, so a glide running its message
  // loop notices that a handler destroyed the control.
  AliveToken alive_;
};

}  // namespace morv::controls
