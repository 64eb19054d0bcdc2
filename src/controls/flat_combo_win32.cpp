/*
 * Connects the drop-down model to a real window. Each input handler first copies the client size
 * into the model, asks it for effects, and lets Apply carry them out in a fixed order: pressed
 * button, resize, redraw, click, close, mouse-over. Paint draws the open list into the persistent
 * image, while ShowSelected shrinks the window to one row and draws the closed box. Click handlers
 * may destroy the control, so Apply checks a liveness watch before going on.
 */
#include "controls/flat_combo_win32.h"

#include "controls/colors_win32.h"
#include "controls/gradient_win32.h"
#include "controls/keys.h"

namespace morv::controls {

FlatTinyCombo::FlatTinyCombo() = default;

FlatTinyCombo::~FlatTinyCombo() {
  // Lets a watch held by Apply further up the stack see that the control is gone.
  alive_.End();
}

bool FlatTinyCombo::Create(HWND parent, int x, int y, int w) {
  font_ = win32::CreateTahoma(8.25);
  {
    // Measured on a memory DC of the screen: no picture is needed for it.
    win32::UniqueMemoryDc probe(::CreateCompatibleDC(nullptr));
    // Without a DC the model keeps its default row height.
    if (probe) {
      win32::SelectObjectScope f(probe.Get(), font_.Get());
      RECT r{0, 0, 0, 0};
      ::DrawTextA(probe.Get(), "W8O", 3, &r, DT_CALCRECT | DT_SINGLELINE);
      model_.SetRowHeight(r.bottom - r.top);
    }
  }
  if (!CreateControl(kClassName, false, parent, x, y, w, model_.closed_height(),
                     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP)) {
    return false;
  }
  SyncSize();
  return true;
}

// The model tells open from closed by this height, so a stale size would make it misread the next
// input.
void FlatTinyCombo::SyncSize() {
  model_.SetClientSize(ClientWidth(), ClientHeight());
}

void FlatTinyCombo::Clear() {
  model_.Clear();
  SyncSize();
  if (image_.dc() != nullptr) image_.Fill(0xC0C0C0);
  Refresh();
}

void FlatTinyCombo::SelectItem(int index) {
  SyncSize();
  Paint(model_.SelectItem(index));
}

void FlatTinyCombo::ResizeRows(int n) {
  RECT wr{};
  ::GetWindowRect(hwnd(), &wr);
  ::SetWindowPos(hwnd(), nullptr, 0, 0, wr.right - wr.left, model_.HeightForRows(n),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SyncSize();
  // Repaints at the new size with the selection unchanged; Paint reallocates the image to match.
  Paint(model_.SelectionRedraw(model_.selected(), true));
}

void FlatTinyCombo::DrawText(const ComboText& t, Color color) {
  HDC dc = image_.dc();
  ::SetTextColor(dc, color);
  RECT r{t.x, t.y, model_.width(), model_.height()};
  ::DrawTextA(dc, t.text.c_str(), static_cast<int>(t.text.size()), &r,
              DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOPREFIX);
}

void FlatTinyCombo::Paint(const ComboSelectionPlan& plan) {
  const int w = model_.width(), h = model_.height(), rh = model_.row_height();
  if (w <= 0 || h <= 0) return;
  // The bitmap is replaced only when the size changed; if that fails, nothing is drawn.
  if ((image_.width() != w || image_.height() != h) && !image_.Resize(w, h)) return;
  HDC dc = image_.dc();
  image_.Fill(0xC0C0C0);
  VerticalGradient(dc, 0xE0E0E0, 0xC0C0C0, 0, 0, w, rh);
  HorizontalGradient(dc, 0xE0E0E0, 0xC0C0C0, 0, rh, w, h - rh);
  const Color highlight = shared_highlight_ != nullptr ? shared_highlight_->sys_highlight
                                                       : ::GetSysColor(COLOR_HIGHLIGHT);
  const Color light = shared_highlight_ != nullptr ? shared_highlight_->sys_highlight_light
                                                   : ShadeColor(highlight, 48);
  // The band starts one pixel below the row's top: row 1 with a height of 13 covers y 14 to 26.
  VerticalGradient(dc, light, highlight, 0, plan.band_row * rh + 1, w, rh);
  // For a closed control the pass ends here without a Refresh; the closed box is drawn by
  // ShowSelected.
  if (!plan.list) return;

  win32::SelectObjectScope f(dc, font_.Get());
  ::SetBkMode(dc, TRANSPARENT);
  const Color menu_text = ::GetSysColor(COLOR_MENUTEXT);
  const Color hi_text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  for (const ComboText& t : plan.texts) {
    DrawText(t, t.highlighted ? hi_text : menu_text);
    if (t.swatch) {
      win32::UniqueGdiObject brush(::CreateSolidBrush(*t.swatch));
      // With a row height of 13 this is a 10 x 10 square at the right edge.
      RECT s{w - 14, t.y + 2, w - 4, t.y + 2 + rh - 3};
      ::FillRect(dc, &s, static_cast<HBRUSH>(brush.Get()));
    }
  }
  // Drawn after the texts, so the button covers a long text that runs beneath it.
  DrawDropButton(false);
  RECT box{0, 0, w, rh + 1};
  ::DrawEdge(dc, &box, BDR_SUNKENINNER, BF_RECT);
  RECT list{0, rh, w, h};
  ::DrawEdge(dc, &list, BDR_SUNKENINNER, BF_RECT);
  Refresh();
}

void FlatTinyCombo::DrawDropButton(bool pressed) {
  HDC dc = image_.dc();
  const int w = model_.width(), rh = model_.row_height();
  VerticalGradient(dc, 0xE0E0E0, 0x707070, w - 14, 2, 10, 10);
  // An open list must cover the controls below it.
  ::SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  win32::UniqueGdiObject pen(::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_MENUTEXT)));
  win32::SelectObjectScope p(dc, pen.Get());
  // The lines are 7, 5, 3 and 1 pixels long, each starting one pixel further in, which makes a
  // triangle pointing down.
  for (int row = 0; row < 4; ++row) {
    ::MoveToEx(dc, w - 12 + row, 6 + row, nullptr);
    ::LineTo(dc, w - 5 - row, 6 + row);  // LineTo leaves out its end pixel
  }
  RECT b{w - 14, 2, w - 2, rh};
  ::DrawEdge(dc, &b, pressed ? BDR_SUNKENINNER : BDR_RAISEDOUTER, BF_RECT);
}

