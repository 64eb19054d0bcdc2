// The windows of the favorites list's panels (decisions: favorites_panel.h):
//  - PicFavOpts, a borderless child panel of the main window with the
//    check boxes Check1 (one per CPU, laid out for their number by
//    cpu_boxes.h, and "No Set"), the eight option buttons Option1, the label Label1
//    "Apply" that works as a button (hover look: highlight colours) and the
//    icon strip PicStrip; opened with its drop shadow (DrawPanelShadow: the
//    panel grows by the shadow and shows the darkened background it covers);
//  - TxTParam, the single-line parameter editor over the favorites list
//    (Enter, Esc and losing the focus go to the panel);
//  - the pop-up menu MnuFav with its copy and move sub-menus.
//
// FavoritesPanelWindow owns these windows (children of the main window,
// destroyed with it at the latest) and borrows the favorites list window;
// Bind gives it the FavoritesPanel its events go to. UI thread only.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/control_window_win32.h"
#include "controls/list/list_control_win32.h"
#include "controls/small_controls_win32.h"
#include "controls/accessible_win32.h"
#include "mainwindow/favorites/favorites_panel.h"
#include "mainwindow/favorites/icon_strip_win32.h"
#include "mainwindow/favorites/panel_shadow_win32.h"

namespace morv::mainwindow {

// What the options panel's windows report.
class FavOptsEvents : public IconStripEvents {
 public:
  // A CPU box (0..31, or FavOptionsModel::kNoSetBox "No Set") clicked to
  // `checked`; a priority option.
  virtual void CheckClicked(int box, bool checked) = 0;
  virtual void OptionClicked(int option) = 0;
  // The pointer moved over the panel, off its Apply label.
  virtual void PanelMouseMoved() = 0;
  // The pointer entered (left) the Apply label; the label clicked.
  virtual void ApplyHover(bool over) = 0;
  virtual void ApplyClicked() = 0;
};

// Label1: "Apply" as a flat button (a push button to screen readers).
class ApplyLabel : public controls::SingleAccessibleControl {
 public:
  static constexpr const char* kClassName = "MorvApplyLabel";
  explicit ApplyLabel(FavOptsEvents& events) : events_(events) {}
  bool Create(HWND parent, int x, int y, int w, int h);
  void SetLook(bool enabled, bool hot);
  bool enabled() const { return enabled_; }
  bool hot() const { return hot_; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint();
  controls::access::Item Describe(int) const override;
  controls::access::States StatesOf(int) const override;
  bool DoDefaultAction(int) override;

  FavOptsEvents& events_;
  win32::UniqueGdiObject font_;
  bool enabled_ = false;
  bool hot_ = false;
  bool tracking_ = false;
};

// PicFavOpts.
class FavOptsWindow : public controls::ControlWindow {
 public:
  static constexpr const char* kClassName = "MorvFavOpts";
  explicit FavOptsWindow(FavOptsEvents& events) : events_(events), label_(events), strip_(events) {}
  // Hidden, kPanelWidth x kPanelHeight (wider for more than 32 CPUs, see
  // LayoutPanelBoxes), with its children.
  bool Create(HWND parent);

  // Moved to x, y with its plain size, DrawPanelShadow (it grows by the
  // shadow and keeps the darkened background strips), painted with them
  // and shown on top.
  void OpenAt(int x, int y);
  // Hidden, the shadow's picture dropped, back to the plain size.
  void Close();

