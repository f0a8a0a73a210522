/*
 * Reads a drawing as a run of entities, each opened by a header record that gives a type and a
 * count. `read` hands every header to `entity`, which loads lines, texts and arcs, updates the
 * reader's state, or passes over the rest. The layer and the unit scale are that state: they apply
 * to the entities that come after the record that set them, so the order of the file matters. A
 * handler has to consume all the records of its entity, because the next record is taken for a
 * header.
 */
#include "readers/drawing/rddc2.h"

#include <algorithm>
#include <optional>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "output/formats/dc2.h"
#include "readers/common/labels.h"
#include "readers/common/ldspln.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

// These are periods for `wrapped`, not highest values: styles end up in 0 to 7, colours and layers
// in 0 to 254.
constexpr int styleCount = 8;
constexpr int colourCount = 255;
constexpr int layerCount = 255;

// A header's number is cast to this type unchecked; one that is not listed matches no case in
// `entity` and goes to `skip`.
enum class Type {
  Lines = 1,
  Text = 3,
  OtherLines = 4,
  OldArc = 5,
  Arc = 16,
  SystemParameters = 20,
  Layer = 21,
  FirstWithoutData = 32,
  SecondWithoutData = 33,
  Units = 40,
  OtherUnits = 41
};

/// A range of entity types that hold nothing to cut.
struct SkippedTypes {
  // Both ends are included.
  int first, last;
  std::string_view name;
  int textRecords = 0;  ///< They follow the records that the header counts.
};

constexpr SkippedTypes skippedTypes[] = {
    {0, 0, "HANDLES"},         {2, 2, "OVAL"},         {6, 7, "OLD FORMAT"},     {11, 11, "BEZIER CURVE"},
    {15, 15, "ATTRIBUTES", 1}, {17, 17, "HATCH", 1},   {18, 19, "DIMENSIONS"},   {22, 22, "TEXT ARC", 1},
    {23, 23, "LAYER NAMES"},   {24, 24, "ARROW"},      {25, 25, "SYMBOL", 1},    {31, 31, "PLANE"},
    {70, 70, "POINT MARKERS"}, {72, 73, "DIMENSIONS"}, {74, 81, "DIMENSIONS", 1}};

/// The remainder that is never negative.
int wrapped(int value, int period) { return (value % period + period) % period; }

/// The record that opens an entity.
struct Header {
  int type, count;
  float size;  ///< The width of its lines, which its points carry as their z.
  Attributes attributes;
};

/// The style of a text from three corners of its box. The slant stays in radians, although the writers take
/// it for degrees.
TextStyle styleInBox(Point start, Point end, Point top, std::string_view text) {
  constexpr int upright = 1, mirrored = 101;
  // The width of a character is the length of the box shared out over the text: 50 for ten
  // characters gives 5. The lower bound of one keeps an empty text from dividing by zero.
  const Direction along = gtunvc(start, end);
  const Direction down = gtunvc(top, start);
  const float corner = angvec(down.unit, along.unit);
  // A right-angled box has no slant either way: a corner of a quarter turn gives halfPi - halfPi =
  // 0, and one of three quarters is mirrored and gives twoPi - 3 halfPi - halfPi = 0.
  const bool isMirrored = corner > pi;
  return {.height = down.length,
          .charWidth = along.length / static_cast<float>(std::max(lens(text), 1)),
          .angle = textAngle(along.unit),
          .textValue = (isMirrored ? twoPi - corner : corner) - halfPi,
          .textFlag = isMirrored ? mirrored : upright};
}

/// Of the old form, only an arc whose sixth and seventh points agree in x is loaded.
bool isUsableOldArc(const PointList& points) {
  // Indices from zero, so the count must exceed 6 before both points can be compared.
  constexpr int sixth = 5, seventh = 6;
  return points.count() > seventh && equalt(points[sixth].at.x, points[seventh].at.x);
}

class Dc2Reader {
 public:
  explicit Dc2Reader(LineSource& lines) : lines_(lines) {}

  Status read();

 private:
  Header headerOf(std::string_view record) const;
  Status entity(const Header& header);

  Status lineSet(const Header& header);
  Status text(const Header& header);
  Status arc(const Header& header);
  Status units(const Header& header);
  Status systemParameters();
  Status skip(const Header& header);

  std::optional<PointList> points(const Header& header);
  bool passOver(int count);

  LineSource& lines_;
  // Until a units record comes, coordinates are taken as they stand.
  float unitsPerLength_ = 1;
  int layer_ = 0;
};

Status Dc2Reader::read() {
  lines_.next();  // the extents of the drawing
  while (const auto record = lines_.next()) {
    // The first entity that fails ends the reading; what was loaded before it is not taken back
    // here.
    if (const Status status = entity(headerOf(*record)); status != Status::Ok) return status;
  }
  return lines_.failed() ? readFailure("RDDC2: UNEXPECTED ERROR FOUND ON INPUT DATA") : Status::Ok;
}

Header Dc2Reader::headerOf(std::string_view record) const {
  enum Field { EntityType = 1, Count, Size, Style = 5, Colour };

  const Fields fields(record, ' ');
  // The wrapped style goes into the attributes, while the width factor below is looked up with the
  // style as written. Without a colour field the style serves as colour: style 11 gives 3 for
  // both.
  const int style = wrapped(fields.integer(Style), styleCount);
  // Every blank counts here, so a doubled one makes a header seem to give the colour 0.
  const bool hasColour = numtok(record, ' ') >= Colour;
  return {fields.integer(EntityType),
          fields.integer(Count),
          fields.real(Size) / unitsPerLength_ * output::dc2WidthFactor(fields.integer(Style)),
          {layer_, hasColour ? wrapped(fields.integer(Colour), colourCount) : style, style}};
}

