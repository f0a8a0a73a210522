/*
 * Chooses the directory and path of a part file and opens that file once the old one is deleted.
 * Both ways of opening share `openAfter` and differ only in the function that deletes.
 */
#include "parts/part_files.h"

#include <algorithm>

#include "foundation/text/file_names.h"
#include "partmodel/part_file.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

constexpr std::size_t longestPath = 512;

std::string_view partDirectory() {
  constexpr int bothTypesGiven = 3;
  const bool isResult = CMDL.typeCounter == bothTypesGiven && CMDL.outputTypeCode.is("TVS", "tvs");
  return (CMDL.partsToOutputDirectory != 0 || isResult ? CMDL.outputDirectory : CMDL.workDirectory).trimmed();
}

std::optional<OutputFile> openAfter(Status (*deleteOld)(std::string_view), const std::string& path) {
  // The length is tested first, so a path that is too long deletes nothing; it ends in the same
  // warning as a failed deletion.
  const bool isFree = path.size() <= longestPath && deleteOld(path) == Status::Ok;
  auto file = isFree ? OutputFile::replaceFreed(path) : std::nullopt;
  if (!file) warn("WARNING: CAN NOT OPEN NEW PART FILE: " + path);
  return file;
}

}  // namespace

std::string fileSafe(std::string_view text) {
  std::string name(trimmed(text));
  // As unsigned values, bytes above 127 are not below the blank and stay; a tab, as in "a\tb",
  // becomes an underscore.
  std::ranges::replace_if(name, [](unsigned char c) { return c == '\\' || c < ' '; }, '_');
  return name;
}

std::string partFilePath(std::string_view baseName) {
  return join(partDirectory(), '/', trimmed(newnam(baseName, partFileType)));
}

std::optional<OutputFile> replacePartFile(const std::string& path) { return openAfter(reddel, path); }

std::optional<OutputFile> createPartFile(const std::string& path) {
  return openAfter(deleteBeforeWriting, path);
}

}  // namespace dorvinal
