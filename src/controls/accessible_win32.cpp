/*
 * Turns an AccessibleSource into the COM object that screen readers talk to, and tells them when
 * it changes. A message enters through AccessibleServer::Handle: WM_GETOBJECT makes the adapter
 * build one AccessibleObject and hand it out, while the registered message either compares
 * snapshots and raises events or runs a default action. Calls on the object read the source
 * directly and fall back on the system's standard object for what belongs to the window. Clients
 * may keep the object longer than the control lives, so Disconnect must run before the source
 * goes.
 */
#include "controls/accessible_win32.h"

#include <oleacc.h>

#include <vector>

#include "common/com_ptr_win32.h"
#include "common/system_library_win32.h"

namespace morv::controls {

namespace {

using access::AccessibleSource;
using access::Item;
using win32::ComPtr;

// wParam of AccessibleMessage.
constexpr WPARAM kAnnounce = 1;
// The lParam carries the part id, 0 for the control itself.
constexpr WPARAM kDoDefaultAction = 2;

// A role outside the switch comes out as the plain client role, so a new Role value needs its case
// here.
LONG RoleOf(access::Role r) {
  switch (r) {
    case access::Role::kList:
      return ROLE_SYSTEM_LIST;
    case access::Role::kListItem:
      return ROLE_SYSTEM_LISTITEM;
    case access::Role::kToolBar:
      return ROLE_SYSTEM_TOOLBAR;
    case access::Role::kPushButton:
      return ROLE_SYSTEM_PUSHBUTTON;
    case access::Role::kCheckButton:
      return ROLE_SYSTEM_CHECKBUTTON;
    case access::Role::kComboBox:
      return ROLE_SYSTEM_COMBOBOX;
    case access::Role::kStatusBar:
      return ROLE_SYSTEM_STATUSBAR;
    case access::Role::kProgressBar:
      return ROLE_SYSTEM_PROGRESSBAR;
    case access::Role::kStaticText:
      return ROLE_SYSTEM_STATICTEXT;
    case access::Role::kSlider:
      return ROLE_SYSTEM_SLIDER;
    case access::Role::kIndicator:
      return ROLE_SYSTEM_INDICATOR;
    case access::Role::kPane:
      return ROLE_SYSTEM_PANE;
    case access::Role::kDialog:
      return ROLE_SYSTEM_DIALOG;
  }
  return ROLE_SYSTEM_CLIENT;
}

// Translates flag by flag, since the two sets need not share bit values; a flag without a row in
// kBits is dropped. Selected plus focused gives 0x2 | 0x4 = 0x6.
LONG StatesOf(access::States s) {
  struct Bit {
    access::States ours;
    LONG system;
  };
  static constexpr Bit kBits[] = {
      {access::state::kUnavailable, STATE_SYSTEM_UNAVAILABLE},
      {access::state::kSelected, STATE_SYSTEM_SELECTED},
      {access::state::kFocused, STATE_SYSTEM_FOCUSED},
      {access::state::kPressed, STATE_SYSTEM_PRESSED},
      {access::state::kChecked, STATE_SYSTEM_CHECKED},
      {access::state::kExpanded, STATE_SYSTEM_EXPANDED},
      {access::state::kCollapsed, STATE_SYSTEM_COLLAPSED},
      {access::state::kFocusable, STATE_SYSTEM_FOCUSABLE},
      {access::state::kSelectable, STATE_SYSTEM_SELECTABLE},
      {access::state::kMultiSelectable, STATE_SYSTEM_MULTISELECTABLE},
      {access::state::kExtSelectable, STATE_SYSTEM_EXTSELECTABLE},
      {access::state::kReadOnly, STATE_SYSTEM_READONLY},
      {access::state::kOffscreen, STATE_SYSTEM_OFFSCREEN},
      {access::state::kHotTracked, STATE_SYSTEM_HOTTRACKED},
  };
  LONG out = 0;
  for (const Bit& b : kBits) {
    if ((s & b.ours) != 0) out |= b.system;
  }
  return out;
}

// A value without a case is reported as a state change.
DWORD EventOf(access::Event e) {
  switch (e) {
    case access::Event::kFocus:
      return EVENT_OBJECT_FOCUS;
    case access::Event::kSelection:
      return EVENT_OBJECT_SELECTION;
    case access::Event::kSelectionAdd:
      return EVENT_OBJECT_SELECTIONADD;
    case access::Event::kSelectionRemove:
      return EVENT_OBJECT_SELECTIONREMOVE;
    case access::Event::kSelectionWithin:
      return EVENT_OBJECT_SELECTIONWITHIN;
    case access::Event::kStateChange:
      return EVENT_OBJECT_STATECHANGE;
    case access::Event::kNameChange:
      return EVENT_OBJECT_NAMECHANGE;
    case access::Event::kValueChange:
      return EVENT_OBJECT_VALUECHANGE;
    case access::Event::kReorder:
      return EVENT_OBJECT_REORDER;
  }
  return EVENT_OBJECT_STATECHANGE;
}

// A BSTR of an ANSI text (the program's texts are in the ANSI code page);
// S_FALSE and no string for an empty text, as the interface asks.
HRESULT ToBstr(const std::string& text, BSTR* out) {
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  // The first call only measures. The length is passed explicitly, so n counts no terminating
  // null; SysAllocStringLen adds that itself.
  const int n =
      ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  BSTR b = win32::late::SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (b == nullptr) return E_OUTOFMEMORY;
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), b, n);
  *out = b;
  return S_OK;
}

