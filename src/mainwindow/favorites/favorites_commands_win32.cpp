/*
 * Connects the favorites panel and the command code to the main window, its lists and its
 * toolbars. Create builds the view and the panel's windows, then the panel, then the commands that
 * use it, and last hooks up the list events. From then on clicks and menu choices go to the panel
 * or the commands, which call back through the two private host interfaces; those methods hand the
 * request to the main window, its form or the links object. Create must have succeeded before a
 * menu choice or the watch timer arrives, because both paths dereference what it made.
 */
#include "mainwindow/favorites/favorites_commands_win32.h"

#include "mainwindow/process_list/select_fav_match.h"

namespace morv::mainwindow {
namespace {

controls::list::ListControl& Control(controls::list::UcList1& list) {
  return list.control();
}

// A value other than kMain selects the second toolbar; there is no error case.
controls::ToolBar& Bar(MainForm& form, Toolbar bar) {
  return bar == Toolbar::kMain ? form.toolbar1() : form.toolbar2();
}

}  // namespace

// Stores the references and the folder only. Until Create has run, the panel and the commands are
// null pointers, so panel() and commands() must not be used.
FavoritesCommands::FavoritesCommands(MainForm& form, MainWindow& main, favorites::FileSystem& fs,
                                     process::ProcessAccess& pa, std::string app_dir,
                                     FavoritesLinks& links)
    : form_(form), main_(main), fs_(fs), pa_(pa), app_dir_(std::move(app_dir)), links_(links) {}

// The watch timer's job and the process list's main_sel capture this object, and the favorites
// list's events lead to the panel. The lists and the timers live on, so these ties are cut here,
// before the members are destroyed.
FavoritesCommands::~FavoritesCommands() {
  services::ProgramApiTimers().Stop(kFavOptionsTimer);
  auto& favs = Control(form_.favorites_list());
  favs.on_click = nullptr;
  favs.on_dbl_click = nullptr;
  favs.on_header_click = nullptr;
  favs.on_key_click = nullptr;
  favs.add_file = nullptr;
  Control(form_.process_list()).main_sel = nullptr;
}

// On a false return the panel and the commands stay null and no list event has been connected, so
// the caller must not go on to use them.
bool FavoritesCommands::Create() {
  view_ = std::make_unique<Win32CommandsView>(form_.hwnd(), form_.favorites_list().hwnd());
  panel_window_ = std::make_unique<FavoritesPanelWindow>(form_.hwnd(), form_.favorites_list());
  if (!panel_window_->Create()) return false;
  // The host interfaces are private bases, so the conversion is allowed only inside this class.
  // make_unique could not do it from a plain *this, hence the two named references.
  FavoritesPanelHost& panel_host = *this;
  CommandHost& command_host = *this;
  panel_ = std::make_unique<FavoritesPanel>(main_.profiles(), form_.favorites_list().model(), fs_,
                                            *panel_window_, panel_host, *view_,
                                            main_.state().pointer_held, main_.state().fav_sort);
  commands_ = std::make_unique<Commands>(command_host, *view_, *view_, *panel_, main_.engine(),
                                         main_.engine_timer(), pa_, links_.Graphs(), main_.state(),
                                         app_dir_);
  // The list's events go to the panel; a header click's sort is the
  // program's (ProgramState::fav_sort), which the close saves.
  panel_window_->Bind(panel_.get());
  // Rows of the process list dropped on the favorites list (1) or on the
  // filter dialog's list (2).
  Control(form_.process_list()).main_sel = [this](int which) { MnuMainSel(which); };
  return true;
}

// Zero from ShowListMenu stands for no choice, and then no command runs. The menu is built anew on
// each call, from whether the process list has rows at that moment.
void FavoritesCommands::ProcessListMenu() {
  POINT pointer{};
  ::GetCursorPos(&pointer);
  const bool has_rows = form_.process_list().model().ListCount() > 0;
  const int chosen =
      ShowListMenu(form_.hwnd(), pointer.x, pointer.y, commands_->ListMenu(has_rows));
  if (chosen != 0) MnuMainSel(chosen);
}

// ---------------------------------------------------- FavoritesPanelHost

void FavoritesCommands::StopEngineTimer() {
  main_.engine_timer().StopTimer0();
}

void FavoritesCommands::StartEngineTimer() {
  main_.engine_timer().StartTimer0(favorites::kEngineIntervalMs);
}

void FavoritesCommands::StartWatchTimer() {
  // The job reaches the panel through this object, so the timer must be stopped before the panel
  // goes; the destructor does that first.
  services::ProgramApiTimers().Start(kFavOptionsTimer, kWatchMs, [this] { panel_->WatchTick(); });
}

void FavoritesCommands::StopWatchTimer() {
  services::ProgramApiTimers().Stop(kFavOptionsTimer);
}

void FavoritesCommands::RebuildProcessList() {
  links_.ProcessListPanel().RebuildProcessList();
}

void FavoritesCommands::SelectFavMatch() {
  // The qualifier is needed: inside the class the bare name finds this member, which takes no
  // arguments. Favorites and list model are passed together because row numbers link the two.
  mainwindow::SelectFavMatch(links_.ProcessListPanel().SelectedProcesses(),
                             {main_.profiles().favorites(), form_.favorites_list().model()});
}

void FavoritesCommands::DrawStatusStrip() {
  links_.DrawStatusStrip();
}

void FavoritesCommands::ListProfiles() {
  links_.RefreshProfileLists();
}

void FavoritesCommands::RedrawFavorites() {
  form_.favorites_list().model().ReDraw();
}

favorites::IconHandle FavoritesCommands::CacheFavoriteIcon(const std::string& path) {
  return links_.CacheFavoriteIcon(path);
}

std::vector<uint32_t> FavoritesCommands::FileIconPixels(const std::string& path) {
  return links_.FileIconPixels(path);
}

void FavoritesCommands::CloseDialogsAndMinimize() {
  links_.CloseDialogs();
  ::ShowWindow(form_.hwnd(), SW_MINIMIZE);
}

// ------------------------------------------------------------ CommandHost

std::vector<ProcessRow> FavoritesCommands::SelectedProcessRows() {
  return links_.ProcessListPanel().SelectedProcesses();
}

void FavoritesCommands::FocusProcessList() {
  ::SetFocus(form_.process_list().hwnd());
}

void FavoritesCommands::ApplyToSelection() {
  links_.ApplyToSelection();
}

void FavoritesCommands::SetToolbarChecked(Toolbar bar, int index, bool checked) {
  Bar(form_, bar).SetChecked(index, checked);
}

void FavoritesCommands::EnableToolbarButton(Toolbar bar, int index, bool enabled) {
  Bar(form_, bar).EnableButton(index, enabled);
}

// Without shared list settings this reads as off, and SetShowExtensions then drops the new value
// without a word.
bool FavoritesCommands::ShowExtensions() {
  const auto* shared = Control(form_.process_list()).shared();
  return shared != nullptr && shared->show_extensions;
}

void FavoritesCommands::SetShowExtensions(bool on) {
  if (auto* shared = Control(form_.process_list()).shared()) shared->show_extensions = on;
}

bool FavoritesCommands::ShowFileTips() {
  return links_.ProcessListPanel().show_file_tips;
}

void FavoritesCommands::SetShowFileTips(bool on) {
  links_.ProcessListPanel().show_file_tips = on;
}

// Sends only the unlock, with no lock before it, so it must not be called in the middle of a
// change that relies on a locked list.
void FavoritesCommands::RepaintLists() {
  form_.process_list().model().SetLocked(false);
  form_.favorites_list().model().SetLocked(false);
}

bool FavoritesCommands::FilterHolds(const std::string& name) {
  return links_.FilterHolds(name);
}

void FavoritesCommands::AddToFilter(const std::string& name, process::Pid pid) {
  links_.AddToFilter(name, pid);
}

void FavoritesCommands::SaveFilter() {
  links_.SaveFilter();
}

void FavoritesCommands::ReloadFilterDialog() {
  links_.ReloadFilterDialog();
}

void FavoritesCommands::OpenOptionsWindow() {
  links_.OpenOptionsWindow();
}

void FavoritesCommands::OpenFilterDialog() {
  links_.OpenFilterDialog();
}

void FavoritesCommands::ShowHelp() {
  links_.ShowMainHelp();
}

void FavoritesCommands::CompanionMenu() {
  const POINT at = ProfileMenuAnchor(form_.favorites_list().hwnd());
  links_.CompanionMenu(at.x, at.y);
}

}  // namespace morv::mainwindow
