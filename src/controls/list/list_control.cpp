/*
 * Lays out, paints and drives a list made of a header, rows and two scroll bars. ReDraw recomputes
 * the layout and then paints; input handlers change the model, hpos_ or the selection and mostly
 * call narrower repaints that reuse that layout. When incremental_ is set, keys recording what was
 * last painted let unchanged areas be skipped, so whatever a paint method reads must also be in
 * its key. Mouse handling is stateful: a press sets flags that moves and timers act on and
 * OnLeftRelease clears.
 */
#include "controls/list/list_control.h"

#include <algorithm>

#include "common/text.h"
#include "controls/accessible.h"
#include "controls/keys.h"

namespace morv::controls::list {
namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kHotLine1 = 0x56C4F6;
constexpr Color kHotLine2 = 0x00A9F9;
constexpr int kFarEdge = 1 << 28;

constexpr int kRepeatFirstMs = 300;
constexpr int kRepeatNextMs = 50;
constexpr int kRepaintMs = 10;
constexpr int kHoverMs = 100;

}  // namespace

// Builds the starting property bag for one of the three lists. The process and favorites lists
// show one column fewer than they have, 6 of 7 and 5 of 6; for lists of the main window LookOfRow
// reads the icon handle from the last column. The filter list shows its single column.
PropertyBag ListDesign(ListInstance which) {
  PropertyBag bag;
  const bool filter = which == ListInstance::kFilterList;
  const int columns = which == ListInstance::kProcessList ? 7 : filter ? 1 : 6;
  const char* header = which == ListInstance::kProcessList    ? kProcessListHeader
                       : which == ListInstance::kFavoritesList ? kFavoritesListHeader
                                                               : kFilterListHeader;
  bag.WriteInt(keys::kBackColor, 0xFFFFFF, 0);
  bag.WriteInt(keys::kColumnCount, columns, 0);
  bag.WriteInt(keys::kHighlightColor, filter ? 0x0000C0 : 0xE35400, 0);
  bag.WriteInt(keys::kHighlightTextColor, 0xFFFFFF, 0);
  bag.WriteString(keys::kHeaderProperties, header, "");
  bag.WriteInt(keys::kHeaderHeight, 20, 0);
  bag.WriteInt(keys::kHeaderBackColor, 0xE4EDEC, 0);
  bag.WriteInt(keys::kHeaderDrawStyle, 1, 0);
  bag.WriteInt(keys::kScrollbarColor, 0x808080, 0);
  bag.WriteInt(keys::kScrollbarDrawStyle, 1, 0);
  bag.WriteInt(keys::kColumnMaxSeen, filter ? 1 : columns - 1, 0);
  return bag;
}

ListControl::ListControl() : shared_(&own_shared_) {
  model_.SetView(this);
  own_shared_.sys_highlight = 0x800000;
  own_shared_.sys_highlight_text = 0xFFFFFF;
  own_shared_.sys_highlight_light = Lighten(0x800000, 48);
}

// ---------------------------------------------------------------- properties

void ListControl::InitNew() {
  // Locked so that ReDraw returns at once until the last value is in place. Unlike LoadProperties,
  // this leaves the model unlocked whatever its state was before.
  model_.SetLocked(true);
  back_color_ = 0xFFFFFF;
  highlight_color_ = 0x800000;
  highlight_text_color_ = 0xFFFFFF;
  header_height_ = 20;
  header_back_color_ = 0xC8D0D4;
  header_draw_style_ = 0;
  scrollbar_color_ = 0xC8D0D4;
  scrollbar_draw_style_ = 4;
  model_.SetColumnCount(3);
  model_.ApplyColumnDefaults();
  model_.SetLocked(false);
}

void ListControl::LoadProperties(const PropertyBag& bag) {
  auto color = [&](const char* key) { return static_cast<Color>(bag.ReadInt(key, 0)); };
  auto number = [&](const char* key) { return static_cast<int>(bag.ReadInt(key, 0)); };
  // The caller's lock state is put back at the end; a control that was locked on entry is left
  // unpainted for whoever holds the lock.
  const bool was_locked = model_.Locked();
  model_.SetLocked(true);  // one repaint at the end
  back_color_ = color(keys::kBackColor);
  const int count = number(keys::kColumnCount);
  highlight_color_ = color(keys::kHighlightColor);
  highlight_text_color_ = color(keys::kHighlightTextColor);
  const std::string header = bag.ReadString(keys::kHeaderProperties, "");
  header_height_ = number(keys::kHeaderHeight);
  header_back_color_ = color(keys::kHeaderBackColor);
  header_draw_style_ = number(keys::kHeaderDrawStyle);
  scrollbar_color_ = color(keys::kScrollbarColor);
  scrollbar_draw_style_ = number(keys::kScrollbarDrawStyle);
  const int max_seen = static_cast<int16_t>(bag.ReadInt(keys::kColumnMaxSeen, count));

  model_.SetColumnCount(count);  // records resized, cells discarded
  model_.SetColumnMaxSeen(max_seen);
  model_.ApplyColumnDefaults();
  model_.Clear();
  model_.SetHeaderProperties(header);
  vbar_.pressed_part = hbar_.pressed_part = -1;
  model_.SetLocked(was_locked);
  if (was_locked) return;
  ReDraw();
}

void ListControl::SaveProperties(PropertyBag& bag) const {
  bag.WriteInt(keys::kBackColor, back_color_, 0);
  bag.WriteInt(keys::kColumnCount, model_.ColumnCount(), 0);
  bag.WriteInt(keys::kHighlightColor, highlight_color_, 0);
  bag.WriteInt(keys::kHighlightTextColor, highlight_text_color_, 0);
  bag.WriteString(keys::kHeaderProperties, model_.HeaderProperties(), "");
  bag.WriteInt(keys::kHeaderHeight, header_height_, 0);
  bag.WriteInt(keys::kHeaderBackColor, header_back_color_, 0);
  bag.WriteInt(keys::kHeaderDrawStyle, header_draw_style_, 0);
  bag.WriteInt(keys::kScrollbarColor, scrollbar_color_, 0);
  bag.WriteInt(keys::kScrollbarDrawStyle, scrollbar_draw_style_, 0);
  bag.WriteInt(keys::kColumnMaxSeen, model_.ColumnMaxSeen(), 0);  // only when not 0
}