// An enumeration of child ids (the selection of a list with many rows).
class ChildEnum final : public IEnumVARIANT {
 public:
  explicit ChildEnum(std::vector<LONG> ids) : ids_(std::move(ids)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IEnumVARIANT) {
      *out = static_cast<IEnumVARIANT*>(this);
      // The pointer handed out carries a reference that the caller must release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is copied first because refs_ is gone after the delete.
    const LONG n = --refs_;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* out, ULONG* fetched) override {
    if (out == nullptr) return E_POINTER;
    ULONG got = 0;
    // Hands out what is left and reports a short read with S_FALSE: with 5 ids, pos_ at 3 and a
    // count of 4, it fills 2 entries, sets fetched to 2 and leaves pos_ at 5.
    while (got < count && pos_ < ids_.size()) {
      // The caller's array may be uninitialised, so each entry is set up before its fields are
      // written.
      win32::late::VariantInit(&out[got]);
      out[got].vt = VT_I4;
      out[got].lVal = ids_[pos_++];
      ++got;
    }
    if (fetched != nullptr) *fetched = got;
    return got == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    pos_ += count;
    // Clamped so that a later Next finds nothing instead of a position past the end. With 5 ids
    // and pos_ at 3, Skip(4) stops at 5 with S_FALSE; Skip(2) also ends at 5, but with S_OK.
    if (pos_ > ids_.size()) {
      pos_ = ids_.size();
      return S_FALSE;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    pos_ = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
    if (out == nullptr) return E_POINTER;
    // The copy has its own ids and position, so the two enumerations advance independently. Its
    // initial reference is the caller's.
    auto* copy = new ChildEnum(ids_);
    copy->pos_ = pos_;
    *out = copy;
    return S_OK;
  }

 private:
  std::vector<LONG> ids_;
  size_t pos_ = 0;
  // Starts at 1 for whoever creates the object. The counter is not interlocked, so AddRef and
  // Release must stay on one thread.
  LONG refs_ = 1;
};

// The IAccessible of one control. Holds the control's source and window
// until Disconnect; every call after that answers CO_E_OBJNOTCONNECTED.
// Parts 1..n are the source's simple children; with ListsChildWindows the
// control's child windows follow them as full objects.
class AccessibleObject final : public IAccessible {
 public:
  AccessibleObject(HWND hwnd, AccessibleSource& source, ComPtr<IAccessible> standard)
      : hwnd_(hwnd), source_(&source), std_(std::move(standard)) {}

