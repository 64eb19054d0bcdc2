// Dialogs gallery: FrmOptions and DlgHides as the program shows them, in a
// scratch program folder under %TEMP%, with stand-ins for the main window
// that only record what they are asked.
//   dialogs_gallery.exe              the options window and the filter
//                                    dialog until both are closed
//   dialogs_gallery.exe --shot FILE  the three option pages and the filter
//                                    dialog with its icon picker open, side
//                                    by side in one picture, saved as FILE
//                                    (PNG or BMP); then exits
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bitmap_capture_win32.h"
#include "common/handles_win32.h"
#include "gallery_frame_win32.h"
#include "null_options_host.h"
#include "favorites/file_system_win32.h"
#include "filter/filter_dialog_win32.h"
#include "filter/filter_list.h"
#include "options/options_window_win32.h"
#include "services/window_services_win32.h"
#include "settings/memory_user_registry.h"

namespace {

using namespace morv;

void Pump() {
  testing::PumpGalleryMessages();
}

struct StandInHost final : testing::NullOptionsHost<>,
                           filter::FilterHost,
                           filter::FilterWindowHost,
                           favorites::EngineTimer,
                           controls::list::HookErrorReporter {
  bool AlwaysOnTop() override { return false; }
  void PumpMessages() override { Pump(); }
  void CloseMainWindow() override { ::PostQuitMessage(0); }
  // FilterHost
  void SetFilterToggle(bool, bool) override {}
  void ResetProcessCount() override {}
  void CacheFilterIcon(const std::string&) override {}
  std::string BrowseForFile(const std::string&, HWND) override { return ""; }
  // EngineTimer
  void StopTimer0() override {}
  void StartTimer0(uint32_t) override {}
  // HookErrorReporter
  void ReportHookError(const std::string&, const std::string&) override {}
};

// The picture the four windows are pasted into, left to right.
class Sheet {
 public:
  static constexpr int kW = 4 * 400, kH = 340;
  Sheet() : dc_(::CreateCompatibleDC(screen_.Get())) {
    bmp_.Reset(::CreateCompatibleBitmap(screen_.Get(), kW, kH));
    old_ = ::SelectObject(dc_.Get(), bmp_.Get());
    RECT r{0, 0, kW, kH};
    ::FillRect(dc_.Get(), &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  }
  ~Sheet() { ::SelectObject(dc_.Get(), old_); }
  // The window as the screen shows it, frame and caption included.
  void Paste(HWND hwnd) {
    ::RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    ::Sleep(200);
    Pump();
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    ::BitBlt(dc_.Get(), x_, 0, r.right - r.left, r.bottom - r.top, screen_.Get(), r.left, r.top,
             SRCCOPY);
    x_ += 400;
  }
  bool Save(const std::string& path) { return testing::SaveDcArea(dc_.Get(), 0, 0, kW, kH, path); }

 private:
  win32::WindowDc screen_{nullptr};
  win32::UniqueMemoryDc dc_;
  win32::UniqueGdiObject bmp_;
  HGDIOBJ old_ = nullptr;
  int x_ = 0;
};

std::string ScratchFolder() {
  char tmp[MAX_PATH] = {};
  ::GetTempPathA(MAX_PATH, tmp);
  std::string dir = std::string(tmp) + "MorvDialogsGallery\\";
  favorites::Win32FileSystem fs;
  fs.CreateFolders(dir + "Cache\\Filters\\");
  fs.WriteFileAtomic(dir + "Morvane_Jr.exe", "MZ");
  fs.WriteFileAtomic(dir + "My Favs 1", "[Morvane 2 - Hollowreed Software 2010]\r\n");
  fs.WriteFileAtomic(dir + "My Favs 3", "[Morvane 2 - Hollowreed Software 2010]\r\n");
  fs.WriteFileAtomic(dir + "FileFilter",
                     "Svchost.exe\r\nExplorer.exe\r\nServices.exe\r\nWinlogon.exe\r\n"
                     "Lsass.exe\r\nSpoolsv.exe\r\nCsrss.exe\r\n");
  return dir;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmd, int) {
  const testing::GalleryArgs args = testing::ParseGalleryArgs(cmd);
  const bool shot = args.option == "--shot";
  Sheet sheet;

  const std::string app = ScratchFolder();
  favorites::Win32FileSystem fs;
  settings::MemoryUserRegistry registry;
  settings::SettingsStore store(registry, "Software\\MorvaneGallery");
  settings::StartWithWindows run(registry, "Software\\MorvaneGallery\\Run");
  settings::SettingsMirror mirror;
  mirror.options = settings::LoadOptions(store);
  StandInHost host;
  host.program = app + "Morvane2.exe";
  int last_page = 0;
  process::cList filter_list;
  filter::LoadFilterList(fs, app, filter_list);

  options::OptionsDeps od{store, mirror, run, fs, app, host, last_page};
  for (int page = 0; page < (shot ? 3 : 1); ++page) {
    options::FrmOptions frm(od);
    if (!frm.Create(nullptr)) return 1;
    frm.form().ShowPage(page);
    services::CenterWindowOn(frm.hwnd(), nullptr);
    frm.Show();
    if (!shot) {
      frm.on_closed = [] { ::PostQuitMessage(0); };
      MSG m;
      while (::GetMessageA(&m, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&m);
        ::DispatchMessageA(&m);
      }
      break;
    }
    sheet.Paste(frm.hwnd());
  }

  filter::FilterDialogDeps fd{
      fs, favorites::Folders::ForAppDir(app), filter_list, host, host, host, host};
  filter::DlgHides dlg(fd);
  if (!dlg.Create(nullptr)) return 1;
  services::CenterWindowOn(dlg.hwnd(), nullptr);
  dlg.Show();
  if (!shot) {
    dlg.on_closed = [] { ::PostQuitMessage(0); };
    MSG m;
    while (::GetMessageA(&m, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&m);
      ::DispatchMessageA(&m);
    }
    return 0;
  }
  // Two rows selected, the picker opened over them, the pointer on tile 3.
  controls::ListModel& rows = dlg.List()->model();
  rows.SelectItem(1, true);
  rows.SelectItem(2, true);
  rows.ReDraw();
  dlg.OpenPicker(40, 30);
  ::SendMessageA(dlg.Picker(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 3 * 16 + 4));
  sheet.Paste(dlg.hwnd());
  return sheet.Save(args.file) ? 0 : 2;
}