void ListControl::SetBackColor(Color c) {
  back_color_ = c;
  ReDraw();
}
void ListControl::SetHighlightColor(Color c) {
  highlight_color_ = c;
  ReDraw();
}
void ListControl::SetHighlightTextColor(Color c) {
  highlight_text_color_ = c;
  ReDraw();
}
void ListControl::SetScrollBarColor(Color c) {
  scrollbar_color_ = c;
  ReDraw();
}
void ListControl::SetScrollbarDrawStyle(int s) {
  scrollbar_draw_style_ = s;
  ReDraw();
}
void ListControl::SetHeaderBackColor(Color c) {
  header_back_color_ = c;
  ReDraw();
}
void ListControl::SetHeaderDrawStyle(int s) {
  // Style 5 brings its own background and replaces the one set before; a caller that wants another
  // colour with it must set the colour after the style.
  if (s == 5) header_back_color_ = 0xE4EDEC;
  header_draw_style_ = s;
  ReDraw();
}
void ListControl::SetHeaderHeight(int h) {
  header_height_ = h;
  ReDraw();  // lays the columns out again
}
void ListControl::SetHeaderCaption(const std::string& s) {
  // Without columns there is no current column to write to; each of the per-column setters below
  // opens with the same guard.
  if (model_.ColumnCount() == 0) return;
  model_.Current().caption = s;
  ReDraw();
}
void ListControl::SetHeaderWidth(int w) {
  if (model_.ColumnCount() == 0) return;
  model_.Current().header_width = w;
  ReDraw();
}
void ListControl::SetListTextAlign(int a) {
  if (model_.ColumnCount() == 0) return;
  model_.Current().list_text_align = a;
  ReDraw();
}
void ListControl::SetListTextBold(bool b) {
  if (model_.ColumnCount() == 0) return;
  model_.Current().list_text_bold = b;
  ReDraw();
}
void ListControl::SetListTextColor(Color c) {
  if (model_.ColumnCount() == 0) return;
  model_.Current().list_text_color = c;
  ReDraw();
}

void ListControl::SetHeaderTextAlign(int a) {
  if (model_.ColumnCount() == 0) return;
  model_.Current().header_text_align = a;
  ReDraw();
}
void ListControl::SetHeaderTextBold(bool b) {
  if (model_.ColumnCount() == 0) return;
  model_.Current().header_text_bold = b;
  ReDraw();
}
void ListControl::SetHeaderTextColor(Color c) {
  if (model_.ColumnCount() == 0) return;
  model_.Current().header_text_color = c;
  ReDraw();
}

Color ListControl::Resolve(Color c) const {
  // Without a host a system-colour reference cannot be looked up and falls through to the mask,
  // which keeps its low 24 bits as a plain colour.
  if (IsSystemColorRef(c) && host_ != nullptr) return host_->SystemColor(SystemColorIndex(c));
  return c & 0xFFFFFF;
}

// ---------------------------------------------------------------- layout

void ListControl::Resize(int width, int height) {
  client_w_ = width;
  client_h_ = height;
  // Lays out and paints from row 0 first, so that visible_rows_ belongs to the new size before the
  // old top index goes back in. The model ends up unlocked even if it was locked on entry.
  model_.SetLocked(true);
  const int top = model_.TopIndex();
  model_.SetTopIndex(0);
  model_.SetLocked(false);  // repaints with the new size
  model_.SetTopIndex(top);
  ReDraw();
}

// Places the columns side by side from hpos_, which is negative when scrolled and otherwise 0.
// total_width_ is one less than the summed widths: two columns of 100 span 0 to 99 and 100 to 199,
// giving 199. The clamp before the loop still uses the previous run's total, as the new one is
// stored at the end.
void ListControl::LayoutColumns() {
  // The lower limit comes first so that 0 wins when the columns are narrower than the area. With
  // list_rect_.r 300 and total_width_ 499 the limit is -200 and hpos_ -250 becomes -200; with
  // total_width_ 199 the limit is 100 and the second test brings hpos_ back to 0.
  const int lower = list_rect_.r - total_width_ - 1;
  if (hpos_ < lower) hpos_ = lower;
  if (hpos_ > 0) hpos_ = 0;
  const int n = model_.ColumnCount();
  for (int c = 0; c < n; ++c) {
    ListColumn& col = model_.Column(c);
    col.top = 0;
    col.bottom = header_height_ - 1;
    col.left = c == 0 ? hpos_ : std::min(model_.Column(c - 1).right, kFarEdge - 1) + 1;
    // The first hidden column may shrink to nothing, while the others keep at least 11 pixels. A
    // width of 0 gives right = left - 1, so the column holds no pixel and adds nothing to the
    // total.
    const int least = c == model_.ColumnMaxSeen() ? 0 : 11;
    if (col.header_width < least) col.header_width = least;
    // Edges saturate far outside any screen, so that absurd widths from a
    // header string cannot overflow the sums.
    const int64_t right = static_cast<int64_t>(col.left) + col.header_width - 1;
    col.right = static_cast<int32_t>(std::min<int64_t>(right, kFarEdge));
  }
  total_width_ = n > 0 ? model_.Column(n - 1).right - model_.Column(0).left : 0;
}

// Gives the rows the whole client area below the header, as if no scroll bar existed;
// LayoutScrollBars then takes its strips off. Runs after LayoutColumns because it reads the first
// column's bottom edge. Only whole rows count in visible_rows_.
void ListControl::LayoutListRect() {
  const int bottom0 = model_.ColumnCount() > 0 ? model_.Column(0).bottom : header_height_ - 1;
  list_rect_ = Rect{0, bottom0 + 1, client_w_, client_h_};
  visible_rows_ = std::max(0, (list_rect_.b - list_rect_.t) / kRowHeight);
}

// Decides both bars and trims list_rect_ to match. The bars depend on each other, yet the
// horizontal one is settled first, from the width and vbar_.visible left by earlier steps, so a
// second call can change the result. With total_width_ 490 in a client 500 wide the first call
// shows no horizontal bar; if it adds the vertical one, list_rect_.r drops to 484 and the second
// call finds 490 > 484.
void ListControl::LayoutScrollBars() {
  const Rect none{};
  if (total_width_ > list_rect_.r) {
    hbar_.visible = true;
    list_rect_.b = client_h_ - 17;
    visible_rows_ = std::max(0, (list_rect_.b - list_rect_.t) / kRowHeight);
    const int top = client_h_ - 16, bottom = client_h_ - 1;
    const int right = vbar_.visible ? client_w_ - 17 : client_w_ - 1;
    hbar_.parts[kFirstArrow] = Rect{0, top, 15, bottom};
    hbar_.parts[kSecondArrow] = Rect{right - 15, top, right, bottom};
    hbar_.parts[kTrack] = Rect{16, top, right - 16, bottom};
    // The thumb spans the bar's rows; its ends are computed when painted.
    hbar_.parts[kThumb].t = top;
    hbar_.parts[kThumb].b = bottom;
  } else {
    hbar_.visible = false;
    hpos_ = 0;
    LayoutColumns();
    list_rect_.b = client_h_;
    visible_rows_ = std::max(0, (list_rect_.b - list_rect_.t) / kRowHeight);
    for (Rect& p : hbar_.parts) p = none;
  }
  if (model_.ListCount() > visible_rows_) {
    vbar_.visible = true;
    list_rect_.r = client_w_ - 16;
    const int left = client_w_ - 16, right = client_w_ - 1;
    const int bottom = hbar_.visible ? client_h_ - 17 : client_h_ - 1;
    vbar_.parts[kFirstArrow] = Rect{left, header_height_, right, header_height_ + 15};
    vbar_.parts[kSecondArrow] = Rect{left, bottom - 15, right, bottom};
    vbar_.parts[kTrack] = Rect{left, header_height_ + 16, right, bottom - 16};
    vbar_.parts[kThumb].l = left;
    vbar_.parts[kThumb].r = right;
  } else {
    vbar_.visible = false;
    list_rect_.r = client_w_;
    for (Rect& p : vbar_.parts) p = none;
  }
}