  // Clients may still hold references, so the object itself stays alive as an empty shell.
  // Clearing source_ makes Connected false, which keeps later calls away from the pointers cleared
  // here.
  void Disconnect() {
    source_ = nullptr;
    hwnd_ = nullptr;
    std_.Reset();
  }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = --refs_;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  // IDispatch: clients use the interface's own methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    // A count of 0 tells clients there is no type information, in line with the E_NOTIMPL of the
    // other three methods.
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Must come before any use of std_ or source_, which are null after Disconnect. The out value
    // is cleared earlier so that a failed call leaves no stray pointer.
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    return std_->get_accParent(out);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
    if (out == nullptr) return E_POINTER;
    *out = 0;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    *out = source_->ChildCount() + static_cast<LONG>(ChildWindows().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    const LONG id = IdOf(child);
    const LONG simple = source_->ChildCount();
    if (id >= 1 && id <= simple) return S_FALSE;  // a simple element
    const std::vector<HWND> windows = ChildWindows();
    // Ids after the simple parts index the child windows: with 3 parts and 2 windows, id 4 is
    // windows[0], id 5 is windows[1], and id 6 is invalid.
    if (id > simple && id <= simple + static_cast<LONG>(windows.size())) {
      return win32::late::AccessibleObjectFromWindow(windows[static_cast<size_t>(id - simple - 1)],
                                          static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                          reinterpret_cast<void**>(out));
    }
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Item& i) { return i.name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Item& i) { return i.value; });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    // There is no description to give, but going through Text still checks the connection and the
    // id.
    return Text(child, out, [](const Item&) { return std::string(); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Item&) { return std::string(); });
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Item& i) { return i.shortcut; });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    return Text(child, out, [](const Item& i) { return i.default_action; });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    // Either pointer may be null here; only those given are cleared.
    if (file != nullptr) *file = nullptr;
    if (topic != nullptr) *topic = 0;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    win32::late::VariantInit(out);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    const LONG id = IdOf(child);
    // IdOf gives -1 for a VARIANT type it does not know, and this test rejects it before Describe
    // sees it. Child windows are rejected too, as they answer through their own objects.
    if (!IsPart(id)) return E_INVALIDARG;
    out->vt = VT_I4;
    out->lVal = RoleOf(source_->Describe(id).role);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    win32::late::VariantInit(out);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    const LONG id = IdOf(child);
    if (!IsPart(id)) return E_INVALIDARG;
    // The inner call asks the source for its own flags; the outer one is the free function that
    // translates them.
    LONG states = StatesOf(source_->StatesOf(id));
    if (id == CHILDID_SELF) {
      // The window's own states (focused, focusable, unavailable,
      // invisible, off screen) come from the standard object.
      VARIANT self;
      win32::late::VariantInit(&self);
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      VARIANT window;
      win32::late::VariantInit(&window);
      // If the standard object fails, the source's states are still returned alone.
      if (SUCCEEDED(std_->get_accState(self, &window)) && window.vt == VT_I4) {
        states |= window.lVal;
      }
    }
    out->vt = VT_I4;
    out->lVal = states;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    win32::late::VariantInit(out);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    // A part that has the focus is reported by its id. Otherwise the standard object decides
    // whether the window, a child window or nothing has it.
    if (const int focus = source_->FocusChild(); focus > 0) {
      out->vt = VT_I4;
      out->lVal = focus;
      return S_OK;
    }
    return std_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    win32::late::VariantInit(out);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    std::vector<LONG> ids;
    const int n = source_->ChildCount();
    // Asks the source for the state of every part, so the cost grows with the number of rows, not
    // with the size of the selection.
    for (int k = 1; k <= n; ++k) {
      if ((source_->StatesOf(k) & access::state::kSelected) != 0) ids.push_back(k);
    }
    // The result stays VT_EMPTY, which together with S_FALSE means that nothing is selected.
    if (ids.empty()) return S_FALSE;
    if (ids.size() == 1) {
      out->vt = VT_I4;
      out->lVal = ids.front();
      return S_OK;
    }
    out->vt = VT_UNKNOWN;
    // The enumeration is a copy of the ids at this moment; later selection changes do not reach
    // it. Its first reference passes to the caller with the VARIANT.
    out->punkVal = new ChildEnum(std::move(ids));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    const LONG id = IdOf(child);
    // The control as a whole can only take the focus; any other request for it falls through to
    // E_INVALIDARG below.
    if (id == CHILDID_SELF && (flags & SELFLAG_TAKEFOCUS) != 0) {
      ::SetFocus(hwnd_);
      return S_OK;
    }
    if (id < 1 || id > source_->ChildCount()) return E_INVALIDARG;
    // SetFocus sends its messages before it returns, so handlers of the control and its host run
    // inside this call.
    if ((flags & SELFLAG_TAKEFOCUS) != 0) ::SetFocus(hwnd_);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;  // the focus change may end the control
    return source_->Select(id, static_cast<int>(flags)) ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
      return E_POINTER;
    }
    *left = *top = *width = *height = 0;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    const LONG id = IdOf(child);
    // The source describes only its parts in client coordinates; the window's own rectangle comes
    // from the system.
    if (id == CHILDID_SELF) return std_->accLocation(left, top, width, height, child);
    if (id < 1 || id > source_->ChildCount()) return E_INVALIDARG;
    const access::Box b = source_->Describe(id).location;
    // Only the corner needs converting, since width and height are the same in client and screen
    // coordinates.
    POINT p{b.left, b.top};
    ::ClientToScreen(hwnd_, &p);
    *left = p.x;
    *top = p.y;
    *width = b.width;
    *height = b.height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG dir, VARIANT start, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    win32::late::VariantInit(out);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    const LONG id = IdOf(start);
    const LONG n = source_->ChildCount();
    LONG next = 0;
    if (id == CHILDID_SELF) {
      // The source can name the first child whenever it has parts, but the last one only when no
      // child windows follow them. Other directions from the control itself go to the standard
      // object.
      if (dir == NAVDIR_FIRSTCHILD && n > 0)
        next = 1;
      else if (dir == NAVDIR_LASTCHILD && n > 0 && ChildWindows().empty())
        next = n;
      else
        return std_->accNavigate(dir, start, out);
    } else if (id >= 1 && id <= n) {
      // Parts form a single line, so down and right both mean next, up and left both mean
      // previous. An unknown direction leaves next at 0.
      if (dir == NAVDIR_NEXT || dir == NAVDIR_DOWN || dir == NAVDIR_RIGHT) next = id + 1;
      if (dir == NAVDIR_PREVIOUS || dir == NAVDIR_UP || dir == NAVDIR_LEFT) next = id - 1;
      // Both ends come out as 0, meaning no neighbour: with 3 parts, going on from 3 gives 4 and
      // is reset here, while going back from 1 gives 0 by itself.
      if (next > n) next = 0;
    } else {
      return E_INVALIDARG;
    }
    if (next == 0) return S_FALSE;
    out->vt = VT_I4;
    out->lVal = next;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    win32::late::VariantInit(out);
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    POINT p{x, y};
    ::ScreenToClient(hwnd_, &p);
    // ChildAt takes client coordinates, hence the conversion above; the standard object below gets
    // the original screen point.
    if (const int part = source_->ChildAt(p.x, p.y); part > 0) {
      out->vt = VT_I4;
      out->lVal = part;
      return S_OK;
    }
    // The control itself, a child window, or outside.
    return std_->accHitTest(x, y, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    const LONG id = IdOf(child);
    if (!IsPart(id)) return E_INVALIDARG;
    const Item item = source_->Describe(id);
    // Refuses what a click could not do either: a part without an action, an unavailable part, or
    // a disabled window.
    if (item.default_action.empty() || (item.states & access::state::kUnavailable) != 0 ||
        !::IsWindowEnabled(hwnd_)) {
      return DISP_E_MEMBERNOTFOUND;
    }
    // Run from the control's own message handling: a click's handler may
    // open a modal window or destroy the control, neither of which belongs
    // inside a client's call.
    ::PostMessageA(hwnd_, AccessibleMessage(), kDoDefaultAction, static_cast<LPARAM>(id));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override {
    // Names and values cannot be set by clients; a connected object reports the member as not
    // found.
    return Connected() ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override {
    return Connected() ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
  }

 private:
  // The IsWindow test also turns calls away when the window is already gone but Disconnect has not
  // run.
  bool Connected() const { return source_ != nullptr && ::IsWindow(hwnd_); }
  // VT_EMPTY is accepted as the control itself. -1 is never a valid id, so callers need no
  // separate error path for other types.
  static LONG IdOf(const VARIANT& v) {
    if (v.vt == VT_I4) return v.lVal;
    if (v.vt == VT_I2) return v.iVal;
    if (v.vt == VT_EMPTY) return CHILDID_SELF;
    return -1;
  }
  // Includes 0, the control itself. Callers must have checked Connected, as source_ is used
  // unguarded.
  bool IsPart(LONG id) const { return id >= 0 && id <= source_->ChildCount(); }
  std::vector<HWND> ChildWindows() const {
    std::vector<HWND> out;
    if (!source_->ListsChildWindows()) return out;
    // Direct children only, in Z order from the top. The ids given to child windows follow this
    // order and so can shift when windows are added, removed or restacked.
    for (HWND c = ::GetWindow(hwnd_, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
      out.push_back(c);
    }
    return out;
  }
  // Shared path of the text properties: checks the call, then lets field pick one string from the
  // described item. The pickers return by value, so the text does not depend on the temporary
  // Item.
  template <class F>
  HRESULT Text(VARIANT child, BSTR* out, F field) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (!Connected()) return CO_E_OBJNOTCONNECTED;
    const LONG id = IdOf(child);
    if (!IsPart(id)) return E_INVALIDARG;
    return ToBstr(field(source_->Describe(id)), out);
  }

  LONG refs_ = 1;
  HWND hwnd_;
  AccessibleSource* source_;
  ComPtr<IAccessible> std_;
};

}  // namespace

