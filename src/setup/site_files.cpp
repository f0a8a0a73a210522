/*
 * Builds list paths from the run settings and judges a file's end by its last byte alone.
 */
#include "setup/site_files.h"

#include <array>

#include "platform/input_file.h"
#include "run/environment.h"
#include "run/settings.h"

namespace dorvinal {

std::string perUserPath(std::string_view stem) {
  if (CMDL.perUserFiles == 0) return workPath(join(stem, ".DAT"));
  return workPath(join(stem, '.', CMDL.userName == noUser ? "NDT" : CMDL.userName.trimmed()));
}

bool endsInMidLine(std::string_view path) {
  auto file = InputFile::open(path);
  // A file that is empty or does not open has no last byte to seek to.
  if (!file || file->size() == 0) return false;
  file->seek(file->size() - 1);
  std::array<std::byte, 1> last{};
  return file->read(last) && last[0] != std::byte{'\n'};
}

}  // namespace dorvinal
