// ListControl: everything the program's list control (UcList1) decides,
// without a window: its properties beyond the row model (colours, header
// and scroll bar looks), the layout of columns, list area and scroll bars,
// hit testing, painting through a ListCanvas, and what each press, move,
// release, wheel turn, key and timer does, including the events it raises.
//
// The row model (controls/list_model.h) is owned here and shown through the
// ListModelView interface this class implements. The Win32 view
// (list_control_win32.h) owns one ListControl, gives it a canvas and a host,
// and turns window messages into the On* calls below.
//
// Events are std::function members raised synchronously, after the state
// they report has changed; a handler may call back into the control.
// UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/pointer_held.h"
#include "controls/list/list_canvas.h"
#include "controls/list/list_geometry.h"
#include "controls/list_model.h"
#include "controls/property_bag.h"

namespace morv::controls::list {

// The program's three lists: UcList11 (the process list) and UcList12 (the
// favorites list) of the main window Form1, UcFilter of the filter dialog
// DlgHides.
enum class ListInstance { kProcessList, kFavoritesList, kFilterList };

// Which of the program's lists this control is; some painting and input
// rules depend on it.
struct ListIdentity {
  ListIdentity(ListInstance which) : instance(which) {}  // NOLINT: implicit by design
  ListInstance instance;
  bool IsProcessList() const { return instance == ListInstance::kProcessList; }
  bool HostIsMainWindow() const { return instance != ListInstance::kFilterList; }
  bool AcceptsRows() const { return instance != ListInstance::kProcessList; }
  bool AcceptsFiles() const { return AcceptsRows(); }
  // What a row drag finds when the pointer is over this list.
  ListUnder Under() const {
    switch (instance) {
      case ListInstance::kProcessList:
        return ListUnder::kProcessList;
      case ListInstance::kFavoritesList:
        return ListUnder::kFavoritesList;
      case ListInstance::kFilterList:
        return ListUnder::kFilterList;
    }
    return ListUnder::kNone;
  }
};

// The filter dialog's two parallel tables: lower-case file names and their
// icon handles. Owned by the filter dialog.
struct FilterIconTable {
  std::vector<std::string> names;
  std::vector<uintptr_t> icons;
};

// Program-wide values the lists share with the other windows. Owned by the
// program (the main window); every list points at the same one.
// The highlight colours are the program's HighlightColors (the flat combos
// read the same object).
struct ListShared : HighlightColors {
  bool list_drag_active = false;  // rows of the process list are being dragged
  PointerHeld* pointer_held = nullptr;  // the program's, when wired
  bool show_extensions = true;    // the "Show File Extensions" option
  const FilterIconTable* filter_icons = nullptr;
};

// Saved-property keys, in reading order.
namespace keys {
inline constexpr const char* kBackColor = "lstBackColor";
inline constexpr const char* kColumnCount = "lstColumnCount";
inline constexpr const char* kHighlightColor = "lstHighlightColor";
inline constexpr const char* kHighlightTextColor = "lstHighlightTextColor";
inline constexpr const char* kHeaderProperties = "m_sHeaderProperties";
inline constexpr const char* kHeaderHeight = "m_lHeaderHeight";
inline constexpr const char* kHeaderBackColor = "m_lHeaderBackColor";
inline constexpr const char* kHeaderDrawStyle = "m_lHeaderDrawStyle";
inline constexpr const char* kScrollbarColor = "m_lScrollbarColor";
inline constexpr const char* kScrollbarDrawStyle = "m_lScrollbarDrawStyle";
inline constexpr const char* kColumnMaxSeen = "ColumnMaxSeen";
}  // namespace keys

// The saved design of the three lists of the program.
PropertyBag ListDesign(ListInstance which);
inline constexpr const char* kProcessListHeader =
    "File,0,True,0,2,False,0,134|Affinity,2,False,0,2,False,0,82|Priority,2,False,0,2,False,0,60|"
    "PID,2,False,0,2,False,0,40|CPU %,2,False,0,2,False,0,60|Mem(KB),1,False,0,2,False,0,70|,2,"
    "False,0,2,False,16777215,0";
inline constexpr const char* kFavoritesListHeader =
    "Favorites,0,True,0,2,False,0,134|Affinity,2,False,0,2,False,0,82|Priority,2,False,0,2,False,"
    "0,70|Path,0,False,0,2,False,0,50|Param,0,False,0,2,False,0,50|,2,False,0,2,False,16777215,0";
inline constexpr const char* kFilterListHeader = "Files List Filter,0,True,0,2,False,0,242";

// Timer ids of the control's own window.
namespace timers {
inline constexpr int kUpArrow = 1, kDownArrow = 2, kVertTrack = 4;
inline constexpr int kLeftArrow = 5, kRightArrow = 6, kHorzTrack = 8;
inline constexpr int kRepaint = 12, kHover = 13;
}  // namespace timers

class ListControl : public ListModelView {
 public:
  ListControl();
  ListControl(const ListControl&) = delete;
  ListControl& operator=(const ListControl&) = delete;

