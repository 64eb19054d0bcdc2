/*
 * Builds the program's main window with its toolbars, lists, splitter, editor and status strip,
 * and links Win32 to the MainWindow object behind main_. Create makes the frame first and then the
 * children, hidden until a show call. From then on messages enter through Trampoline into Handle,
 * which turns them into calls on main_, while the short methods between act on the windows
 * directly. main_ may be null, early on and again in the destructor, so each use of it is checked
 * and the message then gets a plain default. The hooked_ flag additionally gates the move, size
 * and taskbar notifications.
 */
#include "mainwindow/main_window_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "art/artwork_ids.h"
#include "common/busy_cursor_win32.h"
#include "common/message_pump_win32.h"
#include "common/window_handle_win32.h"
#include "common/window_proc_win32.h"
#include "controls/gradient_win32.h"
#include "main_art/artwork_ids.h"
#include "mainwindow/process_list/icon_cache_win32.h"
#include "services/balloon_win32.h"
#include "services/window_services_win32.h"
#include "settings/save_position.h"

namespace morv::mainwindow {
namespace {

// Without WS_VISIBLE the window starts hidden. Create uses this value both to compute the frame
// and to make the window, so the two agree. PaintSurface relies on WS_CLIPCHILDREN to keep its
// fills off the children.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr char kSplitterClass[] = "MorvSplitter";
// Handle recognises the hidden edit box's EN_CHANGE by this control id.
constexpr int kText1Id = 1001;
// ToolBar1 in the header strip.
constexpr int kToolBar1Left = 4, kToolBar1Top = 2, kToolBar1Width = 414, kToolBar1Height = 35;

// Keeps the low 24 bits and their order, so 0xFF123456 becomes 0x123456. No channels are swapped:
// red must already be in the low byte, as in a COLORREF.
COLORREF Rgb(controls::Color c) {
  return static_cast<COLORREF>(c & 0xFFFFFF);
}

}  // namespace

// The splitter bar: a child window painted in its colour, reporting the
// pointer in its own pixels while the left button drags it.
class MainForm::SplitterBar {
 public:
  explicit SplitterBar(MainForm& form) : form_(form) {}
  HWND hwnd = nullptr;

  static LRESULT CALLBACK Trampoline(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return win32::AttachedWindowProc<SplitterBar, &SplitterBar::hwnd, &SplitterBar::Handle>(h, msg,
                                                                                            wp, lp);
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    // The bar exists before main_ is set, so it must paint and take clicks without it.
    MainWindow* main = form_.main_;
    switch (msg) {
      // Claims the background is erased; the fill in WM_PAINT is then the only drawing and the bar
      // does not flicker.
      case WM_ERASEBKGND:
        return 1;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        // The colour is read at each paint, so a change needs only a new value and an
        // invalidation.
        win32::UniqueGdiObject brush(::CreateSolidBrush(Rgb(form_.splitter_color_)));
        ::FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(brush.Get()));
        ::EndPaint(hwnd, &ps);
        return 0;
      }
      // The capture keeps moves coming here after the pointer leaves the narrow bar. The position
      // can then be negative, hence the cast to short: a low word of 0xFFFB means -5, not 65531.
      case WM_LBUTTONDOWN:
        ::SetCapture(hwnd);
        if (main != nullptr) main->SplitterDown(static_cast<short>(LOWORD(lp)));
        return 0;
      // Moves are passed on whether or not a button is held; nothing is filtered here.
      case WM_MOUSEMOVE:
        if (main != nullptr) main->SplitterMove(static_cast<short>(LOWORD(lp)));
        return 0;
      case WM_LBUTTONUP:
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns, so the case below may already
        // have ended the drag when SplitterUp is called here.
        if (::GetCapture() == hwnd) ::ReleaseCapture();
        if (main != nullptr) main->SplitterUp();
        return 0;
      // Another window can take the capture in mid-drag, and the button-up would then never arrive
      // here. Ending the drag at this point keeps it from hanging on.
      case WM_CAPTURECHANGED:
        if (main != nullptr && main->SplitterDragging()) main->SplitterUp();
        return 0;
    }
    return ::DefWindowProcA(hwnd, msg, wp, lp);
  }

 private:
  MainForm& form_;
};

