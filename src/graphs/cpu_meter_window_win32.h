// MeterWindow: the Win32 window FrmColorMeter, the total CPU meter. A
// borderless topmost pop-up of class "FrmColorMeter": a light grey margin
// around the picture PicView, which shows either the bar graph (the hidden
// images PicGraph and PicColorBar, made at creation) or the average text.
// It has its own invisible owner window, destroyed with it. Numbered timer
// 4 calls GraphTimer; the decisions are CpuMeter's.
//
// Created and owned by GraphWindows; deleted by it after it closed. UI
// thread only.
#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "common/handles_win32.h"
#include "graphs/cpu_meter.h"
#include "graphs/graph_services_win32.h"
#include "graphs/held_close.h"

namespace morv::graphs {

class GraphWindows;

class MeterWindow final : public MeterView {
 public:
  MeterWindow(GraphWindows& manager, const GraphServices& services, MeterClock& clock);
  ~MeterWindow() override;
  MeterWindow(const MeterWindow&) = delete;
  MeterWindow& operator=(const MeterWindow&) = delete;

  // Creates the window and its owner and runs the load steps (placement,
  // topmost, edge detection, first refresh, look, timer 4).
  bool Create();
  void Close();
  // Writes the window's position record (FrmColorMeter_Pos).
  void SavePosition();
  HWND hwnd() const { return hwnd_; }
  bool closed() const { return hwnd_ == nullptr; }
  CpuMeter& meter() { return meter_; }
  void SetCaptionColour(COLORREF colour);
  // Timer 4's job.
  void GraphTimer();
  // The menu's items, as if chosen (tests and galleries).
  void ChooseMenu(int index);
  // What PicView shows (109 x 102), for tests and the gallery.
  HBITMAP view_bitmap() const { return static_cast<HBITMAP>(view_.Get()); }
  // PicView's rectangle in client coordinates.
  static RECT ViewRect();

  // MeterView
  void ShowBars(const std::array<int, kMeterSamples>& heights) override;
  void ShowText(const std::vector<std::string>& lines) override;
  void ClearPicture() override;
  void SetMenuChecks(bool total, bool average, bool edge) override;
  void KeepOnScreen() override;
  bool PointerInside() override;
  void SetColorKey(Colour key) override;
  void PumpMessages() override;

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void MakeImages();
  void PaintTo(HDC dc);
  void OnLeftDown();
  void OnRightUp();
  void OnDestroy();
  void Invalidate();

  GraphWindows& manager_;
  const GraphServices& services_;
  CpuMeter meter_;
  win32::UniqueWindow owner_;  // invisible, so no taskbar button; dies with this window
  HWND hwnd_ = nullptr;
  COLORREF text_colour_ = 0;
  win32::UniqueGdiObject graph_image_;  // PicGraph, 109 x 102
  win32::UniqueGdiObject colour_bar_;   // PicColorBar, 1 x 100
  win32::UniqueGdiObject view_;         // what PicView shows, 109 x 102
  win32::UniqueGdiObject font_;
  win32::UniqueMenu menu_;
  HeldClose close_;  // a close during the drag or the menu waits for its end
};

}  // namespace morv::graphs