// Derives the thumbs from scroll position and content size, in 64 bits because rows times pixels
// can exceed an int. Six pixels of the vertical track are kept back as a minimum thumb size. A
// track from 36 to 235 is 200 long; 1000 rows, 20 visible and top index 980 give a start of 36 +
// 190 = 226 and an end of 226 + 3 + 6 = 235, exactly the track's end.
void ListControl::ComputeThumbs() {
  const int count = model_.ListCount();
  if (vbar_.visible && count > 0) {
    const Rect& track = vbar_.parts[kTrack];
    const int len = track.b - track.t + 1;
    Rect& thumb = vbar_.parts[kThumb];
    thumb.t = static_cast<int>(static_cast<int64_t>(model_.TopIndex()) * (len - 6) / count) +
              track.t;
    thumb.b = thumb.t + static_cast<int>(static_cast<int64_t>(visible_rows_) * (len - 6) / count) + 6;
  }
  if (hbar_.visible && total_width_ > 0) {
    const Rect& track = hbar_.parts[kTrack];
    const int len = track.r - track.l;
    Rect& thumb = hbar_.parts[kThumb];
    thumb.l = static_cast<int>(static_cast<int64_t>(-hpos_) * (len - 5) / total_width_) + track.l;
    thumb.r = thumb.l +
              static_cast<int>(static_cast<int64_t>(list_rect_.r - list_rect_.l) * (len - 5) /
                               total_width_) +
              6;
    const int arrow_right = hbar_.parts[kSecondArrow].r;
    if (thumb.r + 16 > arrow_right) thumb.r = arrow_right - 16;
  }
}

// Tests the header first, then the visible bars, then the rows, and returns the first match. A
// list without rows has no list area, so a point there yields the default result.
HitResult ListControl::HitTest(int x, int y) const {
  HitResult hit;
  const int n = model_.ColumnCount();
  for (int c = 0; c < n; ++c) {
    const ListColumn& col = model_.Column(c);
    if (Rect{col.left, col.top, col.right, col.bottom}.Contains(x, y)) {
      hit.area = kHeaderCell;
      hit.column = c;
      return hit;
    }
  }
  const ScrollBar* bars[2] = {&vbar_, &hbar_};
  for (int b = 0; b < 2; ++b) {
    if (!bars[b]->visible) continue;
    for (int p = 0; p < 4; ++p) {
      if (bars[b]->parts[p].Contains(x, y)) {
        // Areas are numbered by bar and part: vertical 1 to 4, horizontal 5 to 8, so part 2 of the
        // horizontal bar is 1 * 4 + 2 + 1 = 7. The area constants, the order of bars and the part
        // indices must stay in step.
        hit.area = b * 4 + p + 1;
        return hit;
      }
    }
  }
  if (model_.ListCount() > 0 && list_rect_.Contains(x, y)) {
    hit.area = kListArea;
    // Column 0 is also the answer for a point right of the last column, so a caller that cares
    // compares x with that column's edge, as OnLeftPress does.
    hit.column = 0;
    for (int c = 0; c < n; ++c) {
      if (model_.Column(c).right >= x) {
        hit.column = c;
        break;
      }
    }
    hit.row = model_.TopIndex();
    // Runs one past visible_rows_ to catch the partly visible row at the bottom. The row found may
    // lie past the last one in the model; callers check it against ListCount.
    for (int j = 0; j <= visible_rows_; ++j) {
      if (y <= list_rect_.t + kRowHeight * (j + 1)) {
        hit.row = model_.TopIndex() + j;
        break;
      }
    }
    return hit;
  }
  return hit;
}

// ---------------------------------------------------------------- painting

void ListControl::ReDraw() {
  if (model_.Locked()) return;
  LayoutColumns();
  LayoutListRect();
  LayoutScrollBars();
  if (incremental_) PaintHeaderIfChanged();
  else PaintHeader(true);
  PaintRowsChanged(incremental_);
  // The second layout lets each bar take account of the other before they are drawn. Bars come
  // after the rows, which can spill beneath them.
  LayoutScrollBars();
  if (incremental_) PaintScrollBarsIfChanged();
  else PaintScrollBars();
}

void ListControl::RepaintAll() {
  // Unlike ReDraw, this ignores the model's lock and the incremental switch. Forgetting the keys
  // keeps an older painting from being taken as the base for a later incremental one.
  ForgetPainted();
  LayoutColumns();
  LayoutListRect();
  LayoutScrollBars();
  PaintHeader(true);
  PaintRowsChanged(false);
  LayoutScrollBars();
  PaintScrollBars();
}

void ListControl::RepaintRows() {
  // No layout here: the rectangles of the last one are used. That suits changes of selection,
  // caret, top index or cell text, but a change of widths or row count needs a layout first.
  PaintRowsChanged(incremental_);
  if (incremental_) PaintScrollBarsIfChanged();
  else PaintScrollBars();
}

void ListControl::ForgetPainted() {
  painted_header_ = PaintKey{};
  painted_frame_ = PaintKey{};
  painted_rows_.clear();
  painted_bars_ = PaintKey{};
}

void ListControl::ScheduleRowsRepaint() {
  // Requests arriving before the timer fires share one repaint; OnTimer clears the flag. A column
  // drag thus paints the header on each move but leaves the rows to the timer.
  if (repaint_pending_) return;
  repaint_pending_ = true;
  if (host_ != nullptr) host_->StartTimer(timers::kRepaint, kRepaintMs);
}

// The keys hold every value the painting of an area reads, so that equal
// keys paint equal pixels; painting an area anew over itself changes none.
ListControl::PaintKey ListControl::HeaderKey(bool with_hot) const {
  PaintKey key;
  const int shown = std::min<int>(model_.ColumnMaxSeen(), model_.ColumnCount());
  const int n = model_.ColumnCount();
  key.numbers = {client_w_,
                 header_height_,
                 Resolve(header_back_color_),
                 header_draw_style_,
                 shown,
                 n,
                 n > 0 ? model_.Column(n - 1).right : -1,
                 with_hot ? hot_column_ : -1};
  for (int c = 0; c < shown; ++c) {
    const ListColumn& col = model_.Column(c);
    key.numbers.insert(key.numbers.end(), {col.left, col.top, col.right, col.bottom,
                                           col.header_width, col.pressed, col.sort_column,
                                           col.ascending});
    key.texts.push_back(col.caption);
  }
  return key;
}

