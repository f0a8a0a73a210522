#pragma once

#include <string>
#include <string_view>

#include "base/text.h"

namespace dorvinal {

/// Reads a part's label by the convention of the input kind and gives the part's line of the part list,
/// at most 512 characters. Some conventions also change `newPart`; `CMDL.batchLine` is only read.
///
/// `partName` comes in as the base name of the input file and leaves as the name of the part's own file,
/// without blanks at its end. `shortName` is the name inside the part file; it and the running part number
/// stay as they are unless the convention sets them.
std::string chgtxt(std::string_view partText, std::string& partName, Text<16>& shortName, int& runningNumber);

}  // namespace dorvinal
