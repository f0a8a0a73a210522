#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/status.h"
#include "base/text.h"

// Paths split at "/" and ":" only; the batch driver has turned backslashes into "/" before.

namespace dorvinal {

/// The first existing file among the name and the name with the extension, as given, then in `directory`
/// and then in each of `more`; the name itself when there is none.
std::string srchnm(std::string_view name, std::string_view directory, std::span<const Text<80>> more,
                   std::string_view extension);
/// The same in the work directory and the search directories of the run. A negative count of search
/// directories leaves out the work directory too.
std::string srchnm(std::string_view name, std::string_view extension);

/// The file name of a path without its extension; "." when the path ends with a separator.
std::string_view basnam(std::string_view path);
/// The name of the path's last directory without its extension, or ".".
std::string_view drnam(std::string_view path);
/// The path up to and including its last separator, or ".".
std::string_view dirnam(std::string_view path);
/// The file name of a path with the type code as its extension.
std::string newnam(std::string_view path, std::string_view type);

/// Deletes a file unless it is read-only (`Failed`). A file that is not there counts as deleted.
Status unfdel(std::string_view path);
/// The same ahead of writing a file anew: only a file of exactly that name goes.
Status deleteBeforeWriting(std::string_view path);

}  // namespace dorvinal
