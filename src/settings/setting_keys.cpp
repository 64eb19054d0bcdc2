/*
 * Gets a key's name by visiting the KeyRef; SingleFamily has its own overload because it holds a
 * prefix instead.
 */
#include "settings/setting_keys.h"

namespace morv::settings {
namespace {

struct NameVisitor {
  std::string_view operator()(const SingleFamily* k) const { return k->prefix; }
  template <class K>
  std::string_view operator()(const K* k) const {
    return k->name;
  }
};

}  // namespace

std::string_view NameOf(const KeyRef& k) {
  return std::visit(NameVisitor{}, k);
}

}  // namespace morv::settings