MainForm::MainForm(HINSTANCE instance, settings::SettingsStore& store, ProgramState& state,
                   process::SystemApi& sys, TrayIconHost& tray_host)
    : instance_(instance), store_(store), state_(state), sys_(sys), tray_host_(tray_host) {}

// The order matters. With main_ cleared, the WM_DESTROY sent by DestroyWindow no longer calls
// Unload, and the tray icon goes while the window it was given still exists.
MainForm::~MainForm() {
  main_ = nullptr;
  tray_.reset();
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

// Returns false only when the frame window could not be made; the children are then not attempted
// and hwnd_ stays null.
bool MainForm::Create() {
  // The shell library from the system folder only: a DLL of that name
  // beside the program is never loaded.
  shell_library_ = win32::LoadSystemLibrary(kShellLibrary);
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&icc);

  // Loaded without LR_SHARED, so the form owns both icons. They must live as long as the window
  // class and the tray icon use them.
  icon_.Reset(static_cast<HICON>(::LoadImageA(instance_, MAKEINTRESOURCEA(art::kMainIcon),
                                              IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                              ::GetSystemMetrics(SM_CYICON), 0)));
  small_icon_.Reset(static_cast<HICON>(::LoadImageA(instance_, MAKEINTRESOURCEA(art::kMainIcon),
                                                    IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                                    ::GetSystemMetrics(SM_CYSMICON), 0)));

  WNDCLASSEXA wc{};
  wc.lpfnWndProc = Trampoline;
  wc.hInstance = instance_;
  wc.hIcon = icon_.Get();
  wc.hIconSm = small_icon_.Get();
  wc.lpszClassName = kWindowClass;
  win32::RegisterWindowClass(wc);

  // The design size is that of the client area. AdjustWindowRectEx moves the edges outward, so
  // left and top turn negative: with 8-pixel side borders, left is -8 and right grows by 8, and
  // right - left is the client width plus 16.
  RECT frame{0, 0, kDesignClientWidth, kDesignClientHeight};
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  ::CreateWindowExA(0, kWindowClass, kTitle, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance_,
                    this);
  // hwnd_ is filled in through Trampoline while CreateWindowExA runs, from the this pointer passed
  // as its last argument, so the call's own result is not needed.
  if (hwnd_ == nullptr) return false;
  CreateChildren();
  return true;
}

void MainForm::CreateChildren() {
  // Never shown: this box is the mailbox between two running copies. MarkInstance publishes its
  // handle, WakeOtherCopy writes text into it, and the resulting EN_CHANGE reaches Handle.
  text1_ = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 40, 20, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kText1Id)), instance_,
                             nullptr);
  tray_ = std::make_unique<MainTrayIcon>(instance_, hwnd_,
                                         small_icon_ ? small_icon_.Get() : icon_.Get(), tray_host_);

  WNDCLASSEXA sc{};
  sc.lpfnWndProc = SplitterBar::Trampoline;
  sc.hInstance = instance_;
  sc.hCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  sc.lpszClassName = kSplitterClass;
  win32::RegisterWindowClass(sc);
  splitter_bar_ = std::make_unique<SplitterBar>(*this);
  // The SplitterBar object is passed as the creation parameter, so it must exist before its window
  // and outlive it. The height of 10 is a placeholder until PlaceControls sets the real box.
  splitter_ = ::CreateWindowExA(
      0, kSplitterClass, kSplitterName, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kDefaultSplitter,
      kListsTop, kSplitterWidth, 10, hwnd_, nullptr, instance_, splitter_bar_.get());

  // The static control only displays the bitmap; the form has to keep it alive while the control
  // uses it.
  icon_default_bitmap_.Reset(
      ::LoadImageA(instance_, MAKEINTRESOURCEA(art::kDefaultFavIcon), IMAGE_BITMAP, 0, 0, 0));
  // Created hidden; PlaceControls decides when it appears.
  icon_default_ =
      ::CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_BITMAP, 0, kIconDefaultTop, kIconDefaultSize,
                        kIconDefaultSize, hwnd_, nullptr, instance_, nullptr);
  ::SendMessageA(icon_default_, STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(icon_default_bitmap_.Get()));

  CreateToolbars();
  CreateLists();
}

