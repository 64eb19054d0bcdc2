/*
 * Creates the CPU boxes, the priority combo and the invert button as child windows and places them
 * in one row. Create makes the first eight boxes, and ShowCpuBoxes adds more when the machine
 * needs them. PlaceRow fixes the origin and the room for the boxes, and LayoutBoxes positions them
 * from that state, so it runs again whenever the place or the count changes.
 */
#include "mainwindow/editor/editor_panel_win32.h"

#include <algorithm>
#include <string>

#include "services/balloon_win32.h"

namespace morv::mainwindow {

EditorPanelWindow::EditorPanelWindow() {
  // Every slot gets its object now, while the windows come later from CreateBoxes.
  for (auto& b : boxes_) b = std::make_unique<controls::GradColorChk>();
}

EditorPanelWindow::~EditorPanelWindow() = default;

bool EditorPanelWindow::CreateBoxes(int count) {
  bool ok = true;
  // Starting at created_ makes repeated calls add only what is lacking, and keeps
  // caption_widths_[i] in step with box i.
  for (int i = created_; i < count; ++i) {
    controls::GradColorChk& box = cpu_box(i);
    // Create stands before && so that it runs even after an earlier box has failed.
    ok = box.Create(parent_, 0, 0, 13, kBoxHeight) && ok;
    box.SetCaption(std::to_string(i));
    // The caption's width, as SetCaption sized the box for it.
    caption_widths_.push_back(box.ClientWidth() - kEditorCaptionX);
    box.SetAccessibleName(EditorPanel::kCpuBoxName + std::to_string(i));
    box.SetEnabled(false);
    if (i >= shown_) ::ShowWindow(box.hwnd(), SW_HIDE);
    box.on_click = [this] { FocusProcessList(); };
    // The balloon names its box's CPU: bare boxes show no number.
    box.on_mouse_over = [this, i] {
      // shown_ is read at the time of the hover, so the text follows the current count.
      services::ShowBalloon(CpuBoxTipText(i, shown_), cpu_box(i).hwnd(), EditorPanel::kCpuTipTitle,
                            false);
    };
  }
  created_ = std::max(created_, count);
  return ok;
}

bool EditorPanelWindow::Create(HWND parent, HWND focus_target) {
  focus_target_ = focus_target;
  parent_ = parent;
  // The boxes of the classic row now, the others when the machine has
  // their CPUs (ShowCpuBoxes): each box is a window, and a machine's
  // boxes are far fewer than the build addresses.
  bool ok = CreateBoxes(kClassicCpuBoxes);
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
    // Clicks do nothing until an editor is attached.
    if (editor_ != nullptr) editor_->InvertAffinity();
  };
  invert_.on_mouse_over = [this] {
    services::ShowBalloon(EditorPanel::kInvertTipText, invert_.hwnd(), EditorPanel::kInvertTipTitle,
                          false);
  };
  return ok;
}

int EditorPanelWindow::PlaceRow(int x, int y) {
  left_ = x;
  top_ = y;
  // Needs the caption widths, so the first eight boxes must exist by now. With captions 6 pixels
  // wide the room is 8 * (16 + 6 + 4) = 208, and the combo starts at x + 212.
  budget_ = EditorBoxBudget(caption_widths_);
  LayoutBoxes();
  x += budget_ + 4;
  combo_.Move(x, y + 2, kComboWidth, combo_.model().closed_height());
  x += kComboWidth + 6;
  invert_.Move(x, y, kInvertWidth, kInvertHeight);
  return x + kInvertWidth;
}

void EditorPanelWindow::ShowCpuBoxes(int count) {
  shown_ = std::clamp(count, 0, kMaxCpuBoxes);
  // Without a parent window no box can be created, so only the count is kept.
  if (parent_ != nullptr) CreateBoxes(shown_);
  LayoutBoxes();
}

void EditorPanelWindow::LayoutBoxes() {
  layout_ = LayoutEditorBoxes(shown_, caption_widths_, budget_);
  for (int i = 0; i < created_; ++i) {
    controls::GradColorChk& box = cpu_box(i);
    // The loop covers all created boxes, but the layout has entries only for those shown; this
    // test must come before the lookup.
    if (i >= shown_) {
      ::ShowWindow(box.hwnd(), SW_HIDE);
      continue;
    }
    const BoxRect& r = layout_.boxes[static_cast<size_t>(i)];
    box.SetBadge(!layout_.captions);
    box.Move(left_ + r.x, top_ + r.y, r.width, r.height);
    ::ShowWindow(box.hwnd(), SW_SHOWNA);
  }
}

void EditorPanelWindow::ClosePriorityDropDown() {
  // ShowSelected puts the combo back to its closed state with the selection unchanged.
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
