/*
 * Shows the total CPU meter in a pop-up window and passes its timer ticks and menu choices to
 * CpuMeter. CpuMeter answers through the MeterView methods, which draw into the off-screen bitmap
 * view_ and invalidate the window; WM_PAINT then only copies that bitmap inside a plain margin.
 * Create must succeed first, since it makes the images, font and menu the other methods use.
 * Drags, the menu and menu choices are bracketed by close_, so a close asked for inside them runs
 * when they end.
 */
#include "graphs/cpu_meter_window_win32.h"

#include "common/window_proc_win32.h"
#include "common/fonts_win32.h"
#include "common/message_pump_win32.h"
#include "graphs/graph_windows_win32.h"
#include "graphs/transparency_win32.h"
#include "graphs/window_parts_win32.h"
#include "services/window_services_win32.h"
#include "settings/colour_index.h"
#include "settings/save_position.h"
#include "settings/window_placement_win32.h"

namespace morv::graphs {
namespace {

using win32::SelectObjectScope;
using win32::UniqueGdiObject;
using win32::UniqueMemoryDc;

// Item ids are this plus the menu index, 300 to 305, so the exit id must stay outside that range.
// None may be 0, which the menu call returns when nothing is chosen.
constexpr UINT kMenuTypeFirstId = 300;
constexpr UINT kMenuExitId = 310;
// PicGraph: frame and a line every 10 % in teal, the grey strip on the
// right with the digits in the see-through colour.
constexpr int kFrameRight = 101;
constexpr int kFrameBottom = 101;
struct StripBand {
  int left;
  int right;  // exclusive
  int grey;
};
// The bands join without gaps from column 102, just right of the frame, to 108, the picture's last
// column.
constexpr StripBand kStrip[] = {{102, 104, 212}, {104, 106, 205}, {106, 108, 197}, {108, 109, 190}};
// The numbers match the rows of the 80, 60, 40 and 20 % lines: 101 - 80 = 21.
constexpr ScaleDigit kStripDigits[] = {
    {21, {".##.", "#..#", ".##.", "#..#", ".##."}},
    {41, {".##.", "#...", "###.", "#..#", ".##."}},
    {61, {"#.#.", "#.#.", "####", "..#.", "..#."}},
    {81, {"###.", "...#", ".##.", "#...", "####"}},
};
constexpr int kStripDigitLeft = 103;

constexpr auto Fill = FillColour;

}  // namespace

MeterWindow::MeterWindow(GraphWindows& manager, const GraphServices& services, MeterClock& clock)
    : manager_(manager),
      services_(services),
      meter_(*this, services.figures, clock, services.timers, services.host) {}

// The window goes first, while the members its WM_DESTROY handling uses still exist. This path
// does not save the position; Close does. The manager must still be alive, because OnDestroy calls
// it.
MeterWindow::~MeterWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

LRESULT CALLBACK MeterWindow::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<MeterWindow, &MeterWindow::hwnd_, &MeterWindow::Handle>(
      hwnd, msg, wp, lp);
}

// Right and bottom are exclusive: 2, 2, 111, 104 leaves a margin of 2 pixels at the left and top
// and 4 at the right and bottom.
RECT MeterWindow::ViewRect() {
  return RECT{kViewLeft, kViewTop, kViewLeft + kViewWidth, kViewTop + kViewHeight};
}

