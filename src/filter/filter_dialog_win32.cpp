/*
 * Puts the file filter dialog on screen and joins its controls to dialog_, which makes the
 * decisions. Create registers the classes and builds the window, then the controls, then the rows;
 * after that, events from the list, the buttons and the picker strip become calls on dialog_,
 * which answers through the private view methods at the bottom of the class. The list draws its
 * row icons from a table inside dialog_, reached through the shared_ pointer, so that pointer is
 * set at construction and taken back at teardown. WM_DESTROY releases the controls, while list_
 * and dialog_ live on until the object itself goes.
 */
#include "filter/filter_dialog_win32.h"

#include <vector>

#include "art/artwork_ids.h"
#include "common/window_proc_win32.h"
#include "favorites/bitmap_file.h"
#include "services/balloon_win32.h"
#include "services/msgbox_win32.h"
#include "services/window_services_win32.h"

namespace morv::filter {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
constexpr const char* kPickerClass = "MorvIconPicker";
constexpr int kMargin = 7;
constexpr int kButtonW = 80, kButtonH = 21, kButtonGap = 24;
constexpr int kInitialHeight = TwipsToPixels(4200);

// The bitmap is needed just for the conversion and is freed on return. When the resource does not
// load, the result is an empty icon and construction goes on.
win32::UniqueIcon MakeDefaultIcon() {
  win32::UniqueGdiObject bmp(
      ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(art::kDefaultFavIcon)));
  return win32::UniqueIcon(bmp ? favorites::BitmapToIcon(static_cast<HBITMAP>(bmp.Get()))
                               : nullptr);
}

bool RegisterOnce(const char* name, WNDPROC proc) {
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  return win32::RegisterWindowClass(wc);
}

}  // namespace

// The order of the members in the class matters here: icons_ takes the handle of default_icon_,
// list_ takes shared_, and dialog_ takes the model of list_ and keeps a reference to it.
DlgHides::DlgHides(FilterDialogDeps deps)
    : deps_(std::move(deps)),
      shared_(deps_.shared != nullptr ? deps_.shared : &own_shared_),
      default_icon_(MakeDefaultIcon()),
      icons_(default_icon_.Get()),
      list_(std::make_unique<controls::list::UcList1>(controls::list::ListInstance::kFilterList,
                                                      shared_, deps_.hook_errors)),
      dialog_(deps_.fs, deps_.folders, deps_.filter_list, list_->model(), icons_, deps_.timer,
              deps_.host) {
  dialog_.SetView(this);
  // The system colours are filled in just for the dialog's own state; a state passed in through
  // deps keeps the colours its owner gave it.
  if (shared_ == &own_shared_) {
    own_shared_.sys_highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    own_shared_.sys_highlight_text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    own_shared_.sys_highlight_light = services::ShadeColor(own_shared_.sys_highlight, 48);
  }
  shared_->filter_icons = &dialog_.IconTable();
}

// The window goes first: DestroyWindow runs the WM_DESTROY branch before it returns, and that
// branch still uses dialog_, the frame and the buttons. on_closed, when set, is called from there
// as well.
DlgHides::~DlgHides() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  dialog_.SetView(nullptr);
  // Cleared just when it still points at this dialog's table, so a table that another owner has
  // put there since is left in place.
  if (shared_->filter_icons == &dialog_.IconTable()) shared_->filter_icons = nullptr;
}

bool DlgHides::Create(HWND owner) {
  if (!RegisterOnce(kFilterDialogClass, &DlgHides::Trampoline) ||
      !RegisterOnce(kPickerClass, &DlgHides::PickerTrampoline)) {
    return false;
  }
  if (::CreateWindowExA(kExStyle, kFilterDialogClass, kDialogTitle, kStyle, 0, 0, kDialogWidth,
                        kInitialHeight, owner, nullptr, ::GetModuleHandleA(nullptr),
                        this) == nullptr) {
    return false;
  }
  CreateControls();
  Layout();
  // Must follow CreateControls: SetCountText drops its text while there is no frame to show it.
  dialog_.RefreshFilterDialog();
  ApplyTopMost();
  return true;
}

