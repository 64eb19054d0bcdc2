/*
 * Turns window messages into calls on control_ and turns its drawing calls into pixels on image_,
 * the surface that painting shows. A message goes to HandleOwn first; if it is one of
 * kHookedMessages, the hook then calls OnHookedMessage and Dispatch, so one button press reaches
 * control_ twice, in that order. The drawing methods ask SkipDrawing whether to draw, and
 * PaintIfStale catches up later with one full repaint. The registry ties window handles to list
 * objects, so a list can find another one under the pointer. Create must succeed before messages,
 * timers or painting do anything.
 */
#include "controls/list/list_control_win32.h"

#include <shellapi.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "art/artwork_ids.h"
#include "common/busy_cursor_win32.h"
#include "controls/gradient_win32.h"
#include "controls/list/msg_hook_win32.h"

namespace morv::controls::list {
namespace {

// Built on the first call, so it does not depend on the order in which statics are set up. The
// pointers are not owned: Create adds an entry, and WM_DESTROY or the destructor, whichever comes
// first, removes it.
std::map<HWND, UcList1*>& Registry() {
  static std::map<HWND, UcList1*> lists;
  return lists;
}

// Removes the list's entry by the list itself: its window (and so its
// handle) may be gone already when the list object goes.
void Unregister(const UcList1* list) {
  auto& lists = Registry();
  // erase returns the next entry, so the loop never steps from an erased one. Finding nothing is
  // normal, since the destructor often runs after WM_DESTROY has done this.
  for (auto it = lists.begin(); it != lists.end();)
    it = it->second == list ? lists.erase(it) : ++it;
}

// The messages the control hooks, in the order it adds them.
constexpr UINT kHookedMessages[] = {WM_TIMER,         WM_LBUTTONDOWN,    WM_LBUTTONUP,
                                    WM_LBUTTONDBLCLK, WM_SYSCOLORCHANGE, WM_MOUSEWHEEL,
                                    WM_MBUTTONUP,     WM_MOUSEMOVE};

}  // namespace

HCURSOR ListCursorHandle(int id) {
  // Loaded once (the pointer asks on every move over a column edge or during
  // a row drag). Shared: the system keeps the cursor for the life of the
  // program.
  auto load = [](int which) {
    return static_cast<HCURSOR>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(which),
                                             IMAGE_CURSOR, 32, 32, LR_SHARED));
  };
  // A failed load stays null for the rest of the program, because a static is set only once;
  // SetControlCursor then falls back to the arrow.
  static const HCURSOR drag = load(art::kListDragRows);
  static const HCURSOR edge = load(art::kListColumnEdge);
  return id == art::kListDragRows ? drag : id == art::kListColumnEdge ? edge : nullptr;
}

// Passing this to hook_ makes the list the default owner, which is why Create can call sc_Subclass
// without naming one. No window exists yet, so Invalidate and the timer calls test for a null
// handle.
UcList1::UcList1(ListIdentity identity, ListShared* shared, HookErrorReporter& errors)
    : hook_(Win32HookOs(), errors, this) {
  control_.SetIdentity(identity);
  if (shared != nullptr) control_.SetShared(shared);
  control_.SetCanvas(this);
  control_.SetHost(this);
  cursor_ = ::LoadCursorA(nullptr, IDC_ARROW);
}

UcList1::~UcList1() {
  // The window's next message (its destruction) puts its procedure back.
  hook_.UnhookAll();
  Unregister(this);
  // control_ is a member and so outlives this body; it must not keep pointers to a canvas and host
  // that are being destroyed.
  control_.SetCanvas(nullptr);
  control_.SetHost(nullptr);
}

UcList1* UcList1::FromWindow(HWND hwnd) {
  auto it = Registry().find(hwnd);
  return it != Registry().end() ? it->second : nullptr;
}

bool UcList1::Create(HWND parent, int x, int y, int w, int h, const PropertyBag& design) {
  font_ = win32::CreateTahoma(8.25, false);
  bold_font_ = win32::CreateTahoma(8.25, true);
  if (!CreateControl(kListClass, true, parent, x, y, w, h,
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP))
    return false;
  // Entered only once the window exists, so FromWindow does not find this list during the messages
  // sent while it is being created.
  Registry()[hwnd()] = this;
  RECT rc{};
  ::GetClientRect(hwnd(), &rc);
  // The surface gets the real client size before the design is loaded, and control_ is told that
  // size only after the model is unlocked again.
  image_.Resize(rc.right, rc.bottom);
  control_.model().SetLocked(true);
  control_.LoadProperties(design);
  control_.model().SetLocked(false);
  control_.Resize(rc.right, rc.bottom);
  const uintptr_t self = reinterpret_cast<uintptr_t>(hwnd());
  // A failed hook is reported by hook_ and Create still returns true: the list is shown, but
  // nothing arrives through Dispatch. Hooked() tells the two cases apart.
  if (hook_.sc_Subclass(self, 0)) {
    for (UINT m : kHookedMessages) hook_.HookMessage(self, static_cast<int32_t>(m), kHookAfter);
  }
  return true;
}

