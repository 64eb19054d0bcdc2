/*
 * Turns toolbar clicks and list commands into calls on the panels, the engine, the graph windows
 * and the process access. MainToolbarClick dispatches by button index, MnuMainSel by command
 * number with the engine timer stopped around the work. Switching the file filter and adding to it
 * both end in FileFilterClicked, which rebuilds the lists, so state_.file_filter_on is set before
 * that call. The text helpers at the top convert to and from the NUL-separated form of the
 * open-file dialog.
 */
#include "mainwindow/commands/commands.h"

#include "common/text.h"
#include "services/msgbox.h"
#include "services/tray_busy.h"

namespace morv::mainwindow {
namespace {

using services::kMsgBoxOk;
using services::kMsgBoxYes;
using services::kMsgBoxYesNo;

constexpr char kProfileMenuTitle[] = "Favorite Profile";

}  // namespace

std::vector<ListMenuEntry> ListMenuEntries(bool list_has_rows, bool show_extensions,
                                           bool show_file_tips) {
  const ListMenuEntry filter_dialog{command::kFilterDialog, "Show File Filter Dialog", false, 2};
  // Shared by both menus, so the filter dialog can be opened even when the list is empty.
  if (!list_has_rows) return {filter_dialog};
  const ListMenuEntry separator{};
  return {
      {command::kAddToFavorites, "Add Selected To Favorites", false, 0},
      separator,
      {command::kAddToFilter, "Add Selected To File Filter", false, 1},
      separator,
      filter_dialog,
      {command::kExtensions, "Show File Extensions", show_extensions, 3},
      {command::kFileTips, "Show File Info In ToolTip", show_file_tips, 4},
      separator,
      {command::kCpuGraph, "Open Selected in CPU Graph", false, 5},
      separator,
      {command::kTerminate, "Terminate Selected (Kill Process)", false, 6},
  };
}

std::string BrowseFilterText() {
  std::string text = kBrowseFilterSource;
  for (char& c : text)
    if (c == '|') c = '\0';
  // GetOpenFileName expects its filter to end in two NULs: this one and the terminator that
  // std::string keeps behind its contents.
  text.push_back('\0');
  return text;
}

std::string BrowseResultText(const std::string& buffer) {
  std::string text;
  // NULs are skipped wherever they stand, so a path followed by NUL padding comes out bare, and a
  // buffer of nothing but NULs gives an empty string, the same as a cancelled dialog.
  for (char c : buffer)
    if (c != '\0') text.push_back(c);
  return TrimSpaces(text);
}

Commands::Commands(CommandHost& host, CommandsView& view, MessageUi& ui, FavoritesPanel& favorites,
                   favorites::AutoSetEngine& engine, favorites::EngineTimer& timer,
                   process::ProcessAccess& pa, CpuGraphs& graphs, ProgramState& state,
                   std::string app_dir)
    : host_(host),
      view_(view),
      ui_(ui),
      favorites_(favorites),
      engine_(engine),
      timer_(timer),
      pa_(pa),
      graphs_(graphs),
      state_(state),
      app_dir_(std::move(app_dir)) {}

// ------------------------------------------------------------ main toolbar

void Commands::MainToolbarClick(int index) {
  switch (index) {
    case button::kApply:
      host_.ApplyToSelection();
      break;
    case button::kFileFilter:
      // The program's state flips; the button shows it.
      state_.file_filter_on = !state_.file_filter_on;
      host_.SetToolbarChecked(Toolbar::kMain, button::kFileFilter, state_.file_filter_on);
      FileFilterClicked();
      break;
    case button::kOptions:
      host_.OpenOptionsWindow();
      break;
    case button::kBrowse:
      BrowseForFavorite();
      break;
    case button::kRemoveFavs:
      favorites_.RemoveSelected();
      break;
    case button::kSetFavsNow:
      engine_.SetFavsNowClicked();
      break;
    case button::kAutoSet:
      // The engine is asked for the opposite state, and the button is then set from AutoSetOn as
      // the engine left it, so the two agree whatever came of the request.
      engine_.AutoSetClicked(!engine_.AutoSetOn);
      host_.SetToolbarChecked(Toolbar::kMain, button::kAutoSet, engine_.AutoSetOn);
      break;
    case button::kEnforce:
      // Only the value 1 counts as on; with any other value a click asks for Enforce to be
      // switched on.
      engine_.EnforceClicked(engine_.EnforceOn != 1);
      host_.SetToolbarChecked(Toolbar::kMain, button::kEnforce, engine_.EnforceOn == 1);
      break;
    case button::kProfiles:
      ProfilesMenu();
      break;
    case button::kCompanion:
      host_.CompanionMenu();
      break;
    case button::kHelp:
      host_.ShowMainHelp();
      break;
    case button::kOnTop:
      state_.always_on_top = !state_.always_on_top;
      host_.SetToolbarChecked(Toolbar::kMain, button::kOnTop, state_.always_on_top);
      view_.SetTopMost(state_.always_on_top);
      break;
    default:
      break;
  }
}

void Commands::FileFilterClicked() {
  ui_.WaitCursor(true);
  timer_.StopTimer0();
  favorites_.Reload();
  host_.RebuildProcessList();
  host_.SelectFavMatch();
  ui_.WaitCursor(false);
  if (!host_.IsMinimized()) host_.FocusProcessList();
}

void Commands::BrowseForFavorite() {
  timer_.StopTimer0();
  {
    // The block ends the busy scope once the dialog and AddFav are done, before the profiles are
    // listed and the timer starts again.
    services::TrayBusyScope busy;
    const std::string path = BrowseForFile(kBrowseTitle);
    favorites_.AddFav(path);
  }
  host_.ListProfiles();
  timer_.StartTimer0(favorites::kEngineIntervalMs);
}

void Commands::ProfilesMenu() {
  const int chosen = view_.PopupProfileMenu(kProfileMenuTitle, favorites_.ProfileMenuEntries());
  // 0 is a valid choice, the first entry; only a dismissed menu gives a negative index.
  if (chosen >= 0) favorites_.MnuFavPick_Click(chosen);
}

std::vector<ListMenuEntry> Commands::ListMenu(bool list_has_rows) {
  return ListMenuEntries(list_has_rows, host_.ShowExtensions(), host_.ShowFileTips());
}

std::string Commands::BrowseForFile(const std::string& title, WindowHandle owner) {
  std::string folder = last_browse_folder_;
  // The remembered folder is empty before the first successful browse and may have been deleted
  // since, so it is checked on each call before the program files folder takes its place.
  if (folder.empty() || !view_.FolderExists(folder)) folder = view_.ProgramFilesFolder();
  const std::string result =
      BrowseResultText(view_.OpenFileDialog(title, BrowseFilterText(), folder, owner));
  // A cancelled dialog leaves the remembered folder as it was.
  if (!result.empty()) last_browse_folder_ = favorites::FolderOf(result);
  return result;
}

// ----------------------------------------------------------- process list

void Commands::MnuMainSel(int16_t n) {
  // A case must leave by break, not return, or the timer started after the switch would stay
  // stopped. The early return in TerminateSelected only comes back here, so a declined question
  // restarts the timer too.
  timer_.StopTimer0();
  switch (n) {
    case command::kAddToFavorites:
      AddSelectedToFavorites();
      break;
    case command::kAddToFilter:
      AddSelectedToFilter();
      break;
    case command::kFilterDialog:
      host_.OpenFilterDialog();
      break;
    case command::kExtensions: {
      // The command can also come from the pop-up menu, where no button has switched itself, so
      // the new value is worked out from the host's flag and then given to both the flag and the
      // button.
      const bool on = !host_.ShowExtensions();
      host_.SetShowExtensions(on);
      host_.SetToolbarChecked(Toolbar::kProcess, button::kExtensions, on);
      host_.RepaintLists();
      break;
    }
    case command::kFileTips: {
      const bool on = !host_.ShowFileTips();
      host_.SetShowFileTips(on);
      host_.SetToolbarChecked(Toolbar::kProcess, button::kFileTips, on);
      break;
    }
    case command::kCpuGraph:
      OpenSelectedInGraphs();
      break;
    case command::kTerminate:
      TerminateSelected();
      break;
    default:
      break;
  }
  timer_.StartTimer0(favorites::kEngineIntervalMs);
}

void Commands::AddSelectedToFavorites() {
  std::vector<FavoritesPanel::RunningFile> files;
  for (const ProcessRow& row : host_.SelectedProcessRows())
    files.push_back({row.name, row.affinity, pa_.GetProcessPath(row.pid)});
  favorites_.AddRunning(files);
}

void Commands::AddSelectedToFilter() {
  ui_.WaitCursor(true);
  ui_.PumpMessages();
  // The filter is asked again for each row, so two selected processes with the same name add it
  // once.
  for (const ProcessRow& row : host_.SelectedProcessRows())
    if (!host_.FilterHolds(row.name)) host_.AddToFilter(row.name, row.pid);
  host_.SaveFilter();
  // Set rather than flipped: adding to the filter turns it on, whatever it was before.
  state_.file_filter_on = true;
  host_.EnableToolbarButton(Toolbar::kMain, button::kFileFilter, true);
  host_.SetToolbarChecked(Toolbar::kMain, button::kFileFilter, true);
  FileFilterClicked();
  host_.ReloadFilterDialog();
  ui_.WaitCursor(false);
}

void Commands::OpenSelectedInGraphs() {
  for (const ProcessRow& row : host_.SelectedProcessRows()) {
    const std::string tag = std::to_string(row.pid);
    // A process that has its window already only gets it shown, whatever
    // the number of windows open; the limit is for new windows.
    if (graphs_.ShowExisting(tag)) continue;
    // The count is taken afresh for each row and so includes windows opened by this loop. With 15
    // open and three new processes selected, the first opens, the second brings the message, and
    // the third is not looked at.
    if (graphs_.OpenCount() >= kMaxGraphWindows) {
      ui_.MsgBox(kGraphLimitMessage, kMsgBoxOk, kInfoTitle);
      break;
    }
    graphs_.Open(tag, row.name, row.pid);
  }
  view_.FocusMainWindow();
}

void Commands::TerminateSelected() {
  if (ui_.MsgBox(kTerminateQuestion, kMsgBoxYesNo, kInfoTitle) != kMsgBoxYes) return;
  ui_.WaitCursor(true);
  ui_.PumpMessages();
  // The program's own row is passed over, so a selection that includes it does not end the program
  // halfway through the loop.
  const process::Pid own = pa_.api().GetCurrentProcessId();
  for (const ProcessRow& row : host_.SelectedProcessRows()) {
    if (row.pid == own) continue;
    // The first failure ends the loop and leaves the remaining rows alone. Processes ended before
    // it stay ended, so the refresh below runs in this case as well.
    if (!pa_.KillProcess(row.pid)) {
      ui_.WaitCursor(false);
      ui_.MsgBox(kTerminateFailed + row.name, kMsgBoxOk, kInfoTitle);
      break;
    }
  }
  favorites_.Reload();
  // The reset has to come before ProcTimer: it makes that tick rebuild the lists, so the ended
  // processes go at once. SelectFavMatch comes last, to work on the rebuilt rows.
  host_.ResetProcessCount();
  host_.ProcTimer();
  host_.SelectFavMatch();
  ui_.WaitCursor(false);
}

}  // namespace morv::mainwindow
