// Win32ProcessNames: ProcessNameSource over the Toolhelp process snapshot.
// AnsiFromUtf16: a name in the ANSI code page, as the ANSI Toolhelp entry
// gives it (a character the code page lacks becomes its default one).
// UI thread only.
#pragma once

#include <string>
#include <string_view>

#include "process/process_names.h"

namespace morv::process {

std::string AnsiFromUtf16(std::u16string_view text);

class Win32ProcessNames final : public ProcessNameSource {
 public:
  std::vector<ListedName> ListNames() override;
};

}  // namespace morv::process