ListControl::PaintKey ListControl::RowsFrameKey() const {
  // Only what all rows share goes in here; the rows' own content is compared through RowLook.
  // TopIndex is included, so scrolling forces a full pass.
  PaintKey key;
  const int shown = std::min<int>(model_.ColumnMaxSeen(), model_.ColumnCount());
  key.numbers = {client_w_,
                 client_h_,
                 list_rect_.l,
                 list_rect_.t,
                 list_rect_.r,
                 list_rect_.b,
                 visible_rows_,
                 model_.TopIndex(),
                 shown,
                 model_.ColumnCount(),
                 static_cast<int>(identity_.instance),
                 shared_->show_extensions,
                 Resolve(back_color_),
                 shared_->sys_highlight_light,
                 Resolve(highlight_color_),
                 Resolve(highlight_text_color_)};
  for (int c = 0; c < shown; ++c) {
    const ListColumn& col = model_.Column(c);
    key.numbers.insert(key.numbers.end(), {col.left, col.right, col.header_width,
                                           col.list_text_align, col.list_text_bold,
                                           Resolve(col.list_text_color)});
  }
  return key;
}

ListControl::PaintKey ListControl::BarsKey() const {
  PaintKey key;
  key.numbers = {client_w_, client_h_, Resolve(scrollbar_color_), scrollbar_draw_style_};
  for (const ScrollBar* bar : {&vbar_, &hbar_}) {
    key.numbers.insert(key.numbers.end(), {bar->visible, bar->pressed_part});
    // The parts include the thumbs, so ComputeThumbs must have run before the key is taken.
    for (const Rect& p : bar->parts) key.numbers.insert(key.numbers.end(), {p.l, p.t, p.r, p.b});
  }
  return key;
}

void ListControl::Invalidate(const Rect& r) {
  if (canvas_ != nullptr) canvas_->Invalidate(r);
}

void ListControl::PaintBox(const Rect& r, int style, Color c) {
  canvas_->Fill(r, c);
  for (const BoxLine& line : BoxEdges(r, style, c))
    canvas_->Line(line.x1, line.y1, line.x2, line.y2, line.color);
}

void ListControl::PaintGlyph(Glyph g, const Rect& r, bool pressed) {
  for (const auto& p : GlyphPixels(g, r, pressed)) canvas_->Pixel(p.first, p.second, kBlack);
}

void ListControl::PaintHeader(bool with_hot) {
  if (canvas_ == nullptr) return;
  const Color back = Resolve(header_back_color_);
  const int shown = std::min<int>(model_.ColumnMaxSeen(), model_.ColumnCount());
  const int hot = with_hot ? hot_column_ : -1;
  for (int c = 0; c < shown; ++c) {
    const ListColumn& col = model_.Column(c);
    const int l = col.left, t = col.top, r = col.right, b = col.bottom;
    Rect text{l + 5, t, r - 5, b};
    // The sort arrow's square ends the column; summed wide, since a width
    // from a header string or the settings can be anything an int holds.
    const int arrow_l = static_cast<int>(
        std::clamp<int64_t>(int64_t{l} + col.header_width - header_height_, -kFarEdge, kFarEdge));
    Rect arrow{arrow_l, t, r, b};
    if (col.pressed) {
      text = Rect{text.l + 1, text.t + 1, text.r + 1, text.b + 1};
      arrow = Rect{arrow.l + 1, arrow.t + 1, arrow.r + 1, arrow.b + 1};
      canvas_->Gradient(l, t + 1, r - l, b - t - 2, back, kWhite, 1);
    } else if (c == hot) {
      canvas_->Gradient(l + 1, t + 1, r - l - 1, b - t - 2, kWhite, back, 1);
      canvas_->Line(l, b - 2, r - 1, b - 2, kHotLine1);
      canvas_->Line(l, b - 1, r - 1, b - 1, kHotLine2);
    } else {
      PaintBox(Rect{l, t, r, b}, header_draw_style_, kGridColor);
      canvas_->Gradient(l + 1, t, r - l - 1, b - t, Lighten(back, 32), Darken(back, 48), 1);
    }
    if (col.sort_column) PaintGlyph(col.ascending ? Glyph::kUp : Glyph::kDown, arrow, false);
    canvas_->Text(text, col.caption, 2, false, kBlack, false);
    Invalidate(Rect{l, t, r, b}.Grown(1));
  }
  const int n = model_.ColumnCount();
  const int last_right = n > 0 ? model_.Column(n - 1).right : -1;
  if (last_right < client_w_) {
    const Rect rest{last_right + 1, 0, client_w_ - 1, header_height_ - 1};
    canvas_->Fill(rest, back);
    Invalidate(rest);
  }
  // The key is taken with the same with_hot as the painting. After a pass without the highlight,
  // HeaderKey(true) therefore differs while a column is hot, and the next incremental redraw puts
  // the highlight back.
  painted_header_ = HeaderKey(with_hot);
}

void ListControl::PaintHeaderIfChanged() {
  if (canvas_ == nullptr || HeaderKey(true) == painted_header_) return;
  PaintHeader(true);
}

// Collects what varies from row to row, for PaintRow to draw and PaintRowsChanged to compare. A
// place past the last row gives a look that is not present, so places that stay blank compare
// equal and are left alone.
ListControl::RowLook ListControl::LookOfRow(int row) const {
  RowLook look;
  if (row < 0 || row >= model_.ListCount()) return look;
  look.present = true;
  look.selected = model_.Selected(row);
  look.focus = has_focus_ && row == caret_row_;
  const int shown = std::min<int>(model_.ColumnMaxSeen(), model_.ColumnCount());
  look.cells.reserve(static_cast<size_t>(std::max(shown, 0)));
  for (int c = 0; c < shown; ++c) look.cells.push_back(model_.List(row, c));
  if (shown <= 0) return look;
  std::string& first = look.cells[0];
  if (identity_.HostIsMainWindow()) {
    if (!shared_->show_extensions) first = WithoutExtension(first);
    // The last column holds the icon handle as text. Passing through uint32_t keeps a negative
    // number from sign-extending into the upper half of a 64-bit handle; 0 means no icon.
    look.icon = static_cast<uintptr_t>(
        static_cast<uint32_t>(LeadingInt(model_.List(row, model_.ColumnCount() - 1))));
    look.icon_found = look.icon != 0;
  } else if (const FilterIconTable* table = shared_->filter_icons) {
    const std::string lower = LowerAnsi(first);
    for (size_t i = 0; i < table->names.size() && i < table->icons.size(); ++i) {
      // Only the cell text is lower-cased, so the table's names have to be lower case already. The
      // first match wins.
      if (table->names[i] == lower) {
        look.icon = table->icons[i];
        look.icon_found = true;
        break;
      }
    }
  }
  return look;
}

