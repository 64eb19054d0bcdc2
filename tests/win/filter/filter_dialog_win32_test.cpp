// The filter dialog as a real window over real files: a file dropped on the
// list is filtered and saved, a picked icon becomes a bitmap the icon
// loader reads back as the strip's tile, removing every name deletes the
// file and the bitmaps and disables the toggle, and the window keeps its
// width.
#include "filter/filter_dialog_win32.h"

#include <gtest/gtest.h>

#include "art/artwork_ids.h"
#include "bitmap_capture_win32.h"
#include "favorites/file_system_win32.h"
#include "filter/filter_list.h"
#include "fixture_process_win32.h"
#include "services/msgbox_win32.h"

namespace morv::filter {
namespace {

struct Host : FilterHost,
              FilterWindowHost,
              favorites::EngineTimer,
              controls::list::HookErrorReporter {
  bool enabled = false, checked = false;
  int resets = 0;
  std::string chosen;  // what the open-file dialog answers
  HWND browse_owner = nullptr;
  std::vector<std::string> cached;
  std::string BrowseForFile(const std::string&, HWND owner) override {
    browse_owner = owner;
    return chosen;
  }
  bool AlwaysOnTop() override { return false; }
  void SetFilterToggle(bool e, bool c) override {
    enabled = e;
    checked = c;
  }
  void ResetProcessCount() override { ++resets; }
  void CacheFilterIcon(const std::string& path) override { cached.push_back(path); }
  void StopTimer0() override {}
  void StartTimer0(uint32_t) override {}
  void ReportHookError(const std::string& title, const std::string& text) override {
    ADD_FAILURE() << title << ": " << text;
  }
};

// The 16 x 16 picture of a bitmap from row y0 down, top row first.
std::vector<std::vector<COLORREF>> Pixels(HBITMAP bmp, int y0) {
  return morv::testing::BitmapPixels(bmp, RECT{0, y0, 16, y0 + 16});
}

// Answers the message box (the wrong-extension notice) with Enter, once.
int g_answered = 0;
void CALLBACK AnswerOk(HWND, UINT, UINT_PTR, DWORD) {
  const services::OpenMsgBox box = services::CurrentMsgBox();
  if (box.box != nullptr) {
    ++g_answered;
    ::PostMessageA(box.box, WM_KEYDOWN, VK_RETURN, 0);
  }
}

class FilterDialogWin32Test : public ::testing::Test {
 protected:
  FilterDialogWin32Test()
      : app(testing::MakeTempFolder("MorvFilter")),
        folders(favorites::Folders::ForAppDir(app)),
        dlg(FilterDialogDeps{fs, folders, list, host, host, host, host}) {
    fs.CreateFolders(folders.filter_dir);
    fs.WriteFileAtomic(app + "Tool.exe", "MZ");
    fs.WriteFileAtomic(app + "Other.exe", "MZ");
  }
  std::string app;
  favorites::Folders folders;
  favorites::Win32FileSystem fs;
  process::cList list;
  Host host;
  DlgHides dlg;
};

TEST_F(FilterDialogWin32Test, DroppedFilesArePickedIconsSavedAndRemovingAllCleansUp) {
  ASSERT_TRUE(dlg.Create(nullptr));
  dlg.Show();
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, &AnswerOk);
  dlg.List()->control().OnFilesDropped({app + "Tool.exe", app + "readme.txt", app + "Other.exe"});
  ::KillTimer(nullptr, timer);
  EXPECT_GE(g_answered, 1);  // readme.txt: "Files must have an extension of ..."
  std::string bytes;
  ASSERT_TRUE(fs.ReadFile(app + "FileFilter", &bytes));
  EXPECT_EQ(bytes, "Other.exe\r\nTool.exe\r\n");
  EXPECT_EQ(dlg.CountText(), "Filters:2");
  EXPECT_TRUE(host.enabled);

  controls::ListModel& rows = dlg.List()->model();
  ASSERT_EQ(rows.ListCount(), 2);
  rows.SelectItem(0, true);
  rows.SelectItem(1, true);
  dlg.OpenPicker(10, 10);
  EXPECT_TRUE(::IsWindowVisible(dlg.Picker()));
  dlg.PickTile(4);
  EXPECT_FALSE(::IsWindowVisible(dlg.Picker()));
  for (const char* name : {"Tool.exe", "Other.exe"}) {
    const std::string bmp = folders.filter_dir + name + ".bmp";
    HBITMAP saved = static_cast<HBITMAP>(
        ::LoadImageA(nullptr, bmp.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(saved, nullptr) << bmp;
    HBITMAP strip =
        ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(art::kFavIconStrip));
    EXPECT_EQ(Pixels(saved, 0), Pixels(strip, 4 * 16)) << name;
    ::DeleteObject(saved);
    ::DeleteObject(strip);
  }
  // The refreshed rows draw the new icons.
  EXPECT_EQ(dlg.dialog().IconTable().names.size(), 2u);

  for (int r = 0; r < rows.ListCount(); ++r) rows.SelectItem(r, true);
  dlg.dialog().RemoveSelected();
  EXPECT_FALSE(fs.FileExists(app + "FileFilter"));
  EXPECT_TRUE(fs.ListFiles(folders.filter_dir, ".bmp").empty());
  EXPECT_FALSE(host.enabled);
  EXPECT_EQ(dlg.CountText(), "Filters:0");
}

// "Add" asks the program's open-file dialog, owned by the filter dialog,
// and the chosen program is filtered with its icon bitmap; a drop caches
// the bitmap the same way.
TEST_F(FilterDialogWin32Test, AddBrowsesForAProgramAndEveryNewNameGetsItsIcon) {
  ASSERT_TRUE(dlg.Create(nullptr));
  dlg.Show();
  host.chosen = app + "Tool.exe";
  ASSERT_NE(dlg.AddButton(), nullptr);
  ::SendMessageA(dlg.AddButton()->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageA(dlg.AddButton()->hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(host.browse_owner, dlg.hwnd());
  std::string bytes;
  ASSERT_TRUE(fs.ReadFile(app + "FileFilter", &bytes));
  EXPECT_EQ(bytes, "Tool.exe\r\n");
  dlg.List()->control().OnFilesDropped({app + "Other.exe"});
  EXPECT_EQ(host.cached, (std::vector<std::string>{app + "Tool.exe", app + "Other.exe"}));
}

TEST_F(FilterDialogWin32Test, WidthIsHeldAndHeightHasAFloor) {
  ASSERT_TRUE(dlg.Create(nullptr));
  dlg.Show();
  ::SetWindowPos(dlg.hwnd(), nullptr, 0, 0, 700, 100, SWP_NOMOVE | SWP_NOZORDER);
  RECT r{};
  ::GetWindowRect(dlg.hwnd(), &r);
  EXPECT_EQ(r.right - r.left, kDialogWidth);
  EXPECT_GE(r.bottom - r.top, kDialogMinHeight);
  ::SetWindowPos(dlg.hwnd(), nullptr, 0, 0, 100, 500, SWP_NOMOVE | SWP_NOZORDER);
  ::GetWindowRect(dlg.hwnd(), &r);
  EXPECT_EQ(r.right - r.left, kDialogWidth);
  EXPECT_EQ(r.bottom - r.top, 500);
  RECT c{}, l{};
  ::GetClientRect(dlg.hwnd(), &c);
  ::GetWindowRect(dlg.List()->hwnd(), &l);
  EXPECT_EQ(l.bottom - l.top, c.bottom - 14);  // the list follows the height
}

}  // namespace
}  // namespace morv::filter
