/*
 * Puts the companion's counters, picture and buttons on screen and passes timer ticks, tray mouse
 * messages and button clicks to app_, which calls back through the CompanionView methods to change
 * what is shown. Create() must succeed before Start(), since children, timer and tray icon all
 * hang on hwnd_. Messages enter at Trampoline and are sorted out in Handle. The window and its
 * children both draw through PaintBackground, so a label shows the same picture as the window
 * around it. The clean-up may run twice while closing, because tray_added_ and timer_running_
 * guard it.
 */
#include "companion/companion_window_win32.h"

#include <commctrl.h>
#include <shellapi.h>

#include "companion/layout.h"
#include "companion_art/artwork_ids.h"
#include "common/fonts_win32.h"
#include "common/twips.h"
#include "common/message_pump_win32.h"
#include "common/owner_window_win32.h"
#include "common/shell_open_win32.h"
#include "common/window_proc_win32.h"

namespace morv::companion {
namespace {

constexpr char kClassName[] = "MorvaneJrWnd";
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTrayId = 1;
constexpr UINT kTrayFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;  // 7
// The first version of the record: up to the 64-character tip.
constexpr DWORD kTrayRecordBytes = 88;
constexpr int kLabelIdBase = 201;
constexpr int kImageIdBase = 301;
constexpr UINT kMenuExit = 401;

// The order matters: SetLabel finds the child by using the Label value as this index, and the
// control id is kLabelIdBase plus the index.
constexpr TwipsRect kLabelRects[5] = {kLblFavsLoaded, kLblFavsSet, kLblFailed, kLblPriorityFail,
                                      kLblProfileUsed};
// These three tables run in step: index 0 resets, 1 minimizes, 2 switches, which Handle sees as
// ids 301, 302 and 303.
constexpr TwipsRect kImageRects[3] = {kImage1, kImage2, kImage3};
constexpr const char* kImageTips[3] = {kResetTip, kMinimizeTip, kSwitchTip};
constexpr int kButtonBitmaps[3] = {art::kBtnReset, art::kBtnMinimize, art::kBtnSwitch};

// Converts the right and bottom edges from their own sums instead of adding a converted width, so
// rectangles that touch in twips also touch in pixels. The first label ends at 720 + 2070 = 2790,
// exactly where the reset button starts, and both edges come from that one number.
RECT PixelRect(const TwipsRect& r) {
  return RECT{TwipsToPixels(r.x), TwipsToPixels(r.y), TwipsToPixels(r.x + r.width),
              TwipsToPixels(r.y + r.height)};
}

HBITMAP LoadBitmapResource(HINSTANCE inst, int id) {
  return static_cast<HBITMAP>(
      ::LoadImageA(inst, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// The window's style: a caption without system menu (so no buttons) and a
// fixed frame; WS_EX_TOOLWINDOW keeps it off the taskbar.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

}  // namespace

CompanionWindow::CompanionWindow(HINSTANCE instance, CompanionApp& app)
    : instance_(instance), app_(app) {}

// DestroyWindow sends WM_DESTROY before it returns, so Handle still runs here. That works because
// the body of a destructor runs before the members (icons, bitmaps, menu, owner_) are released.
CompanionWindow::~CompanionWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

// Resources come first because the window class needs the icons. A picture or button bitmap that
// fails to load does not stop the start: the drawing code skips a null one. Only a failed class
// registration or window creation gives false.
bool CompanionWindow::Create() {
  icon_.Reset(static_cast<HICON>(::LoadImageA(instance_, MAKEINTRESOURCEA(art::kCompanion),
                                              IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                              ::GetSystemMetrics(SM_CYICON), 0)));
  small_icon_.Reset(static_cast<HICON>(::LoadImageA(instance_, MAKEINTRESOURCEA(art::kCompanion),
                                                    IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                    ::GetSystemMetrics(SM_CYSMICON), 0)));
  pictures_[0].Reset(LoadBitmapResource(instance_, art::kPicOk));
  pictures_[1].Reset(LoadBitmapResource(instance_, art::kPicBad));
  for (int i = 0; i < 3; ++i) buttons_[i].Reset(LoadBitmapResource(instance_, kButtonBitmaps[i]));

  font_ = win32::CreateTahoma(kLabelFontPoints);

  WNDCLASSEXA wc{};
  wc.lpfnWndProc = Trampoline;
  wc.hInstance = instance_;
  wc.hIcon = icon_.Get();
  wc.hIconSm = small_icon_.Get();
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kClassName;
  if (!win32::RegisterWindowClass(wc)) return false;

  // A window with a (hidden) owner never gets a taskbar button, whatever
  // the shell makes of tool windows.
  owner_ = win32::CreateHiddenOwner(instance_);
  // The design gives the client area, while CreateWindowExA wants the outer size.
  // AdjustWindowRectEx moves left and top below zero to make room for the frame, so the size is
  // right - left, not right.
  RECT frame = PixelRect(kClientArea);
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  hwnd_ = ::CreateWindowExA(kExStyle, kClassName, kCaption, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.right - frame.left, frame.bottom - frame.top, owner_.Get(),
                            nullptr, instance_, this);
  if (hwnd_ == nullptr) return false;
  ::SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.Get()));
  ::SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_.Get()));
  CreateChildren();
  menu_.Reset(::CreatePopupMenu());
  ::AppendMenuA(menu_.Get(), MF_STRING, kMenuExit, kExitMenuText);
  taskbar_created_ = ::RegisterWindowMessageA("TaskbarCreated");
  CentreOnScreen();
  return true;
}

