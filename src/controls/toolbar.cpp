/*
 * Holds the state of a strip of image buttons and decides, without touching a window, where each
 * button lies, how it looks and what an input leads to. The input methods change the check tag and
 * the index of the pressed button and return a ToolEffects for the view to carry out. The image,
 * mask, check and separator setters act on the current button, so a caller adds or selects one
 * first. Save and Load carry the design through a property bag; the design functions at the end
 * fill such bags by running a model through the same setters.
 */
#include "controls/toolbar.h"

#include <algorithm>
#include <limits>

namespace morv::controls {

namespace {
// Passed as the default for the per-button values: no int image number and no 0 or 1 can equal it.
constexpr int64_t kAlwaysWrite = std::numeric_limits<int64_t>::min();
}

ToolBarModel::ToolBarModel() : buttons_(1) {}

void ToolBarModel::SetImage(int picture) {
  if (buttons_.empty()) buttons_.resize(1);
  ToolButton& b = buttons_[static_cast<size_t>(current_)];
  b.image = picture;
  // A new image drops the old mask, so SetMaskColor has to come after SetImage, as it does in
  // Design.
  b.mask = 0xFFFFFF;
}

void ToolBarModel::SetCurrentImage(int64_t k) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. With 12 buttons, 20 selects button 11 and -5 selects button 0.
  const int64_t last = static_cast<int64_t>(buttons_.size()) - 1;
  current_ = static_cast<int>(std::clamp<int64_t>(k, 0, std::max<int64_t>(last, 0)));
}

void ToolBarModel::AddButton() {
  buttons_.emplace_back();
  current_ = image_count() - 1;
}

bool ToolBarModel::IsChecked(int k) const {
  if (k < 0 || k >= image_count()) return false;
  // Reads the tag alone, while IsDown also asks for a check button: a tag set on a plain button
  // counts here but does not change its look.
  return buttons_[static_cast<size_t>(k)].tag == "Down";
}

bool ToolBarModel::SetChecked(int k, bool on) {
  if (k < 0 || k >= image_count()) return false;
  buttons_[static_cast<size_t>(k)].tag = on ? "Down" : "";
  return true;
}

bool ToolBarModel::EnableButton(int k, bool on) {
  if (k < 1 || k >= image_count()) return false;
  buttons_[static_cast<size_t>(k)].enabled = on;
  return true;
}

ToolBarLayout ToolBarModel::Layout(int strip_w, int strip_h) const {
  ToolBarLayout out;
  const int size = ButtonSize();
  for (int k = 0; k < image_count(); ++k) {
    // With 24-pixel images and an indent of 3, button 1 has p = 1 + 34 = 35 and spans 38 to 67
    // across and 3 to 32 down.
    const int p = 1 + k * Step();
    if (horizontal_) {
      out.buttons.push_back({left_indent_ + p, 3, left_indent_ + p + size, 3 + size});
    } else {
      out.buttons.push_back({3, left_indent_ + p, 3 + size, left_indent_ + p + size});
    }
    if (!buttons_[static_cast<size_t>(k)].separator) continue;
    if (horizontal_) {
      // For that button 1, x = 35 + 34 = 69: the separator fills 69 to 71, between its right edge
      // at 67 and button 2's left edge at 72.
      const int x = p + (size24_ ? 34 : 24);
      out.separators.push_back({x, 2, x + 2, strip_h - 2});
    } else {
      // The 24-pixel vertical case is used by no toolbar; it keeps the
      // same place in the gap as the 16-pixel one.
      const int y = p + (size24_ ? 33 : 26);
      out.separators.push_back({3, y, strip_w - 2, y + 2});
    }
  }
  return out;
}

// Works in layers: the background from the transparency, then one of down, hot or pressed, then
// the disabled changes. A disabled button that is down keeps the gradient and the sunken edge, but
// its image turns grey and goes back from offset 3 to 2.
ToolButtonLook ToolBarModel::Look(int k, ToolPaint paint) const {
  ToolButtonLook l;
  const ToolButton& b = buttons_[static_cast<size_t>(k)];
  l.background = transparency_ ? ToolBackground::kStrip : ToolBackground::kBackColor;
  l.down_grey = transparency_ ? 0xC0C0C0 : 0xE0E0E0;
  if (b.IsDown()) {
    // A down check button keeps its look whatever the pointer does.
    l.background = ToolBackground::kDownGradient;
    l.image_offset = 3;
    l.edge = ToolEdge::kSunken;
  } else if (b.enabled && paint == ToolPaint::kHot) {
    l.edge = ToolEdge::kRaised;
  } else if (b.enabled && paint == ToolPaint::kPressed) {
    if (transparency_) l.background = ToolBackground::kStripShifted;
    l.image_offset = 3;
    l.edge = ToolEdge::kSunken;
  }
  if (!b.enabled) {
    l.grey_image = true;
    l.image_offset = 2;
  }
  return l;
}

