/*
 * Checks how a profile file becomes a list of favorites. LoadCompanionProfile first holds the name
 * against the five allowed ones, then reads the file from the program folder, skips the header
 * line and splits each further line at its tabs. The result is all or nothing: one bad line fails
 * the load and leaves the list empty.
 */
#include "companion/companion_profile.h"

#include <gtest/gtest.h>

#include "fake_file_system.h"

namespace morv::companion {
namespace {

using favorites::CompanionFavorite;
using morv::testing::FakeFileSystem;

constexpr char kDir[] = "C:\\Prog\\";
const std::string kHead = "[Morvane 2 - Hollowreed Software 2010]\r\n";

TEST(CompanionProfile, LoadsPathAffinityAndPriorityOfEveryLine) {
  FakeFileSystem fs;
  // The fields are file name, affinity, priority, path and arguments, of which the second to
  // fourth are kept. The third line has one field more than the others and still loads.
  fs.Put("C:\\Prog\\My Favs 2", kHead + "A.exe\t01\tHigh\tC:\\Tools\\a.exe\t-x\r\n" +
                                    "B, the tool.exe\t3\tDefault\tC:\\Tools, Inc\\b.exe\t\r\n" +
                                    "C.exe\t0\tLow\tC:\\Gone\\c.exe\textra\tfields\r\n");
  std::vector<CompanionFavorite> favs;
  ASSERT_TRUE(LoadCompanionProfile(fs, kDir, "My Favs 2", &favs));
  ASSERT_EQ(favs.size(), 3u);
  EXPECT_EQ(favs[0].path, "C:\\Tools\\a.exe");
  EXPECT_EQ(favs[0].affinity, "01");
  EXPECT_EQ(favs[0].priority, "High");
  EXPECT_EQ(favs[1].path, "C:\\Tools, Inc\\b.exe") << "a comma is part of the path";
  EXPECT_EQ(favs[1].priority, "Default");
  EXPECT_EQ(favs[2].path, "C:\\Gone\\c.exe") << "a missing file is kept";
  // Nothing is written, and a profile name in other letter case reads the
  // same file (the file system ignores case).
  EXPECT_TRUE(fs.written.empty());
  EXPECT_TRUE(LoadCompanionProfile(fs, kDir, "my favs 2", &favs));
}

TEST(CompanionProfile, AnyFaultMakesTheWholeProfileNotLoadable) {
  const std::string good = "A.exe\t0\tHigh\tC:\\a.exe\t\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"header only", kHead},
      {"empty file", ""},
      {"an empty line", kHead + good + "\r\n" + good},
      {"a line of three fields", kHead + good + "A.exe\t0\tHigh\r\n"},
      {"a trailing empty line", kHead + good + "\r\n"},
      {"bare LF line ends", "[header]\nA.exe\t0\tHigh\tC:\\a.exe\t\n"},
  };
  for (const auto& c : cases) {
    FakeFileSystem fs;
    fs.Put("C:\\Prog\\My Favs 1", c.bytes);
    // The list starts with an old entry to show that a failed load empties it; a caller cannot go
    // on with the favorites it had before.
    std::vector<CompanionFavorite> favs = {{"stale", "0", "Low"}};
    EXPECT_FALSE(LoadCompanionProfile(fs, kDir, "My Favs 1", &favs)) << c.what;
    EXPECT_TRUE(favs.empty()) << c.what;
  }
  FakeFileSystem none;
  std::vector<CompanionFavorite> favs;
  EXPECT_FALSE(LoadCompanionProfile(none, kDir, "My Favs 1", &favs)) << "missing file";
  // A last line without CR LF is a line all the same.
  FakeFileSystem fs;
  fs.Put("C:\\Prog\\My Favs 1", kHead + "A.exe\t0\tHigh\tC:\\a.exe");
  EXPECT_TRUE(LoadCompanionProfile(fs, kDir, "My Favs 1", &favs));
  EXPECT_EQ(favs.size(), 1u);
}

TEST(CompanionProfile, OnlyTheFiveProfileNamesAreRead) {
  FakeFileSystem fs;
  const std::string valid = kHead + "A.exe\t0\tHigh\tC:\\a.exe\t\r\n";
  fs.Put("C:\\Prog\\My Favs 1", valid);
  fs.Put("C:\\x", valid);
  fs.Put("C:\\Prog\\My Favs 6", valid);
  // The files put above make some of these names lead to a valid profile, such as "My Favs 6" or
  // the path to C:\x. A refusal therefore comes from the name and not from a missing file.
  for (const char* name : {"my fav\\..\\..\\x", "My Favs 1\\..\\..\\x", "..\\x", "C:\\x",
                           "My Favs 6", "My Favs 1 ", "My Favs", "My Favs 1/../x"}) {
    std::vector<CompanionFavorite> favs;
    fs.touched.clear();
    EXPECT_FALSE(LoadCompanionProfile(fs, kDir, name, &favs)) << name;
    // The result alone would not show whether the name was checked before or after the file was
    // opened.
    EXPECT_TRUE(fs.touched.empty()) << name << ": no file may be opened";
  }
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(IsProfileName("My Favs " + std::to_string(n)));
  EXPECT_TRUE(IsProfileName("MY FAVS 3"));
  EXPECT_FALSE(IsProfileName("My Favs 0"));
}

}  // namespace
}  // namespace morv::companion
