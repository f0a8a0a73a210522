#pragma once

#include <string>
#include <string_view>

// The lists in the work directory that one run after another adds to.

namespace dorvinal {

/// The path of a list: its extension is DAT, or with `CMDL.perUserFiles` the user's name (NDT for no user).
std::string perUserPath(std::string_view stem);

/// True for a file whose last line has no line end, so that a line added to it would join that one.
bool endsInMidLine(std::string_view path);

}  // namespace dorvinal