void ListControl::PaintRow(const RowLook& look, int top) {
  const int bottom = top + kRowHeight;
  const Color light = shared_->sys_highlight_light;
  const Color highlight = Resolve(highlight_color_);
  const Color highlight_text = Resolve(highlight_text_color_);
  for (size_t i = 0; i < look.cells.size(); ++i) {
    const int c = static_cast<int>(i);
    const ListColumn& col = model_.Column(c);
    Rect text{col.left + 5, top, col.right - 5, bottom};
    const std::string& cell = look.cells[i];
    Color text_color = Resolve(col.list_text_color);
    if (look.selected) {
      // In the first column the selection starts after the icon: with col.left 0 the icon is drawn
      // at 2, the gradient from 20 and the text from 0 + 5 + 18 = 23.
      const int start = c == 0 ? col.left + 20 : col.left;
      canvas_->Gradient(start, top, col.right - start + 1, kRowHeight, light, highlight, 1);
      text_color = highlight_text;
    }
    if (c == 0) {
      // The main window's lists take the icon from the row's last column,
      // the filter list from the filter icon table.
      const bool main = identity_.HostIsMainWindow();
      if (look.icon_found && (main ? col.left + 5 >= -14 : col.left + 5 > -15))
        canvas_->Icon(look.icon, col.left + 2, top + 1);
      text.l += 18;
    }
    // PaintRowsChanged can skip a row whose look is unchanged, so a painter that draws from more
    // than the cell's text is not called again when only that other state changes.
    if (cell_painter_ != nullptr)
      cell_painter_->PaintCell(*canvas_, c, cell, col.left, top, col.header_width, kRowHeight);
    canvas_->Text(text, cell, col.list_text_align, col.list_text_bold, text_color, true);
  }
  if (look.focus && !look.cells.empty()) PaintFocusFrame(top, look.selected);
}

void ListControl::PaintFocusFrame(int top, bool selected) {
  // A dotted frame just inside the row's grid lines, over its shown
  // columns, in the row's text colour.
  const int shown = std::min<int>(model_.ColumnMaxSeen(), model_.ColumnCount());
  const int l = std::max(model_.Column(0).left, list_rect_.l) + 1;
  const int r = std::min(model_.Column(shown - 1).right, list_rect_.r - 1) - 1;
  const int t = top + 1, b = top + kRowHeight - 1;
  if (r <= l) return;
  const Color c = selected ? Resolve(highlight_text_color_) : Color{0};
  for (int x = l; x <= r; x += 2) {
    canvas_->Pixel(x, t, c);
    canvas_->Pixel(x, b, c);
  }
  for (int y = t; y <= b; y += 2) {
    canvas_->Pixel(l, y, c);
    canvas_->Pixel(r, y, c);
  }
}

void ListControl::PaintRows() { PaintRowsChanged(false); }

// Paints the rows either whole or, when only_changed is set and the frame matches the last
// painting, just those whose look differs from painted_rows_. One place more than visible_rows_ is
// kept for the partly visible row. Both ways must produce the same pixels, so a change to grid
// lines or fills belongs in both branches.
void ListControl::PaintRowsChanged(bool only_changed) {
  if (canvas_ == nullptr) return;
  const Rect& lr = list_rect_;
  const int shown = std::min<int>(model_.ColumnMaxSeen(), model_.ColumnCount());
  const size_t places = static_cast<size_t>(visible_rows_) + 1;
  PaintKey frame = RowsFrameKey();
  bool partial = only_changed && !painted_frame_.empty() && frame == painted_frame_ &&
                 painted_rows_.size() == places;
  if (!partial) painted_rows_.assign(places, RowLook{});
  const Color back = Resolve(back_color_);
  // Runs a second time only when the canvas refuses to clip: partial is then false, so the whole
  // area is filled and no row is skipped, which overwrites anything left from the broken-off pass.
  for (bool again = true; again;) {
    again = false;
    if (!partial) canvas_->Fill(Rect{lr.l, lr.t, lr.r - 1, lr.b}, back);
    for (int k = 0; k <= visible_rows_; ++k) {
      const int top = lr.t + kRowHeight * k;
      RowLook look = LookOfRow(model_.TopIndex() + k);
      if (look.present && look.selected && shown > 0) selected_top_ = top;
      RowLook& was = painted_rows_[static_cast<size_t>(k)];
      if (partial && look == was) continue;
      // A row's place: its top line (the grid line above it) to the line
      // above the next row's, within the list area. Nothing of another row
      // lands there, and the scroll bars are outside it.
      const Rect band{lr.l, top, lr.r - 1, std::min(top + kRowHeight - 1, lr.b)};
      if (partial) {
        if (!canvas_->SetClip(band)) {  // repaint everything instead
          partial = false;
          again = true;
          break;
        }
        canvas_->Fill(band, back);
      }
      if (look.present) PaintRow(look, top);
      if (partial) {
        if (k >= 1) canvas_->Line(lr.l, top, lr.r, top, kGridColor);
        for (int c = 0; c < shown; ++c) {
          const int x = model_.Column(c).right;
          canvas_->Line(x, band.t, x, band.b, kGridColor);
        }
        canvas_->ClearClip();
        Invalidate(band);
      }
      was = std::move(look);
    }
  }
  painted_frame_ = std::move(frame);
  if (partial) return;
  for (int j = 1; j <= visible_rows_; ++j) {
    const int y = lr.t + kRowHeight * j;
    canvas_->Line(lr.l, y, lr.r, y, kGridColor);
  }
  for (int c = 0; c < shown; ++c) {
    const int x = model_.Column(c).right;
    canvas_->Line(x, lr.t, x, lr.b, kGridColor);
  }
  Invalidate(lr.Grown(1));
  // Rows spill under the scroll bars; those are painted over them again.
  painted_bars_ = PaintKey{};
}

void ListControl::PaintBar(const ScrollBar& bar, bool vertical) {
  const Color color = Resolve(scrollbar_color_);
  const int direction = vertical ? 0 : 1;  // across the bar's thickness
  const Rect& track = bar.parts[kTrack];
  canvas_->Gradient(track.l, track.t, track.r - track.l + 1, track.b - track.t + 1, kGridColor,
                    kWhite, direction);
  Invalidate(track);
  const Glyph first = vertical ? Glyph::kUp : Glyph::kLeft;
  const Glyph second = vertical ? Glyph::kDown : Glyph::kRight;
  for (int p = 0; p < 3; ++p) {
    const Rect& r = bar.parts[p];
    const bool pressed = bar.pressed_part == p;
    if (!pressed) {
      PaintBox(r, scrollbar_draw_style_, color);
      canvas_->Gradient(r.l + 1, r.t + 1, r.r - r.l, r.b - r.t, kWhite, color, direction);
    } else {
      PaintBox(r, 3, color);
      canvas_->Gradient(r.l, r.t, r.r - r.l + 1, r.b - r.t + 1, kWhite,
                        vertical ? Lighten(color, 32) : color, direction);
    }
    if (p == kFirstArrow) PaintGlyph(first, r, pressed);
    if (p == kSecondArrow) PaintGlyph(second, r, pressed);
    Invalidate(r);
  }
}