void MeterWindow::MakeImages() {
  win32::WindowDc screen(nullptr);
  UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
  // Made from the screen DC: a new memory DC holds a monochrome bitmap, and bitmaps compatible
  // with it would be monochrome too.
  graph_image_.Reset(::CreateCompatibleBitmap(screen.Get(), kViewWidth, kViewHeight));
  colour_bar_.Reset(::CreateCompatibleBitmap(screen.Get(), 1, kColourBarRows));
  view_.Reset(::CreateCompatibleBitmap(screen.Get(), kViewWidth, kViewHeight));
  if (!dc || !graph_image_ || !colour_bar_ || !view_) return;
  {
    SelectObjectScope sel(dc.Get(), graph_image_.Get());
    const COLORREF key = ToColorRef(kSeeThroughKey);
    const COLORREF teal = ToColorRef(kMeterFrame);
    Fill(dc.Get(), 0, 0, kViewWidth, kViewHeight, key);
    Fill(dc.Get(), 0, 0, kFrameRight + 1, 1, teal);
    Fill(dc.Get(), 0, kFrameBottom, kFrameRight + 1, kFrameBottom + 1, teal);
    Fill(dc.Get(), 0, 0, 1, kFrameBottom + 1, teal);
    Fill(dc.Get(), kFrameRight, 0, kFrameRight + 1, kFrameBottom + 1, teal);
    // Nine lines, 90 % at row 11 down to 10 % at row 91. A bar of height 10 fills rows 91 to 100,
    // so its top covers the 10 % line.
    for (int row = 11; row <= 91; row += 10) Fill(dc.Get(), 0, row, kFrameRight + 1, row + 1, teal);
    for (const StripBand& b : kStrip) {
      Fill(dc.Get(), b.left, 0, b.right, kViewHeight, RGB(b.grey, b.grey, b.grey));
    }
    for (const ScaleDigit& d : kStripDigits) StampScaleDigit(dc.Get(), d, kStripDigitLeft, key);
  }
  SelectObjectScope sel(dc.Get(), colour_bar_.Get());
  for (int row = 0; row < kColourBarRows; ++row) {
    ::SetPixel(dc.Get(), 0, row, ToColorRef(ColourBarRow(row)));
  }
}

bool MeterWindow::Create() {
  if (CreateOwnedPopup(services_.instance, kMeterClassName, Trampoline,
                       WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMeterWidth, kMeterHeight, owner_,
                       this) == nullptr) {
    return false;
  }
  // The images and the menu must exist before the steps below, which draw into view_ and set the
  // menu's marks.
  MakeImages();
  font_ = win32::CreateTahoma(9.75);
  menu_.Reset(::CreatePopupMenu());
  AppendMenuItems(menu_.Get(), kMeterMenuItems, kMeterMenuCount, kMenuTypeFirstId);
  ::AppendMenuA(menu_.Get(), MF_STRING, kMenuExitId, kMeterCloseText);

  const settings::Options& o = services_.settings.options;
  text_colour_ = settings::ColorFromIndex(o.grph_cap_colur);
  ClearPicture();
  ::MoveWindow(hwnd_, ::GetSystemMetrics(SM_CXSCREEN) - kMeterWidth,
               ::GetSystemMetrics(SM_CYSCREEN) - kMeterHeight, kMeterWidth, kMeterHeight, TRUE);
  // A stored place off every monitor, or smaller than the meter, leaves
  // the meter at the default corner just set.
  static_assert(settings::key::FrmColorMeterPos.min_width == kMeterWidth &&
                settings::key::FrmColorMeterPos.min_height == kMeterHeight);
  settings::Win32WindowPlacementApi placement;
  settings::RestoreWindowPos(services_.store, placement, services::ToWindowId(hwnd_),
                             settings::key::FrmColorMeterPos);
  services::SetTopMost(hwnd_, true);
  // Comes after the stored place is restored, because switching it on moves the window back on
  // screen from wherever it now is.
  meter_.SetEdgeDetection(o.edge_detect == 1);
  GraphTimer();
  // One look or the other: the colour key set by StartSeeThrough, or translucency at the user's
  // level.
  if (!meter_.StartSeeThrough(o.see_thru_cpu)) SetTranslucent(hwnd_, o.trans_level);
  services_.timers.Start(kMeterTimerNumber, kMeterTimerMs, [this] { GraphTimer(); });
  ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  return true;
}

void MeterWindow::Close() {
  if (hwnd_ == nullptr) return;
  // Inside a loop the request is only remembered; the handler that ends the loop gets true from
  // EndLoop and calls Close again.
  if (!close_.Request()) return;  // after the drag or menu loop
  services_.timers.Stop(kMeterTimerNumber);
  // The position can be read only while the window still exists.
  if (services_.settings.SaveOnExit) SavePosition();
  ::DestroyWindow(hwnd_);
  // Still uses this object after OnDestroy has told the manager, so MeterClosed must not delete
  // it.
  owner_.Reset();
}

