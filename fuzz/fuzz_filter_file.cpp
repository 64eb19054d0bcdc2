// The filter file is outside input (a user may edit it by hand): any bytes
// must load, show in the filter dialog and save again without a crash, a
// file touched outside the program's folder, or a bitmap path outside
// FilterDir; what is saved must load back to the same names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fake_file_system.h"
#include "filter/filter_dialog.h"
#include "filter/filter_list.h"
#include "null_hosts.h"

namespace {

constexpr char kApp[] = "C:\\Morv\\";
constexpr char kFilterDir[] = "C:\\Morv\\Cache\\Filters\\";

bool InsideFilterDir(const std::string& path) {
  if (path.rfind(kFilterDir, 0) != 0) return false;
  const std::string rest = path.substr(sizeof(kFilterDir) - 1);
  return rest.find('\\') == std::string::npos && rest.find('/') == std::string::npos &&
         rest.find(':') == std::string::npos;
}

struct Icons : morv::favorites::IconSource {
  morv::favorites::IconHandle IconFromBitmapFile(const std::string& path) override {
    if (!InsideFilterDir(path)) std::abort();
    return 1;
  }
  morv::favorites::IconHandle DefaultIcon() override { return 2; }
  void DestroyIcon(morv::favorites::IconHandle) override {}
};

struct Host : morv::filter::FilterHost {
  void SetFilterToggle(bool, bool) override {}
  void ResetProcessCount() override {}
  void CacheFilterIcon(const std::string&) override {}
};

struct View : morv::filter::FilterDialogView {
  void SetCountText(const std::string&) override {}
  void ShowMessage(const std::string&) override {}
  void SaveTileBitmap(int, const std::string& path) override {
    if (!InsideFilterDir(path)) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  morv::testing::FakeFileSystem fs;
  fs.Put(std::string(kApp) + "FileFilter", bytes);
  morv::process::cList list;
  morv::filter::LoadFilterList(fs, kApp, list);

  morv::controls::ListModel rows;
  rows.SetColumnCount(1);
  Icons icons;
  Host host;
  morv::testing::NullHost timer;
  View view;
  morv::filter::FilterDialog dialog(fs, morv::favorites::Folders::ForAppDir(kApp), list, rows,
                                    icons, timer, host);
  dialog.SetView(&view);
  dialog.RefreshFilterDialog();
  for (int r = 0; r < rows.ListCount(); ++r) rows.SelectItem(r, true);
  dialog.PickIcon(1);
  dialog.SaveFilterDialog();

  for (const std::string& path : fs.touched) {
    if (path.rfind(kApp, 0) != 0) std::abort();
  }
  // What was saved reads back as the same names.
  morv::process::cList back;
  morv::filter::LoadFilterList(fs, kApp, back);
  if (back.ListCount() != list.ListCount()) std::abort();
  for (int i = 0; i < list.ListCount(); ++i) {
    if (back.List(i) != list.List(i)) std::abort();
  }
  return 0;
}
