// The list control's behaviour without a window: saved designs, layout and
// scroll bars, hit testing, the press/move/release/wheel/key rules with the
// events they raise, and what the painting puts where.
#include "controls/list/list_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "fake_list_host.h"
#include "list_rows.h"

namespace morv::controls::list {
namespace {

// The process list's columns need 446 pixels, so at 500 they still fit after the vertical bar
// takes 16. The horizontal bar therefore appears only when a test makes the canvas narrower.
constexpr int kW = 500;
constexpr int kH = 300;  // list area 280 high: 16 whole rows

// The tests drive a real ListControl through the handlers that window messages would reach. A fake
// host supplies the pointer and records timers, cursor and log entries, a fake canvas keeps
// pixels, texts and clips, and the callbacks turn raised events into strings. An expectation can
// thus compare exact event order, running timers and single pixels.
class ListControlTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(ListInstance::kProcessList); }

  // May be called again within a test to turn the same control into another list. It reloads
  // design and size but leaves events, tips and shared as they are, so a test that depends on
  // those must clear them itself.
  void Make(ListInstance which) {
    canvas.SetSize(kW, kH);
    ctl.SetCanvas(&canvas);
    ctl.SetHost(&host_);
    ctl.SetShared(&shared);
    ctl.SetIdentity(which);
    ctl.LoadProperties(ListDesign(which));
    ctl.Resize(kW, kH);
    ctl.on_click = [this](int32_t& b) { events.push_back("Click(" + std::to_string(b) + ")"); };
    ctl.on_dbl_click = [this](int32_t& b) { events.push_back("DblClick(" + std::to_string(b) + ")"); };
    ctl.on_header_click = [this](int32_t& b) {
      events.push_back("HeaderClick(" + std::to_string(b) + ")");
    };
    ctl.on_key_click = [this](int16_t& k) { events.push_back("KeyClick(" + std::to_string(k) + ")"); };
    ctl.on_mouse_tip = [this](int32_t& r) { tips.push_back(r); };
    ctl.main_sel = [this](int w) { events.push_back("MnuMainSel(" + std::to_string(w) + ")"); };
    ctl.add_file = [this](const std::string& p) { events.push_back("AddFile(" + p + ")"); };
  }

  // Gives each row seven tab-separated cells, the last being the icon handle. Row 7 becomes
  // p7.exe, 01, Normal, 107, 7, 1000, 0. The rows go in under one lock, and tests press scroll bar
  // parts right afterwards, so the layout has to be current once the lock is released.
  void AddRows(int n) {
    ctl.model().SetLocked(true);
    for (int i = 0; i < n; ++i)
      ctl.model().AddItem("p" + std::to_string(i) + ".exe\t01\tNormal\t" + std::to_string(100 + i) +
                          "\t" + std::to_string(i % 100) + "\t1000\t0");
    ctl.model().SetLocked(false);
  }

  // Row r's vertical middle and a point in column 1.
  Point RowPoint(int visible_row, int x = 150) { return {x, 20 + 17 * visible_row + 8}; }

  // The window's own handling, then the hook's: as the messages arrive.
  void Press(Point p, bool dbl = false) {
    // The handlers take no coordinates, so the pointer has to be placed in the host before they
    // run. The same holds for Release and Move.
    host_.pointer = p;
    ctl.OnButtonDownOwn();
    ctl.OnLeftPress(dbl);
  }
  void Release(Point p) {
    host_.pointer = p;
    ctl.OnButtonUpOwn(1);
    ctl.OnLeftRelease();
  }
  void Move(Point p) {
    host_.pointer = p;
    ctl.OnMouseMove();
  }
  // Delivers the timer message directly: no time passes, and nothing here checks that the timer is
  // running.
  void Fire(int timer) { ctl.OnTimer(timer); }

  std::vector<int> SelectedRows() const { return morv::testing::SelectedRows(ctl.model()); }

  // The control is given raw pointers to canvas, host_ and shared. Members are destroyed in
  // reverse order, so declaring these three before ctl keeps them alive until it is gone.
  FakeListCanvas canvas;
  FakeListHost host_;
  ListShared shared;
  ListControl ctl;
  std::vector<std::string> events;
  std::vector<int> tips;
};

