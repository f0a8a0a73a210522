/*
 * Writes each shape as one CDL command with its values and attributes in a fixed order. Polylines
 * are split at pen lifts and then into lines and arcs, which go out as separate commands. Arcs
 * pass through LeftArc, as the ARC command here carries two angles but no sense of turning.
 */
#include "output/formats/cdl.h"

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "output/formats/curves.h"
#include "output/formats/fields.h"
#include "output/strokes.h"

namespace dorvinal::output {
namespace {

std::string field(int value) { return wideInt(value, 4); }
std::string field(float value) { return wideReal(value, 12, 4); }
std::string field(Point at) { return separated(',', field(at.x), field(at.y), field(at.z)); }
// Lets a group that is already formatted, such as attributes(), stand among the values.
std::string field(std::string ready) { return ready; }

// The type of each argument picks its format, so 1 and 1.0F are written differently; keep the
// types of literals.
template <class... Values>
std::string values(const Values&... each) {
  return separated(',', field(each)...);
}

/// The text in double quotes, with those of its own doubled.
std::string quoted(std::string_view text) {
  std::string value = "\"";
  for (const char character : text) value.append(character == '"' ? 2 : 1, character);
  return value += '"';
}

}  // namespace

Status CdlWriter::header(const Heading&) {
  put("VIEW 1, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0", "LEVELS 1, 1, 256");
  return Status::Ok;
}

void CdlWriter::redraw() { put("AUTO", "REDRAW"); }

void CdlWriter::line(const Line& line) {
  // A line without length becomes a point, whose command has no line type.
  if (coincide3d(line.start, line.end)) {
    put("POINT " + values(line.start, look().colour, look().layer, 0, 0, 1));
  } else {
    put("LINE " + values(line.start, line.end, attributes(), 1));
  }
}

void CdlWriter::arc(const Arc& arc) { arcRecord(arc, coincide(arc.start, arc.end)); }

void CdlWriter::polyline(const PointList& path) {
  for (const PointList& piece : splitAtPenLifts(path)) {
    forEachPiece(
        piece,
        [&](const Line& step) {
          // Steps without length are dropped here, or line() would leave a point for each.
          if (!coincide3d(step.start, step.end)) line(step);
        },
        [&](const Arc& step) { arcRecord(step, coincide3d(step.start, step.end)); });
  }
}

void CdlWriter::text(const Note& note) {
  const TextStyle& style = note.style;
  // A height of 0 would divide by zero, so the aspect is then 1.
  const float aspect = style.height == 0 ? 1 : style.charWidth / style.height;
  put("NOTE " + values(note.begin.x, note.begin.y, quoted(note.characters), style.angle, style.height, aspect,
                       1, attributes(), truncated(style.textValue), 0, 1.0F, 0, note.isTurned() ? 1 : 0));
}

void CdlWriter::arcRecord(const Arc& arc, bool isCircle) {
  const LeftArc left(arc);
  if (isCircle) {
    put("CIRCLE " + values(left.centre, left.radius(), 1, attributes(), 1));
  } else {
    put("ARC " +
        values(left.centre, left.radius(), left.startDegrees(), left.endDegrees(), 1, attributes(), 1));
  }
}

/// Colour, level and line type, then the groups and the pen, which are the same for everything.
std::string CdlWriter::attributes() const {
  return values(look().colour, look().layer, look().style, 0, 0, 1);
}

}  // namespace dorvinal::output
