// cList: small sorted string list with one 32-bit value per entry and a
// substring look-up over all entries at once (the file filter's names).
//
// FindItem is deliberately not an exact match: it searches the lower-cased
// text of all entries joined by spaces, so with notepad.exe and calc.exe
// "pad.exe" and "exe calc" are found too. That search text is rebuilt only
// by an AddItem that asks for it. Owned by its user; UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morv::process {

class cList {
 public:
  cList() { Clear(); }

  // Appends text with item data 0; rebuilds the search text when asked
  // (a bulk load asks only at its last item, or calls RebuildSearch).
  void AddItem(const std::string& text, bool rebuild_search);
  // Rebuilds the search text from every entry.
  void RebuildSearch();
  // Text at position, or "" outside 0..last.
  std::string List(int position) const;
  int32_t ItemData(int position) const;
  void SetItemData(int position, int32_t value);
  int ListCount() const { return last_ + 1; }
  int NewIndex() const { return last_; }
  // True when the lower-cased text occurs anywhere in the search text.
  bool FindItem(const std::string& text) const;
  // True when an entry equals text whole, without regard to case (each
  // entry's lower-cased form is kept, so a look-up lowers text only).
  bool HasEntryNoCase(const std::string& text) const;
  // Ascending by character code (upper case before lower case); not stable.
  void Sort();
  void Clear();

 private:
  bool InRange(int position) const { return position >= 0 && position <= last_; }
  void QuickSort(int low, int high);

  std::vector<std::string> items_;
  std::vector<std::string> lowered_;  // LowerAnsi of items_, same positions
  std::vector<int32_t> data_;
  int last_ = -1;
  std::string search_;
};

}  // namespace morv::process
