#include "mainwindow/dialogs/handover.h"

#include "favorites/profiles.h"

namespace morv::mainwindow {

namespace {

// HoldCommands for the scope's life.
class HoldScope {
 public:
  explicit HoldScope(HandoverEnv& env) : env_(env) { env_.HoldCommands(true); }
  ~HoldScope() { env_.HoldCommands(false); }
  HoldScope(const HoldScope&) = delete;
  HoldScope& operator=(const HoldScope&) = delete;

 private:
  HandoverEnv& env_;
};

}  // namespace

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

  HandoverResult result = HandoverResult::kHandedOver;
  {
    HoldScope hold(env);
    // A companion still running when the new one starts makes the new one
    // exit: ask the old one to close and wait until its window is gone.
    if (env.CompanionWindowOpen()) {
      env.CloseCompanionWindow();
      int waited = 0;
      do {
        env.Wait(kCloseWaitStepMs);
        waited += kCloseWaitStepMs;
      } while (env.CompanionWindowOpen() && waited < kCloseWaitMaxMs);
      if (env.CompanionWindowOpen()) result = HandoverResult::kOldStillRunning;
    }
    // The path that was checked, not the bare name the shell would search
    // for.
    if (result == HandoverResult::kHandedOver &&
        !env.StartProgram(companion, CompanionArguments(profile, enforce_on, enforce_seconds),
                          app_dir))
      result = HandoverResult::kStartFailed;
    if (result == HandoverResult::kHandedOver) env.PumpMessages();
  }
  // The messages come after the hold: a message box enables its owner again
  // when it closes.
  switch (result) {
    case HandoverResult::kOldStillRunning:
      env.ShowMessage(kOldStillRunningText, kHandoverMessageTitle);
      return result;
    case HandoverResult::kStartFailed:
      env.ShowMessage(kStartFailedText, kHandoverMessageTitle);
      return result;
    default:
      break;
  }
  env.CloseMainWindow();
  return HandoverResult::kHandedOver;
}

}  // namespace morv::mainwindow
