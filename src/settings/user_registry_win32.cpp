/*
 * Reads, writes and deletes text values and keys below HKEY_CURRENT_USER through the ANSI registry
 * calls. Work on an existing value starts in OpenKey, whose empty handle on any failure becomes
 * nullopt or false in the caller. Writing creates the key instead of requiring it, and deleting a
 * key needs only its path. Nothing is kept between calls.
 */
#include "settings/user_registry_win32.h"

#include <windows.h>

#include <vector>

#include "common/handles_win32.h"

namespace morv::settings {
namespace {

win32::UniqueRegKey OpenKey(const std::string& path, REGSAM access) {
  HKEY raw = nullptr;
  if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, &raw) != ERROR_SUCCESS)
    return win32::UniqueRegKey();
  return win32::UniqueRegKey(raw);
}

}  // namespace

std::optional<std::string> Win32UserRegistry::ReadString(const std::string& path,
                                                         const std::string& name) {
  const win32::UniqueRegKey key = OpenKey(path, KEY_QUERY_VALUE);
  if (!key) return std::nullopt;
  // The value may grow between the size query and the read; try again then.
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0, size = 0;
    if (::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
      return std::nullopt;
    // One spare byte: a value stored without its terminating zero still ends.
    std::vector<char> buf(size + 1, '\0');
    // The spare byte is not offered to the call, so the last byte of buf stays zero. A 3-byte
    // "abc" stored without a terminator gets a 4-byte buffer and still ends; a value of 0 bytes
    // reads as an empty string, not as nullopt.
    DWORD got = size;
    const LONG rc = ::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type,
                                       reinterpret_cast<BYTE*>(buf.data()), &got);
    if (rc == ERROR_MORE_DATA) continue;
    // The type is checked again because the value may have been replaced since the size query.
    if (rc != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return std::string(buf.data());  // up to the first zero
  }
  // The value outgrew its measured size four times in a row; the caller sees the same result as
  // for a missing value.
  return std::nullopt;
}

bool Win32UserRegistry::ValueExists(const std::string& path, const std::string& name) {
  const win32::UniqueRegKey key = OpenKey(path, KEY_QUERY_VALUE);
  if (!key) return false;
  // With no type, data or size requested, the call only tests for the name, so a value that is not
  // REG_SZ counts too.
  return ::RegQueryValueExA(key.Get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

bool Win32UserRegistry::WriteString(const std::string& path, const std::string& name,
                                    const std::string& text) {
  HKEY raw = nullptr;
  // Opens the key when it already exists, leaving its other values alone.
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &raw, nullptr) != ERROR_SUCCESS)
    return false;
  const win32::UniqueRegKey key(raw);
  // The stored length counts the terminating zero.
  return ::RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool Win32UserRegistry::DeleteValue(const std::string& path, const std::string& name) {
  const win32::UniqueRegKey key = OpenKey(path, KEY_SET_VALUE);
  if (!key) return false;
  return ::RegDeleteValueA(key.Get(), name.c_str()) == ERROR_SUCCESS;
}

bool Win32UserRegistry::DeleteKey(const std::string& path) {
  return ::RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace morv::settings
