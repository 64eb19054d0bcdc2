// Controls gallery: shows every owner-drawn control in its states and every
// piece of the artwork at its real size (and enlarged beside it), on a
// gradient background that the see-through controls show through.
//   gallery.exe              shows the window until it is closed
//   gallery.exe --shot FILE  draws everything, saves the client area and
//                            exits (gallery_frame_win32.h)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "art/artwork_ids.h"
#include "gallery_frame_win32.h"
#include "controls/control_window_win32.h"
#include "controls/flat_combo_win32.h"
#include "controls/gradient_win32.h"
#include "controls/small_controls_win32.h"
#include "controls/toolbar_win32.h"
#include "controls/xpbutn_win32.h"
#include "services/balloon_win32.h"

namespace {

using namespace morv::controls;
namespace art = morv::art;
using morv::win32::CreateTahoma;
using morv::win32::SelectObjectScope;
using morv::win32::UniqueGdiObject;
using morv::win32::UniqueMemoryDc;

constexpr int kWidth = 1000;
constexpr int kHeight = 740;
// Splits the window: the gradient ends 10 pixels above this line, at 320, and the white artwork
// area starts there.
constexpr int kArtTop = 330;

struct Art {
  int id;
  const char* label;
};

// Loads the bitmap from the program's own resources at each call; an id that does not load draws
// nothing. At scale 2 a 24 x 24 picture covers 48 x 48. The locals end in reverse order, so the
// bitmap leaves the memory DC before either is deleted.
void DrawBitmap(HDC dc, int id, int x, int y, int scale) {
  UniqueGdiObject bmp(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
  if (!bmp) return;
  BITMAP b{};
  ::GetObjectA(bmp.Get(), sizeof(b), &b);
  UniqueMemoryDc src(::CreateCompatibleDC(dc));
  SelectObjectScope sel(src.Get(), bmp.Get());
  ::StretchBlt(dc, x, y, b.bmWidth * scale, b.bmHeight * scale, src.Get(), 0, 0, b.bmWidth,
               b.bmHeight, SRCCOPY);
}

void Text(HDC dc, int x, int y, const std::string& s) {
  ::TextOutA(dc, x, y, s.c_str(), static_cast<int>(s.size()));
}

// The window's own drawing: background, section titles and the artwork.
// Also answers WM_PRINTCLIENT, which is what the see-through controls copy.
void PaintBackground(HWND hwnd, HDC dc) {
  // The whole client area is drawn whatever part needs it, so one routine serves both the window's
  // own DC and a DC handed over with WM_PRINTCLIENT.
  RECT rc{};
  ::GetClientRect(hwnd, &rc);
  VerticalGradient(dc, 0xF4E8DC, 0xC8A890, 0, 0, rc.right, kArtTop - 10);
  RECT low{0, kArtTop - 10, rc.right, rc.bottom};
  UniqueGdiObject white(::CreateSolidBrush(RGB(250, 250, 250)));
  ::FillRect(dc, &low, static_cast<HBRUSH>(white.Get()));

  UniqueGdiObject font = CreateTahoma(8.25);
  UniqueGdiObject bold = CreateTahoma(8.25, true);
  // Declared after both fonts so that it ends first and neither font is deleted while the DC still
  // uses it. The plain SelectObject below switches to the regular font for the rows.
  SelectObjectScope f(dc, bold.Get());
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, RGB(0, 0, 0));
  Text(dc, 10, 4, "ToolBar1 (see-through; 1 and 6 down, 7 disabled, 3 hot, 5 pressed)");
  Text(dc, 10, 84, "XPbutn: normal, hot, pressed, disabled, 25 high");
  Text(dc, 10, 150, "GradColorChk: 0, 1, 2, hover, disabled");
  Text(dc, 340, 84, "ProgressBar: 0, 42, 85, 95; 95 plain");
  Text(dc, 340, 200, "HorizSlider: 0, 128, 255");
  Text(dc, 620, 84, "FlatTinyCombo: closed; open, hover");
  Text(dc, 890, 4, "ToolBar2");
  Text(dc, 10, kArtTop, "Artwork at real size (and enlarged)");

  ::SelectObject(dc, font.Get());
  // Top of the current artwork row, moved down by the space each row takes: 350, 410, 460, 510 and
  // 570.
  int y = kArtTop + 20;
  Text(dc, 10, y, "Main toolbar 0-11 (24 x 24)");
  const int main_ids[] = {art::kTbApply,     art::kTbFileFilter, art::kTbOptions, art::kTbBrowse,
                          art::kTbRemoveFav, art::kTbSetFavsNow, art::kTbAutoSet, art::kTbEnforce,
                          art::kTbProfiles,  art::kTbCompanion,  art::kTbHelp,    art::kTbOnTop};
  // Real-size pictures end at x 364 (10 + 11 * 30 + 24), clear of the enlarged ones from 380 on,
  // whose last ends at 978 of the 1000 pixels.
  for (int k = 0; k < 12; ++k) {
    DrawBitmap(dc, main_ids[k], 10 + k * 30, y + 16, 1);
    DrawBitmap(dc, main_ids[k], 380 + k * 50, y + 4, 2);
  }
  y += 60;
  Text(dc, 10, y, "Process toolbar 0-6 (16 x 16)");
  const int proc_ids[] = {art::kPtAddFav,     art::kPtAddFilter, art::kPtFilterDialog,
                          art::kPtExtensions, art::kPtFileTips,  art::kPtCpuGraph,
                          art::kPtEndProcess};
  for (int k = 0; k < 7; ++k) {
    DrawBitmap(dc, proc_ids[k], 10 + k * 22, y + 16, 1);
    DrawBitmap(dc, proc_ids[k], 380 + k * 40, y + 2, 2);
  }
  y += 50;
  Text(dc, 10, y, "Menu bitmaps Image1(0)-(11) (13 x 13)");
  // Counts on twelve consecutive resource ids from kMnuAddFav; the skins below count on four from
  // kSkinNormal in the same way. A gap or a new order in the ids changes what is shown here.
  for (int k = 0; k < 12; ++k) {
    DrawBitmap(dc, art::kMnuAddFav + k, 10 + k * 19, y + 16, 1);
    DrawBitmap(dc, art::kMnuAddFav + k, 380 + k * 34, y + 4, 2);
  }
  y += 50;
  Text(dc, 10, y, "Digit strips 105 and 106 (192 x 32)");
  DrawBitmap(dc, art::kDigitsLarge, 10, y + 16, 1);
  DrawBitmap(dc, art::kDigitsSmall, 210, y + 16, 1);
  Text(dc, 420, y, "Skins 101-104, slider track and thumb");
  for (int k = 0; k < 4; ++k) {
    DrawBitmap(dc, art::kSkinNormal + k, 420 + k * 20, y + 16, 1);
    DrawBitmap(dc, art::kSkinNormal + k, 510 + k * 36, y + 14, 2);
  }
  DrawBitmap(dc, art::kSliderTrack, 670, y + 16, 1);
  DrawBitmap(dc, art::kSliderThumb, 775, y + 17, 1);
  DrawBitmap(dc, art::kSliderThumb, 800, y + 14, 2);
  y += 60;
  Text(dc, 10, y,
       "Favorite icon strip (tiles 0-9; 9 = the program's own icon), filter marker, "
       "default favorite icon");
  // Tile k starts at k * 16 in the strip, so tile 9 covers rows 144 to 159, the last of its 160.
  // Real-size tiles go 22 apart and the double-size ones 40 apart from x 380.
  for (int k = 0; k < 10; ++k) {
    // The strip is one 16 x 160 picture; its tiles are shown side by side.
    UniqueGdiObject bmp(
        ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(art::kFavIconStrip)));
    UniqueMemoryDc src(::CreateCompatibleDC(dc));
    SelectObjectScope sel(src.Get(), bmp.Get());
    ::BitBlt(dc, 10 + k * 22, y + 18, 16, 16, src.Get(), 0, k * 16, SRCCOPY);
    ::StretchBlt(dc, 380 + k * 40, y + 16, 32, 32, src.Get(), 0, k * 16, 16, 16, SRCCOPY);
    Text(dc, 15 + k * 22, y + 36, std::to_string(k));
  }
  DrawBitmap(dc, art::kFilterMarker, 240, y + 18, 1);
  DrawBitmap(dc, art::kDefaultFavIcon, 262, y + 18, 1);
  DrawBitmap(dc, art::kFilterMarker, 800, y + 16, 2);
  DrawBitmap(dc, art::kDefaultFavIcon, 840, y + 16, 2);
}

