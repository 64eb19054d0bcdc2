// GraphWindow: the Win32 window iCPU, one per-process CPU graph. A
// borderless pop-up of class "iCPU" whose client area is the graph picture
// (drawn into a memory bitmap and blitted), with its own invisible owner
// window (no taskbar button; stays up while the main window is hidden),
// destroyed with it. Timer1 (600 ms) samples and draws, Timer3 (2000 ms)
// checks that the process still exists. The decisions are CpuGraph's.
//
// Created and owned by GraphWindows; Close destroys the window and its
// owner, and the object is deleted later by the manager (never inside its
// own handler). UI thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "common/handles_win32.h"
#include "graphs/cpu_graph.h"
#include "graphs/graph_services_win32.h"

namespace morv::graphs {

class GraphWindows;

class GraphWindow {
 public:
  GraphWindow(GraphWindows& manager, const GraphServices& services, Pid pid,
              std::string exe_name, OleDate pid_start);
  ~GraphWindow();
  GraphWindow(const GraphWindow&) = delete;
  GraphWindow& operator=(const GraphWindow&) = delete;

  // Creates the hidden window and its owner; false when it cannot.
  bool Create();
  // Fills and shows the window in `slot` (1..16).
  void Launch(int slot);
  // Closes now, or when the drag or menu loop running in this window's own
  // handler has returned.
  void Close();

  HWND hwnd() const { return hwnd_; }
  bool closed() const { return hwnd_ == nullptr; }
  Pid pid() const { return graph_.pid(); }
  int slot() const { return slot_; }
  const CpuGraph& graph() const { return graph_; }
  bool edge_detection() const { return graph_.edge_detection(); }

  void SetCaptionColour(COLORREF colour);
  // The drawn picture (121 x 123), for tests and the gallery.
  HBITMAP picture() const { return static_cast<HBITMAP>(picture_.Get()); }
  // Test seams: one tick of each timer, as the system would run it.
  void RunSampleTick();
  void RunAliveTick();

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void DrawPicture();
  void PaintTo(HDC dc);
  void OnLeftDown();
  void OnMiddleDown();
  void OnRightUp();
  void OnPointerRest();
  void OnMenu(UINT id);
  void ApplyKey(KeyChange change);
  void BuildMenu();
  void UpdateMenuMarks();
  void OnDestroy();
  bool OwnBalloonCurrent() const;

  GraphWindows& manager_;
  const GraphServices& services_;
  CpuGraph graph_;
  std::unique_ptr<ProcessCpuSampler> sampler_;
  HWND owner_ = nullptr;
  HWND hwnd_ = nullptr;
  int slot_ = 0;
  HWND own_balloon_ = nullptr;
  COLORREF caption_colour_ = 0;
  win32::UniqueGdiObject background_;  // 121 x 121 grid image
  win32::UniqueGdiObject picture_;     // 121 x 123 drawn picture
  win32::UniqueGdiObject font_;
  win32::UniqueMenu menu_;
  HMENU time_menu_ = nullptr;  // owned by menu_
};

}  // namespace morv::graphs
