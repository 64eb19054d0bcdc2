// List gallery: the program's three lists (process list, favorites list,
// file filter list) as configured, with sample rows, a selection, a sort
// arrow, CPU bars, icons, a hot header cell and both scroll bars.
//   list_gallery.exe              shows the window until it is closed
//   list_gallery.exe --shot FILE  saves the client area and exits
//                                 (gallery_frame_win32.h)
//   list_gallery.exe --bench FILE times full repaints of the process list
//                                 with GDI (100, 1,000, 10,000 rows) and
//                                 writes the table to FILE
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/handles_win32.h"
#include "controls/control_window_win32.h"
#include "controls/list/list_control_win32.h"
#include "gallery_frame_win32.h"
#include "mainwindow/hook_errors_win32.h"

namespace {

using namespace morv::controls;
using namespace morv::controls::list;
using morv::win32::UniqueGdiObject;
using morv::win32::UniqueIcon;

constexpr int kWidth = 900;
constexpr int kHeight = 560;

// A 16 x 16 icon: a coloured square with a dark frame and a see-through
// corner.
UniqueIcon MakeIcon(COLORREF fill) {
  // The screen's DC gives the bitmap the display's colour format; one made to match a fresh memory
  // DC would be monochrome.
  HDC screen = ::GetDC(nullptr);
  UniqueGdiObject color(::CreateCompatibleBitmap(screen, 16, 16));
  UniqueGdiObject mask(::CreateBitmap(16, 16, 1, 1, nullptr));
  ::ReleaseDC(nullptr, screen);
  HDC dc = ::CreateCompatibleDC(nullptr);
  {
    // Each block ends its selection before the other bitmap goes in, and both are out of the DC
    // before it is deleted and CreateIconIndirect reads them.
    morv::win32::SelectObjectScope sel(dc, color.Get());
    UniqueGdiObject frame(::CreateSolidBrush(RGB(40, 40, 60)));
    UniqueGdiObject inner(::CreateSolidBrush(fill));
    RECT r{1, 1, 15, 15};
    ::FillRect(dc, &r, static_cast<HBRUSH>(frame.Get()));
    RECT i{3, 3, 13, 13};
    ::FillRect(dc, &i, static_cast<HBRUSH>(inner.Get()));
  }
  {
    // In the mask, white pixels let the background through and black ones show the colour bitmap,
    // so the outermost ring of one pixel is see-through and the 14 x 14 body is solid.
    morv::win32::SelectObjectScope sel(dc, mask.Get());
    RECT all{0, 0, 16, 16};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    RECT body{1, 1, 15, 15};
    ::FillRect(dc, &body, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }
  ::DeleteDC(dc);
  ICONINFO ii{};
  ii.fIcon = TRUE;
  ii.hbmColor = static_cast<HBITMAP>(color.Get());
  ii.hbmMask = static_cast<HBITMAP>(mask.Get());
  // The icon gets copies of both bitmaps, so the local ones may be deleted on return.
  return UniqueIcon(::CreateIconIndirect(&ii));
}

// The lists come last so that they are destroyed first: they are constructed from shared and
// hook_errors, and their rows hold handles owned by icons.
struct Gallery {
  ListShared shared;
  morv::mainwindow::MsgBoxHookErrors hook_errors;
  FilterIconTable filter_icons;
  std::vector<UniqueIcon> icons;
  std::unique_ptr<UcList1> procs, favs, filter;
};

// Lets WndProc reach the lists. WinMain sets it before they are made and clears it before the
// window is destroyed; in a "--bench" run it stays null.
Gallery* g_gallery = nullptr;

void Label(HDC dc, int x, int y, const char* s) {
  ::SetBkMode(dc, TRANSPARENT);
  ::TextOutA(dc, x, y, s, static_cast<int>(strlen(s)));
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      Label(dc, 10, 6, "UcList11 (Form1): process list, sorted by CPU % descending, rows 2-3 selected");
      Label(dc, 10, 296, "UcList12 (Form1): favorites: both bars, hot header");
      Label(dc, 400, 296, "UcFilter (DlgHides): file filter list");
      // The two cursors, at their size and enlarged four times.
      Label(dc, 580, 30, "cursor 201");
      Label(dc, 720, 30, "cursor 202");
      for (int k = 0; k < 2; ++k) {
        HCURSOR c = ListCursorHandle(201 + k);
        const int x = 580 + k * 140;
        ::DrawIconEx(dc, x, 50, c, 32, 32, 0, nullptr, DI_NORMAL);
        ::DrawIconEx(dc, x, 90, c, 128, 128, 0, nullptr, DI_NORMAL);
      }
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SYSCOLORCHANGE:
      // Windows sends this message to top-level windows only, so the child lists get it passed on
      // by hand.
      if (g_gallery != nullptr)
        for (UcList1* l : {g_gallery->procs.get(), g_gallery->favs.get(), g_gallery->filter.get()})
          ::SendMessageA(l->hwnd(), msg, wp, lp);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcA(hwnd, msg, wp, lp);
  }
}

void Fill(Gallery& g) {
  g.shared.sys_highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  g.shared.sys_highlight_text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  g.shared.sys_highlight_light = ShadeResolvedColor(g.shared.sys_highlight, 48);
  g.shared.show_extensions = false;
  const COLORREF colors[] = {RGB(220, 60, 60), RGB(60, 160, 60), RGB(60, 90, 220),
                             RGB(230, 180, 40), RGB(150, 70, 190)};
  // The rows hold these handles as plain text and do not own them, so the vector has to keep the
  // icons alive as long as the rows are shown.
  for (COLORREF c : colors) g.icons.push_back(MakeIcon(c));
  // Turns the handle into decimal text for a row's last field; i wraps at 5, so icon(13) is
  // icons[3].
  auto icon = [&](int i) {
    return std::to_string(reinterpret_cast<uintptr_t>(g.icons[static_cast<size_t>(i) % 5].Get()));
  };

  ListModel& p = g.procs->model();
  p.SetLocked(true);
  const char* names[] = {"explorer.exe", "svchost.exe", "winlogon.exe", "notepad.exe",
                         "services.exe", ".hidden",     "game.exe",     "compiler.exe",
                         "browser.exe",  "player.exe",  "editor.exe",   "shell.exe"};
  const int cpu[] = {3, 0, 1, 12, 0, 0, 87, 50, 34, 8, 2, 0};
  const char* prio[] = {"Normal", "Normal", "High", "Normal", "Above", "Low",
                        "High",   "Below",  "Normal", "Normal", "Normal", "Real"};
  // Goes through the twelve names twice with other numbers. Row 13, for example, has k = 1 and
  // becomes svchost.exe, 0123, Normal, 1772, 0, 13503 and the handle of icons[3], joined by tabs.
  for (int i = 0; i < 24; ++i) {
    const int k = i % 12;
    p.AddItem(std::string(names[k]) + "\t" + (i % 3 == 0 ? "01" : "0123") + "\t" + prio[k] + "\t" +
              std::to_string(1200 + i * 44) + "\t" + std::to_string(cpu[k]) + "\t" +
              std::to_string(4000 + i * 731) + "\t" + icon(i));
  }
  // Columns count from 0, so 4 is the CPU field; false gives the descending order named in the
  // window's heading.
  p.SortCol(4, false);
  p.SelectItem(2, true);
  p.SelectItem(3, true);
  p.SetLocked(false);

  ListModel& f = g.favs->model();
  f.SetLocked(true);
  f.AddItem("Game.exe\t01\tHigh\tC:\\Games\\Game.exe\t-fullscreen\t" + icon(0));
  // The two tabs in a row leave the fifth field empty, so that the icon stays in the sixth.
  f.AddItem("Compiler.exe\t0123\tBelow\tC:\\Tools\\Compiler.exe\t\t" + icon(1));
  f.AddItem("Player.exe\t2\tNormal\tC:\\Media\\Player.exe\t\t" + icon(2));
  for (int i = 0; i < 10; ++i)
    f.AddItem("Tool" + std::to_string(i) + ".exe\t3\tLow\tC:\\Tools\\Tool.exe\t\t" + icon(i));
  f.SortCol(0, true);
  f.SelectItem(1, true);
  f.SetLocked(false);

  // Names and icons pair up by position. The rows below try an exact name, one that differs in
  // case and one that is not in the table.
  g.filter_icons.names = {"svchost.exe", "winlogon.exe"};
  g.filter_icons.icons = {reinterpret_cast<uintptr_t>(g.icons[3].Get()),
                          reinterpret_cast<uintptr_t>(g.icons[4].Get())};
  ListModel& h = g.filter->model();
  h.SetLocked(true);
  h.AddItem("svchost.exe");
  h.AddItem("WinLogon.exe");
  h.AddItem("unknown.exe");
  h.SelectItem(0, true);
  h.SetLocked(false);
}

void Pump() {
  morv::testing::PumpGalleryMessages();
}

// Mean time of one full repaint (ReDraw) into the real drawing surface.
bool PaintBench(HWND parent, const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  std::fprintf(out, "rows     full repaint (GDI, ms)\n");
  LARGE_INTEGER freq{};
  ::QueryPerformanceFrequency(&freq);
  for (int rows : {100, 1000, 10000}) {
    ListShared shared;
    morv::mainwindow::MsgBoxHookErrors hook_errors;
    UcList1 list(ListInstance::kProcessList, &shared, hook_errors);
    list.Create(parent, 10, 24, 540, 262, ListDesign(ListInstance::kProcessList));
    list.model().SetLocked(true);
    for (int i = 0; i < rows; ++i)
      list.model().AddItem("proc" + std::to_string(i) + ".exe\t01\tNormal\t" +
                           std::to_string(1000 + i) + "\t" + std::to_string(i % 100) +
                           "\t4000\t0");
    list.model().SetLocked(false);
    // Scrolls to the middle and selects the row after the top one, so that the repaint covers a
    // selected row as well: 100 rows give top 50 and selection 51.
    list.model().SetTopIndex(rows / 2);
    list.model().SelectItem(rows / 2 + 1, true);
    const int kRuns = 200;
    LARGE_INTEGER a{}, b{};
    ::QueryPerformanceCounter(&a);
    // GDI may batch drawing calls, so the flush after the loop brings the pending ones into the
    // measured time.
    for (int i = 0; i < kRuns; ++i) list.control().ReDraw();
    ::GdiFlush();
    ::QueryPerformanceCounter(&b);
    // Ticks to milliseconds per repaint: 4,000,000 ticks at 10,000,000 per second are 400 ms, and
    // over 200 runs 2.000 ms each.
    const double ms = 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) /
                      static_cast<double>(freq.QuadPart) / kRuns;
    std::fprintf(out, "%-8d %.3f\n", rows, ms);
  }
  // Buffered text may reach the disk only here, so a failed close counts as a failed run.
  return std::fclose(out) == 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmd, int show) {
  const morv::testing::GalleryArgs args = morv::testing::ParseGalleryArgs(cmd);
  // A system colour index plus 1 stands for a brush in a window class, so the default erase fills
  // the background and WndProc only draws labels and cursors over it.
  HWND hwnd =
      morv::testing::CreateGalleryWindow("MorvListGallery", "List gallery", kWidth, kHeight,
                                         WndProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  if (hwnd == nullptr) return 1;
  if (args.option == "--bench") {
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    const bool ok = PaintBench(hwnd, args.file);
    ::DestroyWindow(hwnd);
    return ok ? 0 : 2;
  }

  Gallery g;
  g_gallery = &g;
  g.procs = std::make_unique<UcList1>(ListInstance::kProcessList, &g.shared, g.hook_errors);
  g.favs = std::make_unique<UcList1>(ListInstance::kFavoritesList, &g.shared, g.hook_errors);
  g.filter = std::make_unique<UcList1>(ListInstance::kFilterList, &g.shared, g.hook_errors);
  g.shared.filter_icons = &g.filter_icons;
  g.procs->Create(hwnd, 10, 24, 540, 262, ListDesign(ListInstance::kProcessList));
  g.favs->Create(hwnd, 10, 314, 360, 236, ListDesign(ListInstance::kFavoritesList));
  g.filter->Create(hwnd, 400, 314, 262, 160, ListDesign(ListInstance::kFilterList));
  Fill(g);
  ::ShowWindow(hwnd, args.option == "--shot" ? SW_SHOWNORMAL : show);
  ::UpdateWindow(hwnd);
  // A hot header cell: the pointer over the favorites list's "Affinity".
  POINT p{180, 8};
  ::ClientToScreen(g.favs->hwnd(), &p);
  ::SetCursorPos(p.x, p.y);
  ::SendMessageA(g.favs->hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(180, 8));
  Pump();

  const int code = morv::testing::FinishGallery(hwnd, args, 100);
  // Cleared while g is still alive, because DestroyWindow below calls WndProc again. The lists in
  // g are destroyed after that, when WinMain returns.
  g_gallery = nullptr;
  if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  return code;
}
