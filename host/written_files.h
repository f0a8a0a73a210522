#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace dorvinal::host {

/// The library does not say what it writes, so this compares directories before and after the run.
class WrittenFiles {
 public:
  /// Notes the present state of a directory, unless it is watched already.
  void watch(std::string_view directory);
  /// The files of the watched directories that are new or have changed.
  std::vector<std::filesystem::path> changes() const;

 private:
  using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
  using Listing = std::map<std::filesystem::path, Stamp>;

  struct Directory {
    std::filesystem::path path;
    Listing before;
  };

  static Listing list(const std::filesystem::path& directory);

  std::vector<Directory> directories_;
};

}  // namespace dorvinal::host
