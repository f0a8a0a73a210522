#pragma once

#include <string>
#include <string_view>

#include "platform/input_file.h"

namespace dorvinal {

/// A line of a byte stream; the view lasts until the next read.
struct StreamLine {
  std::string_view text;
  bool endOfFile;  ///< The file ended before the line did; `text` is what came until then.
};

/// Reads up to a line feed or the delimiter and keeps at most `width` characters. Carriage returns are
/// dropped wherever they stand; so are line feeds for the input type GER, whose records end only at the
/// delimiter. `spare` holds the line when it has to be pieced together.
StreamLine redlin(InputFile& file, int width, char delimiter, std::string& spare);

/// Whether `redlin` ends lines at line feeds for the input type being read, as it does for all but GER.
bool lineFeedsEndLines();

}  // namespace dorvinal