Status Dc2Reader::entity(const Header& header) {
  switch (Type{header.type}) {
    case Type::Lines:
    case Type::OtherLines: return lineSet(header);
    case Type::Text: return text(header);
    case Type::OldArc:
    case Type::Arc: return arc(header);
    case Type::SystemParameters: return systemParameters();
    // The count field of this type holds the layer number, and no records follow: 256 becomes
    // layer 1.
    case Type::Layer: layer_ = wrapped(header.count, layerCount); return Status::Ok;
    case Type::FirstWithoutData:
    // Returns without passing over records, whatever the count says.
    case Type::SecondWithoutData: return Status::Ok;
    case Type::Units:
    case Type::OtherUnits: return units(header);
  }
  return skip(header);
}

Status Dc2Reader::lineSet(const Header& header) {
  const std::optional<PointList> path = points(header);
  if (!path) return lines_.failAt("RDDC2: UNEXPECTED EOF FOUND WHEN READING LINES AT:");
  loadPolyline(*path, header.attributes);
  return Status::Ok;
}

Status Dc2Reader::text(const Header& header) {
  const std::optional<PointList> box = points(header);
  // The text record is read before the corners are counted, so that a box with too few of them
  // still leaves the reader at the next header.
  if (!box || !lines_.next()) return lines_.failAt("RDDC2: UNEXPECTED EOF FOUND WHEN READING TEXT AT:");
  if (box->count() < 3) return Status::Ok;

  const Point start = box->front().at;
  const std::string_view text = lines_.line();
  loadText(start, start, text, styleInBox(start, (*box)[1].at, (*box)[2].at, text), header.attributes);
  return Status::Ok;
}

/// The centre, then the start and the end of a counter-clockwise arc.
Status Dc2Reader::arc(const Header& header) {
  const std::optional<PointList> read = points(header);
  if (!read) return lines_.failAt("RDDC2: UNEXPECTED EOF FOUND WHEN READING ARC AT:");
  const PointList& rows = *read;
  if (Type{header.type} == Type::OldArc ? isUsableOldArc(rows) : rows.count() >= 3) {
    // The ends are exchanged: clockwise from the end to the start covers the same curve as
    // counter-clockwise from the start to the end.
    loadArc({rows[2].at, rows[0].at, rows[1].at, Sense::Clockwise}, header.attributes);
  }
  return Status::Ok;
}

Status Dc2Reader::units(const Header& header) {
  constexpr std::string_view ranOut = "RDDC2: UNEXPECTED EOF FOUND WHEN READING DRAWING SIZE UNITS AT:";
  if (!passOver(1)) return lines_.failAt(ranOut);
  // A zero would later be a divisor, so it is reported and the scale so far stays in force.
  if (const float value = reltok(lines_.line(), ' ', 1); value != 0) {
    unitsPerLength_ = value;
  } else {
    lines_.warnAt("RDDC2: BAD DRAWING SIZE UNITS AT:");
  }
  // One record has been read already: a count of 4 leaves three to pass over, and a count of 0 or
  // 1 leaves none.
  return passOver(std::max(header.count, 1) - 1) ? Status::Ok : lines_.failAt(ranOut);
}

Status Dc2Reader::systemParameters() {
  // The closing record is found by its asterisk; the header's count plays no part.
  while (const auto record = lines_.next()) {
    if (record->starts_with('*')) return Status::Ok;
  }
  return lines_.failAt("RDDC2: UNEXPECTED EOF FOUND WHEN READING SYSTEM PARAMETERS AT:");
}

Status Dc2Reader::skip(const Header& header) {
  constexpr int shownWidth = 8;
  const auto* known = std::ranges::find_if(skippedTypes, [&](const SkippedTypes& types) {
    return header.type >= types.first && header.type <= types.last;
  });
  SkippedTypes types{header.type, header.type, "UNKNOWN FORMAT"};
  if (known != std::end(skippedTypes)) {
    types = *known;
  } else {
    lines_.warnAt("RDDC2: UNKNOWN DESIGN CAD TYPE AT LINE");
    // Has to come before any record is passed over, while the current line is still the header
    // with the unknown type.
    note(cut(strtok(lines_.line(), ' ', 1), shownWidth));
  }
  if (passOver(header.count) && passOver(types.textRecords)) return Status::Ok;
  return lines_.failAt(join("RDDC2: UNEXPECTED EOF FOUND WHEN READING ", types.name, " AT:"));
}

/// The entity's points in drawing units, as `ldspln` gives them.
std::optional<PointList> Dc2Reader::points(const Header& header) {
  std::optional<PointList> path = ldspln(lines_, header.count);
  if (path) {
    // The width was divided by the scale in `headerOf`, so it is set after the division here and
    // is not scaled twice.
    for (Row& row : *path) row.at = (row.at / unitsPerLength_).withZ(header.size);
  }
  return path;
}

/// Reads records that the line numbers of the messages leave out.
bool Dc2Reader::passOver(int count) {
  const int number = lines_.number();
  const bool complete = lines_.skip(count);
  lines_.renumber(number - lines_.number());
  return complete;
}

}  // namespace

Status rddc2(std::string_view path) {
  // Every call makes a new reader, so layer and scale start afresh.
  return runReader(path, {"RDDC2:ERROR OPENING FILE ", LineFormat::records()},
                   [](LineSource& lines) { return Dc2Reader(lines).read(); });
}

}  // namespace dorvinal