// The first move inside an enabled button takes the capture, so that the button still gets the
// move that goes outside and can notice the leave. While it has the capture, further moves inside
// ask for nothing, so mouse_over is not raised for each of them.
ToolEffects ToolBarModel::Move(int k, int x, int y, int w, int h, bool button_held,
                               bool has_capture) {
  ToolEffects e;
  e.index = k;
  if (k < 0 || k >= image_count()) return e;
  const ToolButton& b = buttons_[static_cast<size_t>(k)];
  if (x < 0 || y < 0 || x >= w || y >= h) {
    pressed_ = -1;  // pressed, moved off: the release raises nothing
    e.capture = CaptureOp::kRelease;
    e.leave = true;
    if (!b.IsDown()) {
      e.repaint_button = true;
      e.paint = ToolPaint::kPlain;
    }
    return e;
  }
  if (button_held || has_capture || !b.enabled) return e;
  e.capture = CaptureOp::kTake;
  if (!b.IsDown()) {
    e.repaint_button = true;
    e.paint = ToolPaint::kHot;
  }
  e.mouse_over = true;
  return e;
}

ToolEffects ToolBarModel::LeftDown(int k) {
  ToolEffects e;
  e.index = k;
  if (k < 0 || k >= image_count() || !buttons_[static_cast<size_t>(k)].enabled) return e;
  // LeftUp clicks only if it still finds this index; Move clears it when the pointer goes outside,
  // even if it comes back before the release.
  pressed_ = k;
  e.repaint_button = true;
  e.paint = ToolPaint::kPressed;
  return e;
}

// Does not set pressed_, which the first release has put back to -1, so the second release raises
// no click and a check button toggles once per double-click.
ToolEffects ToolBarModel::DoubleClick(int k) {
  ToolEffects e;
  e.index = k;
  return e;
}

ToolEffects ToolBarModel::LeftUp(int k, int x, int y, int w, int h) {
  ToolEffects e;
  e.index = k;
  e.capture = CaptureOp::kRelease;
  e.repaint_all = true;
  const bool clicked = pressed_ == k && x >= 0 && y >= 0 && x < w && y < h;
  pressed_ = -1;
  // The range test is needed beside the match above, because k = -1 would equal an idle pressed_.
  if (!clicked || k < 0 || k >= image_count()) return e;
  ToolButton& b = buttons_[static_cast<size_t>(k)];
  if (b.check) b.tag = b.tag == "Down" ? "" : "Down";
  e.click = true;
  return e;
}

// A refused press keeps click false and index -1, which is how the view's DoDefaultAction knows
// that nothing happened.
ToolEffects ToolBarModel::Press(int k) {
  ToolEffects e;
  if (k < 0 || k >= image_count() || !buttons_[static_cast<size_t>(k)].enabled) return e;
  ToolButton& b = buttons_[static_cast<size_t>(k)];
  if (b.check) b.tag = b.tag == "Down" ? "" : "Down";
  e.index = k;
  e.repaint_all = true;
  e.click = true;
  return e;
}

bool ToolBarModel::SetButtonName(int k, const std::string& name) {
  if (k < 0 || k >= image_count()) return false;
  buttons_[static_cast<size_t>(k)].name = name;
  return true;
}

access::Item ToolBarModel::Accessible(const std::string& name) const {
  access::Item i;
  i.role = access::Role::kToolBar;
  i.name = name;
  return i;
}

