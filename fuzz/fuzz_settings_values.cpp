// Stored setting values are outside input (a user can edit the store by
// hand): every parser and every typed reader must take any text without
// crashing and keep its promises about what it returns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "settings/memory_user_registry.h"
#include "settings/settings_store.h"
#include "settings/stored_values.h"

using namespace morv::settings;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct ReadEvery {
  const SettingsStore& s;
  void operator()(const IntegerKey* k) {
    const int16_t v = s.Get(*k);
    Check(v >= k->lo && v <= k->hi);
  }
  void operator()(const BooleanKey* k) { (void)s.Get(*k); }
  void operator()(const TextKey* k) { (void)s.Get(*k); }
  void operator()(const InEffectTextKey* k) { (void)s.Get(*k, "x"); }
  void operator()(const InEffectIntegerKey* k) {
    const std::string v = s.Get(*k, "474");
    Check(ParseInteger(v).has_value());
  }
  void operator()(const SingleFamily* k) { (void)s.Get(*k, k->first, 0.0); }
  void operator()(const PositionKey* k) { (void)s.Get(*k); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const auto number = ParseNumber(text);
  const auto integer = ParseInteger(text);
  Check(!integer || number);
  if (integer) Check(ParseInteger(FormatInteger(*integer)) == integer);
  if (number) Check(ParseNumber(FormatSingle(*number)) == number);
  (void)ParseBoolean(text);

  size_t commas = 0;
  for (char c : text) commas += c == ',';
  const auto widths = ParseWidthList(text);
  Check(widths.size() == commas);
  for (const auto& w : widths) Check(!w || (*w >= 0 && *w <= kMaxColumnWidth));

  if (const auto rec = ParsePositionRecord(text))
    Check(ParsePositionRecord(FormatPositionRecord(*rec)) == rec);

  // The same text under every key of the store.
  MemoryUserRegistry reg;
  SettingsStore store(reg, "Software\\Fuzz");
  for (const auto& k : kKeyTable) {
    const std::string name(NameOf(k));
    reg.WriteString(store.SectionPath(),
                    std::holds_alternative<const SingleFamily*>(k) ? name + "1" : name, text);
  }
  for (const auto& k : kKeyTable) std::visit(ReadEvery{store}, k);
  return 0;
}