void MainForm::CreateToolbars() {
  toolbar1_ = std::make_unique<controls::ToolBar>(balloon_remover_);
  toolbar1_->Create(hwnd_, kToolBar1Left, kToolBar1Top, kToolBar1Width, kToolBar1Height);
  toolbar1_->LoadProperties(controls::ToolBar1Design(
      {art::kTbApply, art::kTbFileFilter, art::kTbOptions, art::kTbBrowse, art::kTbRemoveFav,
       art::kTbSetFavsNow, art::kTbAutoSet, art::kTbEnforce, art::kTbProfiles, art::kTbCompanion,
       art::kTbHelp, art::kTbOnTop}));
  toolbar2_ = std::make_unique<controls::ToolBar>(balloon_remover_);
  toolbar2_->Create(hwnd_, kToolBar2Left, kListsTop, kToolBar2Width, kToolBar2Height);
  toolbar2_->LoadProperties(controls::ToolBar2Design(
      {art::kPtAddFav, art::kPtAddFilter, art::kPtFilterDialog, art::kPtExtensions,
       art::kPtFileTips, art::kPtCpuGraph, art::kPtEndProcess}));
  // Screen readers name the buttons by their balloons' titles.
  toolbar1_->SetAccessibleName(kToolBar1Name);
  toolbar2_->SetAccessibleName(kToolBar2Name);
  for (int k = 0; k < button::kToolBar1Count; ++k)
    toolbar1_->SetButtonName(k, kToolBar1Tips[k].title);
  for (int k = 0; k < button::kToolBar2Count; ++k)
    toolbar2_->SetButtonName(k, kToolBar2Tips[k].title);
  // The window is still hidden: draw them now, not at their first show.
  toolbar1_->RedrawControl();
  toolbar2_->RedrawControl();

  // The handlers are attached after the bars are built and drawn. They capture this, so the form
  // must outlive any click.
  toolbar1_->on_click = [this](int k) {
    if (main_ != nullptr) main_->ToolBar1Click(k);
  };
  toolbar2_->on_click = [this](int k) {
    if (main_ != nullptr) main_->ToolBar2Click(k);
  };
  // The balloon belongs to the button's own window: the pointer's moves go
  // there, not to the strip, and the tooltip shows from them.
  toolbar1_->on_mouse_over = [](int k, HWND at) {
    // The index is checked before it reaches the tips table: -1, for example, shows no balloon
    // instead of reading outside the array.
    if (k >= 0 && k < button::kToolBar1Count)
      services::ShowBalloon(kToolBar1Tips[k].text, at, kToolBar1Tips[k].title, false);
  };
  toolbar2_->on_mouse_over = [](int k, HWND at) {
    if (k >= 0 && k < button::kToolBar2Count)
      services::ShowBalloon(kToolBar2Tips[k].text, at, kToolBar2Tips[k].title, false);
  };
}

