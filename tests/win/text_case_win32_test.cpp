// Letter case in the Windows build: the system's mapping of the ANSI code
// page, which covers the capitals beyond ASCII and Latin-1.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/text.h"

namespace morv {
namespace {

TEST(TextCaseWin32, FollowsTheSystemCodePage) {
  if (::GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << ::GetACP();
  EXPECT_EQ(LowerAnsi("\x8A\x8C\x8E\x9F\xC0 K"), "\x9A\x9C\x9E\xFF\xE0 k");
  EXPECT_EQ(UpperAnsi("\x9A\x9C\x9E\xFF\xE0 k"), "\x8A\x8C\x8E\x9F\xC0 K");
  EXPECT_TRUE(EqualsNoCase("C:\\\x8Akoda.exe", "c:\\\x9Akoda.EXE"));
  EXPECT_EQ(LowerAnsi("\xD7\xDF"), "\xD7\xDF");
}

}  // namespace
}  // namespace morv
