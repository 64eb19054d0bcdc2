#include "mainwindow/handover.h"

#include "favorites/profiles.h"

namespace morv::mainwindow {

std::vector<JrMenuEntry> JrMenuEntries(favorites::FileSystem& fs, const std::string& app_dir) {
  std::vector<JrMenuEntry> out;
  const std::vector<std::string> captions = favorites::ListProfileEntries(fs, app_dir);
  for (size_t i = 0; i < captions.size(); ++i) {
    JrMenuEntry e;
    e.caption = captions[i];
    // Only a profile with a file keeps its bare name.
    e.enabled = e.caption == favorites::ProfileName(static_cast<int>(i) + 1);
    out.push_back(e);
  }
  return out;
}

std::string LaunchQuestion(int profile, bool enforce_on, int enforce_seconds) {
  const std::string name = favorites::ProfileName(profile);
  if (!enforce_on) return "Exit and start Morvane Jr. using " + name + "?";
  return "Exit and start Jr. using " + name + " with Auto Set Enforce at interval of " +
         std::to_string(enforce_seconds) + " seconds?";
}

std::string CompanionArguments(int profile, bool enforce_on, int enforce_seconds) {
  std::string args = "/" + favorites::ProfileName(profile);
  if (enforce_on) args += " /Enforce " + std::to_string(enforce_seconds);
  return args;
}

HandoverResult LaunchCompanion(int profile, bool enforce_on, int enforce_seconds,
                               const std::string& app_dir, HandoverEnv& env) {
  const std::string name = favorites::ProfileName(profile);
  const std::string question = LaunchQuestion(profile, enforce_on, enforce_seconds);
  const std::string companion = app_dir + kCompanionFile;
  if (!env.FileExists(companion)) {
    env.ShowMessage(kMissingCompanionText, kMissingCompanionTitle);
    return HandoverResult::kMissingCompanion;
  }
  if (!env.FileExists(app_dir + name)) {
    env.ShowMessage(name + kEmptyProfileSuffix, kEmptyProfileTitle);
    return HandoverResult::kEmptyProfile;
  }
  if (!env.AskYesNo(question, kLaunchTitle)) return HandoverResult::kDeclined;

  // A companion still running when the new one starts makes the new one
  // exit: ask the old one to close and wait until its window is gone.
  if (env.CompanionWindowOpen()) {
    env.CloseCompanionWindow();
    int waited = 0;
    do {
      env.Wait(kCloseWaitStepMs);
      waited += kCloseWaitStepMs;
    } while (env.CompanionWindowOpen() && waited < kCloseWaitMaxMs);
    if (env.CompanionWindowOpen()) {
      env.ShowMessage(kOldStillRunningText, kHandoverMessageTitle);
      return HandoverResult::kOldStillRunning;
    }
  }
  // The path that was checked, not the bare name the shell would search for.
  if (!env.StartProgram(companion, CompanionArguments(profile, enforce_on, enforce_seconds),
                        app_dir)) {
    env.ShowMessage(kStartFailedText, kHandoverMessageTitle);
    return HandoverResult::kStartFailed;
  }
  env.PumpMessages();
  env.CloseMainWindow();
  return HandoverResult::kHandedOver;
}

}  // namespace morv::mainwindow
