#include "mainwindow/editor/editor_panel_win32.h"

#include <string>

#include "services/balloon_win32.h"

namespace morv::mainwindow {

EditorPanelWindow::EditorPanelWindow() {
  for (auto& b : boxes_) b = std::make_unique<controls::GradColorChk>();
}

EditorPanelWindow::~EditorPanelWindow() = default;

bool EditorPanelWindow::Create(HWND parent, HWND focus_target) {
  focus_target_ = focus_target;
  bool ok = true;
  for (int i = 0; i < kCpuBoxCount; ++i) {
    controls::GradColorChk& box = cpu_box(i);
    ok = box.Create(parent, 0, 0, 13, kBoxHeight) && ok;
    box.SetCaption(std::string(1, static_cast<char>('0' + i)));
    box.SetAccessibleName(EditorPanel::kCpuBoxName + std::to_string(i));
    box.SetEnabled(false);
    box.on_click = [this] { FocusProcessList(); };
    box.on_mouse_over = [this, i] {
      services::ShowBalloon(EditorPanel::kCpuTipText, cpu_box(i).hwnd(), EditorPanel::kCpuTipTitle,
                            false);
    };
  }
  ok = combo_.Create(parent, 0, 0, kComboWidth) && ok;
  for (const char* entry : EditorPanel::kPriorityEntries) combo_.AddItem(entry);
  combo_.SelectItem(0);
  combo_.ShowSelected();
  combo_.SetAccessibleName(EditorPanel::kPriorityName);
  combo_.on_click = [this](int) { FocusProcessList(); };
  combo_.on_mouse_over = [this] {
    services::ShowBalloon(EditorPanel::kPriorityTipText, combo_.hwnd(),
                          EditorPanel::kPriorityTipTitle, false);
  };
  ok = invert_.Create(parent, 0, 0, kInvertWidth, kInvertHeight, kInvertCaption) && ok;
  invert_.on_click = [this] {
    if (editor_ != nullptr) editor_->InvertAffinity();
  };
  invert_.on_mouse_over = [this] {
    services::ShowBalloon(EditorPanel::kInvertTipText, invert_.hwnd(), EditorPanel::kInvertTipTitle,
                          false);
  };
  return ok;
}

int EditorPanelWindow::PlaceRow(int x, int y) {
  for (int i = 0; i < kCpuBoxCount; ++i) {
    controls::GradColorChk& box = cpu_box(i);
    const int w = box.ClientWidth();
    box.Move(x, y + (kInvertHeight - kBoxHeight) / 2, w, kBoxHeight);
    x += w + 4;
  }
  x += 4;
  combo_.Move(x, y + 2, kComboWidth, combo_.model().closed_height());
  x += kComboWidth + 6;
  invert_.Move(x, y, kInvertWidth, kInvertHeight);
  return x + kInvertWidth;
}

void EditorPanelWindow::ClosePriorityDropDown() {
  if (combo_.model().IsOpen()) combo_.ShowSelected();
}

void EditorPanelWindow::SetCpuBoxEnabled(int index, bool enabled) {
  cpu_box(index).SetEnabled(enabled);
}

void EditorPanelWindow::SelectPriority(int index) {
  combo_.SelectItem(index);
  combo_.ShowSelected();
}

void EditorPanelWindow::FocusProcessList() {
  if (focus_target_ != nullptr) ::SetFocus(focus_target_);
}

}  // namespace morv::mainwindow
