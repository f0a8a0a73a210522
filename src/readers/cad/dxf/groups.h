#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "base/codes.h"
#include "base/text.h"
#include "readers/cad/dxf/extended_data.h"
#include "readers/common/line_source.h"

// A DXF file is a series of groups: a line with a code and a line with its value. A group with the code 0
// names an entity, and the groups up to the next such one describe it.

namespace dorvinal::dxf {

/// The values of one entity. What a number means depends on the type of the entity.
struct Groups {
  Attributes attributes;
  int flags = 0;
  Point first, second;
  float size = 0;                ///< A radius, a text height, a width or the ratio of an ellipse's axes.
  float angle1 = 0, angle2 = 0;  ///< In radians.
  float value41 = 1, value42 = 0, value43 = 0;
  int value71 = 0, value72 = 0;
  float extrusionZ = 1;
  Text<80> text{""};
  Text<80> style{standardStyle};
  bool tooManyVertices = false;  ///< `polycm` holds only the first of them.

  static constexpr std::string_view standardStyle = "STANDARD";

  /// The entity was drawn on the back of the sheet, so its x runs the other way.
  bool isFlipped() const { return extrusionZ < 0; }
  /// A point of the entity as it is seen from the front.
  Point fromFront(Point p) const { return isFlipped() ? Point{-p.x, p.y, p.z} : p; }
};

/// A value written as digits with a point, as most are, read as `from_chars` reads it where float
/// arithmetic gets there directly. Nothing for any other value, which takes the general way.
std::optional<float> shortDecimal(std::string_view value);

/// Finds the first row with a name in a table whose names stay where they are.
class NameIndex {
 public:
  /// A name that is already known keeps its row.
  void add(std::string_view name, int row) { rows_.try_emplace(trimmed(name), row); }
  /// 0 for an unknown name.
  int find(std::string_view name) const {
    const auto found = rows_.find(trimmed(name));
    return found == rows_.end() ? 0 : found->second;
  }

 private:
  std::unordered_map<std::string_view, int> rows_;
};

/// Reads the groups of one file. Everything that gives false or nothing has met the end of the file.
class GroupReader {
 public:
  explicit GroupReader(LineSource& lines) : lines_(lines) {}

  /// Reads a line and gives its first comma-separated token, which lasts until the next read.
  std::optional<std::string_view> nextWord();
  /// Reads lines up to and including the first that is one of the words, and gives that word.
  std::optional<std::string_view> skipTo(std::initializer_list<std::string_view> words);

  /// Reads the groups of an entity up to and including the code of the next one. Its layer and name go to
  /// `layrs`, its vertices to `polycm` and its extended data to `extdcm`.
  [[nodiscard]] bool redinf(Groups& entity);
  /// Reads the TABLES section, behind its name, and keeps the layers in `layrs`.
  [[nodiscard]] bool redtab();

 private:
  /// What the groups of the entity have been so far.
  struct Seen {
    bool layer = false, lineType = false, colour = false;
    bool storedVertex = false;  ///< The last x began a vertex in `polycm`.
  };

  void beginEntity(Groups& entity);
  void take(int code, std::string_view value, Groups& entity);
  void takeReal(int code, std::string_view value, Groups& entity);
  void beginVertex(Groups& entity);
  void inheritFromLayer(Attributes& attributes) const;

  std::optional<std::string_view> nextValue();
  bool readTable();
  std::optional<std::string_view> readLayers();
  void addLayer(Attributes attributes);

  LineSource& lines_;
  Seen seen_;
  ExtendedDataWriter extendedData_;
  NameIndex layers_;
  bool layersOverflowed_ = false;
};

}  // namespace dorvinal::dxf
