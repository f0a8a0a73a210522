#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/table.h"
#include "base/text.h"

namespace dorvinal {

/// The tool defaults: which number a tool has for a material, a station or a feed. Texts are numbers of
/// the string pool.
struct ToolDefaults {
  static constexpr int capacity = 10000;

  Table<std::int32_t, capacity> materialPattern;
  Table<std::int32_t, capacity> toolName;  ///< An id of the tool library.
  Table<std::int32_t, capacity> idText;    ///< The row's number, perhaps followed by ";" and more.
  Table<std::int16_t, capacity> station;
  Table<std::int16_t, capacity> column7;  ///< Only hosts read it.
  Table<float, capacity> value4;          ///< The feed.
  std::int32_t count;
};

extern "C" ToolDefaults toldcm;

/// Replaces the tool defaults by those of a file. A failure warns.
void toldfl(std::string_view path);

/// Empties the tool library and the tool defaults, which must not outlive the string pool.
void forgetTools();

/// The tool that a program asks for.
struct ToolQuery {
  float diameter = 0;
  std::string_view name;  ///< Messages show it as it is given, padding included.
  std::string_view material;
  int station = 0;
  bool numberedByStation = false;  ///< The machine knows its tools by their stations.
};

/// Searches the tool defaults while one program is read. It knows the rows that `toldcm` has when it is made.
class ToolLookup {
 public:
  ToolLookup();

  /// The number of the row for the tool and material that is nearest in station; 0 for none. It warns of a
  /// missing row, a tool that the library lacks and a diameter that differs there, but not twice running.
  int fndtol(const ToolQuery& query);
  /// For a router of the library, the number of its row that is nearest in feed; otherwise `pen`.
  int chgcol(float feed, int pen, int toolIndex) const;

 private:
  /// The query before this one, and its result.
  struct Memory {
    float lasdia;
    Text<12> lastol;
    std::string material;
    int lasrat;
    int lastl;
  };

  std::span<const int> rowsOf(std::string_view name) const;

  std::unordered_map<std::string_view, std::vector<int>> rowsByName_;
  std::optional<Memory> last_;
};

/// Reads the machine's tool library and tool defaults, as a reader of programs does before each one.
ToolLookup loadToolFiles();

}  // namespace dorvinal