// What a control keeps for its clients: the apartment it serves them in,
// its object, and what it last told them.
class AccessibleAdapter {
 public:
  // A second Disconnect is harmless, so it does not matter that the server or WM_DESTROY may have
  // called it already.
  ~AccessibleAdapter() { Disconnect(); }

  LRESULT GetObject(HWND hwnd, AccessibleSource& source, WPARAM wp) {
    // Built on the first request and reused for later ones, so all clients share one object and
    // controls nobody asks about pay nothing for it.
    if (!object_) {
      apartment_ = std::make_unique<win32::ComApartment>();
      ComPtr<IAccessible> standard;
      if (FAILED(win32::late::CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(standard.Put())))) {
        // Zero tells the sender that no object is available. object_ is still empty, so the next
        // request tries again.
        return 0;
      }
      object_.Reset(new AccessibleObject(hwnd, source, std::move(standard)));
      // A snapshot that Changed already took is kept; replacing it would lose changes still
      // waiting to be announced.
      if (!last_.taken) last_ = access::TakeSnapshot(source);
    }
    return win32::late::LresultFromObject(IID_IAccessible, wp, static_cast<IAccessible*>(object_.Get()));
  }

  // Schedules Announce once for any number of changes.
  void Changed(HWND hwnd, const AccessibleSource& source) {
    // The first call only records the starting state, as there is nothing yet to compare with.
    if (!last_.taken) {
      last_ = access::TakeSnapshot(source);
      return;
    }
    if (pending_ || hwnd == nullptr) return;
    // Stays false when posting fails, so that the next change tries again instead of waiting for a
    // message that will not come.
    pending_ = ::PostMessageA(hwnd, AccessibleMessage(), kAnnounce, 0) != 0;
  }

  void Announce(HWND hwnd, const AccessibleSource& source) {
    // Cleared before the comparison, so a change made while the events go out schedules another
    // round.
    pending_ = false;
    access::Snapshot now = access::TakeSnapshot(source);
    const std::vector<access::Change> changes = access::Changes(last_, now);
    // Stored before any event is raised, because a listener may react at once and cause further
    // changes.
    last_ = std::move(now);
    for (const access::Change& c : changes) {
      ::NotifyWinEvent(EventOf(c.event), hwnd, OBJID_CLIENT,
                       c.part == 0 ? CHILDID_SELF : static_cast<LONG>(c.part));
    }
  }

  void Disconnect() {
    if (object_) {
      // Empties the object before our reference is dropped, since clients may keep it alive after
      // that. The apartment goes last, once the object's standard object has been released.
      object_->Disconnect();
      // Remote clients' proxies fail from here on instead of calling in.
      win32::late::CoDisconnectObject(static_cast<IAccessible*>(object_.Get()), 0);
      object_.Reset();
    }
    apartment_.reset();
  }

 private:
  std::unique_ptr<win32::ComApartment> apartment_;  // before the object: it goes last
  ComPtr<AccessibleObject> object_;
  access::Snapshot last_;
  bool pending_ = false;
};

