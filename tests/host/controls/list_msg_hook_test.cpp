// The message hook's tables, passes, deferred release and error texts,
// against a fake window system.
#include "controls/list/msg_hook.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_list_host.h"

namespace morv::controls::list {
namespace {

struct FakeOs : HookOs {
  std::map<uintptr_t, HookRecord*> bound;  // window -> record of its hooked procedure
  std::vector<uintptr_t> foreign;
  bool fail_install = false;
  std::vector<std::string> log;
  std::function<void(uint32_t)> inside_previous;  // runs within the previous procedure

  bool IsWindow(uintptr_t h) override { return h >= 100 && h < 200; }
  bool OwnedByThisProcess(uintptr_t h) override {
    for (uintptr_t f : foreign)
      if (f == h) return false;
    return true;
  }
  bool Install(HookRecord* rec, uint32_t* error) override {
    if (fail_install) {
      *error = 5;
      return false;
    }
    rec->previous = 0xABC;
    bound[rec->hwnd] = rec;
    return true;
  }
  void Restore(HookRecord* rec) override {
    log.push_back("restore " + std::to_string(rec->hwnd));
    bound.erase(rec->hwnd);
  }
  intptr_t CallPrevious(const HookRecord& rec, uint32_t msg, uintptr_t, intptr_t) override {
    log.push_back("previous " + std::to_string(msg));
    if (inside_previous) inside_previous(msg);
    return static_cast<intptr_t>(rec.previous) + msg;
  }
  // A message arriving at the window.
  intptr_t Send(uintptr_t h, uint32_t msg) {
    auto it = bound.find(h);
    if (it == bound.end()) return -1;
    return MessageHook::Dispatch(*this, it->second, msg, 0, 0);
  }
};

struct Owner : HookOwner {
  std::vector<std::string> calls;
  bool handle_before = false;
  void OnHookedMessage(bool before, bool& handled, intptr_t& result, uintptr_t, uint32_t msg,
                       uintptr_t, intptr_t, int32_t&) override {
    calls.push_back(std::string(before ? "before " : "after ") + std::to_string(msg) + " " +
                    std::to_string(result));
    if (before && handle_before) {
      handled = true;
      result = 7;
    }
    if (!before) result += 1;
  }
};

class MessageHookTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hook.UnhookAll();
    // Release the records still bound, as the windows' next message would.
    while (!os.bound.empty()) os.Send(os.bound.begin()->first, 0x0082);
  }
  FakeOs os;
  FakeHookErrors errors;
  Owner owner;
  MessageHook hook{os, errors, &owner};
};

TEST_F(MessageHookTest, BeforeAndAfterPasses) {
  ASSERT_TRUE(hook.sc_Subclass(101));
  EXPECT_EQ(hook.HookedKeys(), (std::vector<std::string>{"101h"}));
  hook.HookMessage(101, 0x200, kHookAfter);
  hook.HookMessage(101, 0x201, kHookBoth);
  EXPECT_EQ(os.Send(101, 0x200), 0xABC + 0x200 + 1);  // after pass changed the answer
  EXPECT_EQ(os.Send(101, 0x300), 0xABC + 0x300);      // not in a table
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"after 512 3260"}));
  owner.calls.clear();
  owner.handle_before = true;
  EXPECT_EQ(os.Send(101, 0x201), 8);  // handled before: previous never ran, after adds 1
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"before 513 0", "after 513 7"}));
  hook.HookMessage(101, kAllMessages, kHookBefore);
  owner.calls.clear();
  os.Send(101, 0x999);
  EXPECT_EQ(owner.calls.size(), 1u);
  hook.SetHookUserValue(101, 42);
  EXPECT_EQ(hook.HookUserValue(101), 42);
  EXPECT_EQ(hook.CallPreviousProc(101, 1, 0, 0), 0xABC + 1);
  EXPECT_TRUE(errors.seen.empty());
}