void CompanionWindow::CreateChildren() {
  for (int i = 0; i < 5; ++i) {
    const RECT r = PixelRect(kLabelRects[i]);
    const char* text = i == static_cast<int>(Label::kProfileUsed) ? kNotLoadedText : "";
    labels_[i] = ::CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, r.left,
                                   r.top, r.right - r.left, r.bottom - r.top, hwnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelIdBase + i)),
                                   instance_, nullptr);
  }
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&icc);
  tooltip_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                               nullptr, instance_, nullptr);
  for (int i = 0; i < 3; ++i) {
    const RECT r = PixelRect(kImageRects[i]);
    // Owner-drawn push buttons: the system tells screen readers their role,
    // their name (the tooltip text) and their default action, and Space
    // presses the focused one.
    images_[i] = ::CreateWindowExA(
        0, "BUTTON", kImageTips[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, r.left,
        r.top, r.right - r.left, r.bottom - r.top, hwnd_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kImageIdBase + i)), instance_, nullptr);
    if (tooltip_ != nullptr) {
      TOOLINFOA ti{};
      ti.cbSize = sizeof ti;
      // TTF_IDISHWND makes uId a window handle, and TTF_SUBCLASS lets the tooltip watch the
      // button's mouse messages itself, so nothing has to be relayed from Handle.
      ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      ti.hwnd = hwnd_;
      ti.uId = reinterpret_cast<UINT_PTR>(images_[i]);
      ti.lpszText = const_cast<char*>(kImageTips[i]);
      ::SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
  }
}

void CompanionWindow::Start() {
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  ::UpdateWindow(hwnd_);
  // Lets pending messages be handled before the tray icon appears and the app takes over.
  PumpMessages();
  AddTrayIcon();
  ::Sleep(0);
  app_.WindowStarted(*this);
}

