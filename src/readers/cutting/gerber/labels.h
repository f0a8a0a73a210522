#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/point.h"
#include "readers/common/line_source.h"
#include "readers/common/pieces.h"
#include "readers/cutting/gerber/variant.h"

namespace dorvinal {

/// The character of a two-digit code; an asterisk for a code that has none.
char gerchr(std::string_view code);
/// Decodes a text of two-digit codes. An odd last digit is dropped.
std::string gerstr(std::string_view codes);

}  // namespace dorvinal

namespace dorvinal::gerber {

/// Of a record, and of a label.
inline constexpr int recordWidth = 512;

/// The texts of a cutter file. A label may take two steps, one at each of its points.
class Labels {
 public:
  /// `path` is the cutter file, and `lines` its records, from which the labels take their own.
  Labels(const Variant& variant, std::string_view path, LineSource& lines, Piece& piece);

  /// Takes the next record as the header, from which the labels of a GER file quote.
  void readHeader();
  /// Takes the step that a data record asks for; false when the file ends where a text should be.
  [[nodiscard]] bool step(std::string_view dataRecord, Point position, bool coded);
  /// Moves the label of the last step to a point of the drawing, if it was stored among the outlines.
  void attachTo(Point point) const;
  /// Reads the rest of the file as its annotation section.
  void readAnnotations();

 private:
  bool codedStep(Point position);
  bool twoPointStep(Point position);
  bool oneRecordStep(Point position);
  bool readText();
  void load(Point begin, Point end, float height);
  void namePiece(std::string_view record);

  const Variant& variant_;
  LineSource& lines_;
  Piece& piece_;
  std::string token_, header_, text_;
  std::optional<Point> firstPoint_;
  std::optional<int> slot_;  ///< Where the store keeps the label of the last step.
  bool awaitsClosing_ = false;
};

}  // namespace dorvinal::gerber