void UcList1::OleDragDrop(int mode) {
  control_.OleDragDrop(mode);
  // Before Create there is no window to register with the shell, so only control_ learns the mode.
  if (hwnd() != nullptr) ::DragAcceptFiles(hwnd(), mode == 1 ? TRUE : FALSE);
}

// Const for the caller although it may repaint: the repaint only brings the surface up to what the
// control already holds.
HDC UcList1::hDC() const {
  const_cast<UcList1*>(this)->PaintIfStale();
  return image_.dc();
}

Color UcList1::PixelAt(int x, int y) const {
  const_cast<UcList1*>(this)->PaintIfStale();
  return image_.PixelAt(x, y);
}

// Once stale, the surface stays so even after the window is shown, because a partial drawing over
// old content would be wrong. Example: a Fill on a hidden list sets stale_, a Fill just after
// showing is skipped too, and WM_PAINT then repaints everything. forced_ is tested first so that
// this repaint gets through.
bool UcList1::SkipDrawing() {
  if (forced_) return false;
  if (stale_) return true;
  if (::IsWindowVisible(hwnd())) return false;
  stale_ = true;
  return true;
}

void UcList1::PaintIfStale() {
  if (!stale_ || image_.dc() == nullptr) return;
  stale_ = false;
  // Without this, a repaint for hDC or PixelAt on a hidden window would be skipped and would mark
  // the surface stale again.
  forced_ = true;
  control_.RepaintAll();
  forced_ = false;
}

void UcList1::OnSize(int w, int h) {
  // An empty size keeps the old surface and layout, ready for when the window gets its room back.
  if (w <= 0 || h <= 0) return;
  if (w == image_.width() && h == image_.height()) return;
  image_.Resize(w, h);
  control_.ForgetPainted();  // a new surface
  control_.Resize(w, h);
}

LRESULT UcList1::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  try {
    return HandleOwn(msg, wp, lp);
  } catch (...) {
    return 0;  // the handler ends; the window goes on
  }
}

// For hooked messages this is the first half. A left press sets focus and capture and calls
// OnButtonDownOwn here; OnLeftPress follows from Dispatch.
LRESULT UcList1::HandleOwn(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      OnSize(LOWORD(lp), HIWORD(lp));
      return 0;
    case WM_PAINT:
      // Painted before BeginPaint: what the repaint invalidates is shown
      // by this paint.
      PaintIfStale();
      return AccessibleControl::HandleMessage(msg, wp, lp);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      ::SetFocus(hwnd());
      ::SetCapture(hwnd());  // moves and the release reach us outside the window too
      control_.OnButtonDownOwn();
      return 0;
    case WM_LBUTTONUP:
      if (HasCapture()) ::ReleaseCapture();
      // The button codes are separate bits: 1 left, 2 right, 4 middle. Capture is already released
      // when control_ hears of the release.
      control_.OnButtonUpOwn(1);
      return 0;
    case WM_RBUTTONUP:
      control_.OnButtonUpOwn(2);
      return 0;
    case WM_MBUTTONUP:
      control_.OnButtonUpOwn(4);
      return 0;
    case WM_KEYDOWN:
      if (TabKey(wp)) return 0;
      control_.OnKeyDown(static_cast<int>(wp));
      return 0;
    case WM_KEYUP:
      control_.OnKeyUp(static_cast<int>(wp));
      return 0;
    case WM_KILLFOCUS:
      control_.OnFocusLost();
      return 0;
    case WM_SETFOCUS:
      control_.OnFocusGained();
      return 0;
    case WM_GETDLGCODE:
      // Asks a dialog-style message loop to leave arrows and characters to the list. Tab is not
      // asked for, so it can still move between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETCURSOR:
      // The busy cursor goes before the list's own, and TRUE ends the search for a cursor.
      if (win32::AnswerBusyCursor()) return TRUE;
      if (LOWORD(lp) == HTCLIENT) {
        ::SetCursor(cursor_);
        return TRUE;
      }
      return Default(msg, wp, lp);
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wp);
      std::vector<std::string> paths;
      // The index 0xFFFFFFFF asks for the number of files instead of a name.
      const UINT n = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < n; ++i) {
        // The length comes without the terminating null, so the buffer has one character more and
        // is cut back afterwards.
        const UINT len = ::DragQueryFileA(drop, i, nullptr, 0);
        std::string path(len + 1, '\0');
        ::DragQueryFileA(drop, i, &path[0], len + 1);
        path.resize(len);
        paths.push_back(path);
      }
      ::DragFinish(drop);
      // The paths are copies and the drop handle is already released, so an exception in the
      // handler cannot leak it.
      control_.OnFilesDropped(paths);
      return 0;
    }
    case WM_DESTROY:
      Unregister(this);  // the handle may be given to another window next
      return AccessibleControl::HandleMessage(msg, wp, lp);
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

