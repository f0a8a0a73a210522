/*
 * Writes each shape as a DFX keyword with a row of numbers that begins with layer, colour and
 * style from the current look. A polyline adds a row for each corner and a note adds its
 * characters. The trailer ends the output with EOF.
 */
#include "output/formats/dfx.h"

#include "foundation/geometry/tolerances.h"
#include "output/formats/curves.h"
#include "output/formats/fields.h"

namespace dorvinal::output {
namespace {

constexpr float markSize = 0.05F;

template <class... Values>
std::string integers(Values... values) {
  return sideBySide(wideInt(values, 5)...);
}

template <class... Values>
std::string reals(Values... values) {
  return sideBySide(wideReal(values, 12, 5)...);
}

}  // namespace

void DfxWriter::line(const Line& line) {
  const auto [start, end] = line;
  // A line without length would show nothing, so it becomes a mark of fixed size.
  if (coincide(start, end)) {
    put("PTMARK", sideBySide(attributes(), reals(start.x, start.y, markSize, markSize, 0.0F, 0.0F)));
  } else {
    put("LINE", sideBySide(attributes(), reals(start.x, start.y, end.x, end.y)));
  }
}

void DfxWriter::arc(const Arc& arc) {
  const LeftArc left(arc);
  put("ARC", sideBySide(attributes(),
                        reals(left.centre.x, left.centre.y, left.radius(), left.startAngle(), left.sweep())));
}

void DfxWriter::polyline(const PointList& path) {
  const bool closed = isClosed(path);
  List<Point> corners = cornersOf(path);
  // The flag already says that the path is closed, so the repeated first corner goes. A square is
  // written with flag 1 and four corners, and the count must match the rows that follow.
  if (closed) corners.pop_back();
  put("POLY", sideBySide(attributes(), integers(0, closed ? 1 : 0, 0, 0, 0, corners.count())));
  for (const Point corner : corners) put(reals(corner.x, corner.y));
}

void DfxWriter::text(const Note& note) {
  const TextStyle& style = note.style;
  const int justification = note.justification();
  // Justifications other than 1 and 2 are written as 0.
  put("NOTE",
      sideBySide(attributes(), integers(justification == 1 || justification == 2 ? justification : 0),
                 reals(note.begin.x, note.begin.y, style.charWidth, style.height, radians(style.angle),
                       radians(style.textValue)),
                 integers(1)),
      note.characters);
}

bool DfxWriter::trailer() {
  put("EOF");
  return true;
}

std::string DfxWriter::attributes() const { return integers(look().layer, look().colour, look().style); }

}  // namespace dorvinal::output
