#pragma once

#include <string>
#include <vector>

// What the library is measured against.

namespace dorvinal::bench {

/// Has dxflib parse a drawing, and keeps nothing.
void parseWithDxflib(const std::string& path);

/// Only reads each file, and writes a new one of the given size for it.
void readAndWrite(const std::vector<std::string>& paths, std::size_t outputSize);

}  // namespace dorvinal::bench
