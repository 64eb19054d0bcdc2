// The file filter's names and their file: FilterList (a cList of display
// names such as Notepad.exe), kept in "FileFilter" in the program folder,
// one name per line, each ended by CR LF, in the list's sort order. The
// file exists only while the list has names; it is replaced atomically, so
// an interrupted save leaves the previous file whole.
//
// The program owns one FilterList for its whole run (created at start,
// loaded by LoadFilterList, read by the process list). UI thread only.
#pragma once

#include <string>

#include "favorites/engine.h"
#include "favorites/file_system.h"
#include "process/clist.h"

namespace morv::filter {

inline constexpr char kFilterFileName[] = "FileFilter";

// AppDir + "FileFilter".
std::string FilterFilePath(const std::string& app_dir);

// Fills list from the filter file: each line whole, trimmed of blanks,
// skipped when empty (a name with commas or quotes reads back as it was
// written), then sorted. False when the system says the file is not there
// (the "File Filter" toggle is then unchecked and disabled).
bool LoadFilterList(favorites::FileSystem& fs, const std::string& app_dir, process::cList& list);

// The file's bytes for the list (which is sorted first).
std::string FilterFileBytes(process::cList& list);

// Sorts the list and replaces the file with it, the engine tick (timer 0)
// stopped meanwhile and restarted at 500 ms. False when the file could not
// be written (the old file is then unchanged); callers ignore it.
bool SaveFilterList(favorites::FileSystem& fs, const std::string& app_dir, process::cList& list,
                    favorites::EngineTimer& timer);

// Whether list holds exactly this file name, without regard to case (not
// cList::FindItem's substring search: "pad.exe" is not Notepad.exe).
bool IsFilteredName(const process::cList& list, const std::string& name);

}  // namespace morv::filter
