#include "services/service_options.h"

#include <utility>

namespace morv::services {

namespace {
OptionReader& Reader() {
  static OptionReader reader;
  return reader;
}
}  // namespace

const char* OptionKey(ServiceOption o) {
  switch (o) {
    case ServiceOption::kMsgBeep:
      return "MsgBeep";
    case ServiceOption::kShowTips:
      return "ShowTips";
    case ServiceOption::kHotkey:
      return "Hotkey";
  }
  return "";
}

int OptionDefault(ServiceOption o) {
  switch (o) {
    case ServiceOption::kMsgBeep:
      return 1;
    case ServiceOption::kShowTips:
      return 1;
    case ServiceOption::kHotkey:
      return 0;
  }
  return 0;
}

void SetOptionReader(OptionReader reader) {
  Reader() = std::move(reader);
}

int ReadOption(ServiceOption o) {
  const OptionReader& r = Reader();
  return r ? r(OptionKey(o), OptionDefault(o)) : OptionDefault(o);
}

}  // namespace morv::services
