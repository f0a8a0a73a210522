#pragma once

#include <span>
#include <string>

// Writing the lines of a label file into the texts of `newPart`.

namespace dorvinal {

enum class LabelEdit {
  UpdateBlock,   ///< The ten texts from the second shape on take the first ten lines, in the room they have.
  CreateColumn,  ///< The part becomes a column of all lines, each in the manner of its first text.
};

/// Gives the part the lines. A part without the texts that this needs is reported and stays as it is.
void addon(std::span<const std::string> lines, LabelEdit edit);
/// Drops the padding of every text of the part and closes the gaps in its pool.
void paktxt();

}  // namespace dorvinal
