#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/table.h"

// A site's map files say which layer, style or colour of a drawing stands for which of our numbers.

namespace dorvinal {

enum class Map { Layer, Style, Colour };

/// The rows of the three maps. Names are numbers of the string pool.
struct Maps {
  static constexpr int capacity = 500;
  /// The value of a row whose names keep the number that they spell; "*" in the file.
  static constexpr int ownNumber = -11111;

  Table<std::int32_t, capacity> layerNames, styleNames, colourNames;
  Table<std::int16_t, capacity> layerValues, styleValues, colourValues;
  std::int32_t layerCount, styleCount, colourCount;
};

/// Lookups are remembered, so rows change only through the functions below.
extern "C" Maps commap;

/// Empties the three maps.
void clearMaps();
/// Reads the three map files of the host directory; one that is missing gives an empty map.
void redmap();

/// The number for a name: that of its row, else the one that it spells, else 0. In layer mode in three
/// dimensions a name that would give 0 gets a new row with a negative number of its own.
int mapval(std::string_view name, Map map);
/// The same for a name that is a number.
int mapval(int number, Map map);
/// The number that a row gives the name; nothing without such a row.
std::optional<int> mappedValue(std::string_view name, Map map);

/// The two layers on which an export can repeat every contour. Without a row they are "SHAPE" and "Q1".
inline constexpr int shapeLayer = -9000, quantityLayer = -9001;

/// The name for a number: that of its row, else that of the first "*" row, else its digits.
std::string valmap(int value, Map map);

}  // namespace dorvinal
