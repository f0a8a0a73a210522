#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/table.h"
#include "base/text.h"

// The tool library: the punches, cutting heads and scribing tools of a machine.

namespace dorvinal {

/// What kind of tool one is, such as "ROUND" or "LASER".
using ToolTypeWord = Text<12>;

/// One tool of the library. The type word and all that follows the name are filled only by the full
/// reading of `tolint`.
struct Tool {
  float width = 0;      ///< Along the tool's angle; the diameter of a round tool.
  float length = 0;     ///< Across it.
  float area = 0;       ///< Of the punch; negative for a cutting head.
  float perimeter = 0;  ///< Of the punch; negative for a cutting head and a scribing tool.
  Text<20> toolId{""};
  Text<20> toolNumbers{""};  ///< Numbers or ranges "a-b", separated by ";". They double as pens.
  ToolTypeWord typeWord{""};
  int nameId = 0;            ///< The name's number in the string pool.
  float angle = 0;           ///< In degrees.
  float thirdDimension = 0;  ///< A corner radius, a taper in degrees or a radius, by type.
  int clusterCount1 = 0, clusterCount2 = 0;
  float clusterPitch1 = 0, clusterPitch2 = 0;

  /// The number that opens `toolNumbers`: 12 for "12-3;14-5".
  int pen() const;
  /// The number that opens their last item: 14 for "12-3;14-5".
  int lastPen() const;
  /// The whole first item as a number, so 0 for a range: the pen that punching programs give their hits.
  int hitPen() const;
};

/// The tools in the order of their file.
struct ToolLibrary {
  static constexpr int capacity = 2000;
  template <class T>
  using PerTool = Table<T, capacity>;

  PerTool<float> width, length, area, perimeter;
  PerTool<Text<20>> toolId, toolNumbers;
  PerTool<float> angle, thirdDimension;
  PerTool<ToolTypeWord> typeWord;
  PerTool<std::int32_t> nameId;
  PerTool<char> flag7, flag8;  ///< Only hosts read them.
  PerTool<std::int16_t> clusterCount1, clusterCount2;
  PerTool<float> clusterPitch1, clusterPitch2;
  std::int32_t count;

  /// True when there is a tool of this index.
  bool has(int index) const { return index >= 1 && index <= count; }
  /// The tool of an index; blanks and zeros when there is none.
  Tool tool(int index) const;
  /// The index of the first tool with this id.
  std::optional<int> find(std::string_view id) const;
  /// Appends a tool, for which there must be room, and gives its index.
  int add(const Tool& tool);
};

extern "C" ToolLibrary toldat;

/// Whether a lookup says so when it finds nothing.
enum class Reporting { Silent, Warn };

/// Replaces the library by that of a file. Shapes are worked out (the full reading) only when the settings
/// call for punches. A failure warns.
void tolint(std::string_view path);

/// The index of the first tool whose name or id is the given name in upper case; 1 when there is none.
int srctol(std::string_view name, Reporting reporting);

}  // namespace dorvinal
