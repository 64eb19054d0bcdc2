/*
 * Builds the options window and carries traffic both ways: a control's event goes to form_, which
 * answers through the view methods here to set values, texts and enabled states. Create works in a
 * fixed order: window, font, background picture, controls, then form_.Load, which needs the
 * controls to exist. Controls are built from two tables, kPlaces for position and ControlSpecs for
 * page, kind and caption, and are then looked up by Control in one map per kind, the slider
 * standing alone. However the window is closed, WM_DESTROY does the clean-up: form_ first, then
 * the control objects, then on_closed.
 */
#include "options/options_window_win32.h"

#include "common/fonts_win32.h"
#include "common/twips.h"
#include "common/window_proc_win32.h"
#include "controls/gradient_win32.h"
#include "services/balloon_win32.h"
#include "services/msgbox_win32.h"
#include "services/window_services_win32.h"

namespace morv::options {

namespace {

// The layout constants below are worked out at compile time, so the window's size does not follow
// the display's scaling at run time.
constexpr int Px(int twips) {
  return TwipsToPixels(twips);
}

// The page panels, all in one place (twips): left 135, top 360, 5010 x 3765.
constexpr int kPageLeft = Px(135), kPageTop = Px(360), kPageW = Px(5010), kPageH = Px(3765);
constexpr int kClientW = Px(5280), kClientH = Px(4650);
// Tab k starts at 135 + k * 1230 twips and is 1200 wide, which leaves about 30 twips between
// neighbours; the third tab starts near 2595.
constexpr int kTabLeft = Px(135), kTabStep = Px(1230), kTabW = Px(1200);
constexpr int kButtonTop = Px(4200), kButtonH = 21;
// WS_CLIPCHILDREN keeps the full-size copy in WM_PAINT from drawing over the controls.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

// Where each control sits on its page, in pixels (w: combos, buttons and
// the slider; check boxes size themselves to their caption).
struct Place {
  Control c;
  int x, y, w;
};
// CreateControls makes the controls in this order, which Windows takes as the tab order among
// controls of one parent. A Control without a row here gets no window, and the lookups then return
// null for it. Positions count from the page's corner, or from the window's corner for the last
// two rows.
constexpr Place kPlaces[] = {
    {Control::ChkStart, 14, 14, 0},
    {Control::ChkStartJr, 14, 36, 0},
    {Control::CboFavJr, 170, 58, 120},
    {Control::CboEnforceJr, 170, 82, 120},
    {Control::CboFav, 170, 112, 120},
    {Control::ChkMini, 14, 144, 0},
    {Control::ChkAuto, 14, 166, 0},
    {Control::ChkShowTtl, 14, 188, 0},
    {Control::ChkShadow, 14, 210, 0},
    {Control::ChkEdgeDetect, 14, 14, 0},
    {Control::ChkSeeThru, 14, 36, 0},
    {Control::ChkCPUGraphTop, 14, 58, 0},
    {Control::ChkCpuTips, 14, 80, 0},
    {Control::CboGphVal, 130, 110, 120},
    {Control::CboGphCap, 130, 136, 120},
    {Control::HScrl, 14, 190, 200},
    {Control::CmdShowTtl, 14, 216, 110},
    {Control::CboTrayType, 170, 14, 120},
    {Control::CboTrayColr, 170, 38, 120},
    {Control::CboTrayBrdr, 170, 62, 120},
    {Control::CboEnforce, 170, 86, 120},
    {Control::ChkTips, 14, 120, 0},
    {Control::ChkHotKey, 14, 142, 0},
    {Control::ChkLaunchFav, 14, 164, 0},
    {Control::ChkMsgBeep, 14, 186, 0},
    {Control::CmdHdrW, 14, 216, 110},
    {Control::CmdClean, 170, 216, 110},
    {Control::CmdHelp, kClientW - 190, kButtonTop, 86},
    {Control::CmdExit, kClientW - 96, kButtonTop, 86},
};

// Label1(0..8): page and place.
struct LabelPlace {
  int page, x, y;
};
// The index is the label number shared with kLabelTexts and ControlSpec::label, so the three must
// keep the same order.
constexpr LabelPlace kLabelPlaces[9] = {
    {2, 30, 40},   // 0 Tray Icon Color
    {2, 30, 16},   // 1 Tray Icon
    {0, 30, 114},  // 2 Load Profile on start
    {1, 30, 112},  // 3 Value Color
    {1, 30, 138},  // 4 Caption Color
    {0, 46, 60},   // 5 Jr profile
    {2, 30, 64},   // 6 Tray Border Color
    {2, 30, 88},   // 7 EnForce Interval
    {0, 46, 84},   // 8 Jr. EnForce Interval
};
constexpr int kTransLabelX = 14, kTransLabelY = 172;

}  // namespace

FrmOptions::FrmOptions(const OptionsDeps& d)
    : form_(d.store, d.mirror, d.run, d.fs, d.app_dir, d.host, d.last_options_page) {
  form_.SetView(this);
}

FrmOptions::~FrmOptions() {
  // DestroyWindow sends WM_DESTROY before it returns, so form_.OnClose runs during this
  // destructor. The view is detached first, so the form no longer holds a pointer to the object
  // being destroyed.
  form_.SetView(nullptr);
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

bool FrmOptions::Create(HWND owner) {
  HINSTANCE inst = ::GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.lpfnWndProc = &FrmOptions::Trampoline;
  wc.lpszClassName = kOptionsClass;
  if (!win32::RegisterWindowClass(wc)) return false;
  // The constants give the client area; this grows the rectangle by the caption and borders so
  // that the background picture fits exactly.
  RECT r{0, 0, kClientW, kClientH};
  ::AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  // The handle returned is only tested. hwnd_ itself is set through Trampoline, which finds this
  // object by the pointer passed as the last argument.
  if (::CreateWindowExA(kExStyle, kOptionsClass, kTitle, kStyle, 0, 0, r.right - r.left,
                        r.bottom - r.top, owner, nullptr, inst, this) == nullptr) {
    return false;
  }
  // The font comes before PaintBackground, which writes the version text with it. Load comes last
  // because it fills the controls through the view methods: some skip a missing control, but
  // SetTransLabel and ShowTab use the pages without a check.
  font_ = win32::CreateTahoma(8.25);
  PaintBackground();
  CreateControls();
  form_.Load();
  return true;
}

void FrmOptions::Show() {
  if (hwnd_ == nullptr) return;
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  ::UpdateWindow(hwnd_);
}

void FrmOptions::PaintBackground() {
  // The background is drawn once into memory and copied at each paint. If the bitmap cannot be
  // made, the window still works without it, since the paint code tests dc() first.
  if (!background_.Resize(kClientW, kClientH)) return;
  controls::VerticalGradient(background_.dc(), controls::Rgb(224, 224, 224),
                             controls::Rgb(160, 160, 160), 0, 0, kClientW, kClientH);
  // The scope puts the previous font back when the function ends. The text length below leaves out
  // the closing zero: 14 bytes in kVersionText, 13 characters drawn.
  win32::SelectObjectScope f(background_.dc(), font_.Get());
  ::SetBkMode(background_.dc(), TRANSPARENT);
  ::SetTextColor(background_.dc(), RGB(0, 0, 0));
  ::TextOutA(background_.dc(), kPageLeft + 2, kButtonTop + 4, kVersionText,
             static_cast<int>(sizeof(kVersionText) - 1));
}

void FrmOptions::CreateControls() {
  // 1. The three pages, one over the other.
  for (int k = 0; k < 3; ++k) {
    pages_[k] = std::make_unique<controls::Panel>();
    pages_[k]->Create(hwnd_, kPageLeft, kPageTop, kPageW, kPageH);
    pages_[k]->SetAccessibleName(kTabCaptions[k]);
    // A page covers the window beneath it and receives the mouse there, so the window's own
    // handling of presses and moves is repeated here.
    pages_[k]->on_mouse = [this](controls::Panel::Mouse m) {
      if (m == controls::Panel::Mouse::kPress)
        CloseCombos();
      else
        services::DestroyBalloon();
    };
    tabs_[k] = std::make_unique<controls::XPbutn>();
    // The height is provisional; ShowTab moves and resizes the tab whenever a page is chosen.
    tabs_[k]->Create(hwnd_, kTabLeft + k * kTabStep, Px(105), kTabW, Px(255), kTabCaptions[k]);
    tabs_[k]->on_click = [this, k] { form_.ShowPage(k); };
  }
  for (int i = 0; i < 9; ++i) {
    const LabelPlace& p = kLabelPlaces[i];
    // AddLabel's number has meaning only within its own panel, so the page is stored with it.
    labels_[i] = {p.page, pages_[p.page]->AddLabel(p.x, p.y, kLabelTexts[i])};
  }
  trans_label_ = {1, pages_[1]->AddLabel(kTransLabelX, kTransLabelY, kTransOff)};

  for (const Place& p : kPlaces) {
    const ControlSpec& def = SpecOf(p.c);
    // The parent decides visibility: controls on a panel are hidden and shown with it, while those
    // with page -1 stay in view on every page.
    HWND parent = def.page < 0 ? hwnd_ : pages_[def.page]->hwnd();
    const Control c = p.c;
    switch (def.kind) {
      case Kind::kCheck: {
        auto chk = std::make_unique<controls::GradColorChk>();
        chk->Create(parent, p.x, p.y);
        chk->SetCaption(def.caption);
        // The handlers may hold a plain pointer because the control owns them: moving the
        // unique_ptr into the map does not move the control, and both end together.
        controls::GradColorChk* raw = chk.get();
        chk->on_click = [this, c, raw] { form_.OnCheck(c, raw->Value()); };
        chk->on_mouse_over = [this, c, raw] { Tip(c, raw->hwnd()); };
        checks_[c] = std::move(chk);
        break;
      }
      case Kind::kCombo: {
        auto cbo = std::make_unique<controls::FlatTinyCombo>();
        cbo->Create(parent, p.x, p.y, p.w);
        // Named by the label beside it on the page.
        if (def.label >= 0 && def.label < 9) cbo->SetAccessibleName(kLabelTexts[def.label]);
        controls::FlatTinyCombo* raw = cbo.get();
        cbo->on_click = [this, c](int index) { form_.OnCombo(c, index); };
        cbo->on_mouse_over = [this, c, raw] { Tip(c, raw->hwnd()); };
        combos_[c] = std::move(cbo);
        break;
      }
      case Kind::kButton: {
        auto btn = std::make_unique<controls::XPbutn>();
        btn->Create(parent, p.x, p.y, p.w, kButtonH, def.caption);
        controls::XPbutn* raw = btn.get();
        btn->on_click = [this, c] { form_.OnButton(c); };
        btn->on_mouse_over = [this, c, raw] { Tip(c, raw->hwnd()); };
        buttons_[c] = std::move(btn);
        break;
      }
      case Kind::kSlider: {
        // The slider has no mouse-over handler here, so it raises no balloon.
        slider_ = std::make_unique<controls::HorizSlider>();
        slider_->Create(parent, p.x, p.y, p.w);
        slider_->SetAccessibleName(kSliderName);
        controls::HorizSlider* raw = slider_.get();
        slider_->on_val_change = [this, raw] { form_.OnSlider(raw->Value()); };
        break;
      }
    }
  }
}

void FrmOptions::Tip(Control c, HWND target) {
  const ControlSpec& def = SpecOf(c);
  if (*def.tip_text == '\0') return;
  services::ShowBalloon(def.tip_text, target, def.tip_title, false);
}

void FrmOptions::CloseCombos() {
  // ShowSelected puts a list back to its selected entry, so closing this way picks nothing new.
  for (auto& [c, cbo] : combos_) {
    if (cbo->model().IsOpen()) cbo->ShowSelected();
  }
}

controls::GradColorChk* FrmOptions::CheckBox(Control c) {
  // Null for a control of another kind. SetEnabled relies on this when it tries one lookup after
  // another.
  auto it = checks_.find(c);
  return it == checks_.end() ? nullptr : it->second.get();
}

controls::FlatTinyCombo* FrmOptions::Combo(Control c) {
  auto it = combos_.find(c);
  return it == combos_.end() ? nullptr : it->second.get();
}

controls::XPbutn* FrmOptions::Button(Control c) {
  auto it = buttons_.find(c);
  return it == buttons_.end() ? nullptr : it->second.get();
}

const std::string& FrmOptions::TransLabel() const {
  return pages_[trans_label_.page]->LabelText(trans_label_.id);
}

void FrmOptions::SetCheck(Control c, int value) {
  if (auto* chk = CheckBox(c)) chk->SetValue(value);
}

void FrmOptions::FillCombo(Control c, const std::vector<std::string>& items, int selected) {
  controls::FlatTinyCombo* cbo = Combo(c);
  if (cbo == nullptr) return;
  // Clearing first lets the same list be filled repeatedly, as ListProfiles does, without doubled
  // entries. The selection is made only after the items exist.
  cbo->Clear();
  for (const std::string& s : items) cbo->AddItem(s);
  cbo->SelectItem(selected);
  cbo->ShowSelected();
}

void FrmOptions::SetEnabled(Control c, bool on) {
  if (c == Control::HScrl) {
    if (slider_) slider_->SetEnabled(on);
    return;
  }
  if (auto* btn = Button(c)) {
    btn->SetEnabled(on);
    return;
  }
  // The window alone: the check box's own SetEnabled would clear its value.
  HWND h = nullptr;
  if (auto* chk = CheckBox(c)) h = chk->hwnd();
  if (auto* cbo = Combo(c)) h = cbo->hwnd();
  if (h != nullptr) ::EnableWindow(h, on ? TRUE : FALSE);
}

void FrmOptions::SetLabelEnabled(int label, bool on) {
  // ControlSpec uses -1 for a control without a label; such a number is dropped here before it can
  // index labels_.
  if (label < 0 || label > 8) return;
  pages_[labels_[label].page]->SetLabelEnabled(labels_[label].id, on);
}

void FrmOptions::SetSlider(int value) {
  if (slider_) slider_->SetValue(value);
}

void FrmOptions::SetTransLabel(const std::string& text) {
  pages_[trans_label_.page]->SetLabelText(trans_label_.id, text);
}

void FrmOptions::ShowTab(int tab, const TabLook& look) {
  if (tab < 0 || tab > 2) return;
  // TabLook is in twips and is converted here. Only top and height change with the chosen page;
  // left and width stay with the tab's number.
  tabs_[tab]->Move(kTabLeft + tab * kTabStep, Px(look.top), kTabW, Px(look.height));
  tabs_[tab]->SetEnabled(look.enabled);
  pages_[tab]->Show(look.panel_visible);
}

void FrmOptions::SetTopMost(bool on) {
  services::SetTopMost(hwnd_, on);
}

void FrmOptions::ShowMessage(const std::string& text, const std::string& title) {
  services::MsgBoxEx(text, services::kMsgBoxOk, title, hwnd_);
}

bool FrmOptions::AskYesNo(const std::string& text, const std::string& title) {
  return services::MsgBoxEx(text, services::kMsgBoxYesNo, title, hwnd_) == services::kMsgBoxYes;
}

void FrmOptions::HideWindow() {
  if (hwnd_ != nullptr) ::ShowWindow(hwnd_, SW_HIDE);
}

void FrmOptions::ShowWindowAgain() {
  if (hwnd_ != nullptr) ::ShowWindow(hwnd_, SW_SHOW);
}

void FrmOptions::CloseWindow() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

LRESULT CALLBACK FrmOptions::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return win32::AttachedWindowProc<FrmOptions, &FrmOptions::hwnd_, &FrmOptions::Handle>(hwnd, msg,
                                                                                        wp, lp);
}

LRESULT FrmOptions::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Reports the background as erased, which avoids flicker, since WM_PAINT covers the whole
      // client area.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even without a picture: they mark the area as painted, and
      // otherwise Windows would keep sending WM_PAINT.
      HDC dc = ::BeginPaint(hwnd_, &ps);
      if (background_.dc() != nullptr)
        ::BitBlt(dc, 0, 0, kClientW, kClientH, background_.dc(), 0, 0, SRCCOPY);
      ::EndPaint(hwnd_, &ps);
      return 0;
    }
    // The same picture, drawn into a device context handed over in wp by whoever asks for the
    // window's content.
    case WM_PRINTCLIENT:
      if (background_.dc() != nullptr)
        ::BitBlt(reinterpret_cast<HDC>(wp), 0, 0, kClientW, kClientH, background_.dc(), 0, 0,
                 SRCCOPY);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      CloseCombos();
      return 0;
    case WM_MOUSEMOVE:
      services::DestroyBalloon();
      return 0;
    case WM_SETFOCUS:
      // The keyboard starts at the first tab stop (the tabs, then the shown
      // page's controls).
      if (HWND first = ::GetNextDlgTabItem(hwnd_, nullptr, FALSE)) ::SetFocus(first);
      return 0;
    case WM_CLOSE:
      ::DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY: {
      // Runs while the control objects still exist, so the form can still reach them through its
      // view.
      form_.OnClose();
      services::DestroyBalloon();
      // Children go with the window; their objects must not destroy them again.
      checks_.clear();
      combos_.clear();
      buttons_.clear();
      slider_.reset();
      // Tabs and pages go after the controls, because the pages are the parents of most of them.
      for (auto& t : tabs_) t.reset();
      for (auto& p : pages_) p.reset();
      if (on_closed) {
        // The copy keeps the function alive while it runs, even if the callback replaces or clears
        // on_closed.
        auto cb = on_closed;
        cb();
      }
      return 0;
    }
    default:
      return ::DefWindowProcA(hwnd_, msg, wp, lp);
  }
}

}  // namespace morv::options
