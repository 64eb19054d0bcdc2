/*
 * Maps names to icon handles in two parallel vectors, with one default icon shared by the entries
 * that have no bitmap of their own. Icons taken out of use collect in retired_, since rows may
 * still show them, and are destroyed when DestroyRetired is called.
 */
#include "favorites/icon_table.h"

namespace morv::favorites {

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 4 keeps the NUL in the set; without it the string would end before it.
  return name.find_first_of(std::string("\\/:\0", 4)) == std::string::npos;
}

std::optional<std::string> IconBitmapPath(const std::string& folder, const std::string& name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  return folder + name + ".bmp";
}

void IconTable::ClearIconCache() {
  // The shared default can stand in many entries, so the loop skips it and it is retired once
  // below; otherwise it would be destroyed repeatedly.
  for (IconHandle h : handles_)
    if (h != 0 && h != shared_default_) retired_.push_back(h);
  if (shared_default_ != 0) retired_.push_back(shared_default_);
  shared_default_ = 0;
  names_.clear();
  handles_.clear();
  ++generation_;
}

void IconTable::DestroyRetired() {
  for (IconHandle h : retired_) source_.DestroyIcon(h);
  retired_.clear();
}

void IconTable::Replace(int i, IconHandle icon) {
  if (i < 0 || i >= Count()) {
    // The table takes over the icon passed in, so one it cannot place is destroyed here, except
    // the shared default.
    if (icon != 0 && icon != shared_default_) source_.DestroyIcon(icon);
    return;
  }
  IconHandle& held = handles_[static_cast<size_t>(i)];
  // Retiring the same handle would later destroy an icon still in use.
  if (held == icon) return;
  // The process list's rows may show the icon replaced: retired, not
  // destroyed.
  if (held != 0 && held != shared_default_) retired_.push_back(held);
  held = icon;
}

IconHandle IconTable::SharedDefaultIcon() {
  if (shared_default_ == 0) shared_default_ = source_.DefaultIcon();
  return shared_default_;
}

void IconTable::Append(const std::string& lower_name, IconHandle icon) {
  names_.push_back(lower_name);
  handles_.push_back(icon);
}

IconHandle IconTable::Find(const std::string& lower_name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == lower_name) return handles_[i];
  return 0;
}

IconHandle IconTable::AddFavoriteIcon(FileSystem& fs, const std::string& cache_dir,
                                      const std::string& lower_name) {
  IconHandle icon = 0;
  const std::optional<std::string> bitmap = IconBitmapPath(cache_dir, lower_name);
  if (bitmap && fs.FileExists(*bitmap)) icon = source_.IconFromBitmapFile(*bitmap);
  // A name that is not plain, a missing bitmap and a failed load all end here.
  if (icon == 0) icon = SharedDefaultIcon();
  Append(lower_name, icon);
  return icon;
}

}  // namespace morv::favorites
