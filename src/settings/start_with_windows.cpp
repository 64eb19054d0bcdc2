/*
 * Builds the command text of a program's start entry and stores it under the Run key as a value
 * named after the entry. Both SetRunEntry overloads end in the one that takes a RunEntry.
 */
#include "settings/start_with_windows.h"

namespace morv::settings {

std::string RunCommand(const RunEntry& entry) {
  return "\"" + entry.folder + "\\" + entry.name + ".exe\"" + entry.arguments;
}

RunEntry MainProgramEntry(std::string_view program_path) {
  const size_t slash = program_path.find_last_of("\\/");
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : program_path.substr(0, slash);
  std::string_view file =
      slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  // Searching the file name alone keeps dots in folder names: C:\My.Apps\Tool.exe gives folder
  // C:\My.Apps and name Tool. RunCommand puts ".exe" back.
  const size_t dot = file.rfind('.');
  if (dot != std::string_view::npos) file = file.substr(0, dot);
  return RunEntry{std::string(file), std::string(folder), ""};
}

RunEntry CompanionEntry(std::string_view main_folder, int profile_index, int enforce_index) {
  // The stored index counts from 0, the argument from 1: profile_index 1 with enforce_index 3
  // gives " /My Favs 2 /Enforce 30".
  std::string args = " /My Favs " + std::to_string(profile_index + 1);
  if (enforce_index > 0) args += " /Enforce " + std::to_string(enforce_index * 10);
  return RunEntry{std::string(kCompanionEntryName), std::string(main_folder), args};
}

StartWithWindows::StartWithWindows(UserRegistry& registry, std::string_view run_key_path)
    : registry_(registry), run_key_path_(run_key_path) {}

bool StartWithWindows::IsRunEntry(std::string_view name) const {
  return registry_.ValueExists(run_key_path_, std::string(name));
}

// Disabling looks only at entry.name, so folder and arguments may be empty then.
void StartWithWindows::SetRunEntry(const RunEntry& entry, bool enable) {
  if (enable)
    registry_.WriteString(run_key_path_, entry.name, RunCommand(entry));
  else
    registry_.DeleteValue(run_key_path_, entry.name);
}

void StartWithWindows::SetRunEntry(std::string_view name, std::string_view folder, bool enable,
                                   std::string_view arguments) {
  SetRunEntry(RunEntry{std::string(name), std::string(folder), std::string(arguments)}, enable);
}

}  // namespace morv::settings
