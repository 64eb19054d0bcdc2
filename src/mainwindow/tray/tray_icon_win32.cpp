/*
 * Keeps one icon in the notification area and passes its mouse messages to the host. The
 * constructor creates the target window before filling the record, since the record carries its
 * handle. Add, Remove and Balloon all send this one record, so what one call leaves in it goes out
 * with the next. Trampoline and Handle take the shell's messages; TrackMenu returns the chosen id
 * to its caller.
 */
#include "mainwindow/tray/tray_icon_win32.h"

#include "common/handles_win32.h"
#include "common/window_proc_win32.h"

namespace morv::mainwindow {
namespace {

// The record up to the balloon fields (the version with balloons).
constexpr DWORD kRecordBytes = NOTIFYICONDATAA_V2_SIZE;
// Its window and icon handles are pointer-sized: 16 bytes more in 64 bits.
static_assert(kRecordBytes == (sizeof(void*) == 8 ? 504 : 488),
              "the balloon record of the ANSI shell");

void CopyField(char* field, size_t size, const std::string& text) {
  // size must be at least 1. For 70 characters and a 64-byte field, n is 63 and the NUL goes to
  // field[63].
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  text.copy(field, n);
  field[n] = '\0';
}

}  // namespace

MainTrayIcon::MainTrayIcon(HINSTANCE instance, HWND main_window, HICON icon, TrayIconHost& host)
    : main_window_(main_window), own_icon_(icon), host_(host) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = Trampoline;
  wc.hInstance = instance;
  wc.lpszClassName = kTargetClass;
  win32::RegisterWindowClass(wc);
  ::CreateWindowExA(0, kTargetClass, "", WS_CHILD, 0, 0, 32, 32, main_window, nullptr, instance,
                    this);
  ResetRecord();
  nid_.hIcon = icon;
}

MainTrayIcon::~MainTrayIcon() {
  // The shell finds the icon by window and id, so it goes while the window still exists.
  Remove();
  if (target_ != nullptr) ::DestroyWindow(target_);
}

void MainTrayIcon::ResetRecord() {
  // hIcon is left alone, so a later Add shows the picture last put into the record.
  nid_.cbSize = kRecordBytes;
  nid_.hWnd = target_;
  nid_.uID = kIconId;
  nid_.uFlags = kFlags;
  nid_.uCallbackMessage = WM_MOUSEMOVE;
  CopyField(nid_.szTip, sizeof nid_.szTip, kTip);
}

void MainTrayIcon::Add() {
  ResetRecord();
  // A failure is ignored: "TaskbarCreated" brings the next attempt.
  added_ = ::Shell_NotifyIconA(NIM_ADD, &nid_) != FALSE || added_;
}

void MainTrayIcon::Remove() {
  if (!added_) return;
  ::Shell_NotifyIconA(NIM_DELETE, &nid_);
  added_ = false;
}

void MainTrayIcon::Balloon(const BalloonFields& fields, favorites::BalloonIcon icon) {
  nid_.uFlags = NIF_INFO;
  CopyField(nid_.szInfoTitle, sizeof nid_.szInfoTitle, fields.title);
  CopyField(nid_.szInfo, sizeof nid_.szInfo, fields.text);
  nid_.dwInfoFlags = static_cast<DWORD>(icon);
  ::Shell_NotifyIconA(NIM_MODIFY, &nid_);
  // Needed before any later NIM_MODIFY: without NIF_ICON the shell would ignore a new hIcon.
  nid_.uFlags = kFlags;
  CopyField(nid_.szTip, sizeof nid_.szTip, kTip);
  ::Shell_NotifyIconA(NIM_MODIFY, &nid_);
}

int MainTrayIcon::TrackMenu() {
  ::SetForegroundWindow(main_window_);
  POINT pt{};
  ::GetCursorPos(&pt);
  win32::UniqueMenu menu(::CreatePopupMenu());
  if (!menu) return 0;
  host_.FillTrayMenu(menu.Get());
  const int id = static_cast<int>(
      ::TrackPopupMenuEx(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, pt.x, pt.y,
                         main_window_, nullptr));
  // Lets the menu close properly when the user clicks elsewhere.
  ::PostMessageA(main_window_, WM_NULL, 0, 0);
  return id;
}

LRESULT CALLBACK MainTrayIcon::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<MainTrayIcon, &MainTrayIcon::target_, &MainTrayIcon::Handle>(
      hwnd, msg, wp, lp);
}

LRESULT MainTrayIcon::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // The shell sends the icon id in wp and the mouse message in lp: wp 1 with lp 517 calls
  // TrayMouse(517).
  if (msg == WM_MOUSEMOVE && wp == kIconId) {
    // The icon's callback: the mouse message stands in x.
    host_.TrayMouse(static_cast<short>(LOWORD(lp)));
    return 0;
  }
  return ::DefWindowProcA(target_, msg, wp, lp);
}

}  // namespace morv::mainwindow
