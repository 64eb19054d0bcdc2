// Fakes for the list control: a canvas that records (or just counts) its
// drawing calls and keeps a small pixel image, a host with a controllable
// pointer, timers that tests fire by hand, and a log, and a reporter that
// keeps the message hook's errors.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "controls/list/list_canvas.h"
#include "controls/list/msg_hook.h"

namespace morv::controls::list {

class FakeListCanvas : public ListCanvas {
 public:
  // width x height pixels, all starting as 0xFFFFFFFF ("never painted").
  FakeListCanvas(int width = 0, int height = 0) { SetSize(width, height); }
  void SetSize(int width, int height);
  uint32_t At(int x, int y) const;

  struct TextCall {
    Rect r;
    std::string text;
    int align;
    bool bold;
    Color color;
  };
  struct IconCall {
    uintptr_t icon;
    int x, y;
  };
  std::vector<TextCall> texts;
  std::vector<IconCall> icons;
  std::vector<Rect> invalidated;
  int calls = 0;
  bool record = true;  // false: count calls only (benchmarks)
  void ClearLog() {
    texts.clear();
    icons.clear();
    invalidated.clear();
    clips.clear();
    calls = 0;
  }

  void Fill(const Rect& r, Color c) override;
  void Gradient(int left, int top, int width, int height, Color first, Color second,
                int direction) override;
  void Line(int x1, int y1, int x2, int y2, Color c) override;
  void Pixel(int x, int y, Color c) override;
  void Text(const Rect& r, const std::string& text, int align, bool bold, Color c,
            bool ellipsis) override;
  void Icon(uintptr_t icon, int x, int y) override;
  void Invalidate(const Rect& r) override;
  // Clipping as GDI does it (pixels only; text and icon calls are logged
  // whatever the clip). clips: the SetClip calls.
  bool SetClip(const Rect& r) override;
  void ClearClip() override;
  std::vector<Rect> clips;
  bool can_clip = true;
  // The pixels, for comparing two canvases.
  const std::vector<uint32_t>& Pixels() const { return px_; }

 private:
  void Put(int x, int y, Color c);
  int w_ = 0, h_ = 0;
  bool clipped_ = false;
  Rect clip_;
  std::vector<uint32_t> px_;
};

class FakeListHost : public ListHost {
 public:
  Point pointer;
  ListUnder under = ListUnder::kNone;
  bool over_control = true;
  std::map<int, int> running;      // timer id -> period
  std::vector<std::string> log;    // "start 1 300", "stop 1", "cursor 202", "wait 1"
  ListCursor cursor = ListCursor::kDefault;
  std::map<int, Color> system_colors;

  void StartTimer(int id, int ms) override;
  void StopTimer(int id) override;
  void SetControlCursor(ListCursor c) override;
  void SetWaitCursor(bool wait) override;
  Point PointerPosition() override { return pointer; }
  ListUnder ListUnderPointer() override { return under; }
  bool PointerOverControl() override { return over_control; }
  Color SystemColor(int index) override;
};

// Every reported hook error as "title | text".
struct FakeHookErrors : HookErrorReporter {
  std::vector<std::string> seen;
  void ReportHookError(const std::string& title, const std::string& text) override {
    seen.push_back(title + " | " + text);
  }
};

}  // namespace morv::controls::list
