// Start-with-Windows entries: the command written for each program, quoted,
// and the Run key left clean when an entry is switched off.
#include "settings/start_with_windows.h"

#include <gtest/gtest.h>

#include "settings/memory_user_registry.h"

namespace morv::settings {
namespace {

// Differs from kRunKeyPath, so a test can check that working on the given key never creates the
// user's own Run key.
constexpr char kRun[] = "Software\\MorvaneTests\\Run";

// The profile index counts from zero but is written one higher, so index 2 becomes "/My Favs 3".
// Enforce index 0 leaves the switch out altogether; in the other rows the number written is ten
// times the index, as 3 gives "/Enforce 30".
TEST(StartWithWindowsTest, CompanionEntryCarriesProfileAndEnforceChoice) {
  struct Case {
    int profile_index, enforce_index;
    const char* want;
  } cases[] = {
      {2, 0, "\"C:\\Tools\\Morvane_Jr.exe\" /My Favs 3"},
      {2, 3, "\"C:\\Tools\\Morvane_Jr.exe\" /My Favs 3 /Enforce 30"},
      {1, 3, "\"C:\\Tools\\Morvane_Jr.exe\" /My Favs 2 /Enforce 30"},
      {0, 1, "\"C:\\Tools\\Morvane_Jr.exe\" /My Favs 1 /Enforce 10"},
      {4, 6, "\"C:\\Tools\\Morvane_Jr.exe\" /My Favs 5 /Enforce 60"},
  };
  for (const auto& c : cases) {
    const RunEntry e = CompanionEntry("C:\\Tools", c.profile_index, c.enforce_index);
    EXPECT_EQ(e.name, "Morvane_Jr");
    EXPECT_EQ(RunCommand(e), c.want) << c.profile_index << "/" << c.enforce_index;
  }
}

// The entry name is the file name without its extension, and the dot in the folder "x.y" must not
// be taken for the start of one. The command is put together again from that name, which is why
// "Renamed.EXE" ends in ".exe".
TEST(StartWithWindowsTest, MainEntryIsNamedAfterTheRunningProgram) {
  struct Case {
    const char* path;
    const char* name;
    const char* command;
  } cases[] = {
      {"C:\\Tools\\Morvane2.exe", "Morvane2", "\"C:\\Tools\\Morvane2.exe\""},
      {"C:\\Program Files\\Morvane\\Morvane2.exe", "Morvane2",
       "\"C:\\Program Files\\Morvane\\Morvane2.exe\""},
      {"D:\\x.y\\Renamed.EXE", "Renamed", "\"D:\\x.y\\Renamed.exe\""},
  };
  for (const auto& c : cases) {
    const RunEntry e = MainProgramEntry(c.path);
    EXPECT_EQ(e.name, c.name);
    // With no arguments the command has to end at the closing quote, with no blank after it.
    EXPECT_EQ(e.arguments, "");
    EXPECT_EQ(RunCommand(e), c.command);
  }
}

TEST(StartWithWindowsTest, EntriesAreWrittenFoundAndDeletedUnderTheGivenRunKey) {
  MemoryUserRegistry reg;
  StartWithWindows run(reg, kRun);
  EXPECT_FALSE(run.IsRunEntry("Morvane2"));
  run.SetRunEntry("Morvane2", "C:\\Program Files\\Morvane", true, "");
  EXPECT_EQ(reg.ReadString(kRun, "Morvane2"), "\"C:\\Program Files\\Morvane\\Morvane2.exe\"");
  EXPECT_TRUE(run.IsRunEntry("Morvane2"));
  EXPECT_TRUE(run.IsRunEntry("MORVANE2"));

  // The companion goes in before the main entry is switched off, so the checks below show that
  // deleting one leaves the other. The count of 1 also shows that the value is removed, not
  // blanked.
  run.SetRunEntry(CompanionEntry("C:\\Program Files\\Morvane", 2, 3), true);
  run.SetRunEntry("Morvane2", "C:\\Program Files\\Morvane", false, "");
  EXPECT_FALSE(run.IsRunEntry("Morvane2"));
  EXPECT_TRUE(run.IsRunEntry("Morvane_Jr"));
  EXPECT_EQ(reg.ValueCount(kRun), 1);
  // Deleting needs only the entry's name, so an empty folder is enough here.
  run.SetRunEntry(CompanionEntry("", 0, 0), false);
  run.SetRunEntry(CompanionEntry("", 0, 0), false);  // already gone: no error
  EXPECT_FALSE(run.IsRunEntry("Morvane_Jr"));
  EXPECT_FALSE(reg.KeyExists(std::string(kRunKeyPath))) << "the user's Run key is untouched";

  // Only existence counts, whatever the value holds.
  reg.PlantNonString(kRun, "Morvane2");
  EXPECT_TRUE(run.IsRunEntry("Morvane2"));
}

}  // namespace
}  // namespace morv::settings
