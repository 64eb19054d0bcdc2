// PropertyBag: the saved design values of a control, as the host window
// keeps them with its layout (key -> text). A key whose value equals its
// default is not stored, and a missing key reads as the default, so a control
// saved and loaded with the same defaults comes back unchanged.
// Plain value type, any thread; the bag's owner is the host.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace morv::controls {

class PropertyBag {
 public:
  std::string ReadString(const std::string& key, const std::string& def) const;
  int64_t ReadInt(const std::string& key, int64_t def) const;  // unparsable text reads as def
  bool ReadBool(const std::string& key, bool def) const { return ReadInt(key, def ? 1 : 0) != 0; }

  void WriteString(const std::string& key, const std::string& value, const std::string& def);
  void WriteInt(const std::string& key, int64_t value, int64_t def);
  void WriteBool(const std::string& key, bool value, bool def) {
    WriteInt(key, value ? 1 : 0, def ? 1 : 0);
  }

  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  size_t size() const { return values_.size(); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace morv::controls