  // Wiring; the pointees outlive the control (or are reset to null first).
  void SetCanvas(ListCanvas* canvas) {
    canvas_ = canvas;
    ForgetPainted();
  }
  void SetHost(ListHost* host) { host_ = host; }
  // The host's drawing beneath its own columns' texts; null for none.
  void SetCellPainter(CellPainter* painter) {
    cell_painter_ = painter;
    ForgetPainted();
  }
  void SetShared(ListShared* shared) { shared_ = shared; }
  void SetIdentity(ListIdentity id) { identity_ = id; }
  const ListIdentity& identity() const { return identity_; }
  ListShared* shared() const { return shared_; }

  ListModel& model() { return model_; }
  const ListModel& model() const { return model_; }

  // --- events (arguments by reference, as the hosts expect)
  std::function<void(int32_t& button)> on_click;
  std::function<void(int32_t& button)> on_dbl_click;
  std::function<void(int32_t& button)> on_header_click;
  std::function<void(int16_t& key)> on_key_click;
  std::function<void(int32_t& row)> on_mouse_tip;
  // Calls out to the hosts: the main window's MnuMainSel(1 or 2) after rows
  // of the process list were dropped on the favorites or filter list, and
  // AddFav / AddFilter with each file dropped from the shell.
  std::function<void(int which)> main_sel;
  std::function<void(const std::string& path)> add_file;

  // --- saved properties
  // A newly placed control: the design defaults, three default columns.
  void InitNew();
  // Reads the keys in order and applies them (see the header property
  // string of the model); repaints.
  void LoadProperties(const PropertyBag& bag);
  void SaveProperties(PropertyBag& bag) const;

  // --- properties of the whole control (setters repaint)
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color c);
  Color HighlightColor() const { return highlight_color_; }
  void SetHighlightColor(Color c);
  Color HighlightTextColor() const { return highlight_text_color_; }
  void SetHighlightTextColor(Color c);
  Color ScrollBarColor() const { return scrollbar_color_; }
  void SetScrollBarColor(Color c);
  int ScrollbarDrawStyle() const { return scrollbar_draw_style_; }
  void SetScrollbarDrawStyle(int s);
  Color HeaderBackColor() const { return header_back_color_; }
  void SetHeaderBackColor(Color c);
  int HeaderDrawStyle() const { return header_draw_style_; }
  void SetHeaderDrawStyle(int s);
  int HeaderHeight() const { return header_height_; }
  void SetHeaderHeight(int h);
  int16_t HeaderSelected() const { return header_selected_; }
  bool HeaderSortDir() const { return header_sort_dir_; }
  int SelectedTopPosition() const { return selected_top_; }
  int OleDragDropMode() const { return ole_drag_drop_; }
  void OleDragDrop(int mode) { ole_drag_drop_ = mode; }
  int GetVertBarPos() const { return vbar_.parts[kThumb].t; }
  void SetVertBarPos(int y) { vbar_.parts[kThumb].t = y; }
  // Properties of the current column (ColumnIndex); setters repaint.
  void SetHeaderCaption(const std::string& s);
  void SetHeaderWidth(int w);
  void SetListTextAlign(int a);
  void SetListTextBold(bool b);
  void SetListTextColor(Color c);
  // Stored and saved; the header paints every caption centred, regular and
  // black whatever they hold.
  void SetHeaderTextAlign(int a);
  void SetHeaderTextBold(bool b);
  void SetHeaderTextColor(Color c);

