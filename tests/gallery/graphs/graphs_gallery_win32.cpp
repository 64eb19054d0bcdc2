// Graphs gallery: the tray icon in its three looks (0, 7 or 50, 100 %), a
// per-process graph window solid and see-through over a striped backdrop,
// and the total CPU meter in its two displays.
//   graphs_gallery.exe              shows them until the backdrop is closed
//   graphs_gallery.exe --shot FILE  saves them as one picture (the tray
//                                   looks drawn, the windows as the screen
//                                   shows them) and exits
#include <windows.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "bitmap_capture_win32.h"
#include "gallery_frame_win32.h"
#include "common/fonts_win32.h"
#include "common/handles_win32.h"
#include "graphs/cpu_meter_window_win32.h"
#include "graphs/graph_window_win32.h"
#include "graphs/graph_windows_win32.h"
#include "mainwindow/tray/tray_looks_win32.h"
#include "process/metrics.h"
#include "process/process_api_win32.h"
#include "services/timers_win32.h"
#include "settings/memory_user_registry.h"

namespace {

using namespace morv;
using win32::SelectObjectScope;
using win32::UniqueGdiObject;
using win32::UniqueMemoryDc;

constexpr int kBackdropW = 1000;
constexpr int kBackdropH = 700;

void Pump(DWORD ms) {
  const DWORD start = ::GetTickCount();
  do {
    morv::testing::PumpGalleryMessages();
    ::Sleep(10);
  } while (::GetTickCount() - start < ms);
}

// Diagonal stripes, so that what shows through a see-through window is
// plain to see.
LRESULT CALLBACK BackdropProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    UniqueGdiObject a(::CreateSolidBrush(RGB(250, 240, 200)));
    UniqueGdiObject b(::CreateSolidBrush(RGB(90, 120, 200)));
    for (int y = 0; y < kBackdropH; y += 4) {
      for (int x = 0; x < kBackdropW; x += 4) {
        RECT r{x, y, x + 4, y + 4};
        ::FillRect(dc, &r, static_cast<HBRUSH>((((x + y) / 16) % 2) ? a.Get() : b.Get()));
      }
    }
    UniqueGdiObject font = win32::CreateTahoma(8.25, true);
    SelectObjectScope f(dc, font.Get());
    ::SetBkMode(dc, OPAQUE);
    const char* labels[] = {"graph window, solid", "graph window, see-through"};
    ::TextOutA(dc, 40, 20, labels[0], static_cast<int>(std::strlen(labels[0])));
    ::TextOutA(dc, 240, 20, labels[1], static_cast<int>(std::strlen(labels[1])));
    ::EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_DESTROY) ::PostQuitMessage(0);
  return ::DefWindowProcA(hwnd, msg, wp, lp);
}

// A usage curve for the gallery's graph: a slow wave with a busy burst.
class WaveSampler final : public graphs::ProcessCpuSampler {
 public:
  double GetCpuUsage() override {
    ++t_;
    if (t_ > 60 && t_ < 72) return 92;
    return 30 + 25 * std::sin(t_ / 7.0);
  }

 private:
  int t_ = 0;
};

// Fixed answers and a clock the gallery moves by hand.
class GalleryGraphHost final : public graphs::GraphHost {
 public:
  explicit GalleryGraphHost(process::ProcessAccess& pa) : pa_(pa) {}
  process::OleDate Now() override { return clock; }
  const process::ProcessIdTable& ProcessIds() override {
    pa_.EnumProcessIds();
    return pa_.Table();
  }
  std::unique_ptr<graphs::ProcessCpuSampler> MakeSampler(process::Pid) override {
    return std::make_unique<WaveSampler>();
  }
  std::string WindowCaption(process::Pid) override { return "Untitled - Notepad"; }
  std::string MemoryKb(process::Pid) override { return "4812"; }

  double clock = 45000.5;

 private:
  process::ProcessAccess& pa_;
};