void MainForm::CreateLists() {
  // Both lists receive a pointer to the same list_shared_, so it is filled in before either is
  // built and must outlive them. pointer_held points into state_, which lets the lists and the
  // rest of the program see one flag.
  list_shared_.pointer_held = &state_.pointer_held;
  list_shared_.show_extensions = false;
  process_panel_ = std::make_unique<ProcessPanelWindow>(&list_shared_, hook_errors_);
  process_panel_->Create(hwnd_);
  // The list ends where the splitter begins. The height of 200 here, like the favorites list's 300
  // by 200 below, lasts until PlaceControls runs.
  process_panel_->list().Move(kProcessListLeft, kListsTop, kDefaultSplitter - kProcessListLeft,
                              200);
  // The editor and "File List Refresh" sit in the header, right of ToolBar1.
  editor_ = std::make_unique<EditorPanelWindow>();
  // Needs the process list's window handle, so the process panel has to be created first.
  editor_->Create(hwnd_, process_panel_->list_hwnd());
  // The returned position is where the editor row ends; the refresh button follows it after a gap,
  // so a wider row pushes the button right.
  const int after = editor_->PlaceRow(kEditorLeft, kEditorTop);
  process_panel_->refresh_button().Move(after + kRefreshGap, kEditorTop,
                                        ProcessPanelWindow::kRefreshWidth,
                                        ProcessPanelWindow::kRefreshHeight);
  status_ = std::make_unique<StatusStripWindow>(sys_);
  status_->Create(hwnd_, 0, kDesignClientHeight - kStatusHeight, kDesignClientWidth);
  favorites_list_ = std::make_unique<controls::list::UcList1>(
      controls::list::ListInstance::kFavoritesList, &list_shared_, hook_errors_);
  favorites_list_->Create(hwnd_, kDefaultSplitter + kSplitterWidth, kListsTop, 300, 200,
                          controls::list::ListDesign(controls::list::ListInstance::kFavoritesList));
}

// ------------------------------------------------------------ MainView

MutexResult MainForm::CreateInstanceMutex() {
  HANDLE h = ::CreateMutexA(nullptr, TRUE, kInstanceMutexName);
  // Read straight after the call, before another API call can overwrite it. The handle alone
  // cannot tell a new mutex from one that was already there.
  const DWORD error = ::GetLastError();
  if (h == nullptr) return MutexResult::kFailed;
  // The handle is closed because a named mutex lives until its last handle goes. Keeping it would
  // make later copies find the name even after the first copy had ended.
  if (error == ERROR_ALREADY_EXISTS) {
    ::ReleaseMutex(h);
    ::CloseHandle(h);
    return MutexResult::kAlreadyExists;
  }
  mutex_.Reset(h);
  return MutexResult::kOwned;
}

// Does nothing when no mutex is held. Windows lets only the owning thread release a mutex, so call
// this on the thread that ran CreateInstanceMutex.
void MainForm::ReleaseInstanceMutex() {
  if (!mutex_) return;
  ::ReleaseMutex(mutex_.Get());
  mutex_.Reset();
}

// Tags the frame with the handle of its hidden edit box, which is how another copy finds both.
// Call it after Create, when text1_ exists; WM_DESTROY removes the tag.
void MainForm::MarkInstance() {
  ::SetPropA(hwnd_, kInstanceProperty, static_cast<HANDLE>(text1_));
}

namespace {

// lp points to the caller's HWND. TRUE continues the enumeration, FALSE stops it at the first
// window that carries the property.
BOOL CALLBACK FindMarkedWindow(HWND h, LPARAM lp) {
  HANDLE box = ::GetPropA(h, kInstanceProperty);
  if (box == nullptr) return TRUE;
  *reinterpret_cast<HWND*>(lp) = static_cast<HWND>(box);
  return FALSE;
}

}  // namespace

// Searches every top-level window, this copy's included, so it must run before this copy calls
// MarkInstance or it could find itself. True means a marked window was found, not that it
// answered.
bool MainForm::WakeOtherCopy() {
  HWND box = nullptr;
  ::EnumWindows(FindMarkedWindow, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr || !::IsWindow(box)) return false;
  // The property holds the edit box; its parent is the other copy's main window. ShowWindowAsync
  // does not wait for that copy, so a hung one cannot block this call.
  HWND other = ::GetParent(box);
  if (other != nullptr) {
    ::ShowWindowAsync(other, SW_SHOWNORMAL);
    ::SetForegroundWindow(other);
  }
  // A copy that does not answer within 5 s is left alone.
  DWORD_PTR result = 0;
  ::SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kWakeUpText), SMTO_ABORTIFHUNG,
                        5000, &result);
  return true;
}

