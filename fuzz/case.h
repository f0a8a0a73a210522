#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dorvinal::fuzz {

/// One run: its settings and the files of its work directory. As text it reads
///
///     inputTypeCode=dxf
///     optionWord=64
///
///     @@ parts.lis
///     plate.dxf
///
///     @@ plate.dxf
///     ...
///
/// The line feed before each "@@" belongs to the mark, so a file may hold any other bytes.
struct Case {
  struct File {
    std::string name, bytes;
  };

  std::map<std::string, std::string> settings;  ///< Fields of `CMDL`, as the host's `--set` takes them.
  std::vector<File> files;

  /// Any bytes give a case.
  static Case parse(std::string_view text);
  /// What `parse` takes.
  std::string text() const;
};

/// The batch list of every case.
inline constexpr std::string_view batchList = "parts.lis";

/// The pieces between the separators; none of an empty text.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);

/// The bytes of a file outside the work directory.
std::string contentsOf(const std::string& path);

}  // namespace dorvinal::fuzz
