/*
 * Decides what the drop-down list does without touching a window: input methods return
 * ComboEffects for the view to carry out, and SelectionRedraw returns the texts and band to paint.
 * Whether the list is open is derived from the client height, so the view must report its size
 * before each input. A pick does not change the selection itself; it asks for a redraw that sets
 * it, and SelectionRedraw is where selected_ is written.
 */
#include "controls/flat_combo.h"

#include "controls/keys.h"

namespace morv::controls {

std::optional<Color> ComboSwatchColor(const std::string& text) {
  struct Named {
    const char* name;
    Color color;
  };
  // Values are in COLORREF order, 0x00BBGGRR, so blue is 0xFF0000 and red 0x0000FF.
  static const Named kNames[] = {
      {"Black", 0x000000},  {"Blue", 0xFF0000}, {"Cyan", 0xFFFF00},  {"Green", 0x00FF00},
      {"Purple", 0xFF00FF}, {"Red", 0x0000FF},  {"White", 0xFFFFFF}, {"Yellow", 0x00FFFF},
  };
  for (const Named& n : kNames) {
    if (text == n.name) return n.color;
  }
  return std::nullopt;
}

std::optional<std::string> FlatTinyComboModel::SelectedText() const {
  // SelectItem accepts any index and Clear keeps the old one, so the range is checked here, at the
  // point of use.
  if (selected_ < 1 || selected_ > count()) return std::nullopt;
  return entries_[static_cast<size_t>(selected_ - 1)];
}

ComboSelectionPlan FlatTinyComboModel::SelectionRedraw(int r, bool sets_selected) {
  ComboSelectionPlan plan;
  plan.band_row = r;
  // Must come before the texts are gathered, so that the box line shows the newly picked entry.
  if (sets_selected) selected_ = r;
  if (!IsOpen()) return plan;
  plan.list = true;
  if (auto sel = SelectedText()) plan.texts.push_back({4, 1, *sel, false, std::nullopt});
  for (int i = 0; i < count(); ++i) {
    const std::string& t = entries_[static_cast<size_t>(i)];
    plan.texts.push_back({4, (i + 1) * h_, t, i + 1 == r, ComboSwatchColor(t)});
  }
  return plan;
}

ComboEffects FlatTinyComboModel::LeftDown(int x, int y) const {
  ComboEffects e;
  e.draw_pressed_button = x > w_ - 14 && x < w_ && y > 0 && y < h_;
  return e;
}

ComboEffects FlatTinyComboModel::LeftUp(int x, int y) {
  ComboEffects e;
  if (!IsOpen()) {
    // The button is the right-hand strip: with a width of 100, x from 87 to 99. The extra row
    // asked for is the box itself.
    if (x > w_ - 14 && x < w_ && y > 0 && y <= height_) {
      e.resize_rows = count() + 1;
    } else {
      e.show_selected = true;
    }
    return e;
  }
  // Keeps k within the entries. With h_ = 13 and 3 entries the open height is 54, so y runs from
  // 14 to 51 and k from 1 to 3.
  if (y > h_ && x > 0 && x <= w_ && y < height_ - 2) {
    const int k = y / h_;
    e.redraw = true;
    e.redraw_row = k;
    e.redraw_sets_selected = true;
    e.click = true;
    e.click_index = k - 1;
  }
  // Any release on an open list closes it, whether or not it hit an entry.
  e.show_selected = true;
  return e;
}

ComboEffects FlatTinyComboModel::Move(int x, int y, bool button_held) {
  (void)x;
  ComboEffects e;
  if (button_held) return e;
  // Open, for pointer moves, means taller than the closed box.
  if (height_ > closed_height()) {
    if (y > h_ + 1 && y + 2 < height_) {
      const int k = y / h_;
      // Redraws only when the pointer enters another row, not on every move within one.
      if (k != hot_) {
        hot_ = k;
        e.redraw = true;
        e.redraw_row = k;
      }
    }
    return e;
  }
  e.mouse_over = true;
  return e;
}

ComboEffects FlatTinyComboModel::FocusLost() const {
  ComboEffects e;
  e.show_selected = true;
  return e;
}

ComboEffects FlatTinyComboModel::Key(int key, bool alt) {
  ComboEffects e;
  const bool toggle = key == vk::kF4 || (alt && (key == vk::kDown || key == vk::kUp));
  if (!IsOpen()) {
    if (toggle) {
      if (count() > 0) e.resize_rows = count() + 1;
      return e;
    }
    // 0 stands for no target and fails the range check below, as does a step past either end: with
    // entry 3 of 3 selected, Down gives 4 and nothing happens.
    int target = 0;
    if (key == vk::kUp || key == vk::kLeft) target = selected_ - 1;
    if (key == vk::kDown || key == vk::kRight) target = selected_ + 1;
    if (key == vk::kHome) target = 1;
    if (key == vk::kEnd) target = count();
    if (target < 1 || target > count() || target == selected_) return e;
    e.redraw = true;
    e.redraw_row = target;
    e.redraw_sets_selected = true;
    e.click = true;
    e.click_index = target - 1;
    e.show_selected = true;
    return e;
  }
  if (toggle || key == vk::kEscape) {
    e.show_selected = true;
    return e;
  }
  if (key == vk::kReturn) {
    // hot_ is -1 after opening until the pointer or an arrow key moves it; Enter then just closes
    // the list, without a click.
    if (hot_ >= 1 && hot_ <= count()) {
      e.redraw = true;
      e.redraw_row = hot_;
      e.redraw_sets_selected = true;
      e.click = true;
      e.click_index = hot_ - 1;
    }
    e.show_selected = true;
    return e;
  }
  if (key == vk::kUp || key == vk::kDown) {
    // With no highlight yet, the arrows start from the selection: if entry 2 of 3 is selected, the
    // first Down highlights 3.
    const int from = hot_ >= 1 ? hot_ : selected_;
    int next = from + (key == vk::kUp ? -1 : 1);
    if (next < 1) next = 1;
    if (next > count()) next = count();
    if (next != hot_) {
      hot_ = next;
      e.redraw = true;
      e.redraw_row = next;
    }
  }
  return e;
}

access::Item FlatTinyComboModel::Accessible(const std::string& name) const {
  access::Item i;
  i.role = access::Role::kComboBox;
  i.name = name;
  i.value = SelectedText().value_or("");
  i.states =
      access::state::kFocusable | (IsOpen() ? access::state::kExpanded : access::state::kCollapsed);
  i.default_action = IsOpen() ? access::action::kClose : access::action::kOpen;
  i.shortcut = "Alt+Down";
  return i;
}

}  // namespace morv::controls
