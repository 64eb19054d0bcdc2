// ListAccessible: the program's list control as screen readers see it. The
// control is a list named by its first column's caption ("File", the
// favorites' profile name, "Files List Filter"); each display row is a list
// item named by its shown cells joined with their captions
// (access::RowName), selectable and focusable, selected and focused as the
// control shows it, off screen when scrolled out of the list area, with the
// row's place as its location and "Double Click" as its default action.
// Part k is display row k - 1.
//
// Reads and drives the ListControl it is given, which outlives it. Pure,
// UI thread.
#pragma once

#include "controls/accessible.h"
#include "controls/list/list_control.h"

namespace morv::controls::list {

class ListAccessible final : public access::AccessibleSource {
 public:
  explicit ListAccessible(ListControl& list) : list_(list) {}

  int ChildCount() const override;
  access::Item Describe(int part) const override;
  access::States StatesOf(int part) const override;
  int ChildAt(int x, int y) const override;
  int FocusChild() const override;
  bool DoDefaultAction(int part) override;
  bool Select(int part, int flags) override;
  bool ListsChildWindows() const override { return false; }

 private:
  ListControl& list_;
};

}  // namespace morv::controls::list
