/*
 * Converts a name to a `std::filesystem::path`, through wide characters on Windows and by changing
 * its separators elsewhere.
 */
#include "native_path.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/files.h"

namespace dorvinal::host {

std::filesystem::path nativePath(std::string_view name) {
#ifdef _WIN32
  const int length = static_cast<int>(name.size());
  std::wstring wide(name.size(), L'\0');
  wide.resize(MultiByteToWideChar(CP_ACP, 0, name.data(), length, wide.data(), length));
  return wide;
#else
  return withSlashes(name);
#endif
}

}  // namespace dorvinal::host
