// The main program's Win32 pieces on real windows: the tray icon's record
// (balloon fields cut and terminated, the tip put back) and the panel shadow
// drawn from the real background.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bitmap_capture_win32.h"
#include "mainwindow/tray/tray_icon_win32.h"
#include "mainwindow/favorites/panel_shadow_win32.h"
#include "services/services_test_util_win32.h"

namespace morv::mainwindow {
namespace {

// A window of a class of its own, painted in back.
HWND MakeWindow(HWND parent, int x, int y, int w, int h, COLORREF back) {
  static int classes = 0;
  const std::string name = "MorvMainPiecesTest" + std::to_string(++classes);
  WNDCLASSA wc{};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hbrBackground = ::CreateSolidBrush(back);
  wc.lpszClassName = name.c_str();
  ::RegisterClassA(&wc);
  const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
  HWND hwnd = ::CreateWindowExA(0, name.c_str(), "pieces", style, x, y, w, h, parent, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
  ::UpdateWindow(hwnd);
  services::testing::PumpFor(50);
  return hwnd;
}

struct TrayHost : TrayIconHost {
  int got = 0;
  void TrayMouse(int message) override { got = message; }
  void FillTrayMenu(HMENU) override {}
};

TEST(MainTrayIconTest, BalloonFieldsAreCutAndTheTipComesBack) {
  HWND main = MakeWindow(nullptr, 0, 0, 100, 100, RGB(200, 200, 200));
  {
    TrayHost host;
    MainTrayIcon tray(::GetModuleHandleA(nullptr), main, nullptr, host);
    ASSERT_NE(tray.target(), nullptr);
    EXPECT_EQ(::GetParent(tray.target()), main);
    // The record up to the balloon fields, its handles pointer-sized.
    EXPECT_EQ(tray.record().cbSize, sizeof(void*) == 8 ? 504u : 488u);
    EXPECT_EQ(tray.record().uID, 1u);
    EXPECT_EQ(tray.record().uCallbackMessage, static_cast<UINT>(WM_MOUSEMOVE));
    tray.Balloon(CutBalloon(std::string(600, 'x'), std::string(90, 't')),
                 favorites::BalloonIcon::kWarning);
    const NOTIFYICONDATAA& r = tray.record();
    EXPECT_EQ(std::strlen(r.szInfo), 255u);
    EXPECT_EQ(std::strlen(r.szInfoTitle), 63u);
    EXPECT_EQ(r.dwInfoFlags, 2u);
    EXPECT_EQ(r.uFlags, 7u);
    EXPECT_STREQ(r.szTip, "Morvane 2 by Jon Tarrow");
    // The icon's mouse messages come as WM_MOUSEMOVE with the message in x.
    ::SendMessageA(tray.target(), WM_MOUSEMOVE, 1, MAKELPARAM(515, 0));
    EXPECT_EQ(host.got, 515);
  }
  ::DestroyWindow(main);
}

TEST(DrawPanelShadowTest, ThePanelGrowsAndGetsTheDarkenedBackground) {
  HWND host = MakeWindow(nullptr, 0, 0, 400, 300, RGB(200, 200, 200));
  HWND panel = MakeWindow(host, 50, 40, 161, 182, RGB(255, 255, 255));
  PanelShadowImage shadow;
  ASSERT_TRUE(DrawPanelShadow(panel, &shadow));
  RECT r{};
  ::GetClientRect(panel, &r);
  EXPECT_EQ(r.right, 166);
  EXPECT_EQ(r.bottom, 187);
  EXPECT_TRUE(::IsWindowVisible(panel));
  auto pixel = [](HGDIOBJ bmp, int x, int y) {
    return morv::testing::BitmapPixel(static_cast<HBITMAP>(bmp), x, y);
  };
  EXPECT_EQ(pixel(shadow.right.Get(), 4, 0), RGB(200, 200, 200));   // top: unchanged
  EXPECT_EQ(pixel(shadow.right.Get(), 4, 60), RGB(185, 185, 185));  // i = 1: -15
  EXPECT_EQ(pixel(shadow.right.Get(), 0, 60), RGB(125, 125, 125));  // i = 5: -75
  EXPECT_EQ(pixel(shadow.bottom.Get(), 80, 4), RGB(185, 185, 185));
  ::DestroyWindow(host);
}

}  // namespace
}  // namespace morv::mainwindow