  // --- layout state (read by tests and the view)
  int ClientWidth() const { return client_w_; }
  int ClientHeight() const { return client_h_; }
  int HorizontalPosition() const { return hpos_; }
  int TotalColumnWidth() const { return total_width_; }
  const Rect& ListRect() const { return list_rect_; }
  const ScrollBar& VerticalBar() const { return vbar_; }
  const ScrollBar& HorizontalBar() const { return hbar_; }
  int HotColumn() const { return hot_column_; }
  int PressedRow() const { return pressed_row_; }
  int AnchorRow() const { return anchor_row_; }
  bool ShiftHeld() const { return shift_; }
  bool CtrlHeld() const { return ctrl_; }
  bool Resizing() const { return resizing_; }
  bool RepaintPending() const { return repaint_pending_; }
  ListCursor Cursor() const { return cursor_; }

  // --- incremental repaint
  // On: ReDraw and RepaintRows repaint only the visible rows whose look
  // (cells shown, icon, selection) changed since they were last painted,
  // and the header and the scroll bars only when their look changed;
  // whatever moves or restyles the rows (scrolling, size, columns, colours,
  // the row count) still repaints every row. The surface ends up with the
  // same pixels as after a full repaint. It needs a canvas that clips
  // (ListCanvas::SetClip) and icons no larger than 16 x 16; off by default.
  void SetIncrementalRepaint(bool on) { incremental_ = on; }
  bool IncrementalRepaint() const { return incremental_; }
  // The next repaint paints everything (the surface was lost or drawn on
  // by someone else).
  void ForgetPainted();
  // Lays out and paints everything now, as ReDraw does with incremental
  // repaint off, even while the model is locked (a surface that was never
  // painted has nothing better to show).
  void RepaintAll();

  // --- the view's side
  // The control's new client size: relayout as a resize does (TopIndex is
  // kept, clamped to the new visible rows).
  void Resize(int width, int height);
  // ListModelView
  void ReDraw() override;
  void RepaintRows() override;
  void ScheduleRowsRepaint() override;
  int VisibleRows() const override { return visible_rows_; }

  // Layout and painting steps (public for the view and the tests).
  void LayoutColumns();
  void LayoutListRect();
  void LayoutScrollBars();
  void ComputeThumbs();
  HitResult HitTest(int x, int y) const;
  void PaintHeader(bool with_hot = true);
  void PaintRows();
  void PaintScrollBars();

  // --- input, as the window's messages arrive
  // The window's own button handling (before the hook's).
  void OnButtonDownOwn();                // left press: PointerHeld
  void OnButtonUpOwn(int button);        // 1 left, 2 right, 4 middle
  // The hooked messages (after the window's default processing).
  void OnLeftPress(bool dbl);
  void OnMouseMove();
  void OnLeftRelease();
  void OnMiddleRelease();
  void OnWheel(int32_t wparam);
  void OnTimer(int id);
  void OnSysColorChange();
  // Keyboard. Beside the control's own keys (Shift, Ctrl, Ctrl+A, Ctrl+I,
  // Ctrl+U), the focus row (the caret) moves with Up, Down, Page Up, Page
  // Down, Home and End: alone it selects that row only, with Shift the rows
  // from the anchor to it, with Ctrl it moves without selecting; Space
  // selects the focus row (Ctrl+Space inverts it) and Enter raises
  // DblClick(1) for it. A change of the selection raises Click(1), as a
  // click does; the focus row is scrolled into view.
  void OnKeyDown(int vk);
  void OnKeyUp(int vk);
  void OnFocusGained();
  void OnFocusLost();
  bool HasFocus() const { return has_focus_; }
  // The focus row (a display row; may be past the rows after removals).
  int CaretRow() const { return caret_row_; }

  // A screen reader's requests for row `row` (select:: flags of
  // controls/accessible.h): take the focus row, take, add, remove or
  // extend the selection; Click(1) when the selection changed. False for
  // a row that does not exist.
  bool AccessSelect(int row, int flags);
  // A screen reader's default action on a row: selects it alone, as a
  // click does (Click(1)), then raises DblClick(1).
  bool AccessDoubleClick(int row);
  // Files dropped from the shell, in order.
  void OnFilesDropped(const std::vector<std::string>& paths);