UINT AccessibleMessage() {
  // The static keeps the number after the first call; every control in the program compares
  // against the same value.
  static const UINT msg = ::RegisterWindowMessageA("MorvAccessibleChanged");
  return msg;
}

AccessibleServer::AccessibleServer() : adapter_(std::make_unique<AccessibleAdapter>()) {}

// Defined here because unique_ptr needs the complete AccessibleAdapter to delete it.
AccessibleServer::~AccessibleServer() {
  Disconnect();
}

void AccessibleServer::Disconnect() {
  adapter_->Disconnect();
}

void AccessibleServer::Changed(HWND hwnd, const AccessibleSource& source) {
  // Before the window exists there is nobody to tell, and no snapshot is taken.
  if (hwnd != nullptr) adapter_->Changed(hwnd, source);
}

bool AccessibleServer::Handle(HWND hwnd, AccessibleSource& source, UINT msg, WPARAM wp, LPARAM lp,
                              LRESULT* result) {
  // Only the low 32 bits are compared: OBJID_CLIENT is negative as a LONG, and a 64-bit lParam may
  // hold it with or without sign extension. Requests for other object ids are left to the window.
  if (msg == WM_GETOBJECT && static_cast<LONG>(lp) == static_cast<LONG>(OBJID_CLIENT)) {
    *result = adapter_->GetObject(hwnd, source, wp);
    return true;
  }
  if (msg == AccessibleMessage()) {
    *result = 0;
    if (wp == kAnnounce) adapter_->Announce(hwnd, source);
    // Last: the action's handler may destroy the window and this server.
    if (wp == kDoDefaultAction) source.DoDefaultAction(static_cast<int>(lp));
    return true;
  }
  // The window still exists at this point, so clients are cut off before the handle becomes
  // invalid.
  if (msg == WM_DESTROY) Disconnect();
  return false;
}