constexpr int kTrayCell = 150;
constexpr int kTrayW = kTrayCell * 3 + 20;
constexpr int kTrayH = 3 * 180 + 20;

void Label(HDC dc, int x, int y, const std::string& text) {
  ::TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The tray looks: each icon drawn at 4:1 and 1:1 over a grey checker
// board (the transparent white shows the board), into dc at its origin.
void DrawTrayGallery(HDC dc) {

  NOTIFYICONDATAA record{};
  mainwindow::TrayIconKeeper keeper(record);
  mainwindow::TrayIconDrawing painter(::GetModuleHandleA(nullptr), keeper);
  painter.SetBorderColor(RGB(0, 0, 0));
  const mainwindow::TrayType looks[] = {mainwindow::TrayType::kGraph,
                                        mainwindow::TrayType::kNumberLarge,
                                        mainwindow::TrayType::kNumberSmall};
  const int usages[3][3] = {{0, 50, 100}, {7, 42, 100}, {7, 42, 100}};
  UniqueGdiObject light(::CreateSolidBrush(RGB(200, 200, 200)));
  UniqueGdiObject dark(::CreateSolidBrush(RGB(140, 140, 140)));
  for (int row = 0; row < 3; ++row) {
    painter.SetTrayColor(looks[row], RGB(255, 0, 0));
    for (int col = 0; col < 3; ++col) {
      const int usage = usages[row][col];
      if (looks[row] == mainwindow::TrayType::kGraph) {
        painter.DrawGraph(mainwindow::TrayGraphLevel(usage));
      } else {
        painter.DrawNumber(mainwindow::TrayDigitCells(usage));
      }
      win32::UniqueIcon icon = mainwindow::BitmapToTransparentIcon(painter.surface(),
                                                                   RGB(255, 255, 255));
      const int x = 10 + col * kTrayCell;
      const int y = 10 + row * 180;
      const std::string label = std::string(mainwindow::kTrayTypeNames[static_cast<int>(looks[row])]) +
                                " " + std::to_string(usage) + "%";
      ::TextOutA(dc, x, y, label.c_str(), static_cast<int>(label.size()));
      for (int cy = 0; cy < 128; cy += 8) {
        for (int cx = 0; cx < 128; cx += 8) {
          RECT r{x + 10 + cx, y + 20 + cy, x + 18 + cx, y + 28 + cy};
          ::FillRect(dc, &r, static_cast<HBRUSH>(((cx + cy) / 8) % 2 ? light.Get() : dark.Get()));
        }
      }
      ::DrawIconEx(dc, x + 10, y + 20, icon.Get(), 128, 128, 0, nullptr, DI_NORMAL);
      RECT small{x + 10, y + 150, x + 42, y + 182};
      ::FillRect(dc, &small, static_cast<HBRUSH>(light.Get()));
      ::DrawIconEx(dc, x + 10, y + 150, icon.Get(), 32, 32, 0, nullptr, DI_NORMAL);
    }
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmd, int) {
  const testing::GalleryArgs args = testing::ParseGalleryArgs(cmd);

  WNDCLASSA wc{};
  wc.lpfnWndProc = BackdropProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "MorvGraphsGallery";
  ::RegisterClassA(&wc);
  HWND backdrop = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                    kBackdropW, kBackdropH, nullptr, nullptr, instance, nullptr);
  ::SetCursorPos(kBackdropW - 5, kBackdropH - 5);  // off the graphs

  // The program's pieces, with settings in memory.
  settings::MemoryUserRegistry registry;
  settings::SettingsStore store(registry);
  settings::SettingsMirror mirror;
  mirror.options.trans_level = 0;  // opaque, so the picture shows as drawn
  mirror.options.edge_detect = 0;
  PointerHeld held;
  graphs::CpuFigureValues figures;
  process::Win32ProcessApi api;
  process::ProcessAccess pa(api, process::Variant::kMain);
  GalleryGraphHost host(pa);
  double& clock = host.clock;
  graphs::GraphWindows windows(graphs::GraphServices{instance, store, mirror, held, figures,
                                                     services::ProgramApiTimers(), host});

  // Two graphs of this process (graphs are one per process: the second is
  // of the "same" process under another id, which nothing checks here).
  const process::Pid self = ::GetCurrentProcessId();
  store.Set(settings::key::GraphLeft, 1, 40 * 15);
  store.Set(settings::key::GraphTop, 1, 40 * 15);
  store.Set(settings::key::GraphLeft, 2, 240 * 15);
  store.Set(settings::key::GraphTop, 2, 40 * 15);
  windows.ShowGraphFor(self, "notepad.exe", 45000.0);
  mirror.options.see_thru_cpu = true;
  windows.ShowGraphFor(self + 1, "notepad.exe", 45000.0);
  mirror.options.see_thru_cpu = false;
  for (graphs::GraphWindow* g : windows.OpenGraphs()) {
    for (int i = 0; i < 100; ++i) g->RunSampleTick();
  }

  // The meter, left of the graphs' corner, in the total display first.
  windows.ShowMeter();
  graphs::MeterWindow* meter = windows.meter();
  ::MoveWindow(meter->hwnd(), 500, 40, graphs::kMeterWidth, graphs::kMeterHeight, TRUE);
  services::StopApiTimer(4);  // the gallery drives it
  for (int i = 0; i < 100; ++i) {
    const int v = static_cast<int>(50 + 45 * std::sin(i / 9.0)) + (i > 80 ? 40 : 0);
    figures.Record(v > 100 ? 100 : v);
    clock += 0.5 / 86400;
    meter->GraphTimer();
  }
  Pump(500);

  if (args.option == "--shot") {
    // One picture: the tray looks on the left; on the right the two graphs
    // and, below them, the meter's total and average displays, taken from
    // the screen.
    constexpr int kW = kTrayW + 420;
    constexpr int kH = kTrayH;
    win32::WindowDc screen(nullptr);
    UniqueGdiObject bmp(::CreateCompatibleBitmap(screen.Get(), kW, kH));
    UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    SelectObjectScope sel(dc.Get(), bmp.Get());
    UniqueGdiObject bg(::CreateSolidBrush(RGB(250, 250, 250)));
    RECT all{0, 0, kW, kH};
    ::FillRect(dc.Get(), &all, static_cast<HBRUSH>(bg.Get()));
    UniqueGdiObject font = win32::CreateTahoma(8.25);
    SelectObjectScope f(dc.Get(), font.Get());
    ::SetBkMode(dc.Get(), TRANSPARENT);
    DrawTrayGallery(dc.Get());
    ::BitBlt(dc.Get(), kTrayW, 10, 400, 180, screen.Get(), 20, 10, SRCCOPY);
    const int meter_w = graphs::kMeterWidth + 20;
    const int meter_h = graphs::kMeterHeight + 20;
    Label(dc.Get(), kTrayW + 10, 200, "meter: Total CPU usage");
    ::BitBlt(dc.Get(), kTrayW + 10, 220, meter_w, meter_h, screen.Get(), 490, 30, SRCCOPY);
    // The average display: 50 s of samples since the clock's start.
    meter->ChooseMenu(graphs::kMeterAverage);
    Pump(300);
    Label(dc.Get(), kTrayW + 210, 200, "meter: Average CPU usage");
    ::BitBlt(dc.Get(), kTrayW + 210, 220, meter_w, meter_h, screen.Get(), 490, 30, SRCCOPY);
    const bool saved = testing::SaveDcArea(dc.Get(), 0, 0, kW, kH, args.file);
    windows.CloseAll();
    ::DestroyWindow(backdrop);
    return saved ? 0 : 2;
  }
  MSG m;
  while (::GetMessageA(&m, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&m);
    ::DispatchMessageA(&m);
  }
  return 0;
}
