/*
 * Shows the modal message box and returns the stored answer. MsgBoxEx takes the layout from
 * LayoutFor, creates the window, plays the sound, centres the box and runs its message loop while
 * the other enabled windows of the thread are disabled. A button, Enter, Escape or WM_CLOSE
 * records an answer and destroys the window, and the loop ends once hwnd_ is null. g_open_box
 * points to the box on the stack of the innermost MsgBoxEx call, which is how CurrentMsgBox and
 * MsgBoxPixel reach it.
 */
#include "services/msgbox_win32.h"

#include <mmsystem.h>

#include <vector>

#include "common/system_library_win32.h"
#include "controls/accessible_win32.h"
#include "controls/control_window_win32.h"
#include "controls/gradient_win32.h"
#include "controls/xpbutn_win32.h"
#include "services/service_options.h"
#include "services/tray_busy.h"
#include "services/window_services_win32.h"
#include "services_art/artwork_ids.h"
#include "common/window_proc_win32.h"

namespace morv::services {

namespace {

// Without WS_SYSMENU the caption has no close button; WS_CLIPCHILDREN keeps the background
// painting off the push buttons.
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kBoxExStyle = WS_EX_TOOLWINDOW;

class FrmMsgBox;
FrmMsgBox* g_open_box = nullptr;

// 0 stands for no picture, and Render then skips the bitmap.
int PictureResource(MsgBoxPicture p) {
  switch (p) {
    case MsgBoxPicture::kInformation:
      return art::kMsgBoxInfo;
    case MsgBoxPicture::kQuestion:
      return art::kMsgBoxQuestion;
    case MsgBoxPicture::kNone:
      break;
  }
  return 0;
}

void PlayMsgBoxSound(MsgBoxSound s) {
  switch (s) {
    case MsgBoxSound::kDefaultBeep:
      ::MessageBeep(MB_OK);
      break;
    case MsgBoxSound::kSystemQuestion:
      // Asynchronous, and silent when the alias has no sound.
      win32::late::PlaySoundA("SystemQuestion", nullptr, SND_ALIAS | SND_ASYNC | SND_NODEFAULT);
      break;
    case MsgBoxSound::kNone:
      break;
  }
}

// Disables every enabled top-level window of this thread but `except` for
// as long as the object lives, then enables exactly those again.
class ThreadWindowsDisabled {
 public:
  explicit ThreadWindowsDisabled(HWND except) : except_(except) {
    ::EnumThreadWindows(::GetCurrentThreadId(), &ThreadWindowsDisabled::Collect,
                        reinterpret_cast<LPARAM>(this));
    // Runs after the enumeration has finished, so no window changes state while the list is still
    // being collected.
    for (HWND w : disabled_) ::EnableWindow(w, FALSE);
  }
  ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
  ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;
  ~ThreadWindowsDisabled() { EnableAgain(); }

  void EnableAgain() {
    for (HWND w : disabled_) {
      // A listed window may have been destroyed while the box was open.
      if (::IsWindow(w)) ::EnableWindow(w, TRUE);
    }
    // An empty list makes further calls harmless: Close, RunModal and the destructor can each get
    // here for the same box.
    disabled_.clear();
  }

 private:
  static BOOL CALLBACK Collect(HWND w, LPARAM lp) {
    auto* self = reinterpret_cast<ThreadWindowsDisabled*>(lp);
    // A window that is already disabled is left out and so stays disabled afterwards. A second box
    // opened over a first one disables only what is still enabled, such as the first box, and does
    // not enable the windows the first one disabled.
    if (w != self->except_ && ::IsWindowEnabled(w)) self->disabled_.push_back(w);
    return TRUE;
  }

  HWND except_;
  std::vector<HWND> disabled_;
};

// Screen readers see a dialog named by the title whose children are the
// prompt, as a static text, and the two buttons.
class FrmMsgBox final : private controls::access::AccessibleSource {
 public:
  FrmMsgBox(const std::string& prompt, const MsgBoxLayout& layout)
      : prompt_(prompt), layout_(layout) {}
  FrmMsgBox(const FrmMsgBox&) = delete;
  FrmMsgBox& operator=(const FrmMsgBox&) = delete;
  ~FrmMsgBox() {
    // Needed when Create fails after the window was made, for example at a button; after a normal
    // close hwnd_ is already null.
    if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  }