void DlgHides::Show() {
  if (hwnd_ == nullptr) return;
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  ::UpdateWindow(hwnd_);
}

void DlgHides::CreateControls() {
  RECT rc{};
  ::GetClientRect(hwnd_, &rc);
  frame_ = std::make_unique<controls::Panel>();
  frame_->Create(hwnd_, 0, 0, rc.right, rc.bottom);
  // A press on the bare frame puts the picker away. Other mouse events there mean the pointer is
  // no longer on a button, so the button's balloon goes.
  frame_->on_mouse = [this](controls::Panel::Mouse m) {
    if (m == controls::Panel::Mouse::kPress)
      HidePicker();
    else
      services::DestroyBalloon();
  };
  count_label_ = frame_->AddLabel(0, 0, kCountPrefix);

  list_->Create(frame_->hwnd(), kMargin, kMargin, 100, 100,
                controls::list::ListDesign(controls::list::ListInstance::kFilterList));
  list_->OleDragDrop(1);
  controls::list::ListControl& lc = list_->control();
  lc.add_file = [this](const std::string& path) { dialog_.AddFilter(path); };
  lc.on_key_click = [this](int16_t& key) { dialog_.SelectByLetter(key); };
  lc.on_click = [this](int32_t& button) {
    // Button 2 is the right one. The picker needs a selection because PickIcon works on the
    // selected rows; the pointer is converted to list coordinates, which OpenPicker expects.
    if (button == 2 && list_->model().SelectedCount() > 0) {
      POINT p{};
      ::GetCursorPos(&p);
      ::ScreenToClient(list_->hwnd(), &p);
      OpenPicker(p.x, p.y);
    } else if (button == 1) {
      HidePicker();
    }
  };

  struct Btn {
    std::unique_ptr<controls::XPbutn>* slot;
    const char* caption;
    const char* tip_title;
    const char* tip_text;
  } buttons[] = {{&add_, kAddCaption, kAddTipTitle, kAddTipText},
                 {&remove_, kRemoveCaption, kRemoveTipTitle, kRemoveTipText},
                 {&close_, kCloseCaption, kCloseTipTitle, kCloseTipText}};
  for (const Btn& b : buttons) {
    *b.slot = std::make_unique<controls::XPbutn>();
    controls::XPbutn* raw = b.slot->get();
    raw->Create(frame_->hwnd(), 0, 0, kButtonW, kButtonH, b.caption);
    const std::string title = b.tip_title, text = b.tip_text;
    raw->on_mouse_over = [raw, title, text] {
      services::ShowBalloon(text, raw->hwnd(), title, false);
    };
  }
  add_->on_click = [this] {
    // Drawn normal before the file dialog opens, since BrowseForFile does not return until the
    // user has chosen or cancelled.
    add_->DrawNormalButton();
    const std::string path = deps_.window_host.BrowseForFile(kBrowseTitle, hwnd_);
    dialog_.AddChosen(path);
  };
  remove_->on_click = [this] { dialog_.RemoveSelected(); };
  // Posted, not called directly: WM_DESTROY deletes close_, whose click handler is still running
  // at this point. The message is handled after the handler has returned.
  close_->on_click = [this] { ::PostMessageA(hwnd_, WM_CLOSE, 0, 0); };

  strip_.Reset(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(art::kFavIconStrip)));
  // A child of the frame, created without WS_VISIBLE, so it stays hidden until OpenPicker places
  // and shows it.
  picker_ =
      ::CreateWindowExA(0, kPickerClass, "", WS_CHILD | WS_BORDER, 0, 0, kPickerWidth,
                        kPickerHeight, frame_->hwnd(), nullptr, ::GetModuleHandleA(nullptr), this);
}

