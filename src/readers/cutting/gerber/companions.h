#pragma once

#include <string>
#include <string_view>

// The files that lie beside a cutter file.

namespace dorvinal::gerber {

/// The file in which a GER file goes on: "A0007.GER" gives "A0008.CUT".
std::string cutFileOf(std::string_view path);

/// The token that the labels of a GGTF file end with: the third word of the sixth line of the file whose
/// name begins with "FAS" instead. An asterisk when there is no such line.
std::string companionToken(std::string_view path);

}  // namespace dorvinal::gerber