void ListControl::PaintScrollBarsIfChanged() {
  if (canvas_ == nullptr) return;
  ComputeThumbs();
  if (BarsKey() == painted_bars_) return;
  PaintScrollBars();
}

void ListControl::PaintScrollBars() {
  if (canvas_ == nullptr) return;
  ComputeThumbs();
  painted_bars_ = BarsKey();
  if (vbar_.visible) PaintBar(vbar_, true);
  if (hbar_.visible) PaintBar(hbar_, false);
  if (vbar_.visible && hbar_.visible) {
    // The square where the bars meet belongs to neither: in a client of 500 by 300 it runs from
    // 484, 284 to 499, 299.
    const Rect corner{hbar_.parts[kSecondArrow].r + 1, vbar_.parts[kSecondArrow].b + 1,
                      client_w_ - 1, client_h_ - 1};
    canvas_->Fill(corner, kGridColor);
    Invalidate(corner);
  }
}

// ---------------------------------------------------------------- input

void ListControl::RaiseClick(int32_t button) {
  if (on_click) on_click(button);
}

void ListControl::RaiseMouseTip(int32_t row) {
  if (on_mouse_tip) on_mouse_tip(row);
}

void ListControl::SetCursor(ListCursor c) {
  cursor_ = c;
  if (host_ != nullptr) host_->SetControlCursor(c);
}

void ListControl::EndHover() {
  if (hot_column_ == -1) return;
  hot_column_ = -1;
  PaintHeader(true);
}

void ListControl::StartRepeat(ScrollBar& bar, int timer) {
  // OnTimer replays the press and so comes back here; the flag keeps that from starting the long
  // first delay again. OnLeftRelease resets it.
  if (bar.repeating) return;
  if (host_ != nullptr) host_->StartTimer(timer, kRepeatFirstMs);
  bar.repeating = true;
}

void ListControl::RelayoutAndPaintColumns() {
  // For changes of hpos_ alone: LayoutColumns clamps it and moves the cells, while the bars'
  // visibility depends on widths and so needs no new layout.
  LayoutColumns();
  PaintHeader(false);
  PaintRows();
  PaintScrollBars();
}

void ListControl::OnButtonDownOwn() {
  if (shared_->pointer_held != nullptr) shared_->pointer_held->Set(true);
}

void ListControl::OnButtonUpOwn(int button) {
  if (shared_->pointer_held != nullptr) shared_->pointer_held->Set(false);
  if (button == 2) RaiseClick(2);
  // Fires only while a row press is pending. OnLeftRelease and OnMiddleRelease clear pressed_row_,
  // so this has to run before them for click 1 to be raised on release.
  if (pressed_row_ != -1) RaiseClick(1);
}

void ListControl::OnLeftPress(bool dbl) {
  if (shared_->list_drag_active) {
    shared_->list_drag_active = false;
    SetCursor(ListCursor::kDefault);
    pressed_row_ = -1;
    return;
  }
  if (host_ == nullptr) return;
  // The position is asked for rather than passed in, so OnTimer can replay the press at wherever
  // the pointer is by then.
  const Point pt = host_->PointerPosition();
  const HitResult hit = HitTest(pt.x, pt.y);
  switch (hit.area) {
    case kUpArrow:
    case kDownArrow:
      vbar_.pressed_part = hit.area == kUpArrow ? kFirstArrow : kSecondArrow;
      model_.SetTopIndex(model_.TopIndex() + (hit.area == kUpArrow ? -1 : 1));
      RepaintRows();
      StartRepeat(vbar_, hit.area == kUpArrow ? timers::kUpArrow : timers::kDownArrow);
      break;
    case kVertThumb:
      vbar_.thumb_drag = true;
      vbar_.grab_offset = pt.y - vbar_.parts[kThumb].t;
      break;
    case kVertTrack:
      model_.SetTopIndex(model_.TopIndex() +
                         (pt.y < vbar_.parts[kThumb].t ? -visible_rows_ : visible_rows_));
      RepaintRows();
      StartRepeat(vbar_, timers::kVertTrack);
      break;
    case kLeftArrow:
    case kRightArrow:
      hbar_.pressed_part = hit.area == kLeftArrow ? kFirstArrow : kSecondArrow;
      hpos_ += hit.area == kLeftArrow ? 10 : -10;
      RelayoutAndPaintColumns();
      StartRepeat(hbar_, hit.area == kLeftArrow ? timers::kLeftArrow : timers::kRightArrow);
      break;
    case kHorzThumb:
      hbar_.thumb_drag = true;
      hbar_.grab_offset = pt.x - hbar_.parts[kThumb].l;
      break;
    case kHorzTrack:
      hpos_ += pt.x < hbar_.parts[kThumb].l ? 100 : -100;
      RelayoutAndPaintColumns();
      StartRepeat(hbar_, timers::kHorzTrack);
      break;
    case kHeaderCell: {
      const int c = hit.column;
      // The cursor set by the last OnMouseMove selects the action: the default one sorts, the
      // column edge starts a resize, which raises no header click.
      if (cursor_ == ListCursor::kDefault) {
        host_->SetWaitCursor(true);
        model_.Column(c).pressed = true;
        header_selected_ = static_cast<int16_t>(c);
        PaintHeader(true);
        // A click on the column already sorted only reverses the rows and flips its flag; another
        // column is sorted anew. The direction is read afterwards so that it fits either case.
        if (model_.SortColumn() == c) {
          model_.ReverseOrder();
          model_.Column(c).ascending = !model_.Column(c).ascending;
        } else {
          model_.SortCol(c, true);
        }
        header_sort_dir_ = model_.Column(c).ascending;
        RepaintRows();
        host_->SetWaitCursor(false);
      } else if (cursor_ == ListCursor::kColumnEdge) {
        resizing_ = true;
      }
      if (cursor_ != ListCursor::kColumnEdge) {
        int32_t button = 1;
        if (on_header_click) on_header_click(button);
      }
      break;
    }
    case kListArea: {
      const int n = model_.ColumnCount();
      if (n == 0 || pt.x > model_.Column(n - 1).right) break;
      model_.SetColumnIndex(hit.column);
      pressed_row_ = -1;
      const int r = hit.row;
      const int count = model_.ListCount();
      if (r < count) {
        pressed_row_ = r;
        if (shift_) {
          // A shift-click adds the range to the selection without clearing the rest, and the
          // anchor then moves to the clicked row: click 3, shift-click 6, shift-click 8 selects 3
          // to 6 and then 6 to 8.
          const int a = std::min(anchor_row_, r), z = std::max(anchor_row_, r);
          for (int i = a; i <= z; ++i) model_.SelectItem(i, true);
        } else if (ctrl_) {
          model_.SelectItem(r, !model_.Selected(r));
        } else {
          for (int i = 0; i < count; ++i) model_.SelectItem(i, false);
          model_.SelectItem(r, true);
        }
        anchor_row_ = r;
        caret_row_ = r;
      }
      RepaintRows();
      if (dbl) {
        if (r < count) {
          int32_t button = 1;
          if (on_dbl_click) on_dbl_click(button);
          // Cleared so that the release after a double click does not raise click 1 from
          // OnButtonUpOwn.
          pressed_row_ = -1;
        }
      } else {
        RaiseClick(1);
      }
      // The count is read again because the click handlers just run may have changed the rows.
      if (r < model_.ListCount() && identity_.IsProcessList()) shared_->list_drag_active = true;
      break;
    }
    default:
      break;
  }
}