// Changing the text raises EN_CHANGE, so with main_ set WakeUpTextChanged runs again, now with an
// empty string, before this returns.
void MainForm::ClearWakeUpBox() {
  if (text1_ != nullptr) ::SetWindowTextA(text1_, "");
}

void MainForm::ShowNormal() {
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
}

// UpdateWindow delivers a pending WM_PAINT at once, so the surface is drawn before this returns.
void MainForm::Show() {
  ::ShowWindow(hwnd_, SW_SHOW);
  ::UpdateWindow(hwnd_);
}

void MainForm::Hide() {
  ::ShowWindow(hwnd_, SW_HIDE);
}

void MainForm::Minimize() {
  ::ShowWindow(hwnd_, SW_MINIMIZE);
}

void MainForm::Foreground() {
  ::SetForegroundWindow(hwnd_);
}

void MainForm::Focus() {
  ::SetFocus(hwnd_);
}

void MainForm::PumpMessages() {
  win32::PumpPendingMessages();
}

// Goes straight to WM_DESTROY and Unload; QueryClose is not asked on this path.
void MainForm::DestroyWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

// Must use the same key as SaveWindowPos, or the saved place is not found.
bool MainForm::RestoreWindowPos() {
  return settings::RestoreWindowPos(store_, placement_, win32::ToWindowId(hwnd_),
                                    settings::key::Form1Pos);
}

void MainForm::SaveWindowPos() {
  settings::SaveWindowPos(store_, placement_, win32::ToWindowId(hwnd_), settings::key::Form1Pos);
}