  // False as soon as a step fails, and the caller then drops the box. hwnd_ is not assigned here:
  // `this` goes along as the creation parameter, and the window procedure, which is given the
  // member hwnd_, attaches the two. The buttons need it as their parent.
  bool Create(const std::string& title) {
    HINSTANCE inst = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.lpfnWndProc = &FrmMsgBox::Trampoline;
    wc.lpszClassName = kMsgBoxClass;
    if (!win32::RegisterWindowClass(wc)) return false;
    // The layout gives the inner area, 397 x 146. The frame and caption are added around it, which
    // makes left and top negative, so the window size is taken from the differences.
    RECT r{0, 0, layout_.client_w, layout_.client_h};
    ::AdjustWindowRectEx(&r, kBoxStyle, FALSE, kBoxExStyle);
    if (::CreateWindowExA(kBoxExStyle, kMsgBoxClass, title.c_str(), kBoxStyle, 0, 0,
                          r.right - r.left, r.bottom - r.top, nullptr, nullptr, inst,
                          this) == nullptr) {
      return false;
    }
    font_ = win32::CreateTahoma(9.75, true);
    const PixelBox& y = layout_.yes;
    const PixelBox& n = layout_.ok_no;
    // Both buttons are created in every form; the forms without "Yes" merely hide it.
    if (!yes_.Create(hwnd_, y.x, y.y, y.w, y.h, "Yes") ||
        !ok_no_.Create(hwnd_, n.x, n.y, n.w, n.h, layout_.ok_no_caption)) {
      return false;
    }
    ::ShowWindow(yes_.hwnd(), layout_.yes_visible ? SW_SHOWNA : SW_HIDE);
    yes_.on_click = [this] { Answer(MsgBoxAnswer::kYes); };
    ok_no_.on_click = [this] { Answer(MsgBoxAnswer::kNoOrOk); };
    return true;
  }

  HWND hwnd() const { return hwnd_; }
  HWND yes_hwnd() const { return yes_.hwnd(); }
  HWND ok_no_hwnd() const { return ok_no_.hwnd(); }
  uint32_t PixelAt(int x, int y) const { return image_.PixelAt(x, y); }
  bool Closed() const { return hwnd_ == nullptr; }

  // Runs the modal loop until the box is gone. Returns false when a WM_QUIT
  // ended it (its exit code in *quit_code).
  bool RunModal(int* quit_code) {
    ThreadWindowsDisabled others(hwnd_);
    // Lets Close enable the other windows from inside a message handler, while this method is
    // still running.
    others_ = &others;
    HWND previous = ::GetActiveWindow();
    ::ShowWindow(hwnd_, SW_SHOW);
    ::SetForegroundWindow(hwnd_);
    ::SetFocus(hwnd_);
    bool quit = false;
    while (hwnd_ != nullptr) {
      MSG m;
      const BOOL got = ::GetMessageA(&m, nullptr, 0, 0);
      if (got == 0) {
        quit = true;
        *quit_code = static_cast<int>(m.wParam);
        Close();
        break;
      }
      if (got == -1) {
        Close();
        break;
      }
      // A key already held when the box opened (its auto-repeat) answers
      // nothing: only a fresh press does.
      const bool fresh_key = m.message == WM_KEYDOWN && (m.lParam & (1L << 30)) == 0;
      // Keys are taken before dispatch because the focus may be on a push button, whose own window
      // procedure would receive them instead.
      if (fresh_key && IsOurs(m.hwnd) && Key(m.wParam)) continue;
      ::TranslateMessage(&m);
      ::DispatchMessageA(&m);
    }
    // The object is a local of this method, so the member must not keep pointing to it.
    others_ = nullptr;
    others.EnableAgain();
    if (previous != nullptr && ::IsWindow(previous)) ::SetActiveWindow(previous);
    return !quit;
  }

