// The program's own message box (FrmMsgBox, shown by MsgBoxEx in
// msgbox_win32.h): what it looks like for a buttons value, which sound it
// makes, and the answer it leaves behind. The Win32 window only places and
// paints what is decided here. UI thread only.
//
// Layout of the box (designed in twips, common/twips.h; pixels below):
//   inner area 5955 x 2190 (397 x 146), fixed tool-window frame, no close box
//   picture 32 x 32 at (90, 90): information (OK form) or question (Yes/No)
//   message at (930, 345), 4920 x 1050, Tahoma 9.75 bold, over the background
//   "Yes" at (1245, 1605), 1425 x 315; "No"/"OK" at (3330, 1605) or, for
//   the OK form, centred at 2265
// Background: vertical gradient RGB(224,224,224) at the top to
// RGB(160,160,160) at the bottom.
#pragma once

#include <cstdint>

#include "common/twips.h"

namespace morv::services {

// Buttons values of MsgBoxEx.
constexpr int kMsgBoxOk = 0;
constexpr int kMsgBoxYesNo = 4;
// Results.
constexpr int32_t kMsgBoxYes = 6;
constexpr int32_t kMsgBoxNo = 7;  // also "OK"

enum class MsgBoxPicture { kNone, kInformation, kQuestion };
enum class MsgBoxSound { kNone, kDefaultBeep, kSystemQuestion };

struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

struct MsgBoxLayout {
  int client_w = TwipsToPixels(5955);
  int client_h = TwipsToPixels(2190);
  PixelBox picture{TwipsToPixels(90), TwipsToPixels(90), 32, 32};
  PixelBox label{TwipsToPixels(930), TwipsToPixels(345), TwipsToPixels(4920), TwipsToPixels(1050)};
  PixelBox yes{TwipsToPixels(1245), TwipsToPixels(1605), TwipsToPixels(1425), TwipsToPixels(315)};
  PixelBox ok_no{TwipsToPixels(3330), TwipsToPixels(1605), TwipsToPixels(1425), TwipsToPixels(315)};
  bool yes_visible = false;
  const char* ok_no_caption = "No";
  MsgBoxPicture picture_kind = MsgBoxPicture::kNone;
  MsgBoxSound sound = MsgBoxSound::kNone;
};

// The layout and sound for a buttons value; msg_beep is "MsgBeep" being 1.
// Any value other than 0 and 4 keeps the creation layout (one "No" button,
// no picture) and makes no sound.
MsgBoxLayout LayoutFor(int buttons, bool msg_beep);

// Background gradient colours (0x00BBGGRR).
constexpr uint32_t kMsgBoxTopColor = 0x00E0E0E0;
constexpr uint32_t kMsgBoxBottomColor = 0x00A0A0A0;

// MsgBoxResult: the value the last pressed button stored, program-wide; it
// is not cleared before a box is shown (0 until the first answer).
int32_t LastMsgBoxResult();

// What the box's buttons and keys do to the answer.
enum class MsgBoxAnswer { kYes, kNoOrOk, kDismissed };
// Records an answer: "Yes" stores 6; "No", "OK" and a box dismissed without
// a button (Escape, Alt+F4) store 7, so that closing the box never counts as
// consent for a Yes/No caller that treats anything but 7 as "Yes".
void RecordMsgBoxAnswer(MsgBoxAnswer a);

}  // namespace morv::services
