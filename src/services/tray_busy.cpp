/*
 * Keeps the mark as one plain flag, not a count.
 */
#include "services/tray_busy.h"

namespace morv::services {

namespace {
bool g_tray_busy = false;
}  // namespace

bool TrayBusy() {
  return g_tray_busy;
}
void SetTrayBusy(bool on) {
  g_tray_busy = on;
}

}  // namespace morv::services
