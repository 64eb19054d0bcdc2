// MessageHook: lets an object receive chosen messages of a window before
// and/or after the window's own procedure handles them (the list control
// hooks its own window this way). This file holds every decision: the
// 32-slot message tables, the before and after passes, the nesting counter
// with its deferred release, the collection of hooked windows and every
// error text. Replacing a window's procedure is the OS's part, behind
// HookOs (msg_hook_win32.h maps it onto SetWindowLongA / CallWindowProcA).
//
// Ownership: a MessageHook owns its collection; each hooked window's
// HookRecord is owned by the window's hooked procedure once installed, and
// is released by it when the outermost call into the previous procedure
// has returned after an unhook (or when the window is destroyed).
// Errors go to a HookErrorReporter (the program's message box).
// UI thread only: all calls come on the thread that owns the windows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace morv::controls::list {

constexpr int32_t kAllMessages = -1;
constexpr int kMsgEntries = 32;
// "When" flags of HookMessage / UnhookMessage.
constexpr int kHookBefore = 1;
constexpr int kHookAfter = 2;
constexpr int kHookBoth = 3;

// A count (-1 every message, 0 none) and 32 slots (0 = free), slot 1 first.
struct MessageTable {
  int32_t count = 0;
  uint32_t slots[kMsgEntries] = {};
  bool Matches(uint32_t msg) const;
};

// Where the hook's errors are shown: with only an OK button, owned by the
// desktop, under the given title.
class HookErrorReporter {
 public:
  virtual ~HookErrorReporter() = default;
  virtual void ReportHookError(const std::string& title, const std::string& text) = 0;
};

// The object whose callback receives the hooked messages. In the before
// pass, setting handled keeps the message from the previous procedure and
// makes result the answer; in the after pass result holds the previous
// procedure's answer and may be changed.
class HookOwner {
 public:
  virtual ~HookOwner() = default;
  virtual void OnHookedMessage(bool before, bool& handled, intptr_t& result, uintptr_t hwnd,
                               uint32_t msg, uintptr_t wparam, intptr_t lparam,
                               int32_t& user_value) = 0;
};

class MessageHook;

struct HookRecord {
  uintptr_t hwnd = 0;
  uintptr_t previous = 0;  // the window's previous procedure
  HookOwner* owner = nullptr;
  MessageHook* hook = nullptr;  // the collection it is in; null once unhooked
  int32_t user_value = 0;
  bool unhooked = false;
  int nesting = 0;  // calls into the previous procedure now running
  MessageTable before;
  MessageTable after;
};

// The OS half: windows, and replacing a window's procedure.
class HookOs {
 public:
  virtual ~HookOs() = default;
  virtual bool IsWindow(uintptr_t hwnd) = 0;
  virtual bool OwnedByThisProcess(uintptr_t hwnd) = 0;
  // Binds rec to the window and makes the hooked procedure its procedure;
  // on success rec->previous is set and true returned, else *error holds
  // the system error code and nothing is bound.
  virtual bool Install(HookRecord* rec, uint32_t* error) = 0;
  // Puts rec->previous back as the window's procedure and unbinds rec.
  virtual void Restore(HookRecord* rec) = 0;
  virtual intptr_t CallPrevious(const HookRecord& rec, uint32_t msg, uintptr_t wparam,
                                intptr_t lparam) = 0;
};

class MessageHook {
 public:
  // owner_type: the type name in error titles ("UcList1"); default_owner:
  // the hooking object itself, used when sc_Subclass names no owner.
  MessageHook(HookOs& os, HookErrorReporter& errors, HookOwner* default_owner,
              std::string owner_type = "UcList1");
  MessageHook(const MessageHook&) = delete;
  MessageHook& operator=(const MessageHook&) = delete;
  ~MessageHook();  // UnhookAll

  bool sc_Subclass(uintptr_t hwnd, int32_t user_value = 0, HookOwner* owner = nullptr);
  void HookMessage(uintptr_t hwnd, int32_t msg, int when);
  void UnhookMessage(uintptr_t hwnd, int32_t msg, int when);
  intptr_t CallPreviousProc(uintptr_t hwnd, uint32_t msg, uintptr_t wparam, intptr_t lparam);
  int32_t HookUserValue(uintptr_t hwnd);
  void SetHookUserValue(uintptr_t hwnd, int32_t value);
  void sc_UnSubclass(uintptr_t hwnd);
  // Unhooks every window of this object, last hooked first.
  void UnhookAll();
  // Windows hooked now (keys in hooking order).
  std::vector<std::string> HookedKeys() const;

  // The hooked procedure's work for one message of rec's window.
  static intptr_t Dispatch(HookOs& os, HookRecord* rec, uint32_t msg, uintptr_t wparam,
                           intptr_t lparam);

  // The collection key of a window: its handle in decimal, then "h".
  static std::string Key(uintptr_t hwnd) { return std::to_string(hwnd) + "h"; }
  // Table operations (public for tests); errors are reported.
  void zAddMsg(MessageTable& table, int32_t msg);
  void zDelMsg(MessageTable& table, int32_t msg);

 private:
  HookRecord* zMap_hWnd(uintptr_t hwnd);
  void Report(const char* routine, const std::string& text);
  void Forget(HookRecord* rec);  // the window went away while hooked

  HookOs& os_;
  HookErrorReporter& errors_;
  HookOwner* default_owner_;
  std::string owner_type_;
  // Created on the first hook; key -> record, in hooking order.
  std::unique_ptr<std::vector<std::pair<std::string, HookRecord*>>> collection_;
};

}  // namespace morv::controls::list
