/*
 * Turns a buttons value into positions, caption, picture and sound, and keeps the last answer in
 * one program-wide variable.
 */
#include "services/msgbox.h"

namespace morv::services {

namespace {
int32_t g_msgbox_result = 0;
}  // namespace

MsgBoxLayout LayoutFor(int buttons, bool msg_beep) {
  MsgBoxLayout l;
  if (buttons == kMsgBoxOk) {
    l.ok_no_caption = "OK";
    // 2265 twips are 151 pixels; with a button 95 wide in 397, 151 remain on the right as well.
    l.ok_no.x = TwipsToPixels(2265);  // (5955 - 1425) / 2
    l.picture_kind = MsgBoxPicture::kInformation;
    if (msg_beep) l.sound = MsgBoxSound::kDefaultBeep;
  } else if (buttons == kMsgBoxYesNo) {
    l.ok_no_caption = "No";
    l.ok_no.x = TwipsToPixels(3330);
    l.yes.x = TwipsToPixels(1245);
    l.yes_visible = true;
    l.picture_kind = MsgBoxPicture::kQuestion;
    if (msg_beep) l.sound = MsgBoxSound::kSystemQuestion;
  }
  return l;
}

int32_t LastMsgBoxResult() {
  return g_msgbox_result;
}

void RecordMsgBoxAnswer(MsgBoxAnswer a) {
  g_msgbox_result = a == MsgBoxAnswer::kYes ? kMsgBoxYes : kMsgBoxNo;
}

}  // namespace morv::services