TEST_F(ListControlTest, DesignsOfTheThreeListsLoadAndSaveBack) {
  struct Case {
    ListInstance which;
    int columns, max_seen;
    const char* first_caption;
    Color highlight;
  };
  // Where a list has a hidden data column, max_seen is one less than columns, as in 7 and 6. The
  // filter list has a single column and hides none.
  const Case cases[] = {{ListInstance::kProcessList, 7, 6, "File", 0xE35400},
                        {ListInstance::kFavoritesList, 6, 5, "Favorites", 0xE35400},
                        {ListInstance::kFilterList, 1, 1, "Files List Filter", 0x0000C0}};
  for (const Case& c : cases) {
    ListControl l;
    l.LoadProperties(ListDesign(c.which));
    EXPECT_EQ(l.model().ColumnCount(), c.columns);
    EXPECT_EQ(l.model().ColumnMaxSeen(), c.max_seen);
    EXPECT_EQ(l.model().Column(0).caption, c.first_caption);
    EXPECT_EQ(l.HighlightColor(), c.highlight);
    EXPECT_EQ(l.HeaderDrawStyle(), 1);
    EXPECT_EQ(l.ScrollBarColor(), 0x808080u);
    if (c.columns > 1) {  // the hidden data column
      EXPECT_EQ(l.model().Column(c.columns - 1).caption, "");
      EXPECT_EQ(l.model().Column(c.columns - 1).header_width, 0);
    }
    // Round trip: what SaveProperties writes must read back like the design that was loaded, so a
    // load followed by a save changes none of the keys compared here.
    PropertyBag saved;
    l.SaveProperties(saved);
    const PropertyBag design = ListDesign(c.which);
    for (const char* key : {keys::kBackColor, keys::kColumnCount, keys::kHighlightColor,
                            keys::kHeaderHeight, keys::kHeaderBackColor, keys::kScrollbarDrawStyle,
                            keys::kColumnMaxSeen})
      EXPECT_EQ(saved.ReadInt(key, -1), design.ReadInt(key, -1)) << key;
    EXPECT_EQ(saved.ReadString(keys::kHeaderProperties, ""),
              design.ReadString(keys::kHeaderProperties, ""));
  }
  // A bag without "ColumnMaxSeen" shows every column.
  PropertyBag bag;
  bag.WriteInt(keys::kColumnCount, 4, 0);
  ListControl l;
  l.LoadProperties(bag);
  // With only a column count in the bag, the rest comes from defaults. Captions count from 1, so
  // index 3 is "Header 4".
  EXPECT_EQ(l.model().ColumnMaxSeen(), 4);
  EXPECT_EQ(l.model().Column(3).caption, "Header 4");
  EXPECT_EQ(l.model().Column(3).header_width, 50);
}

TEST_F(ListControlTest, ColumnLayoutRaisesWidthsAndKeepsTheScrollPositionInBounds) {
  // A width below the minimum is corrected by the layout that ReDraw runs, not at the assignment:
  // 3 becomes 11. The column at index 6 must keep its 0, or the hidden data would show.
  ctl.model().Column(2).header_width = 3;
  ctl.ReDraw();
  EXPECT_EQ(ctl.model().Column(2).header_width, 11);
  EXPECT_EQ(ctl.model().Column(6).header_width, 0);  // the column at ColumnMaxSeen
  // Left and right are both inclusive. Column 0 covers 0 to 133, so column 1 starts at 134, and
  // its 82 pixels end at 215. Likewise the 20 pixel header ends at 19.
  EXPECT_EQ(ctl.model().Column(1).left, 134);
  EXPECT_EQ(ctl.model().Column(1).right, 215);
  EXPECT_EQ(ctl.model().Column(0).bottom, 19);
}

TEST_F(ListControlTest, ScrollBarsAppearAndNarrowTheListArea) {
  AddRows(16);
  EXPECT_FALSE(ctl.VerticalBar().visible);
  EXPECT_EQ(ctl.ListRect().r, kW);
  EXPECT_EQ(ctl.VisibleRows(), 16);
  // Sixteen rows of 17 pixels take 272 of the 280 available. The seventeenth would need 289, so
  // the bar has to appear.
  ctl.model().AddItem("one more");
  EXPECT_TRUE(ctl.VerticalBar().visible);
  EXPECT_EQ(ctl.ListRect().r, kW - 16);
  EXPECT_EQ(ctl.VerticalBar().parts[kFirstArrow], (Rect{kW - 16, 20, kW - 1, 35}));
  EXPECT_EQ(ctl.VerticalBar().parts[kSecondArrow], (Rect{kW - 16, kH - 16, kW - 1, kH - 1}));
  // The track fills what the two 16 pixel arrows leave: they cover 20 to 35 and 284 to 299, so it
  // runs from 36 to 283.
  EXPECT_EQ(ctl.VerticalBar().parts[kTrack], (Rect{kW - 16, 36, kW - 1, kH - 17}));

  // Narrower than the columns (446 pixels in all): the horizontal bar.
  canvas.SetSize(400, kH);
  ctl.Resize(400, kH);
  EXPECT_TRUE(ctl.HorizontalBar().visible);
  EXPECT_EQ(ctl.ListRect().b, kH - 17);
  // 300 - 17 - 20 leaves 263 pixels, which is 15 whole rows, one fewer than without the horizontal
  // bar.
  EXPECT_EQ(ctl.VisibleRows(), (kH - 17 - 20) / 17);
  EXPECT_EQ(ctl.HorizontalBar().parts[kFirstArrow], (Rect{0, kH - 16, 15, kH - 1}));
  EXPECT_EQ(ctl.HorizontalBar().parts[kSecondArrow].r, 400 - 17);  // beside the vertical bar
  // Each bar gives way to the other: the vertical one now ends at 283, above the horizontal bar
  // that starts at 284.
  EXPECT_EQ(ctl.VerticalBar().parts[kSecondArrow].b, kH - 17);
  // The corner between them is grid-coloured.
  EXPECT_EQ(canvas.At(399, kH - 1), kGridColor);
}