// WM_SIZE can lead here while there is no frame, hence the first test. With a client width of 370,
// the list is 370 - 14 - 80 - 7 = 269 wide and ends at 276, and the buttons start at 283, one
// margin further on. kButtonGap counts from top to top: the buttons sit at 7, 31 and 55, the count
// label at 83.
void DlgHides::Layout() {
  if (!frame_) return;
  RECT rc{};
  ::GetClientRect(hwnd_, &rc);
  frame_->Move(0, 0, rc.right, rc.bottom);
  const int list_w = rc.right - 2 * kMargin - kButtonW - kMargin;
  list_->Move(kMargin, kMargin, list_w, rc.bottom - 2 * kMargin);
  const int bx = rc.right - kMargin - kButtonW;
  add_->Move(bx, kMargin, kButtonW, kButtonH);
  remove_->Move(bx, kMargin + kButtonGap, kButtonW, kButtonH);
  close_->Move(bx, kMargin + 2 * kButtonGap, kButtonW, kButtonH);
  frame_->MoveLabel(count_label_, bx + 4, kMargin + 3 * kButtonGap + 4);
}

// Needs a created window that is not yet destroyed, because it reads through frame_ without a
// test.
const std::string& DlgHides::CountText() const {
  return frame_->LabelText(count_label_);
}

void DlgHides::SetCountText(const std::string& text) {
  if (frame_) frame_->SetLabelText(count_label_, text);
}

void DlgHides::ShowMessage(const std::string& text) {
  services::MsgBoxEx(text, services::kMsgBoxOk, kMessageTitle, hwnd_);
}

// Copies one tile of the strip into a scratch image and writes its pixels out; tile 3 is read from
// y = 48. Without a strip or a scratch image no file is written.
void DlgHides::SaveTileBitmap(int tile, const std::string& path) {
  controls::ImageBuffer scratch;
  if (!strip_ || !scratch.Resize(kPickerTile, kPickerTile)) return;
  win32::UniqueMemoryDc src(::CreateCompatibleDC(scratch.dc()));
  {
    win32::SelectObjectScope sel(src.Get(), strip_.Get());
    ::BitBlt(scratch.dc(), 0, 0, kPickerTile, kPickerTile, src.Get(), 0, tile * kPickerTile,
             SRCCOPY);
  }
  ::GdiFlush();
  // GDI may hold drawing back in a batch, so the flush has to come before the pixels are read
  // directly from memory.
  const uint32_t* px = scratch.pixels();
  const std::vector<uint32_t> pixels(px, px + kPickerTile * kPickerTile);
  favorites::SaveBitmapFile(deps_.fs, path, kPickerTile, kPickerTile, pixels);
}

// The spot is worked out in list coordinates and then mapped to the frame, the picker's parent.
// The picker takes the focus so that losing it, by a click elsewhere for example, closes it
// through WM_KILLFOCUS.
void DlgHides::OpenPicker(int x, int y) {
  if (picker_ == nullptr) return;
  RECT lr{};
  ::GetClientRect(list_->hwnd(), &lr);
  const PickerSpot spot = PickerPlacement(x, y, lr.bottom);
  POINT p{spot.x, spot.y};
  ::MapWindowPoints(list_->hwnd(), frame_->hwnd(), &p, 1);
  ::SetWindowPos(picker_, HWND_TOP, p.x, p.y, kPickerWidth, kPickerHeight, SWP_SHOWWINDOW);
  ::SetFocus(picker_);
}

void DlgHides::PickTile(int tile) {
  HidePicker();
  dialog_.PickIcon(tile);
  ::InvalidateRect(list_->hwnd(), nullptr, FALSE);
}

// The tests let callers hide the picker without knowing its state; one that is hidden or was never
// created is left alone.
void DlgHides::HidePicker() {
  if (picker_ != nullptr && ::IsWindowVisible(picker_)) ::ShowWindow(picker_, SW_HIDE);
}