// The balloon remover comes first because both toolbars are constructed with a reference to it;
// members are destroyed in reverse order, so it outlives them.
struct Controls {
  morv::services::ProgramBalloonRemover balloons;
  ToolBar tb1{balloons}, tb2{balloons};
  XPbutn buttons[5];
  GradColorChk checks[5];
  ProgressBar bars[5];
  HorizSlider sliders[3];
  FlatTinyCombo combo_closed, combo_open;
};

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // Claims the erase as done, since WM_PAINT covers the whole client area itself; erasing first
    // would only add flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT:
      PaintBackground(hwnd, reinterpret_cast<HDC>(wp));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      PaintBackground(hwnd, dc);
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    // Ends the GetMessage loop in FinishGallery when the user closes the window.
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcA(hwnd, msg, wp, lp);
  }
}

// Returns only when the window procedure is done, so the looks change in the order of the calls in
// Build. The coordinates are client pixels of h, and keys is the button state a mouse message
// carries in wParam.
void Send(HWND h, UINT msg, int x, int y, WPARAM keys = 0) {
  ::SendMessageA(h, msg, keys, MAKELPARAM(x, y));
}

void Pump() {
  morv::testing::PumpGalleryMessages();
}

void Build(HWND hwnd, Controls& c) {
  std::array<int, 12> p1 = {art::kTbApply,     art::kTbFileFilter, art::kTbOptions, art::kTbBrowse,
                            art::kTbRemoveFav, art::kTbSetFavsNow, art::kTbAutoSet, art::kTbEnforce,
                            art::kTbProfiles,  art::kTbCompanion,  art::kTbHelp,    art::kTbOnTop};
  c.tb1.Create(hwnd, 10, 24, 420, 35);
  c.tb1.LoadProperties(ToolBar1Design(p1));
  // The states set here and at the end of Build have to agree with the heading PaintBackground
  // draws over the toolbar: 1 and 6 down, 7 disabled, 3 hot, 5 pressed.
  c.tb1.SetChecked(1, true);
  c.tb1.SetChecked(6, true);
  c.tb1.EnableButton(7, false);

  std::array<int, 7> p2 = {art::kPtAddFav,     art::kPtAddFilter, art::kPtFilterDialog,
                           art::kPtExtensions, art::kPtFileTips,  art::kPtCpuGraph,
                           art::kPtEndProcess};
  c.tb2.Create(hwnd, 900, 24, 27, 215);
  c.tb2.LoadProperties(ToolBar2Design(p2));
  c.tb2.SetChecked(3, true);
  c.tb2.EnableButton(6, false);

  const char* captions[] = {"Normal", "Hot", "Pressed", "Disabled", "Tall"};
  for (int k = 0; k < 5; ++k) {
    c.buttons[k].Create(hwnd, 10 + k * 64, 104, 60, k == 4 ? 25 : 21, captions[k]);
  }
  c.buttons[3].SetEnabled(false);

  const char* check_caps[] = {"Off", "On", "Value 2", "Hover", "Disabled"};
  for (int k = 0; k < 5; ++k) {
    c.checks[k].Create(hwnd, 10 + k * 62, 170, 13, 13);
    c.checks[k].SetCaption(check_caps[k]);
  }
  c.checks[1].SetValue(1);
  c.checks[2].SetValue(2);
  c.checks[3].SetValue(1);
  c.checks[4].SetValue(1);
  c.checks[4].SetEnabled(false);

  const int values[] = {0, 42, 85, 95, 95};
  // Bars 3 and 4 both hold 95, so the look with TriColor(false) can be compared at the same value.
  // The last bar ends at 196 (104 + 4 * 19 + 16), just above the slider heading at 200.
  for (int k = 0; k < 5; ++k) {
    c.bars[k].Create(hwnd, 340, 104 + k * 19, 200, 16);
    c.bars[k].SetCaption(k == 4 ? "Mem: " : "CPU: ");
    if (k == 4) c.bars[k].TriColor(false);
    c.bars[k].SetValue(values[k]);
  }
  for (int k = 0; k < 3; ++k) {
    c.sliders[k].Create(hwnd, 340 + k * 104, 220, 97, 11);
  }
  c.sliders[1].SetValue(128);
  c.sliders[2].SetValue(255);

  for (const char* s : {"Default", "Real", "High", "Above", "Normal", "Below", "Low"}) {
    c.combo_closed.AddItem(s);
  }
  c.combo_closed.Create(hwnd, 620, 104, 90);
  for (const char* s : {"Default", "Real", "High", "Above", "Normal", "Below", "Low"}) {
    c.combo_closed.AddItem(s);
  }
  c.combo_closed.Clear();
  for (const char* s : {"Default", "Real", "High", "Above", "Normal", "Below", "Low"}) {
    c.combo_closed.AddItem(s);
  }
  c.combo_closed.SelectItem(4);
  c.combo_closed.ShowSelected();
  c.combo_open.Create(hwnd, 730, 104, 90);
  for (const char* s :
       {"Black", "Blue", "Cyan", "Green", "Purple", "Red", "White", "Yellow", "purple"}) {
    c.combo_open.AddItem(s);
  }
  c.combo_open.SelectItem(4);
  c.combo_open.ShowSelected();
  Pump();

  // States that need the pointer, fed as messages. Each hover takes the
  // capture in turn; the looks stay painted.
  HWND w = c.combo_open.hwnd();
  RECT r{};
  ::GetClientRect(w, &r);
  // A button release 5 pixels from the right edge opens the list, and only then does the move
  // below find a row to light up: with rows 13 high it goes to y = 29, 3 pixels into the third
  // band of that height.
  Send(w, WM_LBUTTONUP, r.right - 5, 5);
  const int h = c.combo_open.model().row_height();
  Send(w, WM_MOUSEMOVE, 20, 2 * h + 3);
  Send(c.tb1.button_hwnd(3), WM_MOUSEMOVE, 10, 10);
  // No WM_LBUTTONUP follows, here or for the push button below, so both keep their pressed look.
  Send(c.tb1.button_hwnd(5), WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  Send(c.buttons[1].hwnd(), WM_MOUSEMOVE, 10, 10);
  Send(c.buttons[2].hwnd(), WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  Send(c.checks[3].hwnd(), WM_MOUSEMOVE, 5, 5);
  ::ReleaseCapture();
  Pump();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmd, int show) {
  const morv::testing::GalleryArgs args = morv::testing::ParseGalleryArgs(cmd);
  HWND hwnd = morv::testing::CreateGalleryWindow("MorvControlsGallery", "Controls gallery", kWidth,
                                                 kHeight, WndProc, nullptr);
  if (hwnd == nullptr) return 1;
  ::ShowWindow(hwnd, args.option == "--shot" ? SW_SHOWNORMAL : show);
  ::UpdateWindow(hwnd);
  auto controls = std::make_unique<Controls>();
  Build(hwnd, *controls);
  ::UpdateWindow(hwnd);
  const int code = morv::testing::FinishGallery(hwnd, args, 300);
  // The controls go while their parent still exists in a "--shot" run; after a normal close the
  // window is already destroyed, which is why the handle is tested before DestroyWindow.
  controls.reset();
  if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  return code;
}
