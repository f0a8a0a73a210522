#include "readers/drawing/rdord.h"

#include <cmath>

#include "foundation/geometry/arcs.h"
#include "foundation/text/tokens.h"
#include "readers/common/reader_frame.h"
#include "readers/common/tool_path.h"

namespace dorvinal {
namespace {

// The fields of a line. Only the centre form goes on behind the type.
constexpr int pointField = 1;
constexpr int arcField = 3;
constexpr int typeField = 4;
constexpr int centreField = 6;

// The types that mean the same in both forms.
constexpr int endOfContour = 0;
constexpr int endOfFile = 99;

Point pointFrom(const Fields& fields, int first) { return {fields.real(first), fields.real(first + 1)}; }

/// A point may carry the sense and the centre of the arc that follows it.
class CentreForm {
 public:
  explicit CentreForm(const LineSource& lines) : lines_(lines) {}

  void take(const Fields& fields, int type) {
    path_.add(pointFrom(fields, pointField));
    if (type == endOfContour) return endContour();

    const int sense = fields.integer(arcField);
    if (sense == sign(Sense::Clockwise) || sense == sign(Sense::CounterClockwise)) {
      path_.add(Row::centre(pointFrom(fields, centreField), static_cast<Sense>(sense)));
    } else if (sense != 0) {
      lines_.warnWithLine("RDORD: UNKNOWN XYI TYPE AT LINE");
    }
  }

  void endContour() {
    loadToolPath(path_, {.leadIn = {LineKind::secondContour, 1, 0},
                         .body = {LineKind::contour, 0, 0},
                         .leadOut = Attributes{LineKind::contour, 2, 0}});
  }

 private:
  const LineSource& lines_;
  PolylineBuilder path_;
};

/// A point carries the bulge and the kind of the piece that leaves it. The path is one unbroken run: each
/// contour begins where the last one ended, and those of kind 0 are the moves between the cuts.
class BulgeForm {
 public:
  void take(const Fields& fields, int type) {
    const Point point = pointFrom(fields, pointField);
    if (begin_) {
      drawTo(point);
    } else {
      begin_ = point;
    }
    last_ = point;
    bulge_ = fields.real(arcField);
    if (type == endOfContour || type != kind_) endContour();
    kind_ = type;
  }

  void endContour() {
    constexpr int moveStyle = 15;

    if (!begin_ || path_.empty()) return;
    const bool isMove = path_.count() == 1 && kind_ == endOfContour;
    path_.rows().pop_back();
    path_.loadBetween(*begin_, last_, {LineKind::punch, kind_, isMove ? moveStyle : 0});
    begin_ = last_;
  }

 private:
  void drawTo(Point point) {
    constexpr float flatBulge = 1e-5F;

    if (std::abs(bulge_) > flatBulge) {
      path_.addArc(blgarc(last_, point, bulge_), bulge_ < 0 ? Sense::Clockwise : Sense::CounterClockwise,
                   point);
    } else {
      path_.add(point);
    }
  }

  PolylineBuilder path_;
  std::optional<Point> begin_;
  Point last_;
  float bulge_ = 0;
  int kind_ = endOfContour;
};

/// Moves to the next line that is neither blank nor a comment.
bool nextDataLine(LineSource& lines) {
  while (const auto line = lines.next()) {
    if (!isBlank(*line) && !line->starts_with("//")) return true;
  }
  return false;
}

/// Reads from the current line on. The end of the file does as well as an end line.
template <class Form>
void readPoints(LineSource& lines, Form form) {
  do {
    const Fields fields(lines.line());
    const int type = fields.integer(typeField);
    if (type == endOfFile) break;
    form.take(fields, type);
  } while (nextDataLine(lines));
  form.endContour();
}

Status readPath(LineSource& lines) {
  if (nextDataLine(lines)) {
    const bool endsWithType = numtok(lines.line(), ',') == typeField;
    endsWithType ? readPoints(lines, BulgeForm()) : readPoints(lines, CentreForm(lines));
  }
  return lines.failed() ? readFailure("RDORD: UNEXPECTED ERROR FOUND ON INPUT DATA") : Status::Ok;
}

}  // namespace

Status rdord(std::string_view path) {
  return runReader(path, {"RDORD:ERROR OPENING FILE ", LineFormat::streamWithLastLine()}, readPath);
}

}  // namespace dorvinal