AccessibleControl::AccessibleControl() = default;

AccessibleControl::~AccessibleControl() = default;

void AccessibleControl::SetAccessibleName(const std::string& name) {
  accessible_name_ = name;
  AccessibleChanged();
}

void AccessibleControl::Refresh() {
  ControlWindow::Refresh();
  // Runs after the base class has shown the image, so a source whose state settles during drawing
  // is compared in its final form.
  AccessibleChanged();
}

void AccessibleControl::AccessibleChanged() {
  server_.Changed(hwnd(), *this);
}

bool AccessibleControl::TabKey(WPARAM vk) {
  if (vk != VK_TAB) return false;
  HWND root = ::GetAncestor(hwnd(), GA_ROOT);
  const bool back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  HWND next = ::GetNextDlgTabItem(root, hwnd(), back ? TRUE : FALSE);
  // The search can come back to this control when there is no other tab stop; the focus then
  // stays. The key counts as handled either way.
  if (next != nullptr && next != hwnd()) ::SetFocus(next);
  return true;
}

// The frame is drawn by inversion, so a second call with the same rectangle removes it.
void AccessibleControl::DrawFocusFrame(const RECT& r) {
  if (image_.dc() == nullptr) return;
  // DrawFocusRect inverts with the DC's colours; black on white gives the
  // usual dotted frame on any background.
  ::SetTextColor(image_.dc(), RGB(0, 0, 0));
  ::SetBkColor(image_.dc(), RGB(255, 255, 255));
  ::DrawFocusRect(image_.dc(), &r);
}

LRESULT AccessibleControl::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  // When the server took the message, return without touching members: a default action may have
  // destroyed this control.
  if (server_.Handle(hwnd(), *this, msg, wp, lp, &result)) return result;
  return ControlWindow::HandleMessage(msg, wp, lp);
}

}  // namespace morv::controls
