// FlatTinyCombo: the flat drop-down list window (model in
// controls/flat_combo.h). The main window's priority combo and the options
// window's drop-down lists are instances. Opening makes the window itself
// taller (hosts read its height to tell whether it is open) and brings it to
// the front of its siblings. Tahoma 8.25; the row height is measured from
// "W8O" at creation.
//
// The object owns its window. Events are raised synchronously on the UI
// thread: on_click(index) after an entry was picked (index 0-based, the new
// selection; the list closes right after the handler returns, unless the
// handler destroyed the control), on_mouse_over() while the pointer moves
// over the closed control. The highlight colours are read when drawing from
// the program-wide HighlightColors the host gives (SetHighlightColors), so a
// system colour change the lists take in shows here too; without one, from
// the system highlight and that + 48 at each drawing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/alive_token.h"
#include "controls/accessible_win32.h"
#include "controls/flat_combo.h"

namespace morv::controls {

class FlatTinyCombo : public SingleAccessibleControl {
 public:
  static constexpr const char* kClassName = "MorvFlatTinyCombo";

  FlatTinyCombo();
  ~FlatTinyCombo() override;

  bool Create(HWND parent, int x, int y, int w);

  void AddItem(const std::string& text) { model_.AddItem(text); }
  void Clear();
  void SelectItem(int index);
  void ShowSelected();
  int GetIndex() const { return model_.GetIndex(); }
  // shared must outlive the control.
  void SetHighlightColors(const HighlightColors* shared) { shared_highlight_ = shared; }

  const FlatTinyComboModel& model() const { return model_; }
  Color PixelAt(int x, int y) const { return image_.PixelAt(x, y); }

  std::function<void(int)> on_click;
  std::function<void()> on_mouse_over;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  access::Item Describe(int) const override { return model_.Accessible(AccessibleName()); }
  bool DoDefaultAction(int part) override;

  void SyncSize();
  void ResizeRows(int n);
  void Paint(const ComboSelectionPlan& plan);
  void DrawDropButton(bool pressed);
  void DrawText(const ComboText& t, Color color);
  void Apply(const ComboEffects& e);

  FlatTinyComboModel model_;
  win32::UniqueGdiObject font_;
  const HighlightColors* shared_highlight_ = nullptr;
  AliveToken alive_;
};

}  // namespace morv::controls
