#pragma once

#include <cstdint>
#include <string_view>

#include "base/table.h"
#include "base/text.h"

// What a drawing's reader shares with the loaders and with later stages.

namespace dorvinal {

/// The layer table of a DXF drawing.
struct Layers {
  static constexpr int capacity = 20000;

  Table<Text<20>, capacity> name;
  Table<std::int32_t, capacity> linetype, colour;  ///< After mapping.
  std::int32_t count;
  Text<20> currentLayer;                      ///< Of the entity being read.
  Text<20> currentName;                       ///< Of the table entry, block or attribute being read.
  Table<std::int32_t, 255, 0> labelCounters;  ///< Number the automatic part labels, by letter.
};

/// The extended data of the entity being read: items "name=value", separated by commas.
struct ExtendedData {
  Text<10240> text;
  std::int32_t length;

  /// The characters in use.
  std::string_view view() const { return cut(text, length); }
};

/// One polyline with bulges, as a reader collects it for `ldspl`.
struct PolylineBuffer {
  static constexpr int capacity = 10000;

  Table<float, capacity> x, y, bulge;
  std::int32_t expectedCount;  ///< The vertices that the file announced.
  std::int32_t count;          ///< The vertices that were read.
  float elevation;             ///< The z of all of them.
  std::int32_t widthMaximum;   ///< The DXF reader keeps the largest of the widths that it meets.
};

extern "C" Layers layrs;
extern "C" ExtendedData extdcm;
extern "C" PolylineBuffer polycm;

}  // namespace dorvinal
