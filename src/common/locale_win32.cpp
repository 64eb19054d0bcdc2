// The Windows build's answers of text.h and number_format.h: the system's
// own letter case of the ANSI code page (whichever it is) and the user's
// number separators.
#include <windows.h>

#include "common/number_format.h"
#include "common/text.h"

namespace morv {

std::string LowerAnsi(std::string_view s) {
  std::string out(s);
  if (!out.empty()) ::CharLowerBuffA(&out[0], static_cast<DWORD>(out.size()));
  return out;
}

std::string UpperAnsi(std::string_view s) {
  std::string out(s);
  if (!out.empty()) ::CharUpperBuffA(&out[0], static_cast<DWORD>(out.size()));
  return out;
}

namespace {

std::string LocaleText(LCTYPE what) {
  char buf[16] = {};
  const int n = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, what, buf, sizeof buf);
  return n > 1 ? std::string(buf, static_cast<size_t>(n - 1)) : std::string();
}

}  // namespace

const NumberSeparators& UserNumberSeparators() {
  static const NumberSeparators seps = [] {
    NumberSeparators s;
    s.thousands = LocaleText(LOCALE_STHOUSAND);
    s.decimal = LocaleText(LOCALE_SDECIMAL);
    if (s.decimal.empty()) s.decimal = ".";
    return s;
  }();
  return seps;
}

}  // namespace morv
