// Win32ProcessNames: ProcessNameSource over the Toolhelp process snapshot.
// UI thread only.
#pragma once

#include "process/process_names.h"

namespace morv::process {

class Win32ProcessNames final : public ProcessNameSource {
 public:
  std::vector<ListedName> ListNames() override;
};

}  // namespace morv::process
