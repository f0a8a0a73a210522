/*
 * Finds the program's own directory and, if needed, takes the font from there.
 */
#include "font.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#endif

#include <string>

#include "foundation/text/file_names.h"
#include "platform/files.h"
#include "run/settings.h"

namespace dorvinal::host {
namespace {

/// Empty when the system does not tell.
std::string programPath() {
#ifdef _WIN32
  std::string path(MAX_PATH, '\0');
  // The call returns the length of the path, or 0 on failure, which leaves the string empty.
  path.resize(GetModuleFileNameA(nullptr, path.data(), MAX_PATH));
  return withSlashes(path);
#else
  std::error_code error;
  // With `error` passed, a failure gives an empty path instead of an exception.
  return std::filesystem::read_symlink("/proc/self/exe", error).string();
#endif
}

}  // namespace

void fallBackOnOwnFont() {
  const std::string own = join(dirnam(programPath()), "SIMPLE.KFT");
  if (!fileExists(CMDL.fontFile.trimmed()) && fileExists(own)) CMDL.fontFile = own;
}

}  // namespace dorvinal::host