void CompanionWindow::AddTrayIcon() {
  NOTIFYICONDATAA nid{};
  nid.cbSize = kTrayRecordBytes;
  nid.hWnd = hwnd_;
  nid.uID = kTrayId;
  nid.uFlags = kTrayFlags;
  nid.uCallbackMessage = WM_MOUSEMOVE;
  nid.hIcon = small_icon_ ? small_icon_.Get() : icon_.Get();
  lstrcpynA(nid.szTip, kTrayTip, 64);
  // The call stands on the left of || so that it runs even when the flag is already set. A failed
  // second add then keeps the flag true, and the icon added earlier is still removed at the end.
  tray_added_ = ::Shell_NotifyIconA(NIM_ADD, &nid) != FALSE || tray_added_;
}

void CompanionWindow::RemoveTrayIcon() {
  if (!tray_added_) return;
  NOTIFYICONDATAA nid{};
  nid.cbSize = kTrayRecordBytes;
  nid.hWnd = hwnd_;
  nid.uID = kTrayId;
  ::Shell_NotifyIconA(NIM_DELETE, &nid);
  tray_added_ = false;
}

void CompanionWindow::SetLabel(Label label, const std::string& text) {
  HWND h = labels_[static_cast<int>(label)];
  ::SetWindowTextA(h, text.c_str());
  ::InvalidateRect(h, nullptr, FALSE);
}

void CompanionWindow::ShowPicture(Picture picture) {
  picture_ = picture;
  ::InvalidateRect(hwnd_, nullptr, FALSE);
  // WS_CLIPCHILDREN keeps the window's own painting off the labels, and each label carries its own
  // copy of the picture behind it, so they must be redrawn too or they would keep the old one.
  for (HWND h : labels_) ::InvalidateRect(h, nullptr, FALSE);
}

// Calling this while the timer runs replaces it, since window and id are the same: the 500 ms
// start again and no second timer appears.
void CompanionWindow::StartTimer() {
  timer_running_ = ::SetTimer(hwnd_, kTimerId, kTimerMs, nullptr) != 0;
}

// KillTimer does not take back a WM_TIMER that is already queued, so one more app_.Tick() can
// follow this call.
void CompanionWindow::StopTimer() {
  if (timer_running_) ::KillTimer(hwnd_, kTimerId);
  timer_running_ = false;
}