void ListControl::OnMouseMove() {
  if (host_ == nullptr) return;
  const Point pt = host_->PointerPosition();
  const HitResult hit = HitTest(pt.x, pt.y);
  if (hit.area != kHeaderCell) {
    EndHover();
    if (!resizing_) SetCursor(ListCursor::kDefault);
  } else {
    RaiseMouseTip(-1);
    const int c = hit.column;
    if (hot_column_ != c) {
      hot_column_ = c;
      PaintHeader(true);
      host_->StartTimer(timers::kHover, kHoverMs);
    }
    const ListColumn& col = model_.Column(c);
    // Three pixels at each end of a cell are special. For a cell from 0 to 99, 0 to 2 only end the
    // highlight, 97 to 99 offer the resize cursor, and 3 to 96 are the plain header.
    if (pt.x < col.left + 3) {
      EndHover();
    } else if (pt.x > col.right - 3) {
      resize_column_ = c;
      SetCursor(ListCursor::kColumnEdge);
      EndHover();
    } else if (!resizing_) {
      SetCursor(ListCursor::kDefault);
    }
  }

  if (vbar_.thumb_drag) {
    const Rect& track = vbar_.parts[kTrack];
    // The track length less the thumb's 6 pixels, so this inverts ComputeThumbs: with a track from
    // 36 to 235 the span is 194, and a thumb top of 133 among 1000 rows gives 97 * 1000 / 194 =
    // 500.
    const int span = track.b - track.t - 5;
    if (span != 0)
      model_.SetTopIndex(static_cast<int>(static_cast<int64_t>(pt.y - vbar_.grab_offset - track.t) *
                                          model_.ListCount() / span));
  } else if (resizing_ && resize_column_ >= 0 && resize_column_ < model_.ColumnCount()) {
    ListColumn& col = model_.Column(resize_column_);
    col.header_width = pt.x - col.left;
    LayoutColumns();
    PaintHeader(false);
    LayoutScrollBars();
    ScheduleRowsRepaint();
  } else if (hbar_.thumb_drag) {
    const Rect& track = hbar_.parts[kTrack];
    const int span = track.r - track.l - 5;
    if (span != 0) {
      hpos_ = -static_cast<int>(static_cast<int64_t>(pt.x - hbar_.grab_offset - track.l) *
                                total_width_ / span);
      LayoutColumns();
      PaintHeader(true);
      ScheduleRowsRepaint();
    }
  } else if (hit.area == kListArea) {
    EndHover();
    const int count = model_.ListCount();
    if (model_.ColumnCount() > 0 && pt.x < model_.Column(0).right && hit.row < count) {
      // Without a pressed row the pointer only asks for a tip. With one, each unselected row a
      // move lands on in the first column joins the selection, and nothing is deselected on the
      // way back.
      if (pressed_row_ == -1) {
        RaiseMouseTip(hit.row);
      } else if (!model_.Selected(hit.row)) {
        model_.SelectItem(hit.row, true);
        RepaintRows();
      }
      return;
    }
    RaiseMouseTip(-1);
  }

  if (shared_->list_drag_active) {
    const ListUnder under = host_->ListUnderPointer();
    const bool accepts = under == ListUnder::kFavoritesList || under == ListUnder::kFilterList;
    SetCursor(accepts ? ListCursor::kDragRows : ListCursor::kDefault);
  }
}

void ListControl::OnLeftRelease() {
  if (host_ != nullptr) {
    for (int id : {timers::kUpArrow, timers::kDownArrow, timers::kVertTrack, timers::kLeftArrow,
                   timers::kRightArrow, timers::kHorzTrack})
      host_->StopTimer(id);
  }
  resizing_ = false;
  pressed_row_ = -1;
  for (int c = 0; c < model_.ColumnCount(); ++c) model_.Column(c).pressed = false;
  for (ScrollBar* bar : {&vbar_, &hbar_}) {
    bar->pressed_part = -1;
    bar->repeating = false;
    bar->thumb_drag = false;
  }
  PaintHeader(true);
  PaintScrollBars();
  if (shared_->list_drag_active) {
    // The drag ends before main_sel runs, so a handler finds no drag in progress.
    shared_->list_drag_active = false;
    SetCursor(ListCursor::kDefault);
    const ListUnder under = host_ != nullptr ? host_->ListUnderPointer() : ListUnder::kNone;
    if (under == ListUnder::kFavoritesList && main_sel) main_sel(1);
    else if (under == ListUnder::kFilterList && main_sel) main_sel(2);
  }
}

void ListControl::OnMiddleRelease() {
  pressed_row_ = -1;
  RaiseClick(4);
}

// Only the sign counts, and each message scrolls one row. WM_MOUSEWHEEL carries the signed
// distance in the high word of its wParam, so the sign of the whole 32-bit value is the sign of
// the distance.
void ListControl::OnWheel(int32_t wparam) {
  if (wparam < 0) model_.SetTopIndex(model_.TopIndex() + 1);
  else if (wparam > 0) model_.SetTopIndex(model_.TopIndex() - 1);
}

void ListControl::OnTimer(int id) {
  switch (id) {
    case timers::kUpArrow:
    case timers::kDownArrow:
    case timers::kVertTrack:
    case timers::kLeftArrow:
    case timers::kRightArrow:
    case timers::kHorzTrack:
      if (host_ == nullptr) return;
      // The press is replayed at the current pointer position, then the timer starts again with
      // the shorter delay: 300 ms before the first repeat, 50 ms before later ones.
      host_->StopTimer(id);
      OnLeftPress(false);
      host_->StartTimer(id, kRepeatNextMs);
      break;
    case timers::kRepaint:
      if (host_ != nullptr) host_->StopTimer(id);
      repaint_pending_ = false;
      RepaintRows();
      break;
    case timers::kHover:
      if (host_ != nullptr && !host_->PointerOverControl()) {
        host_->StopTimer(id);
        EndHover();
      }
      break;
    default:
      break;
  }
}

