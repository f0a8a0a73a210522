#pragma once

#include <string_view>

#include "base/status.h"

namespace dorvinal {

/// How far an import goes.
enum class ImportPass {
  Measure,  ///< Only as far as closed shapes, so that the rules can know the drawing's size.
  Full,     ///< On through nesting to the part file.
};

/// Imports one input file with the reader that `CMDL.inputTypeCode` names.
Status cad2tvs(std::string_view input, std::string_view partFile, ImportPass pass);

}  // namespace dorvinal