void MeterWindow::SavePosition() {
  if (hwnd_ == nullptr) return;
  settings::Win32WindowPlacementApi placement;
  settings::SaveWindowPos(services_.store, placement, services::ToWindowId(hwnd_),
                          settings::key::FrmColorMeterPos);
}

void MeterWindow::OnDestroy() {
  // Close has already stopped the timer on its own path; a window destroyed by the destructor
  // relies on this.
  services_.timers.Stop(kMeterTimerNumber);
  services_.timers.Bind(kMeterTimerNumber, {});  // no tick may reach a closed meter
  manager_.MeterClosed();
}

// Takes effect when ShowText next draws; the bars do not use this colour.
void MeterWindow::SetCaptionColour(COLORREF colour) {
  text_colour_ = colour;
}

void MeterWindow::GraphTimer() {
  if (hwnd_ == nullptr) return;
  // The option is read at each call, so a change shows from the next tick.
  meter_.GraphTimer(services_.settings.options.see_thru_cpu);
}

void MeterWindow::ChooseMenu(int index) {
  // A reset lets messages run: a close then waits for its end.
  close_.BeginLoop();
  meter_.ChooseMenu(index, services_.settings.options.see_thru_cpu);
  if (close_.EndLoop()) Close();
}

void MeterWindow::Invalidate() {
  // Only the picture is repainted, as the margin does not change between refreshes.
  const RECT view = ViewRect();
  ::InvalidateRect(hwnd_, &view, FALSE);
}

// Copies the empty graph, then for each sample the lowest h rows of the colour scale. With h = 30,
// scale rows 70 to 99 land on picture rows 71 to 100, so a colour marks a level and only tall bars
// reach red. Heights must not exceed 100, or the source row would be negative; CpuMeter clamps
// them.
void MeterWindow::ShowBars(const std::array<int, kMeterSamples>& heights) {
  win32::WindowDc screen(nullptr);
  UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
  UniqueMemoryDc src(::CreateCompatibleDC(screen.Get()));
  SelectObjectScope sel(dc.Get(), view_.Get());
  {
    SelectObjectScope bg(src.Get(), graph_image_.Get());
    ::BitBlt(dc.Get(), 0, 0, kViewWidth, kViewHeight, src.Get(), 0, 0, SRCCOPY);
  }
  // The scope above has ended, so src is free to take the second bitmap.
  SelectObjectScope bar(src.Get(), colour_bar_.Get());
  for (int i = 0; i < kMeterSamples; ++i) {
    const int h = heights[i];
    if (h <= 0) continue;
    ::BitBlt(dc.Get(), i + 1, 101 - h, 1, h, src.Get(), 0, kColourBarRows - h, SRCCOPY);
  }
  Invalidate();
}

void MeterWindow::ShowText(const std::vector<std::string>& lines) {
  win32::WindowDc screen(nullptr);
  UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
  SelectObjectScope sel(dc.Get(), view_.Get());
  // The background gets the key colour, so only the text remains visible while that key is set.
  Fill(dc.Get(), 0, 0, kViewWidth, kViewHeight, ToColorRef(kSeeThroughKey));
  SelectObjectScope f(dc.Get(), font_.Get());
  ::SetBkMode(dc.Get(), TRANSPARENT);
  ::SetTextColor(dc.Get(), text_colour_);
  TEXTMETRICA tm{};
  ::GetTextMetricsA(dc.Get(), &tm);
  int y = kAverageTextTop;
  for (const std::string& line : lines) {
    ::TextOutA(dc.Get(), 0, y, line.c_str(), static_cast<int>(line.size()));
    // An empty line draws nothing but still moves down one line height, which makes the gap above
    // the percentage.
    y += tm.tmHeight;
  }
  Invalidate();
}

void MeterWindow::ClearPicture() {
  win32::WindowDc screen(nullptr);
  UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
  SelectObjectScope sel(dc.Get(), view_.Get());
  Fill(dc.Get(), 0, 0, kViewWidth, kViewHeight, ToColorRef(kSeeThroughKey));
  Invalidate();
}

void MeterWindow::SetMenuChecks(bool total, bool average, bool edge) {
  SetMenuMarks(menu_.Get(), kMenuTypeFirstId,
               {{kMeterTotal, total}, {kMeterAverage, average}, {kMeterEdge, edge}});
}

