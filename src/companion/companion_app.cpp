/*
 * Carries a profile's favorites into the engine and the engine's counts back to the window. Reset
 * stops the timer, reloads the profile and starts the timer again only when favorites were found;
 * each Tick then lets the engine work and refreshes the labels. Labels and pictures go through a
 * cache of what is shown. WindowStarted has to come before Reset, Tick and the mouse and button
 * calls, which use the view unchecked; RunOnce works without one.
 */
#include "companion/companion_app.h"

#include "companion/companion_profile.h"

namespace morv::companion {
namespace {

std::string Count(int64_t n) {
  return std::to_string(n);
}

}  // namespace

std::string ProfileLabelText(const CompanionOptions& options, const std::string& profile) {
  // With enforce on at 60 seconds and profile "My Favs 2" this gives "Profile:My Favs 2
  // Enforce:60".
  return "Profile:" + profile +
         (options.enforce_on ? "  Enforce:" + std::to_string(options.enforce_interval_seconds)
                             : std::string("  Enforce:Disabled"));
}

CompanionApp::CompanionApp(process::ProcessAccess& pa, favorites::FileSystem& fs,
                           std::string app_dir, CompanionOptions options)
    : pa_(pa), fs_(fs), app_dir_(std::move(app_dir)), options_(std::move(options)), engine_(pa) {
  // Read from options_, because the parameter has already been moved from.
  engine_.EnforceOn = options_.enforce_on;
  engine_.EnforceIntervalSeconds = options_.enforce_interval_seconds;
}

void CompanionApp::PrepareProcess() {
  pa_.EnableDebugPrivilege(true);
  pa_.SetPriority(pa_.api().GetCurrentProcessId(), process::priority::kAbove);
  pa_.ReadSystemFacts();
  // A refused change of the own priority is not a favorite's failure.
  pa_.errors().Reset();
}

std::string CompanionApp::ProfileName() const {
  return options_.profile.empty() ? std::string(kDefaultProfile) : options_.profile;
}

bool CompanionApp::LoadProfile() {
  std::vector<favorites::CompanionFavorite> favs;
  const bool loaded = LoadCompanionProfile(fs_, app_dir_, ProfileName(), &favs);
  engine_.SetFavorites(std::move(favs));
  // A profile that cannot be loaded leaves the label as it was.
  if (loaded) SetLabel(Label::kProfileUsed, ProfileLabelText(options_, ProfileName()));
  // A profile that loads but holds no favorites also gives false: the label names it, yet Reset
  // goes idle.
  return loaded && engine_.FavoriteCount() > 0;
}

void CompanionApp::RunOnce(const std::function<void()>& pump) {
  // The result is ignored: after a failed load the pass and both pumps still run.
  LoadProfile();
  pump();
  pa_.EnumProcessIds();
  engine_.Pass();
  pump();
}

void CompanionApp::WindowStarted(CompanionView& view) {
  view_ = &view;
  // Fills only the cache, without telling the view, so the window must already show this text.
  shown_[static_cast<int>(Label::kProfileUsed)] = kNotLoadedText;
  view_->MinimizeWindow();
  Reset();
}

void CompanionApp::Reset() {
  view_->StopTimer();
  engine_.Reset();
  ShowCounters();
  const bool loaded = LoadProfile();
  SetLabel(Label::kFavsLoaded, "Favorites: " + Count(engine_.FavoriteCount()));
  if (!loaded) {
    state_ = CompanionState::kIdle;
    ShowPicture(Picture::kBad);
    view_->RestoreWindow();
  } else {
    state_ = CompanionState::kRunning;
    ShowPicture(Picture::kOk);
    view_->StartTimer();
  }
}

void CompanionApp::Tick() {
  // The timer keeps running during the pause, so a later tick notices that the main program has
  // gone.
  if (view_->MainProgramRunning()) {
    SetLabel(Label::kFavsLoaded, kPausedText);
    paused_ = true;
    state_ = CompanionState::kPaused;
    return;
  }
  if (paused_) {
    paused_ = false;
    // Leaving the pause reloads the profile; the engine's own tick waits for the next timer tick.
    Reset();
    return;
  }
  SetLabel(Label::kFavsLoaded, "Favorites: " + Count(engine_.FavoriteCount()));
  engine_.Tick();
  ShowCounters();
  // The "bad" picture marks errors since the last Reset.
  if (engine_.affinity_errors() > 0 || engine_.priority_errors() > 0) ShowPicture(Picture::kBad);
}

void CompanionApp::ShowCounters() {
  SetLabel(Label::kFavsSet, "Favorites Hit: " + Count(engine_.hits()));
  SetLabel(Label::kFailed, "Affinity Errors: " + Count(engine_.affinity_errors()));
  SetLabel(Label::kPriorityFail, "Priority Errors: " + Count(engine_.priority_errors()));
}

void CompanionApp::TrayMouse(int x) {
  if (x == kTrayDoubleClick)
    view_->RestoreWindow();
  else if (x == kTrayRightUp)
    view_->OpenTrayMenu();
}

void CompanionApp::MinimizeClicked() {
  view_->MinimizeWindow();
}

void CompanionApp::SwitchClicked() {
  if (!view_->AskYesNo(kSwitchQuestion, kSwitchTitle)) return;
  // Joined without a separator, so app_dir_ must end in one.
  const std::string path = app_dir_ + kMainProgramFile;
  // A missing or unstartable main program is ignored: the companion goes on.
  if (!fs_.FileExists(path) || !view_->StartProgram(path, app_dir_)) return;
  view_->PumpMessages();
  view_->CloseProgram();
}

void CompanionApp::SetLabel(Label label, const std::string& text) {
  // The label's value is the index: a sixth label needs a larger shown_.
  std::string& shown = shown_[static_cast<int>(label)];
  if (view_ == nullptr || shown == text) return;  // one-shot mode has no window
  shown = text;
  view_->SetLabel(label, text);
}

void CompanionApp::ShowPicture(Picture picture) {
  // shown_picture_ starts at -1, which matches no picture, so the first one is always drawn.
  if (view_ == nullptr || shown_picture_ == static_cast<int>(picture)) return;
  shown_picture_ = static_cast<int>(picture);
  view_->ShowPicture(picture);
}

}  // namespace morv::companion