TEST_F(ListControlTest, HitTestAreas) {
  AddRows(40);
  struct Case {
    Point p;
    int area, column, row;
  };
  const Case cases[] = {
      {{10, 5}, kHeaderCell, 0, 0},      {{140, 5}, kHeaderCell, 1, 0},
      {{kW - 8, 25}, kUpArrow, 0, 0},    {{kW - 8, kH - 5}, kDownArrow, 0, 0},
      {{kW - 8, 40}, kVertThumb, 0, 0},  {{kW - 8, 200}, kVertTrack, 0, 0},
      {{10, 21}, kListArea, 0, 0},       {{140, 20 + 17 + 1}, kListArea, 1, 1},
      {{10, 20 + 17}, kListArea, 0, 0},  // the line below a row still belongs to it
  };
  for (const Case& c : cases) {
    const HitResult h = ctl.HitTest(c.p.x, c.p.y);
    EXPECT_EQ(h.area, c.area) << c.p.x << "," << c.p.y;
    // The column counts only for header and list cells and the row only for list cells. The zeros
    // in the other table entries are fillers and are not compared.
    if (c.area == kListArea || c.area == kHeaderCell) {
      EXPECT_EQ(h.column, c.column);
    }
    if (c.area == kListArea) {
      EXPECT_EQ(h.row, c.row);
    }
  }
  // Without rows the list area stops being a target, so a point that was over a row before now
  // hits nothing.
  ctl.model().Clear();
  EXPECT_EQ(ctl.HitTest(10, 50).area, kNowhere);
}

TEST_F(ListControlTest, DownArrowHeldRepeatsAfter300ThenEvery50) {
  AddRows(40);
  const Point down{kW - 8, kH - 8};
  // The press itself scrolls one row and starts the timer with the long delay. The first firing
  // scrolls again and restarts it with the short one, so a brief click moves exactly one row.
  Press(down);
  EXPECT_EQ(ctl.model().TopIndex(), 1);
  EXPECT_EQ(host_.running[timers::kDownArrow], 300);
  EXPECT_EQ(ctl.VerticalBar().pressed_part, kSecondArrow);
  Fire(timers::kDownArrow);
  EXPECT_EQ(ctl.model().TopIndex(), 2);
  EXPECT_EQ(host_.running[timers::kDownArrow], 50);
  Fire(timers::kDownArrow);
  EXPECT_EQ(ctl.model().TopIndex(), 3);
  EXPECT_EQ(host_.running[timers::kDownArrow], 50);
  Release(down);
  // Release must stop the timer as well as reset the pressed part, or the list would go on
  // scrolling with no button down.
  EXPECT_EQ(host_.running.count(timers::kDownArrow), 0u);
  EXPECT_EQ(ctl.VerticalBar().pressed_part, -1);
  EXPECT_FALSE(ctl.VerticalBar().repeating);
}

TEST_F(ListControlTest, TrackPressScrollsByAPageAndTopIndexClamps) {
  AddRows(40);
  Press({kW - 8, 250});  // below the thumb
  // A page is the number of whole visible rows, 16 here, so the top row goes from 0 to 16.
  EXPECT_EQ(ctl.model().TopIndex(), 16);
  EXPECT_EQ(host_.running[timers::kVertTrack], 300);
  Release({kW - 8, 250});
  ctl.model().SetTopIndex(1000);
  // The last valid top row is the one that still fills the view: 40 rows less 16 visible gives 24.
  // Values beyond either end are clamped rather than refused.
  EXPECT_EQ(ctl.model().TopIndex(), 40 - 16);
  ctl.model().SetTopIndex(-5);
  EXPECT_EQ(ctl.model().TopIndex(), 0);
}

TEST_F(ListControlTest, WheelMovesOneRowPerMessageAndStopsAtBothEnds) {
  AddRows(20);  // last possible TopIndex: 4
  // The wheel delta sits in the upper 16 bits as a signed value: 0xFF88 is 65416, and less 65536
  // that is -120.
  const int32_t toward_user = static_cast<int32_t>(0xFF880000u);  // delta -120
  const int32_t away = 120 << 16;
  // Six messages against a range of four: the last two must leave the top row at 4.
  for (int i = 0; i < 6; ++i) ctl.OnWheel(toward_user);
  EXPECT_EQ(ctl.model().TopIndex(), 4);
  ctl.OnWheel(away);
  EXPECT_EQ(ctl.model().TopIndex(), 3);
  for (int i = 0; i < 6; ++i) ctl.OnWheel(away);
  EXPECT_EQ(ctl.model().TopIndex(), 0);
}

TEST_F(ListControlTest, TopIndexChangesCoalesceIntoOneRepaint) {
  AddRows(100);
  // A pending repaint has to be fired first. While one is waiting, further changes join it without
  // starting the timer, and the count below would be 0 instead of 1.
  Fire(timers::kRepaint);  // the one the resize scheduled
  host_.log.clear();
  for (int i = 0; i < 30; ++i) ctl.model().SetTopIndex(i);
  int starts = 0;
  for (const auto& l : host_.log) starts += l == "start 12 10";
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(ctl.RepaintPending());
  // Firing ends the pending state and stops the timer, so the next change of the top row can start
  // it afresh.
  Fire(timers::kRepaint);
  EXPECT_FALSE(ctl.RepaintPending());
  EXPECT_EQ(host_.running.count(timers::kRepaint), 0u);
  ctl.model().SetTopIndex(3);
  EXPECT_EQ(host_.running[timers::kRepaint], 10);
}