void FlatTinyCombo::ShowSelected() {
  // Closes the list and, through Paint, brings the image to the closed size; everything Paint drew
  // is then covered below.
  ResizeRows(1);
  const int w = model_.width(), h = model_.height(), rh = model_.row_height();
  if (w <= 0 || h <= 0) return;
  HDC dc = image_.dc();
  if (dc == nullptr) return;
  image_.Fill(0xC0C0C0);
  VerticalGradient(dc, 0xE0E0E0, 0xC0C0C0, 0, 0, w, rh);
  if (auto text = model_.SelectedText()) {
    win32::SelectObjectScope f(dc, font_.Get());
    ::SetBkMode(dc, TRANSPARENT);
    DrawText({4, 1, *text, false, std::nullopt}, ::GetSysColor(COLOR_MENUTEXT));
  }
  DrawDropButton(false);
  RECT all{0, 0, w, h};
  ::DrawEdge(dc, &all, BDR_SUNKENINNER, BF_RECT);
  if (HasFocus()) {
    // Ends left of the drop button, which takes the last 14 pixels.
    RECT f{2, 2, w - 15, h - 2};
    DrawFocusFrame(f);
  }
  Refresh();
}

bool FlatTinyCombo::DoDefaultAction(int) {
  SyncSize();
  if (model_.IsOpen()) {
    ShowSelected();
  } else if (model_.count() > 0) {
    ::SetFocus(hwnd());
    // Opens by the same path as the F4 key. The focus is taken beforehand because WM_SETFOCUS
    // redraws a closed control through ShowSelected, which would shut a list opened earlier.
    Apply(model_.Key(vk::kF4, false));
  }
  return true;
}

void FlatTinyCombo::Apply(const ComboEffects& e) {
  if (e.draw_pressed_button && image_.dc() != nullptr) {
    DrawDropButton(true);
    Refresh();
  }
  if (e.resize_rows > 0) {
    const bool was_closed = !model_.IsOpen();
    ResizeRows(e.resize_rows);
    // Forgets the old highlight only on a real change from closed to open.
    if (was_closed && model_.IsOpen()) model_.Opened();
  }
  // Runs before the click is raised, so a handler that calls GetIndex already sees the new
  // selection.
  if (e.redraw) Paint(model_.SelectionRedraw(e.redraw_row, e.redraw_sets_selected));
  const AliveToken::Watch alive = alive_.TakeWatch();
  if (e.click && on_click) {
    // Calls a copy, because the handler may replace on_click or destroy the control, and with it
    // the function being run.
    auto cb = on_click;
    cb(e.click_index);
    if (alive.Gone()) return;  // the handler destroyed the control
  }
  if (e.show_selected) ShowSelected();
  if (e.mouse_over && on_mouse_over) {
    auto cb = on_mouse_over;
    cb();
  }
}

LRESULT FlatTinyCombo::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN:
      ::SetFocus(hwnd());
      // Read after the focus change, whose WM_SETFOCUS handling may have resized the window.
      SyncSize();
      Apply(model_.LeftDown(MouseX(lp), MouseY(lp)));
      return 0;
    case WM_LBUTTONUP:
      SyncSize();
      Apply(model_.LeftUp(MouseX(lp), MouseY(lp)));
      return 0;
    case WM_MOUSEMOVE:
      SyncSize();
      Apply(
          model_.Move(MouseX(lp), MouseY(lp), (wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0));
      return 0;
    case WM_KILLFOCUS:
      SyncSize();
      Apply(model_.FocusLost());
      return 0;
    case WM_SETFOCUS:
      SyncSize();
      // An open list is left as it is, since ShowSelected would close it.
      if (!model_.IsOpen()) ShowSelected();
      return 0;
    case WM_SIZE:
      SyncSize();
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog manager to leave the arrow keys to this control instead of moving the
      // focus with them.
      return DLGC_WANTARROWS;
    case WM_SYSKEYDOWN:
    case WM_KEYDOWN: {
      if (msg == WM_KEYDOWN && TabKey(wp)) return 0;
      // Bit 29 of a key message's lParam is set while Alt is held.
      const bool alt = (lp & (1 << 29)) != 0;
      // Other system keys go to the base handler, so Alt+F4 is not taken for the F4 that opens the
      // list.
      if (msg == WM_SYSKEYDOWN && !(alt && (wp == VK_DOWN || wp == VK_UP))) {
        return AccessibleControl::HandleMessage(msg, wp, lp);
      }
      SyncSize();
      Apply(model_.Key(static_cast<int>(wp), alt));
      return 0;
    }
    default:
      return AccessibleControl::HandleMessage(msg, wp, lp);
  }
}

}  // namespace morv::controls