// k must be a valid index. Layout gives edges and the item wants origin and size, so {38, 3, 67,
// 32} becomes {38, 3, 29, 29}.
access::Item ToolBarModel::ButtonAccessible(int k, int strip_w, int strip_h) const {
  const ToolButton& b = buttons_[static_cast<size_t>(k)];
  access::Item i;
  i.role = access::Role::kPushButton;
  i.name = b.name;
  if (!b.enabled) i.states |= access::state::kUnavailable;
  if (b.IsDown()) i.states |= access::state::kChecked | access::state::kPressed;
  i.default_action = access::action::kPress;
  const ToolBarLayout layout = Layout(strip_w, strip_h);
  if (k < static_cast<int>(layout.buttons.size())) {
    const ToolRect& r = layout.buttons[static_cast<size_t>(k)];
    i.location = {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  return i;
}

ToolEffects ToolBarModel::StripMove() const {
  ToolEffects e;
  e.leave = true;
  return e;
}

// Tags, enabled flags and names are not written. The key spellings and the defaults of the strip's
// properties must stay the same as in Load.
void ToolBarModel::Save(PropertyBag& bag) const {
  bag.WriteInt("BackColor", back_color_, kDefaultBackColor);
  bag.WriteInt("LeftIndent", left_indent_, kDefaultLeftIndent);
  bag.WriteBool("Transparency", transparency_, false);
  bag.WriteBool("Horizontal", horizontal_, true);
  bag.WriteBool("Size24", size24_, true);
  for (int k = 0; k < image_count(); ++k) {
    const ToolButton& b = buttons_[static_cast<size_t>(k)];
    const std::string n = std::to_string(k);
    bag.WriteInt("Images" + n, b.image, kAlwaysWrite);
    bag.WriteInt("Masks" + n, b.mask, kAlwaysWrite);
    bag.WriteInt("Checkboxs" + n, b.check ? 1 : 0, kAlwaysWrite);
    bag.WriteInt("Seperators" + n, b.separator ? 1 : 0, kAlwaysWrite);
  }
  bag.WriteInt("ImageCount", image_count(), 0);
  bag.WriteInt("CurrentImage", current_, 0);
}

void ToolBarModel::Load(const PropertyBag& bag) {
  SetBackColor(static_cast<Color>(bag.ReadInt("BackColor", kDefaultBackColor)));
  SetLeftIndent(static_cast<int>(bag.ReadInt("LeftIndent", kDefaultLeftIndent)));
  SetTransparency(bag.ReadBool("Transparency", false));
  SetHorizontal(bag.ReadBool("Horizontal", true));
  SetSize24(bag.ReadBool("Size24", true));
  const int64_t n = bag.ReadInt("ImageCount", 0);
  // A count beyond what any toolbar holds is a damaged design; it is capped
  // so that it cannot make thousands of windows.
  if (n > 0 && n <= 256) {
    // Fresh buttons are up, enabled and unnamed, whatever was there before. A count outside 1 to
    // 256 leaves the present buttons in place.
    buttons_.assign(static_cast<size_t>(n), ToolButton{});
    for (int64_t k = 0; k < n; ++k) {
      ToolButton& b = buttons_[static_cast<size_t>(k)];
      const std::string s = std::to_string(k);
      b.image = static_cast<int>(bag.ReadInt("Images" + s, 0));
      b.mask = static_cast<Color>(bag.ReadInt("Masks" + s, 0xFFFFFF));
      b.check = bag.ReadBool("Checkboxs" + s, false);
      b.separator = bag.ReadBool("Seperators" + s, false);
    }
  }
  // Comes after the buttons are replaced, because the index is clamped to their number.
  SetCurrentImage(bag.ReadInt("CurrentImage", 0));
  ready_ = true;
}

std::vector<uint32_t> GreyImage(const std::vector<uint32_t>& pixels, uint32_t mask) {
  std::vector<uint32_t> out;
  out.reserve(pixels.size());
  for (uint32_t p : pixels) {
    p &= 0xFFFFFFu;
    if (p == (mask & 0xFFFFFFu)) {
      out.push_back(kSeeThrough);
      continue;
    }
    const int sum = static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
    // Adding 1 rounds to the nearest: a sum of 4 gives 1, a sum of 5 gives 2. Sums of 0 and 1 give
    // 0 and so end as see-through.
    const uint32_t g = static_cast<uint32_t>((sum + 1) / 3);  // nearest of the 256 greys
    out.push_back(g == 0 ? kSeeThrough : (g | (g << 8) | (g << 16)));
  }
  return out;
}

namespace {

template <size_t N>
PropertyBag Design(const std::array<int, N>& pictures, std::initializer_list<int> checks,
                   std::initializer_list<int> separators, std::initializer_list<int> magenta,
                   void (*props)(ToolBarModel&)) {
  ToolBarModel m;
  props(m);
  for (size_t k = 0; k < N; ++k) {
    // The model starts with button 0, so only the later ones are added; each becomes current and
    // takes the next picture.
    if (k > 0) m.AddButton();
    m.SetImage(pictures[k]);
  }
  auto has = [](std::initializer_list<int> l, size_t k) {
    return std::find(l.begin(), l.end(), static_cast<int>(k)) != l.end();
  };
  for (size_t k = 0; k < N; ++k) {
    m.SetCurrentImage(static_cast<int64_t>(k));
    m.SetCheckBox(has(checks, k));
    m.SetSeperator(has(separators, k));
    m.SetMaskColor(has(magenta, k) ? 0xFF00FF : 0xFFFFFF);
  }
  m.SetCurrentImage(0);
  PropertyBag bag;
  m.Save(bag);
  return bag;
}

}  // namespace

PropertyBag ToolBar1Design(const std::array<int, 12>& pictures) {
  return Design(pictures, {1, 6, 7, 11}, {1, 2, 7, 8, 9, 10}, {1, 2, 7, 8, 10, 11},
                [](ToolBarModel& m) { m.SetTransparency(true); });
}

PropertyBag ToolBar2Design(const std::array<int, 7>& pictures) {
  return Design(pictures, {3, 4}, {0, 1, 4, 5}, {1, 3, 4}, [](ToolBarModel& m) {
    m.SetBackColor(0xE0E0E0);
    m.SetHorizontal(false);
    m.SetSize24(false);
  });
}

}  // namespace morv::controls
