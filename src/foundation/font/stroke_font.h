#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/point_list.h"
#include "base/table.h"
#include "platform/input_file.h"

// A font file is a row of records of 2,048 bytes: the index of the characters, then their points.

namespace dorvinal {

/// One point record of a font file. Coordinates are in units of the character cell.
struct FontPoints {
  static constexpr int capacity = 204;

  Table<float, capacity> x, y;
  Table<std::int16_t, capacity> pen;
  std::int32_t unused[2];
};

/// The index of the open font file and the point record that was read last.
struct FontCache {
  Table<std::int16_t, 256, 0> first;  ///< By character code, the number of its first point, from 1.
  Table<std::int16_t, 256, 0> count;  ///< By character code, the number of its points.
  FontPoints points;
  std::int32_t baseRecord;     ///< The number of the first point record.
  std::int32_t currentRecord;  ///< The record in `points`; 0 for none.
  std::int32_t changed;        ///< Always 0: fonts are only read.
};

extern "C" FontCache fontCache;

/// The stroke font of one output file. It reads through `fontCache`, so one is open at a time.
class StrokeFont {
 public:
  /// The most points that a font file can give one character.
  static constexpr int maxPoints = 32767;

  /// Opens `CMDL.fontFile`; nothing, and no message, when that fails or the file has no index.
  static std::optional<StrokeFont> open();

  /// The points of a character with their pen codes. One whose points cannot be read, or number more than
  /// `room`, has none; the first such character is reported.
  PointList expchr(char character, int room = maxPoints);

 private:
  explicit StrokeFont(InputFile file);
  bool fetch(int record);
  PointList unreadable();

  InputFile file_;
  bool reported_ = false;
};

/// Where and how the next character of a text is drawn.
struct TextPen {
  /// From this flag on, a text's characters stand on their heads.
  static constexpr int upsideDown = 100;

  Point origin;
  float charWidth, height;
  float angle;  ///< In degrees.
  int flag = 0;
};

/// Scales, turns and places the points of one character, and moves the pen on to the next.
void scrotr(std::span<Row> points, TextPen& pen);

}  // namespace dorvinal
