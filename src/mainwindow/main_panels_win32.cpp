/*
 * Joins the process list and the editor to the main window in both directions. Calls from the main
 * window go on to panel_ and editor_, while what those two ask of their host is answered from
 * main_, form_ and the filter list. The status strip is drawn from counts gathered from the panel,
 * the process table and the main window.
 */
#include "mainwindow/main_panels_win32.h"

#include "art/artwork_ids.h"
#include "favorites/icon_source_win32.h"
#include "filter/filter_list.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/process_list/process_panel_win32.h"
#include "mainwindow/process_list/select_fav_match.h"
#include "process/system_api_win32.h"
#include "services/msgbox_win32.h"

namespace morv::mainwindow {

HICON IconFromBitmapResource(HINSTANCE instance, int id) {
  win32::UniqueGdiObject bmp(::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
  return bmp ? favorites::BitmapToIcon(static_cast<HBITMAP>(bmp.Get())) : nullptr;
}

// Declaration order matters: reader_ takes names_, icon_cache_ takes shell_, panel_ takes both of
// these readers, and editor_ takes panel_.
Form1Panels::Form1Panels(MainForm& form, MainWindow& main, process::ProcessAccess& pa,
                         process::SystemApi& sys, favorites::FileSystem& fs,
                         favorites::IconTable& icons, const favorites::Folders& folders,
                         const process::cList& filter_list)
    : form_(form),
      main_(main),
      pa_(pa),
      filter_list_(filter_list),
      reader_(pa, sys, names_),
      icon_cache_(icons, shell_, fs, pa, folders),
      filter_icon_(IconFromBitmapResource(form.instance(), art::kFilterMarker)),
      panel_(pa, sys, windows_, reader_, icon_cache_, form.process_list().control(),
             main.engine_timer(), *this, main.state().pointer_held),
      editor_(pa, form.editor(), *this, main.engine_timer(), panel_, main.profiles().favorites()),
      shown_favorites_{main.profiles().favorites(), form.favorites_list().model()} {
  ProcessPanelWindow& window = form.process_panel();
  // The window gets the address of shown_favorites_, which stays fixed because this class cannot
  // be copied.
  window.Connect(panel_, editor_, form.editor(), &shown_favorites_, pa, *this);
  form.editor().Connect(editor_);
}

Form1Panels::~Form1Panels() = default;

void Form1Panels::PrepareEditor() {
  editor_.Prepare();
}

void Form1Panels::ResetProcessSort() {
  // Only the two sort fields change; nothing here sorts or redraws the list.
  panel_.sort_column = 0;
  panel_.sort_ascending = true;
}

void Form1Panels::DrawStatusStrip() {
  // Listed rows come before the table's total: 60 rows from a table of 80 are passed as 60, 80.
  form_.status_strip().Draw(panel_.ListedCount(), pa_.Table().Count(),
                            main_.profiles().FavoriteCount(), main_.FavoritesListLeft());
}

bool Form1Panels::IsFiltered(const std::string& file_name) {
  // The list is borrowed by reference, so changes its owner makes count from the next call.
  return filter::IsFilteredName(filter_list_, file_name);
}

IconHandle Form1Panels::FilterIcon() {
  // filter_icon_ keeps ownership, so the caller must not destroy the handle; it is null when the
  // bitmap did not load.
  return reinterpret_cast<IconHandle>(filter_icon_.Get());
}

void Form1Panels::ShowRowTip(const std::string& text, const std::string& title) {
  form_.process_panel().ShowRowTip(text, title);
}

process::OleDate Form1Panels::Now() {
  return process::LocalNow();
}

void Form1Panels::ShowMessage(const std::string& text, const std::string& title) {
  services::MsgBoxEx(text, services::kMsgBoxOk, title, form_.hwnd());
}

void Form1Panels::SetApplyButtonEnabled(bool enabled) {
  form_.toolbar1().EnableButton(button::kApply, enabled);
}

}  // namespace morv::mainwindow