 private:
  // What one visible row was painted from: everything PaintRows reads of
  // the row itself (the rest is in the rows' frame key).
  struct RowLook {
    bool present = false;  // a row is shown at this place
    bool selected = false;
    std::vector<std::string> cells;  // shown columns, as drawn
    uintptr_t icon = 0;
    bool icon_found = false;
    bool focus = false;  // the focus row of a focused list: the dotted frame
    bool operator==(const RowLook& o) const {
      return present == o.present && selected == o.selected && cells == o.cells &&
             icon == o.icon && icon_found == o.icon_found && focus == o.focus;
    }
  };
  // Everything else a painted area depends on, as numbers and texts.
  struct PaintKey {
    std::vector<int64_t> numbers;
    std::vector<std::string> texts;
    bool empty() const { return numbers.empty(); }
    bool operator==(const PaintKey& o) const {
      return numbers == o.numbers && texts == o.texts;
    }
  };
  PaintKey HeaderKey(bool with_hot) const;
  PaintKey RowsFrameKey() const;
  PaintKey BarsKey() const;
  RowLook LookOfRow(int row) const;
  void PaintRow(const RowLook& look, int top);
  // The rows, all of them or (when only_changed and nothing else moved)
  // those whose look changed; the header and bars when their look changed.
  void PaintRowsChanged(bool only_changed);
  void PaintHeaderIfChanged();
  void PaintScrollBarsIfChanged();

  Color Resolve(Color c) const;
  void RaiseClick(int32_t button);
  void RaiseMouseTip(int32_t row);
  void EndHover();
  void MoveCaret(int row, bool extend, bool select);
  void ScrollIntoView(int row);
  void PaintFocusFrame(int top, bool selected);
  void SetCursor(ListCursor c);
  void StartRepeat(ScrollBar& bar, int timer);
  void RelayoutAndPaintColumns();
  void PaintBar(const ScrollBar& bar, bool vertical);
  void PaintBox(const Rect& r, int style, Color c);
  void PaintGlyph(Glyph g, const Rect& r, bool pressed);
  void Invalidate(const Rect& r);

  ListModel model_;
  ListCanvas* canvas_ = nullptr;
  ListHost* host_ = nullptr;
  CellPainter* cell_painter_ = nullptr;
  ListShared* shared_ = nullptr;
  ListShared own_shared_;  // used until the program gives its own
  ListIdentity identity_{ListInstance::kProcessList};

  Color back_color_ = 0xFFFFFF;
  Color highlight_color_ = 0x800000;
  Color highlight_text_color_ = 0xFFFFFF;
  Color header_back_color_ = 0xC8D0D4;
  int header_draw_style_ = 0;
  int header_height_ = 20;
  Color scrollbar_color_ = 0xC8D0D4;
  int scrollbar_draw_style_ = 4;
  int16_t header_selected_ = 0;
  bool header_sort_dir_ = false;
  int hot_column_ = -1;
  int selected_top_ = 0;
  int anchor_row_ = 0;
  int pressed_row_ = -1;
  int caret_row_ = 0;
  bool has_focus_ = false;
  bool shift_ = false;
  bool ctrl_ = false;
  bool resizing_ = false;
  int resize_column_ = -1;
  bool repaint_pending_ = false;
  int ole_drag_drop_ = 0;
  ListCursor cursor_ = ListCursor::kDefault;

  int client_w_ = 0;
  int client_h_ = 0;
  int hpos_ = 0;  // left edge of column 0, 0 or negative
  int total_width_ = 0;
  Rect list_rect_;
  int visible_rows_ = 0;
  ScrollBar vbar_;
  ScrollBar hbar_;

  // What the surface holds (empty keys: unknown, paint everything).
  bool incremental_ = false;
  PaintKey painted_header_;
  PaintKey painted_frame_;
  std::vector<RowLook> painted_rows_;  // per visible place, TopIndex first
  PaintKey painted_bars_;
};

}  // namespace morv::controls::list
