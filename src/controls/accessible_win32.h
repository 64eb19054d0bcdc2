// The owner-drawn controls for screen readers: one IAccessible adapter that
// serves any access::AccessibleSource (controls/accessible.h) to clients of
// the system's accessibility interface, and AccessibleControl, the base of
// every control window that answers through it.
//
// AccessibleControl answers WM_GETOBJECT for OBJID_CLIENT with its adapter
// object (through LresultFromObject); the control's window itself, its
// parent, location and sibling navigation come from the system's standard
// object for the window (CreateStdAccessibleObject). After every drawing
// pass (Refresh, or AccessibleChanged for controls that show their image
// otherwise) it compares the source with what it last told and raises the
// change events (NotifyWinEvent) once the pending messages have run.
//
// The control owns its adapter object; clients hold references of their
// own. When the window is destroyed the object is disconnected: every call
// a client makes afterwards answers CO_E_OBJNOTCONNECTED in this process,
// and remote clients get RPC_E_DISCONNECTED, without touching the control.
// A default action a client asks for runs later, from the control's own
// message handling, as a click would. UI thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "controls/accessible.h"
#include "controls/control_window_win32.h"

namespace morv::controls {

class AccessibleAdapter;

// The adapter of one window, for windows that are no control (the message
// box); AccessibleControl is built on it. The window's procedure gives it
// every message first. The source outlives the window or the server,
// whichever goes first.
class AccessibleServer {
 public:
  AccessibleServer();
  ~AccessibleServer();
  AccessibleServer(const AccessibleServer&) = delete;
  AccessibleServer& operator=(const AccessibleServer&) = delete;

  // Answers WM_GETOBJECT for OBJID_CLIENT and the adapter's own message
  // (true, the answer in *result); disconnects the clients on WM_DESTROY
  // (false: the window handles it too). A default action runs here, last.
  bool Handle(HWND hwnd, access::AccessibleSource& source, UINT msg, WPARAM wp, LPARAM lp,
              LRESULT* result);
  // Looks for changes to announce once the pending messages have run.
  void Changed(HWND hwnd, const access::AccessibleSource& source);
  // Cuts every client off the window's object.
  void Disconnect();

 private:
  std::unique_ptr<AccessibleAdapter> adapter_;
};

class AccessibleControl : public ControlWindow, public access::AccessibleSource {
 public:
  AccessibleControl();
  ~AccessibleControl() override;

  // The name a host gives the control for screen readers when its own text
  // does not say what it is for (a slider, a combo, the CPU boxes).
  void SetAccessibleName(const std::string& name);
  const std::string& AccessibleName() const { return accessible_name_; }

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  // Shows the persistent image, then looks for changes to announce.
  void Refresh();
  // Looks for changes to announce once the pending messages have run.
  void AccessibleChanged();
  // Tab and Shift+Tab from a control that has the focus: the focus moves to
  // the next (previous) tab stop of the control's top-level window. True
  // when the key was Tab.
  bool TabKey(WPARAM vk);
  // Draws the dotted keyboard-focus frame on the persistent image.
  void DrawFocusFrame(const RECT& r);
  bool HasFocus() const { return ::GetFocus() == hwnd(); }

 private:
  std::string accessible_name_;
  AccessibleServer server_;
};

// A control that is one object for screen readers, without parts: it
// says what it is (Describe(0), its states those of that item unless it
// says otherwise) and does its default action; it has no children and
// nothing to select.
class SingleAccessibleControl : public AccessibleControl {
 protected:
  access::States StatesOf(int) const override { return Describe(0).states; }

 private:
  int ChildCount() const final { return 0; }
  int ChildAt(int, int) const final { return 0; }
  int FocusChild() const final { return 0; }
  bool Select(int, int) final { return false; }
  bool ListsChildWindows() const final { return false; }
};

// The message the adapter posts to its control (change events due, a
// default action to run). Registered once per program.
UINT AccessibleMessage();

}  // namespace morv::controls
