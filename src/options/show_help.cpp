/*
 * Checks that the help file exists before opening it, reports either failure, and rearranges the
 * program's windows only after a successful open.
 */
#include "options/show_help.h"

namespace morv::options {

bool ShowHelp(favorites::FileSystem& fs, const std::string& app_dir, HelpEnv& env) {
  const std::string path = app_dir + kHelpFile;
  if (!fs.FileExists(path)) {
    env.ShowMessage(kHelpMissingText, kHelpTitle);
    return false;
  }
  if (!env.OpenDocument(path, app_dir)) {
    env.ShowMessage(kHelpFailedText, kHelpTitle);
    return false;
  }
  env.MakeRoomForHelp();
  return true;
}

}  // namespace morv::options