TEST_F(ListControlTest, ClickAndDoubleClickRaiseTheirEventsInOrder) {
  Make(ListInstance::kFavoritesList);
  AddRows(5);
  Press(RowPoint(1));
  Release(RowPoint(1));
  // One full click gives two Click events, one at the press and one at the release.
  EXPECT_EQ(events, (std::vector<std::string>{"Click(1)", "Click(1)"}));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
  events.clear();
  Press(RowPoint(2));
  Release(RowPoint(2));
  Press(RowPoint(2), true);
  Release(RowPoint(2));
  // In a double click the second press raises DblClick in place of Click, and the release after it
  // raises nothing. Four calls therefore leave three events.
  EXPECT_EQ(events, (std::vector<std::string>{"Click(1)", "Click(1)", "DblClick(1)"}));
  events.clear();
  // Below the last row: Click at the press only, selection unchanged.
  Press(RowPoint(8));
  // Place 8 lies at y = 164, while five rows end near 105, so neither call finds a row.
  Release(RowPoint(8));
  EXPECT_EQ(events, (std::vector<std::string>{"Click(1)"}));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2}));
  events.clear();
  // Right release raises Click(2) and never touches the selection.
  ctl.OnButtonUpOwn(2);
  ctl.OnMiddleRelease();
  // The argument names the button: 1 for left, 2 for right, 4 for middle.
  EXPECT_EQ(events, (std::vector<std::string>{"Click(2)", "Click(4)"}));
}

TEST_F(ListControlTest, ShiftAndCtrlSelection) {
  AddRows(10);
  shared.list_drag_active = false;
  // Clears the shared drag flag after each click. A press that finds it set only cancels the drag
  // and would leave the selection as it was.
  auto click = [&](int row) {
    Press(RowPoint(row));
    Release(RowPoint(row));
    shared.list_drag_active = false;
  };
  click(2);
  // 16 is the key code of Shift and 17 that of Ctrl. The control tracks both from key-down and
  // key-up, so each must be released before a plain click is tested.
  ctl.OnKeyDown(16);
  click(5);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 3, 4, 5}));
  click(7);  // starts at the previous Shift+click
  // The range 5 to 7 is added to the rows already selected. If it replaced them, only 5, 6 and 7
  // would be left.
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  ctl.OnKeyUp(16);
  ctl.OnKeyDown(17);
  click(3);
  // Ctrl+click toggles the one row and leaves the others alone, so the already selected row 3
  // drops out.
  EXPECT_EQ(SelectedRows(), (std::vector<int>{2, 4, 5, 6, 7}));
  ctl.OnKeyUp(17);
  click(0);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0}));
}

TEST_F(ListControlTest, CtrlKeysAndKeyClick) {
  AddRows(4);
  ctl.model().SelectItem(1, true);
  ctl.OnKeyDown(65);  // A alone does nothing
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1}));
  ctl.OnKeyUp(65);
  // KeyClick comes at the release of a key, and only while Ctrl is not held.
  EXPECT_EQ(events, (std::vector<std::string>{"KeyClick(65)"}));
  events.clear();
  ctl.OnKeyDown(17);
  // With Ctrl held, 73 (I) inverts the selection, 65 (A) selects every row and 85 (U) clears it.
  // From row 1 alone, inverting gives 0, 2 and 3.
  ctl.OnKeyDown(73);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 2, 3}));
  ctl.OnKeyDown(65);
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 3}));
  ctl.OnKeyDown(85);
  EXPECT_TRUE(SelectedRows().empty());
  ctl.OnKeyUp(85);  // Ctrl still held: nothing raised
  ctl.OnKeyUp(17);
  // One Click(1) for each of the three commands, as if the mouse had changed the selection.
  // Neither key release adds an event.
  EXPECT_EQ(events, (std::vector<std::string>{"Click(1)", "Click(1)", "Click(1)"}));
  ctl.OnKeyDown(17);
  // The key-up may go to another window once focus is lost. Without this reset Ctrl would seem
  // held, and later plain clicks would toggle rows.
  ctl.OnFocusLost();
  EXPECT_FALSE(ctl.CtrlHeld());
  // An empty list ignores key presses.
  ctl.model().Clear();
  ctl.OnKeyDown(17);
  EXPECT_FALSE(ctl.CtrlHeld());
}

TEST_F(ListControlTest, HeaderClickSortsThenReversesWithArrows) {
  ctl.model().SetLocked(true);
  for (const char* pid : {"30", "10", "20"}) ctl.model().AddItem(std::string("a\t\t\t") + pid);
  // Three tabs after the name put the number in column 3, the column whose header is clicked.
  ctl.model().SetLocked(false);
  const Point pid_header{290, 8};  // column 3, away from its edges
  Move(pid_header);
  Press(pid_header);
  Release(pid_header);
  EXPECT_EQ(ctl.model().List(0, 3), "10");
  EXPECT_EQ(ctl.model().List(2, 3), "30");
  EXPECT_TRUE(ctl.HeaderSortDir());
  EXPECT_EQ(ctl.HeaderSelected(), 3);
  // The up arrow in the arrow square (column 3: 276..315, square from 296).
  const auto up = GlyphPixels(Glyph::kUp, Rect{276 + 40 - 20, 0, 315, 19}, false);
  // The glyph is checked pixel by pixel in black, which shows its direction as well as its place:
  // ascending draws the up arrow, descending the down one.
  for (const auto& p : up) EXPECT_EQ(canvas.At(p.first, p.second), 0u);
  Press(pid_header);
  Release(pid_header);
  EXPECT_EQ(ctl.model().List(0, 3), "30");
  EXPECT_FALSE(ctl.HeaderSortDir());
  const auto down = GlyphPixels(Glyph::kDown, Rect{296, 0, 315, 19}, false);
  for (const auto& p : down) EXPECT_EQ(canvas.At(p.first, p.second), 0u);
  // Another header: sorted ascending there, the first arrow gone.
  Move({60, 8});
  Press({60, 8});
  Release({60, 8});
  EXPECT_EQ(ctl.model().SortColumn(), 0);
  EXPECT_TRUE(ctl.model().Column(0).ascending);
  EXPECT_FALSE(ctl.model().Column(3).sort_column);
  // The same pixels must no longer be black, so moving the sort to column 0 has to repaint the
  // header it left.
  for (const auto& p : down) EXPECT_NE(canvas.At(p.first, p.second), 0u);
  // Each header click raises one HeaderClick and no Click, although the same press and release
  // handlers run.
  EXPECT_EQ(events,
            (std::vector<std::string>{"HeaderClick(1)", "HeaderClick(1)", "HeaderClick(1)"}));
  EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "wait 1"), host_.log.end());
  EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "wait 0"), host_.log.end());
}