// Asks the host for the current state on each call, so a changed option takes effect at the next
// activation or resize.
void DlgHides::ApplyTopMost() {
  if (hwnd_ != nullptr) services::SetTopMost(hwnd_, deps_.window_host.AlwaysOnTop());
}

LRESULT CALLBACK DlgHides::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<DlgHides, &DlgHides::hwnd_, &DlgHides::Handle>(hwnd, msg, wp,
                                                                                  lp);
}

LRESULT CALLBACK DlgHides::PickerTrampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<DlgHides, &DlgHides::picker_, &DlgHides::HandlePicker>(hwnd, msg,
                                                                                          wp, lp);
}

LRESULT DlgHides::HandlePicker(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // Reports the background as erased; WM_PAINT fills the whole area itself, which avoids
    // flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(picker_, &ps);
      RECT rc{};
      ::GetClientRect(picker_, &rc);
      ::FillRect(dc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
      if (strip_) {
        win32::UniqueMemoryDc src(::CreateCompatibleDC(dc));
        // Declared after src, so the selection ends before the device context is deleted.
        win32::SelectObjectScope sel(src.Get(), strip_.Get());
        ::BitBlt(dc, 0, 0, kPickerTile, rc.bottom, src.Get(), 0, 0, SRCCOPY);
      }
      // The tile under the pointer, framed.
      RECT hot{0, picker_row_ * kPickerTile, kPickerTile, (picker_row_ + 1) * kPickerTile};
      ::DrawFocusRect(dc, &hot);
      ::EndPaint(picker_, &ps);
      return 0;
    }
    case WM_MOUSEMOVE: {
      // HIWORD is unsigned, and the cast restores the sign of the coordinate. Moving from y = 37
      // to y = 45 stays in row 2, so nothing is repainted.
      const int row = PickerRowAt(static_cast<short>(HIWORD(lp)));
      if (row != picker_row_) {
        picker_row_ = row;
        ::InvalidateRect(picker_, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      // Takes the row of the last mouse move, the one drawn framed, not the position carried by
      // this message.
      PickTile(picker_row_);
      return 0;
    case WM_KILLFOCUS:
      HidePicker();
      return 0;
    default:
      return ::DefWindowProcA(picker_, msg, wp, lp);
  }
}

LRESULT DlgHides::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETMINMAXINFO: {
      auto* mm = reinterpret_cast<MINMAXINFO*>(lp);
      // Equal minimum and maximum widths leave just the height for the user to change.
      mm->ptMinTrackSize.x = kDialogWidth;
      mm->ptMaxTrackSize.x = kDialogWidth;
      mm->ptMinTrackSize.y = kDialogMinHeight;
      return 0;
    }
    case WM_SIZE:
      // The picker was placed for the old list size, so it is put away before the controls move.
      HidePicker();
      Layout();
      ApplyTopMost();
      return 0;
    case WM_ACTIVATE:
      ApplyTopMost();
      return 0;
    case WM_SETFOCUS:
      // The keyboard starts in the list; Tab goes on to the buttons.
      if (list_ && list_->hwnd() != nullptr) ::SetFocus(list_->hwnd());
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_CLOSE:
      ::DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY: {
      // Runs first, while the controls still exist. Next the shared state lets go of the icon
      // table, and the buttons are released before the frame that holds them. The picker is a
      // child of the frame window, so its handle is merely forgotten here.
      dialog_.Close();
      services::DestroyBalloon();
      if (shared_->filter_icons == &dialog_.IconTable()) shared_->filter_icons = nullptr;
      add_.reset();
      remove_.reset();
      close_.reset();
      frame_.reset();
      picker_ = nullptr;
      if (on_closed) {
        // Called through a copy, so the callable stays alive even if the callback replaces or
        // clears on_closed.
        auto cb = on_closed;
        cb();
      }
      return 0;
    }
    default:
      return ::DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

}  // namespace morv::filter