  // Check box i: a CPU (made when a panel first needs it, nullptr before)
  // or "No Set".
  HWND check(int i) const { return checks_[static_cast<size_t>(i)]; }
  // Shows CPU boxes 0..count-1 where LayoutPanelBoxes puts them, captioned
  // as PanelBoxCaption says, and hides the others. Where the layout has
  // no room for captions the CPUs are numbered badges (made on first use)
  // in place of the check boxes.
  void ShowCpuBoxes(int count);
  bool ShowsBadges() const { return badges_shown_; }
  // The badge of CPU i, while badges are shown.
  const controls::GradColorChk& badge(int i) const { return *badges_[static_cast<size_t>(i)]; }
  // Box i (a CPU or "No Set"), whichever control shows it.
  void SetBox(int i, bool checked, bool enabled);
  // The window a balloon about the CPU boxes points at: the first one.
  HWND FirstCpuBox() const { return badges_shown_ ? badges_[0]->hwnd() : checks_[0]; }
  int ShownCpuBoxes() const { return shown_; }
  HWND option(int i) const { return options_[static_cast<size_t>(i)]; }
  ApplyLabel& label() { return label_; }
  IconStripWindow& strip() { return strip_; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void PaintPlain(int w, int h);
  // Check box i (a CPU, or "No Set") in row `row` of the classic column.
  void MakeCheck(int i, int row);
  FavOptsEvents& events_;
  std::array<HWND, kMaxCpuBoxes + 1> checks_{};
  std::array<std::unique_ptr<controls::GradColorChk>, kMaxCpuBoxes> badges_;
  bool badges_shown_ = false;
  int shown_ = -1;
  int width_ = kPanelWidth;  // grows beyond four columns of CPUs
  std::array<HWND, 8> options_{};
  ApplyLabel label_;
  IconStripWindow strip_;
  PanelShadowImage shadow_;
  win32::UniqueGdiObject font_;
  win32::UniqueGdiObject back_brush_;
};

class FavoritesPanelWindow final : public FavoritesView, private FavOptsEvents {
 public:
  // main: the main window (the panels' parent); list: the favorites list.
  FavoritesPanelWindow(HWND main, controls::list::UcList1& list);
  ~FavoritesPanelWindow() override;
  // The favorites' editor box; the options panel is made when first
  // needed (it is hidden until a favorite's options open, and its boxes
  // and buttons are some twenty windows to make).
  bool Create();
  // Routes the windows' events to the panel (and the list's, when
  // wire_list: click, double-click, header click, keys, files dropped).
  void Bind(FavoritesPanel* panel, bool wire_list = true);

  FavOptsWindow& options_window() { return Panel(); }
  HWND editor() const { return editor_; }

  // FavoritesView
  void ShowPanelState(const FavOptionsModel& model) override;
  Size PanelSize() override;
  Size MainClientSize() override;
  void OpenPanelAt(Point at) override;
  void ShowPanelNote(const std::string& text) override;
  void HidePanel() override;
  bool PanelVisible() override;
  bool PointerInsidePanel() override;
  bool AnyMouseButtonDown() override;
  Point PointerInMainWindow() override;
  bool PointerOverList() override;
  void FocusList() override;
  void ShowEditor(const std::string& text) override;
  void HideEditor() override;
  bool EditorVisible() override;
  int PopupFavMenu(const std::vector<ProfileMenuEntry>& copy,
                   const std::vector<ProfileMenuEntry>& move) override;
  std::vector<uint32_t> TilePixels(int tile) override;
  void ShellOpen(const std::string& file, const std::string& parameters,
                 const std::string& folder) override;

 private:
  static LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                     DWORD_PTR self);
  // FavOptsEvents: to the panel once bound.
  void CheckClicked(int box, bool checked) override;
  void OptionClicked(int option) override;
  void PanelMouseMoved() override;
  void ApplyHover(bool over) override;
  void ApplyClicked() override;
  void StripMoved(int y) override;
  void StripClicked() override;
  FavOptsWindow& Panel();
  HWND main_;
  controls::list::UcList1& list_;
  FavOptsWindow panel_window_;
  bool panel_made_ = false;  // Panel() made its window
  HWND editor_ = nullptr;
  win32::UniqueGdiObject editor_font_;
  FavoritesPanel* panel_ = nullptr;
};

}  // namespace morv::mainwindow