TEST_F(ListControlTest, ColumnEdgeCursorResizesWithoutSorting) {
  AddRows(3);
  Move({134 - 2, 8});  // within 3 pixels of column 0's right edge (133)
  EXPECT_EQ(host_.cursor, ListCursor::kColumnEdge);
  Press({132, 8});
  EXPECT_TRUE(ctl.Resizing());
  Move({180, 8});
  // The width follows the pointer's distance from the column's left edge, not the distance moved.
  // Column 0 starts at 0, so x = 180 gives 180; adding the 48 pixels moved to the old 134 would
  // give 182.
  EXPECT_EQ(ctl.model().Column(0).header_width, 180);
  Move({2, 8});  // never narrower than 11
  EXPECT_EQ(ctl.model().Column(0).header_width, 11);
  Release({2, 8});
  EXPECT_FALSE(ctl.Resizing());
  // A press that began on the edge belongs to the resize, so its release must neither sort nor
  // raise HeaderClick.
  EXPECT_EQ(ctl.model().SortColumn(), -1);
  EXPECT_TRUE(events.empty());
}

TEST_F(ListControlTest, DragDownTheFirstColumnSelectsRowsPassedOver) {
  AddRows(8);
  Press(RowPoint(1, 30));
  // Moves one row at a time with the button held, starting in column 0, and each row entered joins
  // the selection.
  for (int r = 2; r <= 4; ++r) Move(RowPoint(r, 30));
  EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 3, 4}));
  Release(RowPoint(4, 30));
  // Without a held row the first column gives the row as tip; other columns -1.
  tips.clear();
  Move(RowPoint(3, 30));
  Move(RowPoint(3, 200));
  Move({200, 5});
  // Each move reports once. The header counts as no row, so it gives -1 just like the other
  // columns.
  EXPECT_EQ(tips, (std::vector<int>{3, -1, -1}));
}

TEST_F(ListControlTest, RowDragFromTheProcessListDropsOnAcceptingLists) {
  AddRows(3);
  PointerHeld held;
  shared.pointer_held = &held;
  // The point is in column 1, where a press on the process list starts a row drag.
  Press(RowPoint(0));
  EXPECT_TRUE(shared.list_drag_active);
  EXPECT_TRUE(held.IsSet()) << "the engine pauses while the button is down";
  // What lies under the pointer comes from the host, since (600, 100) is outside this control.
  // Cursor and drop depend on that answer.
  host_.under = ListUnder::kFavoritesList;
  Move({600, 100});
  EXPECT_EQ(host_.cursor, ListCursor::kDragRows);
  Release({600, 100});
  EXPECT_FALSE(shared.list_drag_active);
  EXPECT_FALSE(held.IsSet());
  EXPECT_EQ(host_.cursor, ListCursor::kDefault);
  // Only the last event is checked, because the click events of the press and release come before
  // it.
  EXPECT_EQ(events.back(), "MnuMainSel(1)");
  events.clear();
  Press(RowPoint(0));
  host_.under = ListUnder::kNone;
  Move({600, 100});
  EXPECT_EQ(host_.cursor, ListCursor::kDefault);
  Release({600, 100});
  // Released over no list, the drag ends without a drop and only the ordinary click events remain.
  EXPECT_EQ(events, (std::vector<std::string>{"Click(1)", "Click(1)"}));
  // The next press on a list cancels a drag and does nothing else.
  shared.list_drag_active = true;
  Press(RowPoint(2));
  EXPECT_FALSE(shared.list_drag_active);
  // Row 0 is still selected from the earlier press, which shows that the cancelling press did not
  // select row 2.
  EXPECT_EQ(SelectedRows(), (std::vector<int>{0}));
}

TEST_F(ListControlTest, FilesDroppedReachTheAcceptingListsHandler) {
  Make(ListInstance::kFavoritesList);
  ctl.OnFilesDropped({"C:\\a.exe"});
  EXPECT_TRUE(events.empty());  // not before OleDragDrop(1)
  // Accepting files takes two things: this switch and a list that handles them. The process list
  // below has the switch on and still passes nothing along.
  ctl.OleDragDrop(1);
  ctl.OnFilesDropped({"C:\\a.exe", "C:\\b.exe"});
  EXPECT_EQ(events, (std::vector<std::string>{"AddFile(C:\\a.exe)", "AddFile(C:\\b.exe)"}));
  events.clear();
  Make(ListInstance::kProcessList);
  ctl.OleDragDrop(1);
  ctl.OnFilesDropped({"C:\\a.exe"});
  EXPECT_TRUE(events.empty());
}