void UcList1::OnHookedMessage(bool before, bool&, intptr_t&, uintptr_t, uint32_t msg,
                              uintptr_t wparam, intptr_t, int32_t&) {
  // Create hooks with kHookAfter only, so the work belongs to the call after the window's own
  // handling; its result is left as it stands.
  if (before) return;
  // A fault in a handler (or in a host's event handler) ends that handler
  // and never crosses the window procedure.
  try {
    Dispatch(msg, wparam);
  } catch (...) {
  }
}

void UcList1::Dispatch(uint32_t msg, uintptr_t wparam) {
  switch (msg) {
    case WM_TIMER:
      control_.OnTimer(static_cast<int>(wparam));
      break;
    case WM_LBUTTONDOWN:
      control_.OnLeftPress(false);
      break;
    case WM_LBUTTONDBLCLK:
      control_.OnLeftPress(true);
      break;
    case WM_LBUTTONUP:
      control_.OnLeftRelease();
      break;
    case WM_SYSCOLORCHANGE:
      control_.OnSysColorChange();
      break;
    case WM_MOUSEWHEEL:
      // Keeps both words for OnWheel, with the signed wheel movement in the upper one: a movement
      // of -120 with no keys held arrives as -7864320.
      control_.OnWheel(static_cast<int32_t>(wparam));
      break;
    case WM_MBUTTONUP:
      control_.OnMiddleRelease();
      break;
    case WM_MOUSEMOVE:
      control_.OnMouseMove();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- canvas

void UcList1::Fill(const Rect& r, Color c) {
  // SkipDrawing is asked last because it can mark the surface stale; a call that would draw
  // nothing must not cause a full repaint.
  if (image_.dc() == nullptr || r.r < r.l || r.b < r.t || SkipDrawing()) return;
  win32::UniqueGdiObject brush(::CreateSolidBrush(c));
  // Rect includes its right and bottom edges and GDI leaves them out, hence the + 1: {0, 0, 9, 16}
  // fills 10 by 17 pixels.
  RECT rc{r.l, r.t, r.r + 1, r.b + 1};
  ::FillRect(image_.dc(), &rc, static_cast<HBRUSH>(brush.Get()));
}

void UcList1::Gradient(int left, int top, int width, int height, Color first, Color second,
                       int direction) {
  if (image_.dc() == nullptr || width <= 0 || height <= 0 || SkipDrawing()) return;
  GradientFillRect(image_.dc(), first, second, left, top, width, height, direction, 1, 0);
}

void UcList1::PutPixel(int x, int y, uint32_t rgb) {
  // Direct writes bypass the clip region of the DC, so the clip is tested here, edges included.
  if (clipped_ && (x < clip_.l || x > clip_.r || y < clip_.t || y > clip_.b)) return;
  image_.Put(x, y, rgb);
}

void UcList1::Line(int x1, int y1, int x2, int y2, Color c) {
  if (image_.dc() == nullptr || SkipDrawing()) return;
  if (x1 == x2 || y1 == y2) {
    // Rows, columns and frames: both ends included, as below.
    ::GdiFlush();
    // GDI may still hold earlier calls in its batch; the flush above lands them first, or an older
    // Fill could cover these pixels.
    const uint32_t rgb = DibPixel(c);
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) PutPixel(x, y, rgb);
    return;
  }
  win32::UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, c));
  // Declared after the pen and so ended before it: GDI cannot delete a pen that is still selected.
  win32::SelectObjectScope sel(image_.dc(), pen.Get());
  ::MoveToEx(image_.dc(), x1, y1, nullptr);
  ::LineTo(image_.dc(), x2, y2);
  ::SetPixelV(image_.dc(), x2, y2, c);  // LineTo leaves the end point out
}

void UcList1::Pixel(int x, int y, Color c) {
  if (image_.dc() == nullptr || SkipDrawing()) return;
  ::GdiFlush();
  PutPixel(x, y, DibPixel(c));
}

