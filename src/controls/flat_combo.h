// FlatTinyCombo model: the drop-down list that opens by growing its own
// window downward (row 0 the box, row k >= 1 entry k). Holds the entries,
// the selection, the highlighted row and the row height, decides what each
// mouse input does and what every drawing pass shows; the Win32 view
// (controls/flat_combo_win32.h) measures the row height, changes its own
// height and paints the plans made here. Pure, UI thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "controls/accessible.h"
#include "controls/colors.h"

namespace morv::controls {

// The swatch colour of a text that is exactly one of the eight colour names
// (the control's own values, case-sensitive); none for any other text.
std::optional<Color> ComboSwatchColor(const std::string& text);

// One text line of a drawing pass.
struct ComboText {
  int x = 4;
  int y = 0;
  std::string text;
  bool highlighted = false;     // drawn in the highlighted-text colour
  std::optional<Color> swatch;  // swatch at y + 2 (entries only)
};

// A selection redraw: gradients, the highlight band, and when the control is
// open the texts, the drop button and the edges.
struct ComboSelectionPlan {
  int band_row = 0;   // highlight band from y = band_row * h + 1, h high
  bool list = false;  // the control is open: texts, drop button, edges, refresh
  std::vector<ComboText> texts;
};

// What a mouse input asks of the view, in order.
struct ComboEffects {
  bool draw_pressed_button = false;  // the drop button drawn pressed, refresh
  int resize_rows = 0;               // resize to this many rows (0 = no resize)
  bool redraw = false;               // selection redraw of redraw_row
  int redraw_row = 0;
  bool redraw_sets_selected = false;  // ... which makes that row the selection
  bool show_selected = false;         // close: ShowSelected
  bool click = false;                 // raise Click(click_index)
  int click_index = 0;
  bool mouse_over = false;  // raise MouseOver
};

class FlatTinyComboModel {
 public:
  // Row height h, measured once at creation ("W8O" in the control's font).
  void SetRowHeight(int h) { h_ = h; }
  int row_height() const { return h_; }
  int closed_height() const { return h_ + 2; }
  int HeightForRows(int n) const { return n * h_ + 2; }

  // The client size the view has now.
  void SetClientSize(int w, int h) {
    w_ = w;
    height_ = h;
  }
  int width() const { return w_; }
  int height() const { return height_; }
  bool IsOpen() const { return height_ != closed_height(); }

  void AddItem(const std::string& text) { entries_.push_back(text); }
  // Removes every entry; the selected index stays as it was.
  void Clear() { entries_.clear(); }
  int count() const { return static_cast<int>(entries_.size()); }
  const std::vector<std::string>& entries() const { return entries_; }
  // 0-based for hosts; may point past the entries.
  int GetIndex() const { return selected_ - 1; }
  int selected() const { return selected_; }  // 1-based
  int hot_row() const { return hot_; }
  // The selected entry's text, or nothing when the index is past the entries.
  std::optional<std::string> SelectedText() const;

  // The selection redraw with row r; sets_selected for SelectItem and
  // opening (selected := r), not for hovering.
  ComboSelectionPlan SelectionRedraw(int r, bool sets_selected);
  // SelectItem(index): the selection redraw of row index + 1.
  ComboSelectionPlan SelectItem(int index) { return SelectionRedraw(index + 1, true); }

  // Mouse input at (x, y) in client pixels.
  ComboEffects LeftDown(int x, int y) const;
  ComboEffects LeftUp(int x, int y);
  ComboEffects Move(int x, int y, bool button_held);
  ComboEffects FocusLost() const;
  // A key on the focused control (alt: the Alt key is held). Closed: Up and
  // Left pick the entry before the selected one, Down and Right the one
  // after, Home and End the first and last (each raising Click); F4 and
  // Alt+Down or Alt+Up open the list. Open: Up and Down move the highlight,
  // Enter picks the highlighted entry, Escape, F4 and Alt+arrow close it.
  ComboEffects Key(int vk, bool alt);
  // What a screen reader is told: a combo box named by the host, valued by
  // the shown entry, expanded while open; its default action opens or
  // closes the list.
  access::Item Accessible(const std::string& name) const;
  // After the view opened the list.
  void Opened() { hot_ = -1; }

 private:
  std::vector<std::string> entries_;
  int selected_ = 1;
  int hot_ = -1;
  int h_ = 13;
  int w_ = 0;
  int height_ = 0;
};

}  // namespace morv::controls
