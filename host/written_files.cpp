/*
 * Finds out what was written by comparing listings: `watch` keeps one from before the run, and
 * `changes` makes a fresh one and compares the stamps.
 */
#include "written_files.h"

#include <algorithm>

#include "native_path.h"

namespace dorvinal::host {

namespace fs = std::filesystem;

void WrittenFiles::watch(std::string_view directory) {
  const fs::path path = nativePath(directory);
  std::error_code error;
  // Two spellings of one directory count as the same. A missing directory gives an error and thus
  // false, so it is added with an empty listing.
  const auto isSame = [&](const Directory& known) { return fs::equivalent(known.path, path, error); };
  if (std::ranges::none_of(directories_, isSame)) directories_.push_back({path, list(path)});
}

std::vector<fs::path> WrittenFiles::changes() const {
  std::vector<fs::path> files;
  for (const auto& [path, before] : directories_) {
    for (const auto& [file, stamp] : list(path)) {
      const auto earlier = before.find(file);
      if (earlier == before.end() || earlier->second != stamp) files.push_back(file.lexically_normal());
    }
  }
  return files;
}

WrittenFiles::Listing WrittenFiles::list(const fs::path& directory) {
  Listing listing;
  std::error_code error;
  // Subdirectories are not entered. A directory that cannot be opened yields an empty listing.
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    if (entry.is_regular_file(error))
      listing[entry.path()] = {entry.last_write_time(error), entry.file_size(error)};
  }
  return listing;
}

}  // namespace dorvinal::host
