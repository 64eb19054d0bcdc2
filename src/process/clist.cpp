/*
 * Keeps texts in three parallel vectors (text, lower-case copy, number) plus one joined string for
 * substring search. last_ is the last entry's position, -1 when empty, and may lie below the
 * vectors' size. An entry added without rebuild_search stays unknown to FindItem until
 * RebuildSearch runs, though HasEntryNoCase sees it at once.
 */
#include "process/clist.h"

#include <utility>

#include "common/text.h"

namespace morv::process {

void cList::AddItem(const std::string& text, bool rebuild_search) {
  ++last_;
  // After Clear one blank slot remains, so the first entry (last_ goes from -1 to 0) overwrites it
  // instead of growing the vectors.
  if (static_cast<size_t>(last_) < items_.size()) {
    items_[static_cast<size_t>(last_)] = text;
    lowered_[static_cast<size_t>(last_)] = LowerAnsi(text);
    data_[static_cast<size_t>(last_)] = 0;
  } else {
    items_.push_back(text);
    lowered_.push_back(LowerAnsi(text));
    data_.push_back(0);
  }
  if (rebuild_search) RebuildSearch();
}

void cList::RebuildSearch() {
  search_.clear();
  for (int i = 0; i <= last_; ++i) {
    if (i > 0) search_.push_back(' ');
    search_ += lowered_[static_cast<size_t>(i)];
  }
}

bool cList::HasEntryNoCase(const std::string& text) const {
  const std::string lower = LowerAnsi(text);
  for (int i = 0; i <= last_; ++i)
    if (lowered_[static_cast<size_t>(i)] == lower) return true;
  return false;
}

std::string cList::List(int position) const {
  return InRange(position) ? items_[static_cast<size_t>(position)] : std::string();
}

int32_t cList::ItemData(int position) const {
  return InRange(position) ? data_[static_cast<size_t>(position)] : 0;
}

void cList::SetItemData(int position, int32_t value) {
  if (InRange(position)) data_[static_cast<size_t>(position)] = value;
}

bool cList::FindItem(const std::string& text) const {
  if (last_ == -1) return false;
  // Matches any part of the joined names, even across the space between two; an empty text is
  // found in any non-empty list.
  return search_.find(LowerAnsi(text)) != std::string::npos;
}

void cList::Sort() {
  if (last_ > 0) QuickSort(0, last_);
}

void cList::QuickSort(int low, int high) {
  // Iterative on the larger side so a sorted or adversarial list of many
  // names cannot exhaust the stack.
  while (low < high) {
    // A copy, because the swaps below move the entries. The comparison is case-sensitive, so "Zed"
    // sorts before "alpha".
    const std::string pivot = items_[static_cast<size_t>((low + high) / 2)];
    int i = low, j = high;
    do {
      while (items_[static_cast<size_t>(i)] < pivot && i < high) ++i;
      while (pivot < items_[static_cast<size_t>(j)] && j > low) --j;
      if (i <= j) {
        std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
        std::swap(lowered_[static_cast<size_t>(i)], lowered_[static_cast<size_t>(j)]);
        std::swap(data_[static_cast<size_t>(i)], data_[static_cast<size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    // Recursing into the smaller part keeps the depth near log2 of the count.
    if (j - low < high - i) {
      if (low < j) QuickSort(low, j);
      low = i;
    } else {
      if (i < high) QuickSort(i, high);
      high = j;
    }
  }
}

void cList::Clear() {
  items_.assign(1, std::string());
  lowered_.assign(1, std::string());
  data_.assign(1, 0);
  last_ = -1;
  search_.clear();
}

}  // namespace morv::process