 private:
  // AccessibleSource: part 1 is the prompt.
  int ChildCount() const override { return 1; }
  // Part 0 is the dialog itself, named by its window title; the other part is the prompt, placed
  // where Render draws it.
  controls::access::Item Describe(int part) const override {
    controls::access::Item i;
    i.states = StatesOf(part);
    if (part == 0) {
      char title[256] = {};
      ::GetWindowTextA(hwnd_, title, sizeof title);
      i.role = controls::access::Role::kDialog;
      i.name = title;
      return i;
    }
    const PixelBox& l = layout_.label;
    i.role = controls::access::Role::kStaticText;
    i.name = prompt_;
    i.location = {l.x, l.y, l.w, l.h};
    return i;
  }
  controls::access::States StatesOf(int part) const override {
    return part == 0 ? 0 : controls::access::state::kReadOnly;
  }
  // The right and bottom edges are outside: the label starts at x 62 and is 328 wide, so 389 hits
  // the prompt and 390 gives 0, the dialog.
  int ChildAt(int x, int y) const override {
    const PixelBox& l = layout_.label;
    return x >= l.x && x < l.x + l.w && y >= l.y && y < l.y + l.h ? 1 : 0;
  }
  int FocusChild() const override { return 0; }
  bool DoDefaultAction(int) override { return false; }
  bool Select(int, int) override { return false; }
  // The two buttons are windows of their own, which is why ChildCount covers just the prompt.
  bool ListsChildWindows() const override { return true; }

  bool IsOurs(HWND w) const { return w == hwnd_ || (w != nullptr && ::GetParent(w) == hwnd_); }

  bool Key(WPARAM vk) {
    if (vk == VK_RETURN) {
      // Enter follows the form, not the focused button: it stores 6 in the Yes/No form and 7
      // otherwise.
      Answer(layout_.yes_visible ? MsgBoxAnswer::kYes : MsgBoxAnswer::kNoOrOk);
      return true;
    }
    if (vk == VK_ESCAPE) {
      Answer(MsgBoxAnswer::kDismissed);
      return true;
    }
    return false;
  }

  void Answer(MsgBoxAnswer a) {
    RecordMsgBoxAnswer(a);
    Close();
  }

  // The other windows are enabled before the box goes, so that Windows
  // hands the activation back to a window of the program.
  void Close() {
    if (others_ != nullptr) others_->EnableAgain();
    if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
  }

