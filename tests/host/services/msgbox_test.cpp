// The message box's decisions: layout for each form, sounds by "MsgBeep",
// the answer it leaves behind; TrayBusy around it; the options it reads.
#include "services/msgbox.h"

#include <gtest/gtest.h>

#include <string>

#include "services/service_options.h"
#include "services/tray_busy.h"

namespace morv::services {
namespace {

// LayoutFor gets both inputs as arguments, so each row needs no window and no stored options.
TEST(MsgBoxLayout, EachFormWithAndWithoutSound) {
  struct Case {
    int buttons;
    bool beep;
    std::string caption;
    int ok_no_x;
    bool yes_visible;
    MsgBoxPicture picture;
    MsgBoxSound sound;
  };
  const Case cases[] = {
      {0, true, "OK", 151, false, MsgBoxPicture::kInformation, MsgBoxSound::kDefaultBeep},
      {0, false, "OK", 151, false, MsgBoxPicture::kInformation, MsgBoxSound::kNone},
      {4, true, "No", 222, true, MsgBoxPicture::kQuestion, MsgBoxSound::kSystemQuestion},
      {4, false, "No", 222, true, MsgBoxPicture::kQuestion, MsgBoxSound::kNone},
      // no caller uses other values: the creation layout, silent
      {1, true, "No", 222, false, MsgBoxPicture::kNone, MsgBoxSound::kNone},
      {-1, true, "No", 222, false, MsgBoxPicture::kNone, MsgBoxSound::kNone},
  };
  for (const Case& c : cases) {
    const MsgBoxLayout l = LayoutFor(c.buttons, c.beep);
    // One button serves as OK and as No: the form changes its caption and its x (151 alone, 222
    // beside Yes).
    EXPECT_EQ(l.ok_no_caption, c.caption) << c.buttons;
    EXPECT_EQ(l.ok_no.x, c.ok_no_x) << c.buttons;
    EXPECT_EQ(l.yes_visible, c.yes_visible) << c.buttons;
    EXPECT_EQ(l.picture_kind, c.picture) << c.buttons;
    // For an unknown form the sound stays off even with beep set, as the rows for 1 and -1 show.
    EXPECT_EQ(l.sound, c.sound) << c.buttons << " beep " << c.beep;
  }
}

TEST(MsgBoxLayout, TwipsBecomePixels) {
  // The numbers fit together: the label ends at 62 + 328 = 390 of 397 across and at 23 + 70 = 93
  // down, 14 pixels above the buttons at 107.
  const MsgBoxLayout l = LayoutFor(kMsgBoxYesNo, false);
  EXPECT_EQ(l.client_w, 397);
  EXPECT_EQ(l.client_h, 146);
  EXPECT_EQ(l.picture.x, 6);
  EXPECT_EQ(l.picture.y, 6);
  EXPECT_EQ(l.label.x, 62);
  EXPECT_EQ(l.label.y, 23);
  EXPECT_EQ(l.label.w, 328);
  EXPECT_EQ(l.label.h, 70);
  EXPECT_EQ(l.yes.x, 83);
  EXPECT_EQ(l.yes.y, 107);
  EXPECT_EQ(l.yes.w, 95);
  EXPECT_EQ(l.yes.h, 21);
  EXPECT_EQ(l.ok_no.y, 107);
  // The OK button sits in the middle of the box.
  const MsgBoxLayout ok = LayoutFor(kMsgBoxOk, false);
  // 151 * 2 + 95 = 397. Doubling x instead of halving the free width keeps the check in whole
  // numbers.
  EXPECT_EQ(ok.ok_no.x * 2 + ok.ok_no.w, ok.client_w);
}

TEST(MsgBoxResult, KeepsTheLastAnswerAndClosingWithoutAButtonIsNo) {
  // The answer outlives the call that recorded it, so the order matters here: each step starts
  // from a different value than the one it expects. The numbers are those of IDYES (6) and IDNO
  // (7) in Windows.
  RecordMsgBoxAnswer(MsgBoxAnswer::kYes);
  EXPECT_EQ(LastMsgBoxResult(), 6);
  RecordMsgBoxAnswer(MsgBoxAnswer::kNoOrOk);
  EXPECT_EQ(LastMsgBoxResult(), 7);
  RecordMsgBoxAnswer(MsgBoxAnswer::kYes);
  RecordMsgBoxAnswer(MsgBoxAnswer::kDismissed);  // a previous "Yes" is not reused
  EXPECT_EQ(LastMsgBoxResult(), 7);
}

TEST(TrayBusy, ScopeSetsItAndPutsThePreviousValueBack) {
  // The flag is shared by the whole program, so the test sets its own starting value.
  SetTrayBusy(false);
  {
    TrayBusyScope file_dialog;
    EXPECT_TRUE(TrayBusy());
    {
      // This scope finds the flag already true and must put true back. If it simply cleared the
      // flag, the check after the inner block would fail.
      TrayBusyScope msgbox;
      EXPECT_TRUE(TrayBusy());
    }
    EXPECT_TRUE(TrayBusy());  // the outer dialog is still open
  }
  EXPECT_FALSE(TrayBusy());
}

TEST(ServiceOptions, KeyDefaultsUntilTheProgramHandsItsOptionsThenTheMirrorDecides) {
  // With no source set, OptionOn falls back to each key's own default, which is on for two of
  // these keys and off for Hotkey.
  UseOptions(nullptr);
  EXPECT_TRUE(OptionOn(settings::key::MsgBeep));
  EXPECT_TRUE(OptionOn(settings::key::ShowTips));
  EXPECT_FALSE(OptionOn(settings::key::Hotkey));

  settings::Options mirror;
  mirror.hotkey = 1;
  mirror.show_tips = 0;
  mirror.msg_beep = 2;
  // The source reads the mirror at each question and keeps no copy, so the later change of
  // msg_beep shows without another UseOptions.
  const settings::MirrorOptionSource source(mirror);
  UseOptions(&source);
  EXPECT_TRUE(OptionOn(settings::key::Hotkey));
  EXPECT_FALSE(OptionOn(settings::key::ShowTips));
  EXPECT_FALSE(OptionOn(settings::key::MsgBeep)) << "only 1 means on";
  mirror.msg_beep = 1;  // the options window changed it
  EXPECT_TRUE(OptionOn(settings::key::MsgBeep));
  // The source is a local object, so the shared pointer has to be cleared before it goes out of
  // scope; a later OptionOn would otherwise read a dead object.
  UseOptions(nullptr);
}

}  // namespace
}  // namespace morv::services