TEST_F(MessageHookTest, TableFillsFreedSlotsAndOverflowsAt32) {
  MessageTable t;
  for (int m = 1; m <= 32; ++m) hook.zAddMsg(t, m);
  EXPECT_EQ(t.count, 32);
  hook.zAddMsg(t, 5);  // already there, but the table is full: the count test comes first
  hook.zAddMsg(t, 99);
  ASSERT_EQ(errors.seen.size(), 2u);
  EXPECT_EQ(errors.seen[1],
            "Error in UcList1.zAddMsg | Message table overflow. Either increase the value of "
            "Const MSG_ENTRIES or use ALL_MESSAGES instead of specific message values.");
  EXPECT_FALSE(t.Matches(99));
  hook.zDelMsg(t, 7);
  EXPECT_EQ(t.count, 32);  // freed, count stays
  EXPECT_FALSE(t.Matches(7));
  MessageTable u;
  hook.zAddMsg(u, 1);
  hook.zAddMsg(u, 2);
  hook.zDelMsg(u, 1);
  hook.zAddMsg(u, 3);  // takes the free slot 1
  EXPECT_EQ(u.count, 2);
  EXPECT_EQ(u.slots[0], 3u);
  hook.zAddMsg(u, 2);  // already held: nothing
  EXPECT_EQ(u.count, 2);
  errors.seen.clear();
  hook.zDelMsg(u, 0x20A);
  EXPECT_EQ(errors.seen,
            (std::vector<std::string>{"Error in UcList1.zDelMsg | Message &H20A not found in table."}));
  hook.zDelMsg(u, kAllMessages);
  EXPECT_EQ(u.count, 0);
}

TEST_F(MessageHookTest, ErrorsOfHookingAndLookingUp) {
  os.foreign.push_back(150);
  hook.HookMessage(101, 1, kHookAfter);  // nothing hooked yet
  hook.sc_UnSubclass(101);
  EXPECT_FALSE(hook.sc_Subclass(5));
  EXPECT_FALSE(hook.sc_Subclass(150));
  ASSERT_TRUE(hook.sc_Subclass(101));
  EXPECT_FALSE(hook.sc_Subclass(101));
  hook.HookMessage(102, 1, kHookAfter);
  os.fail_install = true;
  EXPECT_FALSE(hook.sc_Subclass(103));
  MessageHook ownerless(os, errors, nullptr);
  EXPECT_FALSE(ownerless.sc_Subclass(104));
  EXPECT_EQ(errors.seen, (std::vector<std::string>{
                             "Error in UcList1.zMap_hWnd | Subclassing hasn't been started.",
                             "Error in UcList1.sc_UnSubclass | Window handle isn't subclassed.",
                             "Error in UcList1.sc_Subclass | Invalid window handle.",
                             "Error in UcList1.sc_Subclass | Window handle belongs to another process.",
                             "Error in UcList1.sc_Subclass | Window handle is already subclassed.",
                             "Error in UcList1.zMap_hWnd | Window handle isn't subclassed.",
                             "Error in UcList1.sc_Subclass | SetWindowLong failed, error #5.",
                             "Error in UcList1.sc_Subclass | Callback method not found.",
                         }));
  EXPECT_EQ(hook.HookedKeys(), (std::vector<std::string>{"101h"}));
}

TEST_F(MessageHookTest, UnhookWhileInsideThePreviousProcedureReleasesAtTheOutermostReturn) {
  ASSERT_TRUE(hook.sc_Subclass(101));
  hook.HookMessage(101, kAllMessages, kHookAfter);
  int depth = 0;
  os.inside_previous = [&](uint32_t msg) {
    if (msg == 1 && depth == 0) {
      ++depth;
      os.Send(101, 2);  // the previous procedure sends to the same window
      hook.sc_UnSubclass(101);
      os.Send(101, 3);  // still inside: the record must stay
      EXPECT_EQ(os.bound.count(101), 1u);
    }
  };
  os.Send(101, 1);
  EXPECT_EQ(os.bound.count(101), 0u);  // released when the outer call returned
  EXPECT_TRUE(hook.HookedKeys().empty());
  EXPECT_EQ(os.log.back(), "restore 101");
  // The owner saw message 2 only (the tables were emptied by the unhook).
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"after 2 2750"}));
}

TEST_F(MessageHookTest, UnhookAllGoesLastHookedFirstAndReleasesOnTheNextMessage) {
  ASSERT_TRUE(hook.sc_Subclass(101));
  ASSERT_TRUE(hook.sc_Subclass(102));
  hook.UnhookAll();
  EXPECT_TRUE(hook.HookedKeys().empty());
  EXPECT_EQ(os.bound.size(), 2u);  // put back by the windows' next message
  os.Send(102, 0x113);
  os.Send(101, 0x113);
  EXPECT_TRUE(os.bound.empty());
  // A window destroyed while hooked leaves the collection.
  ASSERT_TRUE(hook.sc_Subclass(103));
  os.Send(103, 0x0082);
  EXPECT_TRUE(hook.HookedKeys().empty());
}

}  // namespace
}  // namespace morv::controls::list