// Centres on the primary screen, counting its full size including the taskbar: a window 274 wide
// on a 1920 screen goes to x = (1920 - 274) / 2 = 823.
void CompanionWindow::CentreOnScreen() {
  RECT r;
  ::GetWindowRect(hwnd_, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  ::SetWindowPos(hwnd_, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                 (::GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CompanionWindow::RestoreWindow() {
  ::ShowWindow(hwnd_, SW_RESTORE);
  ::ShowWindow(hwnd_, SW_SHOW);
  CentreOnScreen();
  PumpMessages();
}

// Ends in the tray, not on the taskbar: minimizing sends WM_SIZE, and Handle then hides the
// window.
void CompanionWindow::MinimizeWindow() {
  ::ShowWindow(hwnd_, SW_MINIMIZE);
}

// The window must be in the foreground first, or the menu would stay open when the user clicks
// elsewhere. TrackPopupMenuEx returns when the menu closes; the choice arrives afterwards as
// WM_COMMAND with kMenuExit.
void CompanionWindow::OpenTrayMenu() {
  ::SetForegroundWindow(hwnd_);
  POINT pt;
  ::GetCursorPos(&pt);
  ::TrackPopupMenuEx(menu_.Get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, hwnd_, nullptr);
  // Lets the menu close properly when the user clicks elsewhere.
  ::PostMessageA(hwnd_, WM_NULL, 0, 0);
}

// Posted, not sent, so the caller finishes its work before the window is destroyed.
void CompanionWindow::CloseProgram() {
  ::PostMessageA(hwnd_, WM_CLOSE, 0, 0);
}

bool CompanionWindow::MainProgramRunning() {
  return ::FindWindowA(kMainWindowClass, kMainWindowTitle) != nullptr;
}

// The message box runs its own message loop: while it waits, timer and tray messages still reach
// Handle, so app_ can be entered again before this returns.
bool CompanionWindow::AskYesNo(const std::string& text, const std::string& title) {
  return ::MessageBoxA(hwnd_, text.c_str(), title.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool CompanionWindow::StartProgram(const std::string& path, const std::string& folder) {
  return win32::OpenWithShell(hwnd_, path, "", folder, SW_SHOWNOACTIVATE);
}

void CompanionWindow::PumpMessages() {
  win32::PumpPendingMessages();
}

void CompanionWindow::PaintBackground(HDC dc, const RECT& rect) {
  ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  HGDIOBJ bmp = pictures_[picture_ == Picture::kOk ? 0 : 1].Get();
  if (bmp == nullptr) return;
  const RECT pic = PixelRect(kPicMain);
  RECT part;
  // Only the overlap is copied, and the source offset is measured from the picture's corner. At 15
  // twips per pixel the first label starts at (48, 11) and the picture at (4, 5), so the label's
  // copy starts at (44, 6) in the bitmap.
  if (!::IntersectRect(&part, &rect, &pic)) return;
  win32::UniqueMemoryDc src(::CreateCompatibleDC(dc));
  win32::SelectObjectScope sel(src.Get(), bmp);
  ::BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top, src.Get(),
           part.left - pic.left, part.top - pic.top, SRCCOPY);
}

void CompanionWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd_, &ps);
  RECT client;
  ::GetClientRect(hwnd_, &client);
  // Drawn into a memory bitmap, then copied: no flicker.
  win32::UniqueMemoryDc mem(::CreateCompatibleDC(dc));
  win32::UniqueGdiObject bmp(::CreateCompatibleBitmap(dc, client.right, client.bottom));
  {
    win32::SelectObjectScope sel(mem.Get(), bmp.Get());
    PaintBackground(mem.Get(), client);
    ::BitBlt(dc, 0, 0, client.right, client.bottom, mem.Get(), 0, 0, SRCCOPY);
  }
  ::EndPaint(hwnd_, &ps);
}

void CompanionWindow::DrawItem(const DRAWITEMSTRUCT& item) {
  const int w = item.rcItem.right - item.rcItem.left, h = item.rcItem.bottom - item.rcItem.top;
  // PaintBackground works in the parent's client coordinates, so the child's rectangle is mapped
  // there; the 2 makes MapWindowPoints treat the RECT as its two corner points.
  RECT in_parent = item.rcItem;
  ::MapWindowPoints(item.hwndItem, hwnd_, reinterpret_cast<POINT*>(&in_parent), 2);
  win32::UniqueMemoryDc mem(::CreateCompatibleDC(item.hDC));
  win32::UniqueGdiObject bmp(::CreateCompatibleBitmap(item.hDC, w, h));
  // Declared after bmp so that it ends before bmp does: GDI does not delete a bitmap that is still
  // selected into a DC.
  win32::SelectObjectScope sel(mem.Get(), bmp.Get());
  // The memory DC's origin sits at the child's place in the parent.
  ::SetViewportOrgEx(mem.Get(), -in_parent.left, -in_parent.top, nullptr);
  PaintBackground(mem.Get(), in_parent);
  ::SetViewportOrgEx(mem.Get(), 0, 0, nullptr);

  const int id = static_cast<int>(item.CtlID);
  if (id >= kImageIdBase && id < kImageIdBase + 3) {
    HGDIOBJ b = buttons_[id - kImageIdBase].Get();
    if (b != nullptr) {
      win32::UniqueMemoryDc src(::CreateCompatibleDC(item.hDC));
      win32::SelectObjectScope s(src.Get(), b);
      BITMAP info{};
      ::GetObjectA(b, sizeof info, &info);
      ::BitBlt(mem.Get(), 0, 0, info.bmWidth, info.bmHeight, src.Get(), 0, 0, SRCCOPY);
    }
    // DrawFocusRect inverts pixels, so drawing it twice in one place would erase it. The picture
    // is rebuilt for each call, so the frame is drawn once on fresh pixels.
    if ((item.itemState & ODS_FOCUS) != 0) {
      RECT f{1, 1, w - 1, h - 1};
      ::SetTextColor(mem.Get(), RGB(0, 0, 0));
      ::SetBkColor(mem.Get(), RGB(255, 255, 255));
      ::DrawFocusRect(mem.Get(), &f);
    }
  } else {
    // Holds 255 characters and the final zero; longer label text is cut when drawn.
    char text[256] = {};
    ::GetWindowTextA(item.hwndItem, text, sizeof text);
    win32::SelectObjectScope f(mem.Get(), font_.Get());
    ::SetBkMode(mem.Get(), TRANSPARENT);
    ::SetTextColor(mem.Get(), RGB(0, 0, 0));
    RECT r{0, 0, w, h};
    const UINT align =
        id == kLabelIdBase + static_cast<int>(Label::kProfileUsed) ? DT_CENTER : DT_LEFT;
    ::DrawTextA(mem.Get(), text, -1, &r, align | DT_SINGLELINE | DT_NOPREFIX | DT_TOP);
  }
  ::BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, w, h, mem.Get(), 0, 0, SRCCOPY);
}

// Windows needs a plain function, hence static. Messages arrive while CreateWindowExA is still
// running, which is why Create passes `this` as the creation parameter.
LRESULT CALLBACK CompanionWindow::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<CompanionWindow, &CompanionWindow::hwnd_,
                                   &CompanionWindow::Handle>(hwnd, msg, wp, lp);
}

LRESULT CompanionWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // The id is 0 if registering the message failed, and 0 is also WM_NULL, which OpenTrayMenu
  // posts; without the second test that would add the icon again.
  if (msg == taskbar_created_ && taskbar_created_ != 0) {
    // Explorer restarted: its new taskbar knows no icons yet.
    tray_added_ = false;
    AddTrayIcon();
    return 0;
  }
  switch (msg) {
    case WM_TIMER:
      if (wp == kTimerId) app_.Tick();
      return 0;
    // Real mouse moves over the window come this way too, with their client x in the same place.
    // At 15 twips per pixel the client area is 268 wide, so such values stay below 512, the lowest
    // mouse message number.
    case WM_MOUSEMOVE:
      // The tray's callback: the mouse message stands in x.
      app_.TrayMouse(static_cast<short>(LOWORD(lp)));
      return 0;
    case WM_COMMAND:
      // STN_CLICKED and BN_CLICKED are both 0, so this matches the buttons. A control passes its
      // handle in lp, whereas a menu choice has 0 there.
      if (HIWORD(wp) == STN_CLICKED && lp != 0) {
        switch (LOWORD(wp)) {
          case kImageIdBase:
            app_.Reset();
            break;
          case kImageIdBase + 1:
            app_.MinimizeClicked();
            break;
          case kImageIdBase + 2:
            app_.SwitchClicked();
            break;
        }
      } else if (lp == 0 && LOWORD(wp) == kMenuExit) {
        CloseProgram();
      }
      return 0;
    case WM_SIZE:
      // Every minimized window goes into the tray.
      if (wp == SIZE_MINIMIZED) ::ShowWindow(hwnd_, SW_HIDE);
      return 0;
    // Reports the background as erased, since Paint covers the whole client area; erasing first
    // would flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DRAWITEM:
      DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_CLOSE:
      StopTimer();
      RemoveTrayIcon();
      ::DestroyWindow(hwnd_);
      return 0;
    // A nonzero wp means the session really ends. The process may then be stopped without a
    // WM_DESTROY, so the icon is removed here.
    case WM_ENDSESSION:
      if (wp) RemoveTrayIcon();
      return 0;
    case WM_DESTROY:
      StopTimer();
      RemoveTrayIcon();
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcA(hwnd_, msg, wp, lp);
}

}  // namespace morv::companion
