#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/output_file.h"

namespace dorvinal {

/// A text from a drawing, made fit to name a file: it can neither end the name early nor leave the directory.
std::string fileSafe(std::string_view text);

/// The path of the part file for a base name.
std::string partFilePath(std::string_view baseName);

/// Deletes the old part file of a path and opens a new one; nothing when that fails (reported).
std::optional<OutputFile> replacePartFile(const std::string& path);
/// The same without `reddel`, so that `newPart` and its extension items stay as they are.
std::optional<OutputFile> createPartFile(const std::string& path);

}  // namespace dorvinal
