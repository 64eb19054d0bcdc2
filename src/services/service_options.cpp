/*
 * Holds one borrowed pointer to the option source. OptionOn asks it afresh on each call, and only
 * a value of exactly 1 counts as on.
 */
#include "services/service_options.h"

namespace morv::services {
namespace {

const settings::OptionSource*& Source() {
  static const settings::OptionSource* source = nullptr;
  return source;
}

}  // namespace

void UseOptions(const settings::OptionSource* options) {
  Source() = options;
}

bool OptionOn(const settings::IntegerKey& key) {
  const settings::OptionSource* source = Source();
  return (source != nullptr ? source->Value(key) : key.def) == 1;
}

}  // namespace morv::services
