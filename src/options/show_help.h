// ShowHelp: opens the program's help file, AppDir + "Help.htm", with the
// shell, then closes the options window and the file filter dialog and
// minimizes the main window (the user reads the help in the browser). Used
// by the options window's "View Help" and the main toolbar's "View Help".
// The file started is the path that was checked, never a bare name the
// shell would search for. UI thread only.
#pragma once

#include <string>

#include "favorites/file_system.h"

namespace morv::options {

inline constexpr char kHelpFile[] = "Help.htm";
inline constexpr char kHelpMissingText[] = "Help file (Help.htm) is missing.";
inline constexpr char kHelpFailedText[] = "Help file (Help.htm) could not be opened.";
inline constexpr char kHelpTitle[] = "Morvane - Info";

class HelpEnv {
 public:
  virtual ~HelpEnv() = default;
  // The program's message box, OK only, owned by the asking window.
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
  // ShellExecuteA "open" of path, working folder `folder`, SW_SHOWMAXIMIZED;
  // false when it failed.
  virtual bool OpenDocument(const std::string& path, const std::string& folder) = 0;
  // Closes the options window and the file filter dialog where open, and
  // minimizes the main window.
  virtual void MakeRoomForHelp() = 0;
};

// True when the help file was opened.
bool ShowHelp(favorites::FileSystem& fs, const std::string& app_dir, HelpEnv& env);

}  // namespace morv::options