// A host's drawing beneath its column's texts: here the bar the process list
// gives, 0xC0C0FF to 0x8080FF, as wide as the figure's share less one.
struct BarPainter : CellPainter {
  int column = 4;
  void PaintCell(ListCanvas& canvas, int c, const std::string& cell, int left, int top,
                 int header_width, int height) override {
    // For a 60 pixel column and "50" this gives 60 * 50 / 100 - 1 = 29. Small figures end at -1 or
    // 0, for example "1" gives 0 - 1, so the check below has to skip them.
    const int width = header_width * std::atoi(cell.c_str()) / 100 - 1;
    if (c == column && width > 0) canvas.Gradient(left, top, width, height, 0xC0C0FF, 0x8080FF, 1);
  }
};

TEST_F(ListControlTest, RowsPaintTheHostsCellsSelectionFromX20AndGrid) {
  shared.sys_highlight_light = 0xFFB070;
  BarPainter painter;
  ctl.SetCellPainter(&painter);
  AddRows(3);
  ctl.model().SetList(1, 4, "50");
  ctl.model().SelectItem(2, true);
  // Emptying the log just before a single ReDraw leaves exactly one painting's texts to search.
  canvas.ClearLog();
  ctl.ReDraw();
  const int cpu_left = ctl.model().Column(4).left;  // 316, 60 wide
  const int row1_top = 20 + 17 + 1;  // below the grid line
  // The gradient starts at the row's top, y = 37, whose first line the grid covers. The sample at
  // y = 38 is therefore step 1 and not the pure start colour.
  const Color bar = BlendColor(0xC0C0FF, 0x8080FF, 1, 16);  // one row into the gradient
  EXPECT_EQ(canvas.At(cpu_left, row1_top), bar);
  // The bar covers 316 to 344, so offset 28 is its last pixel and offset 29 is background again.
  EXPECT_EQ(canvas.At(cpu_left + 28, row1_top), bar);
  EXPECT_EQ(canvas.At(cpu_left + 29, row1_top), 0xFFFFFFu);  // 29 pixels wide
  const int row2_top = 20 + 34;
  EXPECT_EQ(canvas.At(19, row2_top + 1), 0xFFFFFFu);  // the icon's place stays
  const Color sel = BlendColor(0xFFB070, 0xE35400, 1, 16);
  EXPECT_EQ(canvas.At(20, row2_top + 1), sel);  // gradient starts at x + 20
  EXPECT_EQ(canvas.At(200, row2_top + 1), sel);
  EXPECT_EQ(ctl.SelectedTopPosition(), row2_top);
  EXPECT_EQ(canvas.At(60, 20 + 17), kGridColor);                   // horizontal grid line
  EXPECT_EQ(canvas.At(ctl.model().Column(0).right, 30), kGridColor);  // vertical grid line
  // Texts: first column starts 18 pixels further right; selected text colour.
  bool found = false;
  for (const auto& t : canvas.texts)
    if (t.text == "p2.exe") {
      found = true;
      // 5 is the text margin that header captions use too, and the further 18 make room for the
      // icon.
      EXPECT_EQ(t.r.l, 5 + 18);
      EXPECT_EQ(t.color, 0xFFFFFFu);
      EXPECT_TRUE(t.bold);
    }
  EXPECT_TRUE(found);
}

