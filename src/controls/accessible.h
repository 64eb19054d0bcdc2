// The accessible tree of the owner-drawn controls, without the OS: what a
// screen reader is told about a control and its parts (role, name, value,
// states, default action, location), and which change events a change of
// that tree calls for.
//
// Every control answers through one AccessibleSource: part 0 is the control
// itself, parts 1..n are its simple children (the rows of a list, the
// buttons of a toolbar, the labels of a panel). The one Win32 adapter
// (controls/accessible_win32.h) serves any source to clients of the
// system's accessibility interface and raises the events Changes() finds.
// UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morv::controls::access {

enum class Role {
  kList,
  kListItem,
  kToolBar,
  kPushButton,
  kCheckButton,
  kComboBox,
  kStatusBar,
  kProgressBar,
  kStaticText,
  kSlider,
  kIndicator,
  kPane,
  kDialog,
};

// State bits of a part.
using States = uint32_t;
namespace state {
inline constexpr States kUnavailable = 1u << 0;
inline constexpr States kSelected = 1u << 1;
inline constexpr States kFocused = 1u << 2;
inline constexpr States kPressed = 1u << 3;
inline constexpr States kChecked = 1u << 4;
inline constexpr States kExpanded = 1u << 5;
inline constexpr States kCollapsed = 1u << 6;
inline constexpr States kFocusable = 1u << 7;
inline constexpr States kSelectable = 1u << 8;
inline constexpr States kMultiSelectable = 1u << 9;
inline constexpr States kExtSelectable = 1u << 10;
inline constexpr States kReadOnly = 1u << 11;
inline constexpr States kOffscreen = 1u << 12;
inline constexpr States kHotTracked = 1u << 13;
}  // namespace state

// Default actions, as the system's own controls name them.
namespace action {
inline constexpr const char* kPress = "Press";
inline constexpr const char* kCheck = "Check";
inline constexpr const char* kUncheck = "Uncheck";
inline constexpr const char* kOpen = "Open";
inline constexpr const char* kClose = "Close";
inline constexpr const char* kDoubleClick = "Double Click";
}  // namespace action

// A rectangle in the control's client pixels.
struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Box& o) const {
    return left == o.left && top == o.top && width == o.width && height == o.height;
  }
};

// Everything a client may ask of one part. The location of part 0 is the
// control's window, which the adapter knows; a child's is `location`.
struct Item {
  Role role = Role::kPane;
  std::string name;
  std::string value;
  States states = 0;
  std::string default_action;  // "" when the part has none
  std::string shortcut;        // the key that reaches the part, "" for none
  Box location;
};

// How a client asks to change selection and focus (the SELFLAG_* values).
namespace select {
inline constexpr int kTakeFocus = 0x1;
inline constexpr int kTakeSelection = 0x2;
inline constexpr int kExtendSelection = 0x4;
inline constexpr int kAddSelection = 0x8;
inline constexpr int kRemoveSelection = 0x10;
}  // namespace select

class AccessibleSource {
 public:
  virtual ~AccessibleSource() = default;
  // Number of simple children (parts 1..n).
  virtual int ChildCount() const = 0;
  // 0 is the control itself, 1..ChildCount() its children. Callers pass a
  // valid part.
  virtual Item Describe(int part) const = 0;
  // The states of a part alone (what Describe(part).states gives), cheaply:
  // the change events compare them after every drawing pass.
  virtual States StatesOf(int part) const = 0;
  // The child at (x, y) of the client area, 0 when no child is there.
  virtual int ChildAt(int x, int y) const = 0;
  // The child holding the keyboard focus inside the control, 0 for none
  // (the control itself, or the control does not have the focus).
  virtual int FocusChild() const = 0;
  // Does what the part's default action says, as a user's click would;
  // false when the part has none or is unavailable. May raise the
  // control's events (the adapter calls it from the control's own message
  // handling, never from inside a client's call).
  virtual bool DoDefaultAction(int part) = 0;
  // Changes selection or focus among the children (flags of `select`);
  // false when the control has no such selection.
  virtual bool Select(int part, int flags) = 0;
  // True when the control's child windows follow its simple children in
  // its tree (a panel with its buttons); false when its children are
  // all simple ones (a toolbar whose button windows show its parts).
  virtual bool ListsChildWindows() const = 0;
};

// The parts of one source that change events follow.
struct Snapshot {
  bool taken = false;
  std::string name;  // part 0
  std::string value;
  States states = 0;
  int focus = 0;  // FocusChild()
  std::string focus_name;
  std::vector<States> children;  // StatesOf(1..n)
};
Snapshot TakeSnapshot(const AccessibleSource& source);

// The events of the system's accessibility interface (EVENT_OBJECT_*).
enum class Event {
  kFocus,
  kSelection,  // the selection is now this one child
  kSelectionAdd,
  kSelectionRemove,
  kSelectionWithin,  // many children changed at once
  kStateChange,
  kNameChange,
  kValueChange,
  kReorder,  // children came or went
};
struct Change {
  Event event;
  int part;
  bool operator==(const Change& o) const { return event == o.event && part == o.part; }
};

// The events that tell a client how `before` became `after`, in the order
// to raise them. Nothing when `before` was not taken (the first look).
// More than kManySelectionChanges selection changes are one
// kSelectionWithin on the control.
inline constexpr int kManySelectionChanges = 20;
std::vector<Change> Changes(const Snapshot& before, const Snapshot& after);

// A list row read aloud: the first column's text, then every other shown
// column as its caption, a blank and its text ("notepad.exe, Affinity 0-3,
// Priority High, PID 1234"); empty cells are left out, and a column
// without caption gives its text alone.
std::string RowName(const std::vector<std::string>& captions,
                    const std::vector<std::string>& cells);

}  // namespace morv::controls::access