void MeterWindow::KeepOnScreen() {
  services::KeepOnScreen(hwnd_);
}

bool MeterWindow::PointerInside() {
  // Qualified because the member's own name hides the free function.
  return graphs::PointerInside(hwnd_, ViewRect());
}

void MeterWindow::SetColorKey(Colour key) {
  graphs::SetColorKey(hwnd_, key);
}

// Can dispatch input and timers to this window in the middle of a reset; ChooseMenu holds a close
// back meanwhile.
void MeterWindow::PumpMessages() {
  win32::PumpPendingMessages();
}

void MeterWindow::PaintTo(HDC dc) {
  RECT all{};
  ::GetClientRect(hwnd_, &all);
  // Four strips fill the margin without touching the picture. They are needed because
  // WM_ERASEBKGND paints nothing.
  Fill(dc, 0, 0, all.right, kViewTop, ToColorRef(kMeterBackground));
  Fill(dc, 0, kViewTop + kViewHeight, all.right, all.bottom, ToColorRef(kMeterBackground));
  Fill(dc, 0, kViewTop, kViewLeft, kViewTop + kViewHeight, ToColorRef(kMeterBackground));
  Fill(dc, kViewLeft + kViewWidth, kViewTop, all.right, kViewTop + kViewHeight,
       ToColorRef(kMeterBackground));
  UniqueMemoryDc src(::CreateCompatibleDC(dc));
  SelectObjectScope sel(src.Get(), view_.Get());
  ::BitBlt(dc, kViewLeft, kViewTop, kViewWidth, kViewHeight, src.Get(), 0, 0, SRCCOPY);
}

// Hands the press to the system as if it were on a title bar. The send returns only when the move
// loop ends, and timers keep ticking inside it, which is why a close must wait.
void MeterWindow::OnLeftDown() {
  services_.pointer_held.Set(true);
  close_.BeginLoop();
  ::ReleaseCapture();
  ::SendMessageA(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
  if (meter_.edge_detection()) KeepOnScreen();
  services_.pointer_held.Set(false);
  // Comes last, after the shared pointer flag is cleared, so a close leaves that flag false.
  if (close_.EndLoop()) Close();
}

void MeterWindow::OnRightUp() {
  POINT at{};
  ::GetCursorPos(&at);
  ::SetForegroundWindow(hwnd_);
  close_.BeginLoop();  // the menu's loop holds a close back like a drag
  // With TPM_RETURNCMD the chosen id comes back here instead of as WM_COMMAND; 0 means dismissed
  // and matches neither test below.
  const UINT id = static_cast<UINT>(::TrackPopupMenuEx(
      menu_.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, hwnd_, nullptr));
  const bool close_pending = close_.EndLoop();
  // A close held back while the menu was open wins over the chosen item.
  if (id == kMenuExitId || close_pending) {
    Close();
    return;
  }
  if (id >= kMenuTypeFirstId && id < kMenuTypeFirstId + kMeterMenuCount) {
    // Id 302 becomes index 2, "Reset average usage".
    ChooseMenu(static_cast<int>(id - kMenuTypeFirstId));
  }
}

LRESULT MeterWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Reports the background as erased; PaintTo covers the whole client area, and skipping the
      // erase avoids flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd_, &ps);
      PaintTo(dc);
      ::EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ACTIVATE:
      // Puts the window back among the topmost ones each time it is activated.
      if (LOWORD(wp) != WA_INACTIVE) services::SetTopMost(hwnd_, true);
      return 0;
    case WM_LBUTTONDOWN: {
      // The coordinates are signed 16-bit values, so they are cast through short to keep negative
      // ones negative.
      POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      const RECT view = ViewRect();
      // Only a press on the picture starts a drag; the margin ignores it.
      if (::PtInRect(&view, p)) OnLeftDown();
      return 0;
    }
    case WM_RBUTTONUP:
      OnRightUp();
      return 0;
    case WM_CLOSE:
      // Through Close: its position is saved and a close inside a drag, the
      // menu or a reset waits for its end.
      Close();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return ::DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

}  // namespace morv::graphs