TEST_F(ListControlTest, ShowExtensionsOffCutsTheExtensionInTheMainWindowsLists) {
  struct Case {
    const char* name;
    const char* shown;
  };
  // The cut is made at the last dot, and only if something stands before it: "a.b.exe" keeps
  // "a.b", while ".hidden" would otherwise become empty.
  const Case cases[] = {{"notepad.exe", "notepad"}, {".hidden", ".hidden"},
                        {"a.b.exe", "a.b"},        {"noext", "noext"}};
  shared.show_extensions = false;
  ctl.model().SetLocked(true);
  // Six tabs put 77 into column 6, the hidden one that holds the icon handle.
  for (const Case& c : cases) ctl.model().AddItem(std::string(c.name) + "\t\t\t\t\t\t77");
  ctl.model().SetLocked(false);
  canvas.ClearLog();
  ctl.ReDraw();
  std::vector<std::string> shown;
  // Texts starting at 23 (5 + 18) are those of the first column's cells. Its header caption starts
  // at 5 and is left out.
  for (const auto& t : canvas.texts)
    if (t.r.l == 23) shown.push_back(t.text);
  ASSERT_EQ(shown.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(shown[i], cases[i].shown);
  // The icon handle from the last column, at (left + 2, top + 1).
  ASSERT_FALSE(canvas.icons.empty());
  EXPECT_EQ(canvas.icons[0].icon, 77u);
  EXPECT_EQ(canvas.icons[0].x, 2);
  EXPECT_EQ(canvas.icons[0].y, 21);
}

TEST_F(ListControlTest, FilterListTakesIconsFromTheFilterTable) {
  Make(ListInstance::kFilterList);
  // Names and icon handles are matched by position. The lookup ignores case, so "B.EXE" finds the
  // second name and gets 22, while "c.exe" has no entry and draws no icon.
  FilterIconTable table{{"a.exe", "b.exe"}, {11, 22}};
  shared.filter_icons = &table;
  ctl.model().AddItem("B.EXE");
  ctl.model().AddItem("c.exe");
  canvas.ClearLog();
  ctl.ReDraw();
  ASSERT_EQ(canvas.icons.size(), 1u);
  EXPECT_EQ(canvas.icons[0].icon, 22u);
}

TEST_F(ListControlTest, WidthsAsLargeAsAnIntHoldsPaintASortedHeader) {
  // The stored widths "2147483647,..." of every column, applied as the
  // settings apply them, with a sort arrow to place.
  for (int c = 0; c < ctl.model().ColumnCount(); ++c) {
    // SetHeaderWidth acts on the column chosen here. Two columns of this width already add up to
    // more than an int can hold, so edges and arrow position must be computed without wrapping
    // round.
    ctl.model().SetColumnIndex(c);
    ctl.SetHeaderWidth(2147483647);
  }
  AddRows(3);
  Press({60, 8});
  Release({60, 8});
  ASSERT_EQ(ctl.HeaderSelected(), 0);
  canvas.ClearLog();
  ctl.ReDraw();
  // The first header is drawn: its caption and its gradient.
  const auto caption = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                    [](const auto& t) { return t.text == "File"; });
  ASSERT_NE(caption, canvas.texts.end());
  EXPECT_EQ(caption->r.l, 5);
  // Differing colours near the top and bottom of the header show that its gradient was drawn and
  // not skipped for the huge width.
  EXPECT_NE(canvas.At(100, 1), canvas.At(100, 17));
}

TEST_F(ListControlTest, HeaderLooksAndHoverEnd) {
  AddRows(2);
  // Style 1 box in the grid colour: the left edge 1.25 times brighter (clamped).
  EXPECT_EQ(canvas.At(0, 10), ShadeByFactor(kGridColor, 1.25));
  // (133, 19) is the last pixel of the first header cell, on the box's dark side: the grid colour
  // times 0.35.
  EXPECT_EQ(canvas.At(133, 19), ShadeByFactor(kGridColor, 0.35));
  // Hot: the orange underline.
  Move({60, 8});
  EXPECT_EQ(ctl.HotColumn(), 0);
  EXPECT_EQ(canvas.At(60, 17), 0x56C4F6u);
  EXPECT_EQ(canvas.At(60, 18), 0x00A9F9u);
  // No mouse move arrives once the pointer has left, so this timer asks the host whether it is
  // still over the control. When it is not, the highlight goes and the timer stops.
  EXPECT_EQ(host_.running[timers::kHover], 100);
  host_.over_control = false;
  Fire(timers::kHover);
  EXPECT_EQ(ctl.HotColumn(), -1);
  EXPECT_EQ(host_.running.count(timers::kHover), 0u);
  // Right of the last column the strip is the header colour.
  EXPECT_EQ(canvas.At(kW - 2, 5), 0xE4EDECu);
}

TEST_F(ListControlTest, ThumbsFollowTopIndexAndSetVertBarPos) {
  AddRows(100);
  ctl.RepaintRows();
  const Rect track = ctl.VerticalBar().parts[kTrack];
  EXPECT_EQ(ctl.GetVertBarPos(), track.t);
  ctl.model().SetTopIndex(50);
  // The thumb is placed while painting, so it moves only after the scheduled repaint has run.
  Fire(timers::kRepaint);
  const int len = track.b - track.t + 1;
  // The track is 248 pixels long, so row 50 of 100 gives 50 * 242 / 100 + 36 = 157. The division
  // is by all rows, not by the last top row, so at row 84 the thumb stands at 239, short of the
  // end.
  EXPECT_EQ(ctl.GetVertBarPos(), 50 * (len - 6) / 100 + track.t);
  ctl.SetVertBarPos(77);
  EXPECT_EQ(ctl.GetVertBarPos(), 77);
  ctl.RepaintRows();
  // A position set by hand lasts until the next repaint, which works it out from the top row
  // again.
  EXPECT_EQ(ctl.GetVertBarPos(), 50 * (len - 6) / 100 + track.t);
  // Dragging the thumb sets TopIndex from the pointer.
  const int thumb_top = ctl.GetVertBarPos();
  // The press is 2 pixels into the thumb and the move ends 2 pixels below the track's start, which
  // brings the list back to row 0.
  Press({kW - 8, thumb_top + 2});
  EXPECT_TRUE(ctl.VerticalBar().thumb_drag);
  Move({kW - 8, track.t + 2});
  EXPECT_EQ(ctl.model().TopIndex(), 0);
  Release({kW - 8, track.t + 2});
}

