// What a screen reader reads of a window's client object, through
// AccessibleObjectFromWindow (also from another process): role, state,
// name, value, default action, child count. Test code only.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

#include "common/com_ptr_win32.h"

namespace morv::testing {

// Wraps a child id as the VT_I4 VARIANT that the IAccessible methods take; CHILDID_SELF stands for
// the object itself.
inline VARIANT Child(LONG id) {
  VARIANT v;
  ::VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// Takes ownership of b and frees it, so the caller must not use it afterwards. The measured length
// includes the terminating zero: "File" gives n = 5 and a string of 4 characters.
inline std::string Narrow(BSTR b) {
  if (b == nullptr) return "";
  const int n = ::WideCharToMultiByte(CP_ACP, 0, b, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) ::WideCharToMultiByte(CP_ACP, 0, b, -1, &s[0], n, nullptr, nullptr);
  ::SysFreeString(b);
  return s;
}

// What a client reads of one window's client object.
struct Reader {
  win32::ComPtr<IAccessible> acc;

  // EXPECT rather than ASSERT, since a constructor cannot return early the way ASSERT does. After
  // a failure acc stays empty and the readers below give their failure values.
  explicit Reader(HWND hwnd) {
    EXPECT_EQ(::AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                           reinterpret_cast<void**>(acc.Put())),
              S_OK);
  }
  // Gives -1 when there is no object, the call fails or the answer is not a plain number.
  LONG Role(LONG id = CHILDID_SELF) const {
    VARIANT v;
    ::VariantInit(&v);
    if (!acc || FAILED(acc->get_accRole(Child(id), &v)) || v.vt != VT_I4) return -1;
    return v.lVal;
  }
  LONG State(LONG id = CHILDID_SELF) const {
    VARIANT v;
    ::VariantInit(&v);
    if (!acc || FAILED(acc->get_accState(Child(id), &v)) || v.vt != VT_I4) return -1;
    return v.lVal;
  }
  // "<failed>" keeps a failed call apart from a successful one without a name, which Narrow turns
  // into "".
  std::string Name(LONG id = CHILDID_SELF) const {
    BSTR b = nullptr;
    if (!acc || FAILED(acc->get_accName(Child(id), &b))) return "<failed>";
    return Narrow(b);
  }
  std::string Value(LONG id = CHILDID_SELF) const {
    BSTR b = nullptr;
    if (!acc || FAILED(acc->get_accValue(Child(id), &b))) return "<failed>";
    return Narrow(b);
  }
  std::string Action(LONG id = CHILDID_SELF) const {
    BSTR b = nullptr;
    if (!acc || FAILED(acc->get_accDefaultAction(Child(id), &b))) return "<failed>";
    return Narrow(b);
  }
  LONG Children() const {
    // Stays -1 if there is no object or the call stores nothing.
    LONG n = -1;
    if (acc) acc->get_accChildCount(&n);
    return n;
  }
  // Needs a constructed acc; the HRESULT is passed on so that tests can check refusals.
  HRESULT Act(LONG id = CHILDID_SELF) const { return acc->accDoDefaultAction(Child(id)); }
};

}  // namespace morv::testing
