/*
 * Connects the main form's two lists and toolbars to the panel and the commands. Create makes the
 * panel window and must succeed before Bind, which dereferences it to route the events. The other
 * methods pass toolbar, menu and list calls on to the form's controls.
 */
#include "mainwindow/favorites/favorites_windows_win32.h"

namespace morv::mainwindow {
namespace {

controls::list::ListControl& Control(controls::list::UcList1& list) {
  return list.control();
}

controls::ToolBar& Bar(MainForm& form, Toolbar bar) {
  return bar == Toolbar::kMain ? form.toolbar1() : form.toolbar2();
}

}  // namespace

FavoritesWindows::FavoritesWindows(MainForm& form)
    : form_(form), view_(form.hwnd(), form.favorites_list().hwnd()) {}

// The form outlives this object, so its lists would keep calling through these callbacks. The body
// runs before panel_window_ is destroyed, so they are gone by then.
FavoritesWindows::~FavoritesWindows() {
  auto& favs = Control(form_.favorites_list());
  favs.on_click = nullptr;
  favs.on_dbl_click = nullptr;
  favs.on_header_click = nullptr;
  favs.on_key_click = nullptr;
  favs.add_file = nullptr;
  Control(form_.process_list()).main_sel = nullptr;
}

bool FavoritesWindows::Create() {
  panel_window_ = std::make_unique<FavoritesPanelWindow>(form_.hwnd(), form_.favorites_list());
  return panel_window_->Create();
}

void FavoritesWindows::Bind(FavoritesPanel& panel, MainCommands& commands) {
  // A header click's sort is the program's (ProgramState::fav_sort), which
  // the close saves.
  panel_window_->Bind(&panel);
  // The lambda holds commands by reference, so commands must live until the destructor clears
  // main_sel.
  Control(form_.process_list()).main_sel = [&commands](int which) { commands.MnuMainSel(which); };
}

int FavoritesWindows::PopupListMenu(const std::vector<ListMenuEntry>& entries) {
  POINT pointer{};
  ::GetCursorPos(&pointer);
  return ShowListMenu(form_.hwnd(), pointer.x, pointer.y, entries);
}

void FavoritesWindows::SetToolbarChecked(Toolbar bar, int index, bool checked) {
  Bar(form_, bar).SetChecked(index, checked);
}

void FavoritesWindows::EnableToolbarButton(Toolbar bar, int index, bool enabled) {
  Bar(form_, bar).EnableButton(index, enabled);
}

bool FavoritesWindows::ShowExtensions() {
  const auto* shared = Control(form_.process_list()).shared();
  // Without a shared object the answer is false, and SetShowExtensions drops the new value.
  return shared != nullptr && shared->show_extensions;
}

void FavoritesWindows::SetShowExtensions(bool on) {
  if (auto* shared = Control(form_.process_list()).shared()) shared->show_extensions = on;
}

void FavoritesWindows::RepaintLists() {
  // No paint call is made here; this only unlocks the models of both lists.
  form_.process_list().model().SetLocked(false);
  form_.favorites_list().model().SetLocked(false);
}

void FavoritesWindows::CompanionMenuAnchor(int* x, int* y) {
  const POINT at = ProfileMenuAnchor(form_.favorites_list().hwnd());
  *x = at.x;
  *y = at.y;
}

}  // namespace morv::mainwindow