// Incremental repaint: after each change, which row places were painted
// again (or everything), and the surface matches a full repaint's.
TEST_F(ListControlTest, IncrementalRepaintPaintsOnlyTheRowsThatChanged) {
  struct Case {
    const char* name;
    std::function<void(ListControl&, ListShared&, FakeListCanvas&)> change;
    bool full;
    std::vector<int> places;  // visible places repainted, when not full
  };
  auto model = [](ListControl& l) -> ListModel& { return l.model(); };
  const Case cases[] = {
      {"nothing", [](ListControl& l, ListShared&, FakeListCanvas&) { l.ReDraw(); }, false, {}},
      {"one cell", [&](ListControl& l, ListShared&, FakeListCanvas&) { model(l).SetList(3, 4, "50"); },
       false, {3}},
      {"a click moves the selection",
       [&](ListControl& l, ListShared&, FakeListCanvas&) {
         // Selection moves from row 2 to row 5. Both places need painting, one to lose the
         // highlight and one to gain it.
         for (int i = 0; i < model(l).ListCount(); ++i) model(l).SelectItem(i, i == 5);
         l.RepaintRows();
       },
       false, {2, 5}},
      {"the last partly visible row",
       [&](ListControl& l, ListShared&, FakeListCanvas&) { model(l).SetList(16, 1, "3"); }, false,
       {16}},
      {"scrolled", [&](ListControl& l, ListShared&, FakeListCanvas&) {
         // Setting the top row only schedules a repaint, so the timer has to be fired for the
         // change to reach the canvas.
         model(l).SetTopIndex(1);
         l.OnTimer(timers::kRepaint);
       }, true, {}},
      {"colour", [](ListControl& l, ListShared&, FakeListCanvas&) { l.SetBackColor(0xF0F0F0); },
       true, {}},
      {"column width",
       [&](ListControl& l, ListShared&, FakeListCanvas&) {
         model(l).SetColumnIndex(1);
         l.SetHeaderWidth(90);
       },
       true, {}},
      {"file extensions hidden",
       [](ListControl& l, ListShared& sh, FakeListCanvas&) {
         sh.show_extensions = false;
         l.ReDraw();
       },
       true, {}},
      {"a canvas that cannot clip",
       [&](ListControl& l, ListShared&, FakeListCanvas& c) {
         c.can_clip = false;
         model(l).SetList(3, 4, "50");
       },
       true, {}},
  };
  for (const Case& c : cases) {
    Make(ListInstance::kProcessList);
    // Earlier cases may have hidden extensions or switched clipping off, so both are put back
    // before each case.
    shared = ListShared{};
    canvas.can_clip = true;
    ctl.SetIncrementalRepaint(true);
    AddRows(40);
    ctl.model().SelectItem(2, true);
    // Brings the canvas and the control's record of what it painted up to date, so that only the
    // change made by the case counts afterwards.
    ctl.ReDraw();
    canvas.ClearLog();
    c.change(ctl, shared, canvas);
    const Rect lr = ctl.ListRect();
    // A full repaint is recognised by the whole list area, grown by one pixel, among the
    // invalidated rectangles.
    const bool full = std::find(canvas.invalidated.begin(), canvas.invalidated.end(),
                                lr.Grown(1)) != canvas.invalidated.end();
    EXPECT_EQ(full, c.full) << c.name;
    if (!c.full) {
      std::vector<int> places;
      for (const Rect& r : canvas.clips) places.push_back((r.t - lr.t) / kRowHeight);
      EXPECT_EQ(places, c.places) << c.name;
      for (const Rect& r : canvas.clips) {  // one row's place, left of the vertical bar
        EXPECT_EQ(r.r, lr.r - 1) << c.name;
        // The seventeenth place starts at y = 292 with only 8 pixels left, so its clip must stop
        // at the list's bottom edge.
        EXPECT_EQ(r.b, std::min(r.t + kRowHeight - 1, lr.b)) << c.name;
      }
      // Only the repainted rows' cells are drawn again; header and bars not.
      EXPECT_EQ(canvas.texts.size(), 6 * c.places.size()) << c.name;
    }
    // Copied before the forced full repaint overwrites the canvas. ForgetPainted drops the record
    // of what is on screen, so the next ReDraw paints everything and serves as the reference.
    const std::vector<uint32_t> now = canvas.Pixels();
    canvas.can_clip = true;
    ctl.ForgetPainted();
    ctl.ReDraw();
    EXPECT_TRUE(canvas.Pixels() == now) << c.name << ": not the picture of a full repaint";
  }
}

// Off (the default), every repaint paints all rows, as the other lists expect.
TEST_F(ListControlTest, WithoutIncrementalRepaintEveryRepaintPaintsEverything) {
  AddRows(5);
  canvas.ClearLog();
  ctl.ReDraw();
  // 5 rows of 6 visible cells plus 6 captions make 36, though nothing changed since the last
  // painting.
  EXPECT_EQ(canvas.texts.size(), 6u * 5 + 6);  // rows and header captions
  EXPECT_TRUE(canvas.clips.empty());
}

TEST_F(ListControlTest, SystemColourChangeTakesTheNewHighlight) {
  // 13 and 14 are the Windows indexes for the highlight and the highlighted text. The new values
  // replace the colours loaded from the design.
  host_.system_colors[13] = 0x102030;
  host_.system_colors[14] = 0xABCDEF;
  ctl.OnSysColorChange();
  EXPECT_EQ(ctl.HighlightColor(), 0x102030u);
  EXPECT_EQ(ctl.HighlightTextColor(), 0xABCDEFu);
  // The lighter shade adds 0x30 to each byte: 0x10, 0x20 and 0x30 become 0x40, 0x50 and 0x60. It
  // goes into the shared state, from which selected rows take the start of their gradient.
  EXPECT_EQ(shared.sys_highlight_light, 0x405060u);
}

}  // namespace
}  // namespace morv::controls::list