// Centres on the primary screen: a width of 800 on a 1920-pixel screen gives x = 560. A window
// larger than the screen gets a negative position, such as y = -60 for 1200 on 1080.
void MainForm::PlaceDefault(int w, int h) {
  const int x = (::GetSystemMetrics(SM_CXSCREEN) - w) / 2;
  const int y = (::GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  ::SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A client rectangle starts at 0,0, so right and bottom are already the width and height.
void MainForm::ClientSize(int* w, int* h) {
  RECT r{};
  ::GetClientRect(hwnd_, &r);
  *w = r.right;
  *h = r.bottom;
}

void MainForm::AddWindowShadow() {
  services::AddWindowShadow(hwnd_);
}

void MainForm::SetTopMost(bool on) {
  services::SetTopMost(hwnd_, on);
}

// Only marks the strip as dirty; the drawing happens in the next WM_PAINT.
void MainForm::PaintHeader() {
  RECT header{0, 0, 0, kHeaderHeight};
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  header.right = client.right;
  ::InvalidateRect(hwnd_, &header, FALSE);
}

// Needs the children from CreateChildren: a null window handle is skipped, but the objects holding
// the handles are used unchecked.
void MainForm::PlaceControls(const MainLayout& l) {
  auto move = [](HWND h, const Box& b) {
    if (h != nullptr) win32::PlaceChildWindow(h, b.x, b.y, b.w, b.h, 0);
  };
  move(toolbar2_->hwnd(), l.toolbar2);
  move(process_panel_->list_hwnd(), l.process_list);
  move(status_->hwnd(), l.status);
  move(splitter_, l.splitter);
  move(favorites_list_->hwnd(), l.favorites_list);
  move(icon_default_, l.icon_default);
  // Raised above its siblings when shown, since it shares the area with other children, and
  // without taking the activation.
  if (l.icon_default_visible)
    ::SetWindowPos(icon_default_, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  else
    ::ShowWindow(icon_default_, SW_HIDE);
  // The header and the status strip stretch with the window.
  ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// The colour is stored first because UpdateWindow makes the bar paint, and read it, before this
// returns.
void MainForm::SetSplitterColor(controls::Color c) {
  splitter_color_ = c;
  ::InvalidateRect(splitter_, nullptr, FALSE);
  ::UpdateWindow(splitter_);
}

// Raises the bar over the lists it crosses and repaints it immediately, so it keeps up with the
// pointer instead of waiting for an idle queue.
void MainForm::MoveSplitterBar(const Box& bar) {
  ::SetWindowPos(splitter_, HWND_TOP, bar.x, bar.y, bar.w, bar.h, SWP_NOACTIVATE);
  ::UpdateWindow(splitter_);
}

void MainForm::BringSplitterToFront() {
  ::SetWindowPos(splitter_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

SystemColors MainForm::ReadSystemColors() {
  return {::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT)};
}

// Toolbar 1 is the header bar; any other number selects the second one. The button index is passed
// on unchecked.
void MainForm::SetToolbarButton(int toolbar, int button, bool enabled, bool checked) {
  controls::ToolBar* tb = toolbar == 1 ? toolbar1_.get() : toolbar2_.get();
  tb->EnableButton(button, enabled);
  tb->SetChecked(button, checked);
}

void MainForm::WaitCursor(bool on) {
  win32::SetProgramBusy(on);
}

void MainForm::Beep() {
  ::MessageBeep(MB_OK);
}

void MainForm::DestroyBalloon() {
  services::DestroyBalloon();
}

// Switches the move, size and taskbar notifications in Handle. The message number is registered
// once; 0 means not yet registered or failed, and the next call with on set tries again.
void MainForm::HookWindowProc(bool on) {
  hooked_ = on;
  if (on && taskbar_created_ == 0) taskbar_created_ = ::RegisterWindowMessageA("TaskbarCreated");
}

void MainForm::AcceptFileDrops() {
  favorites_list_->OleDragDrop(1);
}

void MainForm::FreeShellLibrary() {
  shell_library_.Reset();
}

// ------------------------------------------------------------ painting

void MainForm::PaintSurface(HDC dc) {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  // Every pixel is drawn once (the header's gradient, the plain colour
  // below it, the children clipped out), so the window paints straight to
  // the screen without flicker and without a bitmap of its whole size.
  const RECT below{0, std::min<LONG>(kHeaderHeight, client.bottom), client.right, client.bottom};
  win32::UniqueGdiObject back(::CreateSolidBrush(Rgb(kBackColor)));
  // In a window shorter than the header, top is clamped to the client height: a client 20 pixels
  // high gives top 20 and bottom 20, and there is nothing to fill.
  if (below.bottom > below.top) ::FillRect(dc, &below, static_cast<HBRUSH>(back.Get()));
  // Header: light in the middle, darker at the top and at the bottom. The
  // status strip paints itself.
  const int half = kHeaderHeight / 2;
  // The two bands meet at half. The lower one takes kHeaderHeight - half, so an odd height loses
  // no row: 41 would split into 20 and 21.
  controls::VerticalGradient(dc, kHeaderEdgeColor, kHeaderMiddleColor, 0, 0, client.right, half);
  controls::VerticalGradient(dc, kHeaderMiddleColor, kHeaderEdgeColor, 0, half, client.right,
                             kHeaderHeight - half);
}

// BeginPaint clips to the invalid area, so PaintSurface can draw the whole surface and only the
// dirty part changes.
void MainForm::Paint() {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd_, &ps);
  PaintSurface(dc);
  ::EndPaint(hwnd_, &ps);
}

// ------------------------------------------------------------ messages

LRESULT CALLBACK MainForm::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<MainForm, &MainForm::hwnd_, &MainForm::Handle>(hwnd, msg, wp,
                                                                                  lp);
}

// A case that returns has dealt with the message; one that breaks also lets DefWindowProcA do its
// part.
LRESULT MainForm::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  // The number is known only at run time, so it cannot be a case label. The test against 0 keeps
  // WM_NULL from matching while nothing is registered.
  if (main_ != nullptr && hooked_ && taskbar_created_ != 0 && msg == taskbar_created_) {
    main_->OnTaskbarCreated();
    return 0;
  }
  switch (msg) {
    case WM_SETFOCUS:
      // The keyboard starts in the process list; Tab goes on from there.
      if (process_panel_) ::SetFocus(process_panel_->list_hwnd());
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    // The caller supplies the device context in wp, so there is no BeginPaint and no update region
    // here.
    case WM_PRINTCLIENT:
      PaintSurface(reinterpret_cast<HDC>(wp));
      return 0;
    case WM_SETCURSOR:
      // The children ask here first: a long command's wait cursor holds
      // over the whole window.
      if (win32::AnswerBusyCursor()) return TRUE;
      break;
    case WM_COMMAND:
      if (LOWORD(wp) == kText1Id && HIWORD(wp) == EN_CHANGE && main_ != nullptr) {
        // Holds 63 characters and the terminator; longer text arrives cut off.
        char text[64] = {};
        ::GetWindowTextA(text1_, text, sizeof text);
        main_->WakeUpTextChanged(text);
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (main_ != nullptr) main_->SurfacePressed();
      return 0;
    case WM_MOUSEMOVE:
      if (main_ != nullptr) main_->SurfaceMoved();
      return 0;
    case WM_MOVING:
    case WM_SIZING:
      if (main_ != nullptr && hooked_) main_->OnMoving();
      break;
    case WM_EXITSIZEMOVE:
      if (main_ != nullptr && hooked_) main_->OnExitSizeMove();
      break;
    case WM_SIZE:
      // Sizes reported before main_ is set are dropped. Otherwise the hooked notification comes
      // first and the layout second: maximizing calls OnSizeMaximized, then Resize(kMaximized).
      // Minimizing, or any change while unhooked, calls Resize alone.
      if (main_ != nullptr) {
        if (hooked_ && wp == SIZE_MAXIMIZED) main_->OnSizeMaximized();
        if (hooked_ && wp == SIZE_RESTORED) main_->OnSizeRestored();
        if (wp == SIZE_MINIMIZED)
          main_->Resize(WindowState::kMinimized);
        else if (wp == SIZE_MAXIMIZED)
          main_->Resize(WindowState::kMaximized);
        else if (wp == SIZE_RESTORED)
          main_->Resize(WindowState::kNormal);
      }
      return 0;
    case WM_SYSCOLORCHANGE:
      // The system tells top-level windows only.
      if (process_panel_) ::SendMessageA(process_panel_->list_hwnd(), WM_SYSCOLORCHANGE, wp, lp);
      if (favorites_list_) ::SendMessageA(favorites_list_->hwnd(), WM_SYSCOLORCHANGE, wp, lp);
      return 0;
    case WM_SYSCOMMAND:
      // The close box and the system menu's Close (and Alt+F4) come here
      // first; every other WM_CLOSE is a close of the program.
      if ((wp & 0xFFF0) == SC_CLOSE) {
        // The mask drops the four low bits, which Windows uses itself: 0xF063 still counts as
        // SC_CLOSE, 0xF060. DefWindowProcA sends WM_CLOSE before it returns, so the flag is set
        // exactly while QueryClose may ask for it. The form is used again afterwards, so closing
        // must not delete it.
        user_close_ = true;
        const LRESULT r = ::DefWindowProcA(hwnd_, msg, wp, lp);
        user_close_ = false;
        return r;
      }
      break;
    case WM_CLOSE:
      // A false answer from QueryClose keeps the window open; without main_ nobody is asked.
      if (main_ == nullptr || main_->QueryClose(user_close_)) ::DestroyWindow(hwnd_);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // wp is zero when the shutdown was called off. Otherwise the process may be ended once this
      // returns, so the window is destroyed here, without QueryClose, and Unload runs in time.
      if (wp) ::DestroyWindow(hwnd_);
      return 0;
    // Every way of closing ends here. Windows sends this to the parent before its children are
    // destroyed, so Unload can still reach the controls; the quit message then ends the message
    // loop.
    case WM_DESTROY:
      if (main_ != nullptr) main_->Unload();
      ::RemovePropA(hwnd_, kInstanceProperty);
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcA(hwnd_, msg, wp, lp);
}

}  // namespace morv::mainwindow
