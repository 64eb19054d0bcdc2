/*
 * Builds and drives the windows behind the favorites list: the options panel with its CPU boxes,
 * priority buttons and "Apply" label, the parameter editor and the pop-up menu. A click on a panel
 * control is reported through events_ to FavoritesPanelWindow, which hands it to the bound
 * FavoritesPanel; ShowPanelState then carries the model's state back to the controls. The native
 * check boxes and option buttons do not change themselves, so the model stays the one source of
 * what is checked. Create must run before the editor is used, while the options panel is made on
 * first need. Until Bind supplies a panel, events are dropped.
 */
#include "mainwindow/favorites/favorites_panel_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "common/fonts_win32.h"
#include "common/handles_win32.h"
#include "common/shell_open_win32.h"
#include "services/balloon_win32.h"

namespace morv::mainwindow {
namespace {

using win32::SelectObjectScope;
using win32::UniqueGdiObject;
using win32::UniqueMenu;

// Layout of the panel, in its own pixels.
constexpr int kCheckLeft = 6, kCheckTop = 4, kCheckStep = 17, kCheckWidth = 60, kCheckHeight = 16;
// The last of the eight options starts at 4 + 7 * 19 = 137 and ends at 153, which leaves room for
// the label at 158.
constexpr int kOptionLeft = 70, kOptionTop = 4, kOptionStep = 19, kOptionWidth = 64;
constexpr int kOptionHeight = 16;
constexpr int kStripLeft = kPanelWidth - kTileSize - 5, kStripTop = 4;
constexpr int kLabelLeft = 70, kLabelTop = 158, kLabelWidth = 60, kLabelHeight = 18;
// HandleMessage turns an id back into an index by subtracting these bases. The check ids run up to
// 100 + kNoSetBox, so that sum must stay below 200 or a box would be taken for an option.
constexpr int kFirstCheckId = 100, kFirstOptionId = 200;
constexpr COLORREF kFrameColor = 0x808080;
// The parameter editor: its own size, and where it sits over the row.
constexpr int kEditorWidth = 220, kEditorHeight = 18, kEditorIndent = 22, kEditorDrop = 3;
// Setting and removing the editor's subclass must use the same id and procedure, or the removal
// finds nothing.
constexpr UINT_PTR kEditorSubclass = 1;

COLORREF PanelBack() {
  return ::GetSysColor(COLOR_MENU);
}

RECT WindowRectOf(HWND hwnd) {
  RECT r{};
  ::GetWindowRect(hwnd, &r);
  return r;
}

// The window's rectangle in its parent's client pixels.
RECT RectInParent(HWND hwnd) {
  // MapWindowPoints takes the RECT as two points, its corners, and a null source window means
  // screen pixels. With the parent's client origin at 100,80, a window at 110,100 comes out at
  // 10,20.
  RECT r = WindowRectOf(hwnd);
  ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

// ------------------------------------------------------------------ Label1

bool ApplyLabel::Create(HWND parent, int x, int y, int w, int h) {
  // The font and the image must exist before the first Paint, which gives up without an image.
  if (!CreateControl(kClassName, false, parent, x, y, w, h)) return false;
  font_ = win32::CreateTahoma(8.25, true);
  image_.Resize(w, h);
  Paint();
  return true;
}

// An unchanged look is not painted again, so this may be called for every state update. A look set
// before the image exists is still stored, and the Paint in Create then draws it. A disabled label
// is never hot.
void ApplyLabel::SetLook(bool enabled, bool hot) {
  if (enabled == enabled_ && hot == hot_ && image_.dc() != nullptr) return;
  enabled_ = enabled;
  hot_ = hot && enabled;
  Paint();
}

void ApplyLabel::Paint() {
  if (image_.dc() == nullptr) return;
  // Hot: opaque in the highlight colours; otherwise the panel shows through
  // and the text takes the menu-text colour (grey while disabled).
  image_.Fill(hot_ ? ::GetSysColor(COLOR_HIGHLIGHT) : PanelBack());
  HDC dc = image_.dc();
  SelectObjectScope font(dc, font_.Get());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, !enabled_ ? ::GetSysColor(COLOR_GRAYTEXT)
                               : ::GetSysColor(hot_ ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  RECT r{0, 0, image_.width(), image_.height()};
  ::DrawTextA(dc, kApplyCaption, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  Refresh();
}

// Mouse moves, leaving and clicks are only reported; the label's look changes when SetLook is
// called.
LRESULT ApplyLabel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEMOVE:
      // A leave request is used up by one WM_MOUSELEAVE, so it is made again on the first move
      // after each leave. If the request fails, tracking_ stays false and the next move tries
      // again.
      if (!tracking_) {
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, hwnd(), 0};
        tracking_ = ::TrackMouseEvent(&t) != 0;
      }
      events_.ApplyHover(true);
      return 0;
    case WM_MOUSELEAVE:
      tracking_ = false;
      events_.ApplyHover(false);
      return 0;
    case WM_LBUTTONUP:
      if (enabled_) events_.ApplyClicked();
      return 0;
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

// Presents the painted label to assistive tools as a push button. The label is a single item, so
// the index is ignored.
controls::access::Item ApplyLabel::Describe(int) const {
  controls::access::Item item;
  item.role = controls::access::Role::kPushButton;
  item.name = kApplyCaption;
  item.states = StatesOf(0);
  item.default_action = "Press";
  return item;
}

controls::access::States ApplyLabel::StatesOf(int) const {
  return enabled_ ? 0 : controls::access::state::kUnavailable;
}

// Takes the same path as a mouse click and, like it, does nothing while the label is disabled.
bool ApplyLabel::DoDefaultAction(int) {
  if (!enabled_) return false;
  events_.ApplyClicked();
  return true;
}

// --------------------------------------------------------------- PicFavOpts

bool FavOptsWindow::Create(HWND parent) {
  // The style has no WS_VISIBLE, so the panel stays hidden until OpenAt.
  if (!CreateControl(kClassName, false, parent, 0, 0, kPanelWidth, kPanelHeight,
                     WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN))
    return false;
  // The font comes before the boxes because MakeCheck sends it to each one as it is made.
  font_ = win32::CreateTahoma(8.25);
  back_brush_.Reset(::CreateSolidBrush(PanelBack()));
  HINSTANCE inst = ::GetModuleHandleA(nullptr);
  // The classic eight and "No Set" (below the eighth row, whatever the
  // CPUs); the boxes of more CPUs come with the first panel that needs them.
  for (int i = 0; i < kClassicCpuBoxes; ++i) MakeCheck(i, i);
  // The box's index is kNoSetBox but its row is 8, so it sits at 4 + 8 * 17 = 140 while its id and
  // slot follow the index.
  MakeCheck(FavOptionsModel::kNoSetBox, kClassicCpuBoxes);
  ShowCpuBoxes(kClassicCpuBoxes);
  // Button i stands for the model's option i, so the order of kPriorityOptions must match the
  // option numbers.
  for (int i = 0; i < 8; ++i) {
    options_[static_cast<size_t>(i)] = ::CreateWindowExA(
        0, "BUTTON", kPriorityOptions[static_cast<size_t>(i)],
        WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, kOptionLeft, kOptionTop + i * kOptionStep,
        kOptionWidth, kOptionHeight, hwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstOptionId + i)), inst, nullptr);
    ::SendMessageA(options_[static_cast<size_t>(i)], WM_SETFONT,
                   reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  }
  label_.Create(hwnd(), kLabelLeft, kLabelTop, kLabelWidth, kLabelHeight);
  strip_.Create(hwnd(), kStripLeft, kStripTop);
  PaintPlain(kPanelWidth, kPanelHeight);
  return true;
}

// The index i picks the id, caption and slot, while row only sets the height. BS_CHECKBOX does not
// toggle on a click, which HandleMessage relies on. For a CPU box the caption and place are
// provisional: ShowCpuBoxes sets both again for the real count.
void FavOptsWindow::MakeCheck(int i, int row) {
  HWND box = ::CreateWindowExA(
      0, "BUTTON", CpuBoxCaption(i, kClassicCpuBoxes).c_str(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX,
      kCheckLeft, kCheckTop + row * kCheckStep, kCheckWidth, kCheckHeight, hwnd(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstCheckId + i)),
      ::GetModuleHandleA(nullptr), nullptr);
  ::SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
  checks_[static_cast<size_t>(i)] = box;
}

// Fits the panel to a number of CPUs, using captioned check boxes when the layout allows captions
// and small numbered badges otherwise. Controls are made when first needed and afterwards only
// hidden, so switching back and forth reuses them.
void FavOptsWindow::ShowCpuBoxes(int count) {
  count = std::clamp(count, 0, kMaxCpuBoxes);
  // ShowPanelState calls this on every update; an unchanged count must not lay out and repaint the
  // panel again.
  if (count == shown_) return;
  shown_ = count;
  const CpuBoxLayout layout = LayoutPanelBoxes(count);
  badges_shown_ = !layout.captions;
  if (kPanelWidth + layout.extra_width != width_) {
    // More columns than the room holds: the priorities, "Apply" and the
    // icon strip move right by the columns added.
    width_ = kPanelWidth + layout.extra_width;
    // Positions are worked out from the base constants, not from where the controls are now, so
    // repeated changes do not add up and a smaller count moves them back. With 30 extra pixels the
    // options go from 70 to 100 and the panel is 191 wide.
    const int dx = layout.extra_width;
    for (int i = 0; i < 8; ++i)
      ::MoveWindow(options_[static_cast<size_t>(i)], kOptionLeft + dx, kOptionTop + i * kOptionStep,
                   kOptionWidth, kOptionHeight, FALSE);
    label_.Move(kLabelLeft + dx, kLabelTop, kLabelWidth, kLabelHeight);
    // The strip set its own size when created, so that size is read back and kept.
    const RECT strip = RectInParent(strip_.hwnd());
    strip_.Move(kStripLeft + dx, kStripTop, strip.right - strip.left, strip.bottom - strip.top);
    ::SetWindowPos(hwnd(), nullptr, 0, 0, width_, kPanelHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PaintPlain(width_, kPanelHeight);
  }
  // Runs over every possible CPU, not just count, so boxes left from a larger count get hidden.
  // "No Set" has index kMaxCpuBoxes, lies outside the loop and stays where Create put it.
  for (int i = 0; i < kMaxCpuBoxes; ++i) {
    if (!badges_shown_ && i < count && checks_[static_cast<size_t>(i)] == nullptr) MakeCheck(i, i);
    HWND box = checks_[static_cast<size_t>(i)];
    auto& badge = badges_[static_cast<size_t>(i)];
    if (badges_shown_ && i < count && !badge) {
      badge = std::make_unique<controls::GradColorChk>();
      badge->Create(hwnd(), 0, 0, kPanelBadgeSize, kPanelBadgeSize);
      badge->SetCaption(std::to_string(i));
      badge->SetBadge(true);
      // The caption is the bare number, so the accessible name adds "CPU".
      badge->SetAccessibleName("CPU " + std::to_string(i));
      // The badge toggles itself; the model then sets every box again.
      badge->on_click = [this, i] {
        // Value() is read after the badge has toggled, so it is already the new state that
        // CheckClicked expects.
        events_.CheckClicked(i, badges_[static_cast<size_t>(i)]->Value() != 0);
      };
      badge->on_mouse_over = [this, i] {
        services::ShowBalloon("CPU " + std::to_string(i), badges_[static_cast<size_t>(i)]->hwnd(),
                              kCpuBoxesTitle, false);
      };
    }
    if (badge) ::ShowWindow(badge->hwnd(), badges_shown_ && i < count ? SW_SHOWNA : SW_HIDE);
    // Past count both kinds are hidden and the layout is not read. Below count in badge mode the
    // check box is hidden and the badge placed; it exists because the step above made it. What
    // remains is a captioned check box, made above if it was missing.
    if (i >= count || badges_shown_) {
      if (box != nullptr) ::ShowWindow(box, SW_HIDE);
      if (i >= count) continue;
      const BoxRect& r = layout.boxes[static_cast<size_t>(i)];
      badge->Move(r.x, r.y, r.width, r.height);
      continue;
    }
    const BoxRect& r = layout.boxes[static_cast<size_t>(i)];
    ::SetWindowTextA(box, CpuBoxCaption(i, count).c_str());
    ::MoveWindow(box, r.x, r.y, r.width, r.height, FALSE);
    ::ShowWindow(box, SW_SHOWNA);
  }
  ::InvalidateRect(hwnd(), nullptr, TRUE);
}

// Sets both kinds of control where they exist, so the hidden one agrees with the model too. The
// index may be kNoSetBox, which has a check box but no badge; the range test keeps it out of
// badges_.
void FavOptsWindow::SetBox(int i, bool checked, bool enabled) {
  if (HWND box = checks_[static_cast<size_t>(i)]; box != nullptr) {
    ::SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    ::EnableWindow(box, enabled ? TRUE : FALSE);
  }
  if (i < kMaxCpuBoxes && badges_[static_cast<size_t>(i)]) {
    controls::GradColorChk& badge = *badges_[static_cast<size_t>(i)];
    badge.SetEnabled(enabled);
    badge.SetValue(checked ? 1 : 0);
  }
}

// The picture may be larger than the panel while a shadow is shown, but the frame always follows
// width_ and kPanelHeight, so the rest is left for the shadow. If the picture cannot be resized,
// nothing is drawn.
void FavOptsWindow::PaintPlain(int w, int h) {
  if (!image_.Resize(w, h)) return;
  image_.Fill(PanelBack());
  HDC dc = image_.dc();
  UniqueGdiObject frame(::CreateSolidBrush(kFrameColor));
  RECT r{0, 0, width_, kPanelHeight};
  ::FrameRect(dc, &r, static_cast<HBRUSH>(frame.Get()));
}

// x and y are client pixels of the main window. The panel is hidden and put back to its plain size
// before the shadow is worked out, so an earlier shadow does not count in its size.
void FavOptsWindow::OpenAt(int x, int y) {
  ::ShowWindow(hwnd(), SW_HIDE);
  ::MoveWindow(hwnd(), x, y, width_, kPanelHeight, FALSE);
  // PaintPlain fills the whole enlarged picture, so the shadow must be painted after it. Without a
  // shadow the panel opens with the plain picture that Create, ShowCpuBoxes or Close left.
  if (DrawPanelShadow(hwnd(), &shadow_)) {
    PaintPlain(shadow_.width, shadow_.height);
    PaintPanelShadow(image_.dc(), shadow_);
  } else {
    ::ShowWindow(hwnd(), SW_SHOWNA);
  }
  ::SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  ::InvalidateRect(hwnd(), nullptr, TRUE);
  ::UpdateWindow(hwnd());
}

// Hiding comes first, so the user does not see the panel shrink.
void FavOptsWindow::Close() {
  ::ShowWindow(hwnd(), SW_HIDE);
  shadow_ = PanelShadowImage();
  // MoveWindow wants the parent's client pixels for a child window, so the current corner is
  // converted to keep the panel in place.
  RECT r = RectInParent(hwnd());
  ::MoveWindow(hwnd(), r.left, r.top, width_, kPanelHeight, FALSE);
  PaintPlain(width_, kPanelHeight);
}

LRESULT FavOptsWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(wp);
      // Other notifications, such as focus changes, go on to the base class.
      if (HIWORD(wp) != BN_CLICKED) break;
      if (id >= kFirstCheckId && id <= kFirstCheckId + FavOptionsModel::kNoSetBox) {
        HWND box = checks_[static_cast<size_t>(id - kFirstCheckId)];
        // The box has not changed itself yet, so BM_GETCHECK gives the state before the click and
        // its opposite is the value after it. An unchecked box gives true.
        const bool now = ::SendMessageA(box, BM_GETCHECK, 0, 0) != BST_CHECKED;
        events_.CheckClicked(id - kFirstCheckId, now);
      } else if (id >= kFirstOptionId && id < kFirstOptionId + 8) {
        events_.OptionClicked(id - kFirstOptionId);
      }
      return 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      ::SetBkColor(reinterpret_cast<HDC>(wp), PanelBack());
      // The system does not delete a brush returned here, so back_brush_ keeps it and must live as
      // long as the buttons.
      return reinterpret_cast<LRESULT>(back_brush_.Get());
    case WM_MOUSEMOVE:
      // The panel gets this message only when the pointer is over its own surface, not over a
      // child, so the label cannot be under it.
      events_.PanelMouseMoved();
      return 0;
    default:
      break;
  }
  return ControlWindow::HandleMessage(msg, wp, lp);
}

// ------------------------------------------------------------ the panels

FavoritesPanelWindow::FavoritesPanelWindow(HWND main, controls::list::UcList1& list)
    : main_(main), list_(list), panel_window_(*this) {}

// The subclass goes before the window, so messages sent while the editor is destroyed no longer
// reach EditorProc with this half-destroyed object.
FavoritesPanelWindow::~FavoritesPanelWindow() {
  if (editor_ != nullptr) {
    ::RemoveWindowSubclass(editor_, &FavoritesPanelWindow::EditorProc, kEditorSubclass);
    ::DestroyWindow(editor_);
  }
}

// Makes the options panel on first use. Callers that only ask about or close it test panel_made_
// first, so they do not create it.
FavOptsWindow& FavoritesPanelWindow::Panel() {
  if (!panel_made_) {
    // Set before Create, so a call that comes back here while the window is being made does not
    // start a second one.
    panel_made_ = true;
    panel_window_.Create(main_);
  }
  return panel_window_;
}

// Makes only the parameter editor, hidden until ShowEditor. False means there is no editor, and
// the object should not be used further.
bool FavoritesPanelWindow::Create() {
  editor_ = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                              WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL, 0, 0, kEditorWidth,
                              kEditorHeight, main_, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  if (editor_ == nullptr) return false;
  editor_font_ = win32::CreateTahoma(8.25);
  ::SendMessageA(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(editor_font_.Get()), FALSE);
  ::SetWindowSubclass(editor_, &FavoritesPanelWindow::EditorProc, kEditorSubclass,
                      reinterpret_cast<DWORD_PTR>(this));
  return true;
}

// This and the next forwarders pass an event on only while a panel is bound.
void FavoritesPanelWindow::CheckClicked(int box, bool checked) {
  if (panel_) panel_->CheckClicked(box, checked);
}
void FavoritesPanelWindow::OptionClicked(int option) {
  if (panel_) panel_->OptionClicked(option);
}
// Moving over the panel's free surface ends the label's hot look.
void FavoritesPanelWindow::PanelMouseMoved() {
  if (panel_) panel_->ApplyHover(false);
}
void FavoritesPanelWindow::ApplyHover(bool over) {
  if (panel_) panel_->ApplyHover(over);
}
void FavoritesPanelWindow::ApplyClicked() {
  if (panel_) panel_->ApplyClicked();
}
void FavoritesPanelWindow::StripMoved(int y) {
  if (panel_) panel_->StripMove(y);
}
void FavoritesPanelWindow::StripClicked() {
  if (panel_) panel_->StripClicked();
}

// The list handlers look at panel_ on each call, so a later Bind can replace the panel, or drop it
// with null, without wiring again. They capture this object, which must therefore outlive their
// use by the list. With wire_list false the list's handlers are left as they are.
void FavoritesPanelWindow::Bind(FavoritesPanel* panel, bool wire_list) {
  panel_ = panel;
  if (!wire_list) return;
  auto& c = list_.control();
  c.on_click = [this](int32_t& button) {
    if (panel_) panel_->ListClick(button);
  };
  c.on_dbl_click = [this](int32_t& button) {
    if (panel_) panel_->ListDblClick(button);
  };
  // The handler's argument is not used; column and direction are read from the control, which has
  // already sorted itself.
  c.on_header_click = [this](int32_t&) {
    if (panel_)
      panel_->ListHeaderClick(list_.control().HeaderSelected(), list_.control().HeaderSortDir());
  };
  c.on_key_click = [this](int16_t& key) {
    if (panel_) panel_->ListKey(key);
  };
  c.add_file = [this](const std::string& path) {
    if (panel_) panel_->FileDropped(path);
  };
}

// The box count comes first, because SetBox skips controls that have not been made yet.
void FavoritesPanelWindow::ShowPanelState(const FavOptionsModel& m) {
  Panel().ShowCpuBoxes(m.Boxes());
  // The bound is inclusive so that "No Set", the last index, is set as well.
  for (int i = 0; i <= FavOptionsModel::kNoSetBox; ++i)
    Panel().SetBox(i, m.Checked(i), m.BoxEnabled(i));
  for (int i = 0; i < 8; ++i)
    ::SendMessageA(Panel().option(i), BM_SETCHECK,
                   i == m.SelectedPriorityOption() ? BST_CHECKED : BST_UNCHECKED, 0);
  Panel().label().SetLook(m.ApplyEnabled(), m.ApplyHot());
}

// Makes the panel if needed, so there is a size to place it by before it first opens. After
// ShowPanelState that size includes any added columns.
Size FavoritesPanelWindow::PanelSize() {
  const RECT r = WindowRectOf(Panel().hwnd());
  return {r.right - r.left, r.bottom - r.top};
}

// A client rectangle starts at 0,0, so right and bottom are its width and height.
Size FavoritesPanelWindow::MainClientSize() {
  RECT r{};
  ::GetClientRect(main_, &r);
  return {r.right, r.bottom};
}

void FavoritesPanelWindow::OpenPanelAt(Point at) {
  Panel().OpenAt(at.x, at.y);
}

void FavoritesPanelWindow::ShowPanelNote(const std::string& text) {
  // A data tip, shown whatever "ShowTips" says.
  services::ShowBalloon(text, Panel().FirstCpuBox(), kCpuBoxesTitle, true);
}

void FavoritesPanelWindow::HidePanel() {
  if (panel_made_) panel_window_.Close();
}

bool FavoritesPanelWindow::PanelVisible() {
  return panel_made_ && ::IsWindowVisible(panel_window_.hwnd()) != 0;
}

// Both sides are screen pixels. While open the window includes its shadow, so a pointer over the
// shadow counts as inside; the right and bottom edges do not.
bool FavoritesPanelWindow::PointerInsidePanel() {
  if (!panel_made_) return false;
  POINT p{};
  ::GetCursorPos(&p);
  const RECT r = WindowRectOf(Panel().hwnd());
  return ::PtInRect(&r, p) != 0;
}

bool FavoritesPanelWindow::AnyMouseButtonDown() {
  // The top bit means the button is down now. The low bit, which can report an earlier press, is
  // masked out.
  return (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 ||
         (::GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0 ||
         (::GetAsyncKeyState(VK_MBUTTON) & 0x8000) != 0;
}

Point FavoritesPanelWindow::PointerInMainWindow() {
  POINT p{};
  ::GetCursorPos(&p);
  ::ScreenToClient(main_, &p);
  return {p.x, p.y};
}

bool FavoritesPanelWindow::PointerOverList() {
  POINT p{};
  ::GetCursorPos(&p);
  // Only the list window itself matches; a panel or editor lying over it gives false.
  return ::WindowFromPoint(p) == list_.hwnd();
}

void FavoritesPanelWindow::FocusList() {
  ::SetFocus(list_.hwnd());
}

// With the list at 10,50 and the selected row 40 below its top, the editor goes to 32,93. Its size
// stays as Create set it.
void FavoritesPanelWindow::ShowEditor(const std::string& text) {
  const RECT list = RectInParent(list_.hwnd());
  ::SetWindowPos(editor_, HWND_TOP, list.left + kEditorIndent,
                 list.top + list_.control().SelectedTopPosition() + kEditorDrop, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
  ::SetWindowTextA(editor_, text.c_str());
  ::SetFocus(editor_);
  // Equal start and end select nothing and put the caret after the last character, so typing adds
  // to the text instead of replacing it.
  const int end = ::GetWindowTextLengthA(editor_);
  ::SendMessageA(editor_, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
}

void FavoritesPanelWindow::HideEditor() {
  ::ShowWindow(editor_, SW_HIDE);
}

bool FavoritesPanelWindow::EditorVisible() {
  return ::IsWindowVisible(editor_) != 0;
}

LRESULT CALLBACK FavoritesPanelWindow::EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                                  UINT_PTR, DWORD_PTR ref) {
  auto* self = reinterpret_cast<FavoritesPanelWindow*>(ref);
  switch (msg) {
    case WM_GETDLGCODE:
      // Asks for Enter, Esc and TAB too, which dialog-style key handling in a message loop would
      // otherwise take.
      return DLGC_WANTALLKEYS | ::DefSubclassProc(hwnd, msg, wp, lp);
    case WM_KEYDOWN:
      if (wp == VK_RETURN || wp == VK_ESCAPE) {
        if (self->panel_ != nullptr) {
          if (wp == VK_ESCAPE) {
            self->panel_->EditorEscape();
          } else {
            // The length leaves out the closing zero but GetWindowTextA needs room for it. For
            // "-w" n is 2, the buffer holds 3, and the resize cuts it back to 2.
            const int n = ::GetWindowTextLengthA(hwnd);
            std::string text(static_cast<size_t>(n) + 1, '\0');
            ::GetWindowTextA(hwnd, text.data(), n + 1);
            text.resize(static_cast<size_t>(n));
            self->panel_->EditorEnter(text);
          }
        }
        // Both keys are swallowed even when no panel is bound.
        return 0;
      }
      break;
    case WM_CHAR:
      // Enter and Esc were handled on key down; TAB is refused (a
      // parameter cannot hold one).
      if (wp == '\r' || wp == 27 || wp == '\t') return 0;
      break;
    case WM_KILLFOCUS:
      // Only a loss while the editor is still visible is reported, so one that arrives after
      // HideEditor does not end the edit a second time. The message still goes on to the edit
      // control, which has to drop its caret.
      if (self->panel_ != nullptr && ::IsWindowVisible(hwnd)) self->panel_->EditorFocusLost();
      break;
    default:
      break;
  }
  return ::DefSubclassProc(hwnd, msg, wp, lp);
}

int FavoritesPanelWindow::PopupFavMenu(const std::vector<ProfileMenuEntry>& copy,
                                       const std::vector<ProfileMenuEntry>& move) {
  // Turns each entry's position into its command number, so copy and move entries stay distinct in
  // one menu. Only caption and enabled are used here, not checked.
  auto sub_menu = [](const std::vector<ProfileMenuEntry>& entries, int (*command)(int)) {
    HMENU m = ::CreatePopupMenu();
    for (size_t i = 0; i < entries.size(); ++i)
      ::AppendMenuA(m, MF_STRING | (entries[i].enabled ? 0 : MF_GRAYED),
                    static_cast<UINT_PTR>(command(static_cast<int>(i))),
                    entries[i].caption.c_str());
    return m;
  };
  UniqueMenu menu(::CreatePopupMenu());
  // Reported as no choice, the same as a dismissed menu.
  if (!menu) return 0;
  // The sub-menus belong to the menu once appended and go with it.
  ::AppendMenuA(menu.Get(), MF_STRING, kFavMenuChange, kMnuChangeSettings);
  ::AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu.Get(), MF_POPUP,
                reinterpret_cast<UINT_PTR>(sub_menu(copy, FavMenuCopyCommand)), kMnuCopySelected);
  ::AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu.Get(), MF_POPUP,
                reinterpret_cast<UINT_PTR>(sub_menu(move, FavMenuMoveCommand)), kMnuMoveSelected);
  ::AppendMenuA(menu.Get(), MF_SEPARATOR, 0, nullptr);
  ::AppendMenuA(menu.Get(), MF_STRING, kFavMenuRemove, kMnuRemoveSelected);
  POINT p{};
  ::GetCursorPos(&p);
  // TPM_RETURNCMD gives the command back as the result instead of sending WM_COMMAND, and 0 when
  // dismissed, so no entry may use 0. Messages are handled while the menu is open, so timers can
  // run before this returns.
  return static_cast<int>(
      ::TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, main_, nullptr));
}

std::vector<uint32_t> FavoritesPanelWindow::TilePixels(int tile) {
  return StripTilePixels(tile);
}

void FavoritesPanelWindow::ShellOpen(const std::string& file, const std::string& parameters,
                                     const std::string& folder) {
  win32::OpenWithShell(main_, file, parameters, folder, SW_SHOWNORMAL);
}

}  // namespace morv::mainwindow
