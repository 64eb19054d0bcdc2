// UcList1: the program's own list control as a window. It owns a
// ListControl (every decision, list_control.h) and gives it:
//  - a persistent drawing surface (a 32-bit memory bitmap) to paint into;
//    WM_PAINT only shows it, and the control invalidates just the
//    rectangles it has painted;
//  - its window timers, cursors (201 drag rows, 202 column edge), the
//    pointer position and which list lies under it;
//  - the message hook on its own window for WM_TIMER, WM_LBUTTONDOWN,
//    WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_SYSCOLORCHANGE, WM_MOUSEWHEEL,
//    WM_MBUTTONUP and WM_MOUSEMOVE, all after the window's own handling;
//  - keys, focus and files dropped from the shell from its own procedure.
//
// The object owns its window (destroyed with it), its fonts and its hook;
// events are the ListControl's std::function members. The host must pass
// WM_SYSCOLORCHANGE on to the control's window (the system sends it to
// top-level windows only). UI thread only.
//
// A tab stop; the focus row shows a dotted frame while the control has the
// focus, and the keys of ListControl::OnKeyDown move it. Screen readers see
// the list and its rows as ListAccessible tells them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "common/handles_win32.h"
#include "controls/accessible_win32.h"
#include "controls/list/list_accessible.h"
#include "controls/list/list_control.h"
#include "controls/list/msg_hook.h"

namespace morv::controls::list {

inline constexpr const char* kListClass = "UcList1";

class UcList1 : public AccessibleControl,
                private HookOwner,
                private ListCanvas,
                private ListHost {
 public:
  // shared: the program's shared list state (the control's own when null).
  // errors: where the hook's errors go; the program gives its message box.
  // Both outlive the control.
  UcList1(ListIdentity identity, ListShared* shared, HookErrorReporter& errors);
  ~UcList1() override;

  // Creates the window, reads the saved design and hooks the window.
  bool Create(HWND parent, int x, int y, int w, int h, const PropertyBag& design);

  ListControl& control() { return control_; }
  ListModel& model() { return control_.model(); }
  // The drawing surface and one of its pixels (COLORREF; 0xFFFFFFFF
  // outside), painted first when it is stale.
  HDC hDC() const;
  Color PixelAt(int x, int y) const;
  // 1: files dragged from the shell may be dropped on the control.
  void OleDragDrop(int mode);
  bool Hooked() const { return !hook_.HookedKeys().empty(); }

  // The list control whose window is hwnd, or null.
  static UcList1* FromWindow(HWND hwnd);

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // AccessibleSource, as ListAccessible tells it.
  int ChildCount() const override { return access_.ChildCount(); }
  access::Item Describe(int part) const override { return access_.Describe(part); }
  access::States StatesOf(int part) const override { return access_.StatesOf(part); }
  int ChildAt(int x, int y) const override { return access_.ChildAt(x, y); }
  int FocusChild() const override { return access_.FocusChild(); }
  bool DoDefaultAction(int part) override { return access_.DoDefaultAction(part); }
  bool Select(int part, int flags) override { return access_.Select(part, flags); }
  bool ListsChildWindows() const override { return access_.ListsChildWindows(); }

  // HookOwner
  void OnHookedMessage(bool before, bool& handled, intptr_t& result, uintptr_t hwnd, uint32_t msg,
                       uintptr_t wparam, intptr_t lparam, int32_t& user_value) override;
  // ListCanvas
  void Fill(const Rect& r, Color c) override;
  void Gradient(int left, int top, int width, int height, Color first, Color second,
                int direction) override;
  void Line(int x1, int y1, int x2, int y2, Color c) override;
  void Pixel(int x, int y, Color c) override;
  void Text(const Rect& r, const std::string& text, int align, bool bold, Color c,
            bool ellipsis) override;
  void Icon(uintptr_t icon, int x, int y) override;
  void Invalidate(const Rect& r) override;
  bool SetClip(const Rect& r) override;
  void ClearClip() override;
  // ListHost
  void StartTimer(int id, int ms) override;
  void StopTimer(int id) override;
  void SetControlCursor(ListCursor c) override;
  void SetWaitCursor(bool wait) override;
  Point PointerPosition() override;
  ListUnder ListUnderPointer() override;
  bool PointerOverControl() override;
  Color SystemColor(int index) override;

  // While the control is not shown (its window or the main window hidden)
  // nothing is drawn: the surface is marked stale and painted whole when
  // the window is next painted or the surface is read. The start fills and
  // lays the lists out several times before the first show, and a hidden
  // list's ticks would draw for nobody.
  bool SkipDrawing();
  void PaintIfStale();
  // Pixels written into the surface directly, within the clip: a GDI call
  // per grid line and pixel costs far more under Wine than the pixels.
  void PutPixel(int x, int y, uint32_t rgb);

  void OnSize(int w, int h);
  LRESULT HandleOwn(UINT msg, WPARAM wp, LPARAM lp);
  void Dispatch(uint32_t msg, uintptr_t wparam);  // the hooked messages, after default

  ListControl control_;
  ListAccessible access_{control_};
  MessageHook hook_;
  win32::UniqueGdiObject font_;
  win32::UniqueGdiObject bold_font_;
  HCURSOR cursor_ = nullptr;
  bool stale_ = false;    // the surface lags behind the control (SkipDrawing)
  bool forced_ = false;   // PaintIfStale draws whether shown or not
  bool clipped_ = false;  // SetClip's rectangle holds
  Rect clip_{};
};

// Cursors 201 (dragged rows over a list that takes them; hot spot 0, 0)
// and 202 (a column edge; hot spot 8, 8), from the artwork
// (resources/art/cursors.art); null for another id.
HCURSOR ListCursorHandle(int id);

}  // namespace morv::controls::list