void UcList1::Text(const Rect& r, const std::string& text, int align, bool bold, Color c,
                   bool ellipsis) {
  if (image_.dc() == nullptr || text.empty() || SkipDrawing()) return;
  HDC dc = image_.dc();
  win32::SelectObjectScope sel(dc, (bold ? bold_font_ : font_).Get());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, c);
  RECT rc{r.l, r.t, r.r + 1, r.b + 1};
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as it is
  // instead of underlining the next letter.
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  flags |= align == 1 ? DT_RIGHT : align == 2 ? DT_CENTER : DT_LEFT;
  if (ellipsis) flags |= DT_WORD_ELLIPSIS;
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rc, flags);
}

void UcList1::Icon(uintptr_t icon, int x, int y) {
  if (image_.dc() != nullptr && !SkipDrawing())
    ::DrawIconEx(image_.dc(), x, y, reinterpret_cast<HICON>(icon), 0, 0, 0, nullptr, DI_NORMAL);
}

void UcList1::Invalidate(const Rect& r) {
  if (hwnd() == nullptr) return;
  // Screen readers hear of the change whether it is drawn now or later.
  AccessibleChanged();
  // No rectangle is needed for a hidden window: showing it brings a WM_PAINT, which repaints the
  // stale surface first.
  if (SkipDrawing()) return;
  RECT rc{r.l, r.t, r.r + 1, r.b + 1};
  ::InvalidateRect(hwnd(), &rc, FALSE);
}

bool UcList1::SetClip(const Rect& r) {
  HDC dc = image_.dc();
  if (dc == nullptr) return false;
  // Reported as success, since the drawing that would use the clip is skipped as well.
  if (SkipDrawing()) return true;
  ::SelectClipRgn(dc, nullptr);
  if (::IntersectClipRect(dc, r.l, r.t, r.r + 1, r.b + 1) == ERROR) return false;
  // The clip is kept twice, in the DC for GDI calls and in clip_ for PutPixel; both must change
  // together.
  clipped_ = true;
  clip_ = r;
  return true;
}

void UcList1::ClearClip() {
  clipped_ = false;
  if (image_.dc() != nullptr) ::SelectClipRgn(image_.dc(), nullptr);
}

// ---------------------------------------------------------------- host

void UcList1::StartTimer(int id, int ms) {
  // A running timer with the same id is restarted, not doubled. With no callback the ticks come as
  // WM_TIMER, which Dispatch hands to OnTimer.
  if (hwnd() != nullptr)
    ::SetTimer(hwnd(), static_cast<UINT_PTR>(id), static_cast<UINT>(ms), nullptr);
}

void UcList1::StopTimer(int id) {
  if (hwnd() != nullptr) ::KillTimer(hwnd(), static_cast<UINT_PTR>(id));
}

void UcList1::SetControlCursor(ListCursor c) {
  HCURSOR next = c == ListCursor::kDragRows     ? ListCursorHandle(art::kListDragRows)
                 : c == ListCursor::kColumnEdge ? ListCursorHandle(art::kListColumnEdge)
                                                : ::LoadCursorA(nullptr, IDC_ARROW);
  if (next == nullptr) next = ::LoadCursorA(nullptr, IDC_ARROW);
  // Checked after the fallback, so a missing artwork cursor counts as the arrow already shown.
  if (next == cursor_) return;
  cursor_ = next;
  // While the pointer is captured no WM_SETCURSOR comes; show it now.
  if (PointerOverControl() || HasCapture()) ::SetCursor(cursor_);
}

void UcList1::SetWaitCursor(bool wait) {
  win32::SetProgramBusy(wait);
}

Point UcList1::PointerPosition() {
  POINT p{};
  ::GetCursorPos(&p);
  ::ScreenToClient(hwnd(), &p);
  // In client coordinates, so the values can be negative or beyond the client area while the
  // pointer is captured outside it.
  return Point{p.x, p.y};
}

ListUnder UcList1::ListUnderPointer() {
  POINT p{};
  ::GetCursorPos(&p);
  // May be this very list; a window not in the registry gives null and so kNone.
  UcList1* other = FromWindow(::WindowFromPoint(p));
  if (other == nullptr) return ListUnder::kNone;
  return other->control_.identity().Under();
}

bool UcList1::PointerOverControl() {
  POINT p{};
  ::GetCursorPos(&p);
  return ::WindowFromPoint(p) == hwnd();
}

Color UcList1::SystemColor(int index) {
  return ::GetSysColor(index);
}

}  // namespace morv::controls::list
