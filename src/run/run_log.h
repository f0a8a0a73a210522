#pragma once

#include <string_view>

// The run log is open from `INIT_DV` to `KILL_DV`. What is written while it is not open is dropped.

namespace dorvinal {

/// Starts the run log anew. A failure shows when the first line is written.
void openRunLog(std::string_view path);
/// Writes a blank and the text; false when the line did not reach the file.
bool writeToRunLog(std::string_view text);
/// Closes the run log if it is open.
void closeRunLog();

}  // namespace dorvinal
