// Letter case for the Windows build (text.h): the system's own mapping of
// the ANSI code page, whichever it is.
#include <windows.h>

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

}  // namespace morv
