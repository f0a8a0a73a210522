#pragma once

#include <filesystem>
#include <string_view>

namespace dorvinal::host {

/// The path that the library means by a name: backslashes separate, and on Windows the bytes are those of
/// the system's code page, where std::filesystem would take them for UTF-8.
std::filesystem::path nativePath(std::string_view name);

}  // namespace dorvinal::host
