// PicStatus: the status strip at the bottom of the main window, a child
// window 17 pixels high that paints its gradient and the process and
// favorite counts (status_strip.h decides the texts and where they go),
// with the free memory meter (ProgressBar1) and the total CPU meter
// (ProgressBar2) as its own children in its left 250 pixels. The main
// window places the strip (Move); the meters move with it. Tahoma 8.25.
// UI thread only.
#pragma once

#include <windows.h>

#include "controls/accessible_win32.h"
#include "controls/control_window_win32.h"
#include "controls/small_controls_win32.h"
#include "mainwindow/status/status_strip.h"

namespace morv::mainwindow {

// Screen readers read it as a status bar named by its texts, followed by
// its two meters.
class StatusStripWindow final : public controls::AccessibleControl {
 public:
  static constexpr const char* kClassName = "MorvStatusStrip";
  static constexpr int kHeight = 17;
  // The meters inside the strip.
  static constexpr int kMeterTop = 2, kMeterHeight = 13, kMeterWidth = 118;
  static constexpr int kMemoryMeterLeft = 4, kCpuMeterLeft = 126;

  explicit StatusStripWindow(process::SystemApi& sys) : strip_(sys) {}

  bool Create(HWND parent, int x, int y, int w);

  // DrawStatusStrip: listed rows, the id table's count, the favorites'
  // count and the favorites list's left edge (in the strip's pixels).
  void Draw(int listed, int id_count, int favorites, int favorites_left);
  // UpdateMemoryMeter.
  void UpdateMemoryMeter() { memory_.SetValue(strip_.MemoryMeterValue()); }
  // The total CPU meter's value, percent.
  void SetCpuValue(int percent) { cpu_.SetValue(percent); }

  controls::ProgressBar& memory_meter() { return memory_; }
  controls::ProgressBar& cpu_meter() { return cpu_; }
  const StatusStripTexts& texts() const { return texts_; }
  controls::Color PixelAt(int x, int y) const { return image_.PixelAt(x, y); }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint();
  // The strip for screen readers.
  int ChildCount() const override { return 0; }
  controls::access::Item Describe(int) const override;
  controls::access::States StatesOf(int) const override { return 0; }
  int ChildAt(int, int) const override { return 0; }
  int FocusChild() const override { return 0; }
  bool DoDefaultAction(int) override { return false; }
  bool Select(int, int) override { return false; }
  bool ListsChildWindows() const override { return true; }

  StatusStrip strip_;
  controls::ProgressBar memory_;
  controls::ProgressBar cpu_;
  win32::UniqueGdiObject font_;
  StatusStripTexts texts_;
  int listed_ = 0, id_count_ = 2, favorites_ = 0, favorites_left_ = 0;
};

}  // namespace morv::mainwindow
