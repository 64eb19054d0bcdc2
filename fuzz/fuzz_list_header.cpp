// The list control's header property string and saved design, as read
// when a host window is created: any text and column count must load,
// lay out, paint and save back without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "controls/list/list_control.h"
#include "fake_list_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv::controls;
  using namespace morv::controls::list;
  if (size < 3) return 0;
  const int columns = data[0] % 12;
  const int max_seen = static_cast<int>(data[1] % 14) - 1;
  const int header_height = static_cast<int>(data[2] % 40) - 4;
  const std::string header(reinterpret_cast<const char*>(data + 3), size - 3);

  PropertyBag bag = ListDesign(ListInstance::kProcessList);
  bag.WriteInt(keys::kColumnCount, columns, -1);
  bag.WriteInt(keys::kColumnMaxSeen, max_seen, -100);
  bag.WriteInt(keys::kHeaderHeight, header_height, -100);
  bag.WriteString(keys::kHeaderProperties, header, "\x01");

  FakeListCanvas canvas(200, 120);
  canvas.record = false;  // the control's arithmetic is the target, not the fake's pixels
  FakeListHost host;
  ListControl ctl;
  ctl.SetCanvas(&canvas);
  ctl.SetHost(&host);
  ctl.SetIdentity(ListInstance::kProcessList);
  ctl.LoadProperties(bag);
  ctl.Resize(200, 120);
  ctl.model().AddItem(header);
  ctl.model().AddItem("a\tb\t50\t1");
  ctl.ReDraw();
  PropertyBag saved;
  ctl.SaveProperties(saved);
  ListControl again;
  again.LoadProperties(saved);
  return 0;
}
