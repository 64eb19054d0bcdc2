/*
 * Keeps the front of each balloon string; shorter and empty ones pass whole.
 */
#include "mainwindow/tray/tray_icon.h"

namespace morv::mainwindow {

BalloonFields CutBalloon(const std::string& text, const std::string& title) {
  return {text.substr(0, kBalloonTextMax), title.substr(0, kBalloonTitleMax)};
}

}  // namespace morv::mainwindow
