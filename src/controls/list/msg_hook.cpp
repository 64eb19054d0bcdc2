/*
 * Hooks window procedures and lets an owner see chosen messages before or after the previous
 * procedure handles them. sc_Subclass makes one HookRecord for a window and installs it;
 * HookMessage then fills the record's two message tables, which Dispatch consults for each message
 * it is given. The collection only finds records by window: once installed, a record is released
 * by Dispatch, never by the MessageHook, because a call may still be running on it. Failures go to
 * the error reporter and the call returns without effect.
 */
#include "controls/list/msg_hook.h"

#include <cstdio>
#include <new>

namespace morv::controls::list {
namespace {

constexpr uint32_t kNcDestroy = 0x0082;  // WM_NCDESTROY: the window's last message
constexpr uint32_t kNotEnoughMemory = 8;  // ERROR_NOT_ENOUGH_MEMORY

}  // namespace

bool MessageTable::Matches(uint32_t msg) const {
  if (count == kAllMessages) return true;
  for (int i = 0; i < count && i < kMsgEntries; ++i)
    if (slots[i] == msg) return true;
  return false;
}

MessageHook::MessageHook(HookOs& os, HookErrorReporter& errors, HookOwner* default_owner,
                         std::string owner_type)
    : os_(os), errors_(errors), default_owner_(default_owner), owner_type_(std::move(owner_type)) {}

// Only detaches the records; each one lives on until Dispatch can release it.
MessageHook::~MessageHook() { UnhookAll(); }

void MessageHook::Report(const char* routine, const std::string& text) {
  errors_.ReportHookError("Error in " + owner_type_ + "." + routine, text + ".");
}

bool MessageHook::sc_Subclass(uintptr_t hwnd, int32_t user_value, HookOwner* owner) {
  if (owner == nullptr) owner = default_owner_;
  if (!os_.IsWindow(hwnd)) {
    Report("sc_Subclass", "Invalid window handle");
    return false;
  }
  if (!os_.OwnedByThisProcess(hwnd)) {
    Report("sc_Subclass", "Window handle belongs to another process");
    return false;
  }
  if (owner == nullptr) {
    Report("sc_Subclass", "Callback method not found");
    return false;
  }
  // Made at the first subclassing that gets this far. While it is missing, zMap_hWnd reports that
  // subclassing has not started instead of an unknown window.
  if (!collection_) collection_ = std::make_unique<std::vector<std::pair<std::string, HookRecord*>>>();
  std::unique_ptr<HookRecord> rec(new (std::nothrow) HookRecord);
  if (!rec) {
    Report("sc_Subclass", "VirtualAlloc failed, error: " + std::to_string(kNotEnoughMemory));
    return false;
  }
  const std::string key = Key(hwnd);
  for (const auto& entry : *collection_) {
    if (entry.first == key) {
      Report("sc_Subclass", "Window handle is already subclassed");
      return false;  // rec released here
    }
  }
  // The record is filled in before Install, since messages can arrive through it as soon as the
  // procedure is in place. Until Install succeeds rec still owns it, so a failure releases it.
  rec->hwnd = hwnd;
  rec->owner = owner;
  rec->hook = this;
  rec->user_value = user_value;
  uint32_t error = 0;
  if (!os_.Install(rec.get(), &error)) {
    Report("sc_Subclass", "SetWindowLong failed, error #" + std::to_string(error));
    return false;
  }
  collection_->emplace_back(key, rec.release());  // now the hooked procedure's
  return true;
}

// Reports a miss itself, so its callers simply return or give 0.
HookRecord* MessageHook::zMap_hWnd(uintptr_t hwnd) {
  if (!collection_) {
    Report("zMap_hWnd", "Subclassing hasn't been started");
    return nullptr;
  }
  const std::string key = Key(hwnd);
  for (const auto& entry : *collection_)
    if (entry.first == key) return entry.second;
  Report("zMap_hWnd", "Window handle isn't subclassed");
  return nullptr;
}

// The count doubles as the mark for all messages, so asking for all drops the list of single ones.
// Adding a message to an "all" table narrows it to that message alone.
void MessageHook::zAddMsg(MessageTable& table, int32_t msg) {
  if (msg == kAllMessages) {
    table.count = kAllMessages;
    return;
  }
  if (table.count >= kMsgEntries) {
    Report("zAddMsg",
           "Message table overflow. Either increase the value of Const MSG_ENTRIES or use "
           "ALL_MESSAGES instead of specific message values");
    return;
  }
  if (table.count < 0) table.count = 0;  // leaving "all" for a list
  for (int i = 0; i < table.count; ++i) {
    // A zero slot was freed by zDelMsg and is filled again without raising the count.
    if (table.slots[i] == 0) {
      table.slots[i] = static_cast<uint32_t>(msg);
      return;
    }
    if (table.slots[i] == static_cast<uint32_t>(msg)) return;
  }
  table.slots[table.count] = static_cast<uint32_t>(msg);
  ++table.count;
}

void MessageHook::zDelMsg(MessageTable& table, int32_t msg) {
  if (msg == kAllMessages) {
    table.count = 0;
    return;
  }
  for (int i = 0; i < table.count && i < kMsgEntries; ++i) {
    if (table.slots[i] == static_cast<uint32_t>(msg)) {
      // Zeroed in place, so the other entries and the count stay as they are.
      table.slots[i] = 0;
      return;
    }
  }
  char hex[16];
  std::snprintf(hex, sizeof(hex), "%X", static_cast<unsigned>(msg));
  Report("zDelMsg", std::string("Message &H") + hex + " not found in table");
}

void MessageHook::HookMessage(uintptr_t hwnd, int32_t msg, int when) {
  HookRecord* rec = zMap_hWnd(hwnd);
  if (rec == nullptr) return;
  // when is a set of bits, so one call can fill both tables.
  if (when & kHookBefore) zAddMsg(rec->before, msg);
  if (when & kHookAfter) zAddMsg(rec->after, msg);
}

void MessageHook::UnhookMessage(uintptr_t hwnd, int32_t msg, int when) {
  HookRecord* rec = zMap_hWnd(hwnd);
  if (rec == nullptr) return;
  if (when & kHookBefore) zDelMsg(rec->before, msg);
  if (when & kHookAfter) zDelMsg(rec->after, msg);
}

intptr_t MessageHook::CallPreviousProc(uintptr_t hwnd, uint32_t msg, uintptr_t wparam,
                                       intptr_t lparam) {
  HookRecord* rec = zMap_hWnd(hwnd);
  if (rec == nullptr) return 0;
  return os_.CallPrevious(*rec, msg, wparam, lparam);
}

int32_t MessageHook::HookUserValue(uintptr_t hwnd) {
  HookRecord* rec = zMap_hWnd(hwnd);
  return rec != nullptr ? rec->user_value : 0;
}

void MessageHook::SetHookUserValue(uintptr_t hwnd, int32_t value) {
  if (HookRecord* rec = zMap_hWnd(hwnd)) rec->user_value = value;
}

void MessageHook::sc_UnSubclass(uintptr_t hwnd) {
  if (!collection_) {
    Report("sc_UnSubclass", "Window handle isn't subclassed");
    return;
  }
  HookRecord* rec = zMap_hWnd(hwnd);
  if (rec == nullptr) return;
  // The hooked procedure puts the previous procedure back and releases the
  // record at the end of the next message it handles outside any call into
  // the previous procedure.
  rec->unhooked = true;
  // The MessageHook may be gone by the time the record is released; with no pointer to it,
  // Dispatch does not call Forget.
  rec->hook = nullptr;
  // Empty tables silence the owner at once, although the record and its procedure stay in place
  // for a while.
  rec->before = MessageTable{};
  rec->after = MessageTable{};
  const std::string key = Key(hwnd);
  for (auto it = collection_->begin(); it != collection_->end(); ++it) {
    if (it->first == key) {
      collection_->erase(it);
      break;
    }
  }
}

// Each pass removes the last entry from the collection, which is what ends the loop.
void MessageHook::UnhookAll() {
  if (!collection_) return;
  while (!collection_->empty()) sc_UnSubclass(collection_->back().second->hwnd);
}

std::vector<std::string> MessageHook::HookedKeys() const {
  std::vector<std::string> out;
  if (collection_)
    for (const auto& entry : *collection_) out.push_back(entry.first);
  return out;
}

// Looks by record, not by window, and only drops the entry; Dispatch deletes the record itself.
void MessageHook::Forget(HookRecord* rec) {
  if (!collection_) return;
  for (auto it = collection_->begin(); it != collection_->end(); ++it) {
    if (it->second == rec) {
      collection_->erase(it);
      return;
    }
  }
}

// An owner that sets handled in the call before keeps the message from the previous procedure, and
// its result is returned; the call after still follows if the table asks for it.
intptr_t MessageHook::Dispatch(HookOs& os, HookRecord* rec, uint32_t msg, uintptr_t wparam,
                               intptr_t lparam) {
  intptr_t result = 0;
  bool handled = false;
  if (rec->before.Matches(msg) && rec->owner != nullptr)
    rec->owner->OnHookedMessage(true, handled, result, rec->hwnd, msg, wparam, lparam,
                                rec->user_value);
  if (!handled) {
    // The previous procedure can send further messages to the same window, which enter here again
    // with the same record. A press that calls SetFocus, for example, takes nesting from 1 to 2
    // and back while the outer call still needs the record, so only the outermost call may release
    // it.
    ++rec->nesting;
    result = os.CallPrevious(*rec, msg, wparam, lparam);
    --rec->nesting;
    // The call after is skipped on this path because the record no longer exists, so an owner does
    // not hear of WM_NCDESTROY afterwards.
    if (rec->nesting == 0 && (rec->unhooked || msg == kNcDestroy)) {
      // A window destroyed while hooked leaves its object's collection too,
      // so that nothing refers to the released record afterwards.
      if (rec->hook != nullptr) rec->hook->Forget(rec);
      os.Restore(rec);
      delete rec;
      return result;
    }
  }
  // Unhooking from inside this call is allowed for: it only marks the record, which a later
  // message then releases.
  if (rec->after.Matches(msg) && rec->owner != nullptr)
    rec->owner->OnHookedMessage(false, handled, result, rec->hwnd, msg, wparam, lparam,
                                rec->user_value);
  return result;
}

}  // namespace morv::controls::list
