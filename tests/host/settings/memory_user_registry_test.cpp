// The in-memory registry keeps the rules of the real one that the store's
// callers can see (the Wine tests check the same on the real registry).
#include "settings/memory_user_registry.h"

#include <gtest/gtest.h>

namespace morv::settings {
namespace {

TEST(MemoryUserRegistryTest, BehavesLikeTheRegistryWhereCallersCanTell) {
  MemoryUserRegistry reg;
  EXPECT_FALSE(reg.ReadString("A\\B", "v").has_value());
  EXPECT_FALSE(reg.DeleteValue("A\\B", "v"));
  EXPECT_FALSE(reg.DeleteKey("A\\B"));

  ASSERT_TRUE(reg.WriteString("A\\B\\C", "Name", std::string("x\0y", 3)));
  EXPECT_TRUE(reg.KeyExists("A")) << "parents are created";
  EXPECT_TRUE(reg.KeyExists("a\\b\\"));
  EXPECT_EQ(reg.ReadString("a\\B\\c", "NAME"), "x") << "case-blind; text ends at its zero";

  EXPECT_FALSE(reg.DeleteKey("A\\B")) << "a key with subkeys stays";
  reg.WriteString("A\\B c", "v", "1");  // sorts between A\B and A\B\C
  EXPECT_FALSE(reg.DeleteKey("A\\B"));
  EXPECT_TRUE(reg.DeleteKey("A\\B\\C"));
  EXPECT_FALSE(reg.ValueExists("A\\B\\C", "Name"));
  EXPECT_TRUE(reg.DeleteKey("A\\B"));
  EXPECT_TRUE(reg.KeyExists("A\\B c"));
}

}  // namespace
}  // namespace morv::settings