void ListControl::OnSysColorChange() {
  if (host_ == nullptr) return;
  // The shared colours are written first, because the setters below redraw and row painting reads
  // sys_highlight_light. A highlight colour loaded from properties is replaced.
  shared_->sys_highlight = host_->SystemColor(13);
  shared_->sys_highlight_text = host_->SystemColor(14);
  shared_->sys_highlight_light = Lighten(shared_->sys_highlight, 48);
  SetHighlightColor(shared_->sys_highlight);
  SetHighlightTextColor(shared_->sys_highlight_text);
}

void ListControl::OnKeyDown(int vk) {
  const int count = model_.ListCount();
  if (count == 0) return;
  if (vk == 16) shift_ = true;
  if (vk == 17) ctrl_ = true;
  // caret_row_ may lie outside the rows, for instance after the list got shorter, so movement
  // starts from the nearest valid one.
  const int caret = std::clamp(caret_row_, 0, count - 1);
  const int page = std::max(1, visible_rows_);
  int target = -1;
  switch (vk) {
    case vk::kUp: target = caret - 1; break;
    case vk::kDown: target = caret + 1; break;
    case vk::kPageUp: target = caret - page; break;
    case vk::kPageDown: target = caret + page; break;
    case vk::kHome: target = 0; break;
    case vk::kEnd: target = count - 1; break;
    case vk::kSpace:
      caret_row_ = caret;
      if (ctrl_) {
        model_.SelectItem(caret, !model_.Selected(caret));
      } else {
        for (int i = 0; i < count; ++i) model_.SelectItem(i, i == caret);
      }
      anchor_row_ = caret;
      RepaintRows();
      RaiseClick(1);
      return;
    case vk::kReturn: {
      caret_row_ = caret;
      int32_t button = 1;
      if (on_dbl_click) on_dbl_click(button);
      return;
    }
    default:
      break;
  }
  if (target != -1) {
    // Moves past the end stop at the last row: Page Down from row 95 of 100 with 20 visible asks
    // for 115 and gets 99. Ctrl alone moves only the caret; with Shift held too the selection
    // follows.
    MoveCaret(std::clamp(target, 0, count - 1), shift_, !ctrl_ || shift_);
    return;
  }
  if (!ctrl_ || (vk != 65 && vk != 73 && vk != 85)) return;
  for (int i = 0; i < count; ++i) {
    if (vk == 65) model_.SelectItem(i, true);
    else if (vk == 73) model_.SelectItem(i, !model_.Selected(i));
    else model_.SelectItem(i, false);
  }
  RepaintRows();
  RaiseClick(1);
}

void ListControl::OnKeyUp(int vk) {
  if (!shift_ && !ctrl_) {
    int16_t key = static_cast<int16_t>(vk);
    if (on_key_click) on_key_click(key);
    return;
  }
  if (vk == 16) shift_ = false;
  if (vk == 17) ctrl_ = false;
}

// Puts the caret on row, which must be valid, and with select set makes the selection exactly the
// range from the anchor to it, dropping other rows, unlike a shift-click. Without extend the
// anchor moves along, so the range is that one row. While extending the anchor stays put, so the
// range can shrink again.
void ListControl::MoveCaret(int row, bool extend, bool select) {
  caret_row_ = row;
  if (select) {
    if (!extend) anchor_row_ = row;
    const int a = std::min(anchor_row_, row), z = std::max(anchor_row_, row);
    for (int i = 0; i < model_.ListCount(); ++i) model_.SelectItem(i, i >= a && i <= z);
  }
  ScrollIntoView(row);
  RepaintRows();
  if (select) RaiseClick(1);
}

// Scrolls no further than needed: with top 0 and 10 visible rows, row 12 gives top index 3,
// showing 3 to 12. With no whole row visible it does not scroll down.
void ListControl::ScrollIntoView(int row) {
  const int top = model_.TopIndex();
  if (row < top) {
    model_.SetTopIndex(row);
  } else if (visible_rows_ > 0 && row >= top + visible_rows_) {
    model_.SetTopIndex(row - visible_rows_ + 1);
  }
}

void ListControl::OnFocusGained() {
  has_focus_ = true;
  RepaintRows();
}

void ListControl::OnFocusLost() {
  // Key releases go elsewhere once the focus is gone, so a modifier held now would otherwise stay
  // set.
  shift_ = ctrl_ = false;
  has_focus_ = false;
  RepaintRows();
}

// Applies one selection action, tried in the order take, extend, add, remove, and then the focus
// flag separately. A valid row returns true even if nothing changed, but a click is raised only
// when some row's state did. The focus flag moves the caret row; has_focus_ is not touched.
bool ListControl::AccessSelect(int row, int flags) {
  const int count = model_.ListCount();
  if (row < 0 || row >= count) return false;
  bool changed = false;
  auto set = [&](int i, bool on) {
    if (model_.Selected(i) != on) changed = true;
    model_.SelectItem(i, on);
  };
  if ((flags & access::select::kTakeSelection) != 0) {
    for (int i = 0; i < count; ++i) set(i, i == row);
    anchor_row_ = row;
  } else if ((flags & access::select::kExtendSelection) != 0) {
    const bool on = (flags & access::select::kRemoveSelection) == 0;
    const int a = std::min(anchor_row_, row), z = std::max(anchor_row_, row);
    // Extending leaves the anchor where it was, so later calls extend from the same row; the
    // bounds guard against an anchor no longer in the list.
    for (int i = std::max(a, 0); i <= z && i < count; ++i) set(i, on);
  } else if ((flags & access::select::kAddSelection) != 0) {
    set(row, true);
    anchor_row_ = row;
  } else if ((flags & access::select::kRemoveSelection) != 0) {
    set(row, false);
    anchor_row_ = row;
  }
  if ((flags & access::select::kTakeFocus) != 0) {
    caret_row_ = row;
    ScrollIntoView(row);
  }
  RepaintRows();
  if (changed) RaiseClick(1);
  return true;
}

bool ListControl::AccessDoubleClick(int row) {
  if (row < 0 || row >= model_.ListCount()) return false;
  // Selection and caret are set first, so the double-click handler finds them on this row; a click
  // may be raised before it.
  AccessSelect(row, access::select::kTakeFocus | access::select::kTakeSelection);
  int32_t button = 1;
  if (on_dbl_click) on_dbl_click(button);
  return true;
}

void ListControl::OnFilesDropped(const std::vector<std::string>& paths) {
  if (ole_drag_drop_ != 1 || !identity_.AcceptsFiles() || !add_file) return;
  for (const std::string& p : paths) add_file(p);
}

}  // namespace morv::controls::list