  // Draws all but the push buttons, back to front: gradient, picture, text. The target may be the
  // buffer, the window or a DC passed with WM_PRINTCLIENT, so nothing here may rely on image_.
  void Render(HDC dc) {
    const int w = layout_.client_w, h = layout_.client_h;
    controls::GradientFillRect(dc, kMsgBoxTopColor, kMsgBoxBottomColor, 0, 0, w, h, 1, 1, 0);
    if (const int id = PictureResource(layout_.picture_kind)) {
      // The order of declaration matters: the selection ends first, then the memory DC goes, and
      // the bitmap last, when no DC holds it any more.
      win32::UniqueGdiObject bmp(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
      if (bmp) {
        win32::UniqueMemoryDc src(::CreateCompatibleDC(dc));
        win32::SelectObjectScope sel(src.Get(), bmp.Get());
        const PixelBox& p = layout_.picture;
        ::TransparentBlt(dc, p.x, p.y, p.w, p.h, src.Get(), 0, 0, p.w, p.h, RGB(255, 0, 255));
      }
    }
    win32::SelectObjectScope f(dc, font_.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    const PixelBox& l = layout_.label;
    RECT tr{l.x, l.y, l.x + l.w, l.y + l.h};
    ::DrawTextA(dc, prompt_.c_str(), static_cast<int>(prompt_.size()), &tr,
                DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd_, &ps);
    // The layout stays the same after construction, so the buffer is sized on the first paint and
    // reused. PixelAt reads this buffer and therefore reports what was last painted.
    if (image_.width() != layout_.client_w || image_.height() != layout_.client_h) {
      image_.Resize(layout_.client_w, layout_.client_h);
    }
    // Without a buffer the box is drawn straight onto the window.
    if (image_.dc() != nullptr) {
      Render(image_.dc());
      ::BitBlt(dc, 0, 0, image_.width(), image_.height(), image_.dc(), 0, 0, SRCCOPY);
    } else {
      Render(dc);
    }
    ::EndPaint(hwnd_, &ps);
    SetTopMostActive(hwnd_, true);
  }

  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT answer = 0;
    // The accessibility server is asked first; a message it handles does not reach the switch.
    if (access_.Handle(hwnd_, *this, msg, wp, lp, &answer)) return answer;
    switch (msg) {
      case WM_ERASEBKGND:
        // Claims the background as erased. Paint covers the whole inner area, so erasing it first
        // would only flicker.
        return 1;
      case WM_PAINT:
        Paint();
        return 0;
      case WM_PRINTCLIENT:
        // The push buttons' see-through corners show the box under them.
        Render(reinterpret_cast<HDC>(wp));
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) SetTopMostActive(hwnd_, true);
        return 0;
      case WM_CLOSE:
        // Closed without a button (Alt+F4, the system's close command).
        Answer(MsgBoxAnswer::kDismissed);
        return 0;
      default:
        return ::DefWindowProcA(hwnd_, msg, wp, lp);
    }
  }

  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return win32::AttachedWindowProc<FrmMsgBox, &FrmMsgBox::hwnd_, &FrmMsgBox::HandleMessage>(
        hwnd, msg, wp, lp);
  }

  std::string prompt_;
  MsgBoxLayout layout_;
  HWND hwnd_ = nullptr;
  win32::UniqueGdiObject font_;
  controls::XPbutn yes_;
  controls::XPbutn ok_no_;
  controls::ImageBuffer image_;
  controls::AccessibleServer access_;
  ThreadWindowsDisabled* others_ = nullptr;
};

}  // namespace

// The owner serves for centring alone: the window is created without one, and the box is modal
// because RunModal disables the thread's other windows.
int32_t MsgBoxEx(const std::string& prompt, int buttons, const std::string& title, HWND owner) {
  const MsgBoxLayout layout = LayoutFor(buttons, OptionOn(settings::key::MsgBeep));
  FrmMsgBox box(prompt, layout);
  if (!box.Create(title)) {
    // No box could be made: the question counts as not answered "Yes".
    RecordMsgBoxAnswer(MsgBoxAnswer::kDismissed);
    return LastMsgBoxResult();
  }
  PlayMsgBoxSound(layout.sound);
  CenterWindowOn(box.hwnd(), owner);
  // A box can open while another one is running, so the outer pointer is saved and put back before
  // this box leaves the stack.
  FrmMsgBox* outer = g_open_box;
  g_open_box = &box;
  int quit_code = 0;
  bool quit = false;
  {
    // Lasts for the modal loop only and ends before a quit message is posted again.
    TrayBusyScope busy;
    quit = !box.RunModal(&quit_code);
  }
  g_open_box = outer;
  // The box's own loop has taken WM_QUIT off the queue. It is posted again with the same exit
  // code, as the calling message loop would otherwise never see it.
  if (quit) ::PostQuitMessage(quit_code);
  return LastMsgBoxResult();
}

OpenMsgBox CurrentMsgBox() {
  // The pointer stays set for a moment after the window is gone, until MsgBoxEx puts the outer one
  // back, so both conditions are tested.
  if (g_open_box == nullptr || g_open_box->Closed()) return {};
  return OpenMsgBox{g_open_box->hwnd(), g_open_box->yes_hwnd(), g_open_box->ok_no_hwnd()};
}

uint32_t MsgBoxPixel(int x, int y) {
  if (g_open_box == nullptr || g_open_box->Closed()) return 0xFFFFFFFFu;
  return g_open_box->PixelAt(x, y);
}

}  // namespace morv::services
