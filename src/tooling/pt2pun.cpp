/*
 * Turns a punch hit into the closed path that it leaves in the sheet. `pt2pun` adds the tool's
 * angle to the hit's and picks a source by the type word: a cluster grid, a part file read through
 * `SpecialOutlines`, or a shape computed here. Computed shapes other than circles are rows in the
 * punch's own axes, which `Frame` turns, moves to the hit and closes. A row with an arc code is a
 * centre, and the rows before and after it are the arc's ends.
 */
#include "tooling/pt2pun.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "base/numbers.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "run/messages.h"
#include "store/items.h"

namespace dorvinal {
namespace {

/// A radius or a straight piece shorter than this is left out, whatever the units.
constexpr float negligible = 0.001F;

// The codes that make a row the centre of an arc.
constexpr std::int16_t cw = sign(Sense::Clockwise);
constexpr std::int16_t ccw = sign(Sense::CounterClockwise);

/// The axes of a punch at its hit.
class Frame {
 public:
  struct LocalRow {
    float along, across;
    std::int16_t code = 0;
  };

  Frame(Point origin, float angle) : origin_(origin), along_(unitVector(radians(angle))) {}

  Point point(float along, float across) const {
    return (origin_ + along * along_ + across * leftNormal(along_)).withZ(origin_.z);
  }

  /// The rows on the sheet, and the first of them again. A symmetric punch gives just one of its
  /// `quarters`; each further one is turned a quarter turn more.
  PointList closed(std::initializer_list<LocalRow> rows, std::size_t quarters = 1) const {
    PointList outline;
    // Counted before the loop below runs `quarters` down to 0; the extra row is the closing one.
    outline.reserve(quarters * rows.size() + 1);
    for (Frame frame = *this; quarters > 0; --quarters, frame.along_ = leftNormal(frame.along_)) {
      for (const LocalRow& row : rows) outline.push_back({frame.point(row.along, row.across), row.code});
    }
    // Repeats the first row whole, code included, so a list has to begin with a point and not with
    // a centre.
    outline.push_back(outline.front());
    return outline;
  }

 private:
  Point origin_, along_;
};

/// A punch whose frame runs along its longer side.
struct Oblong {
  Frame frame;
  float a, b;  ///< Half the long side and half the short side.
};

// A punch 2 wide and 6 long at 0 degrees gets a frame at 90 degrees, with `a` 3 and `b` 1.
Oblong oblong(Point at, float width, float length, float angle) {
  const PunchSides sides = sidesOf(width, length, angle);
  return {{at, sides.angle}, sides.longer / 2, sides.shorter / 2};
}

/// A circle with flats, whose frame runs across the flats.
struct FlattedCircle {
  Frame frame;
  float radius, narrowSide;

  /// Half the length of a flat at a distance from the centre.
  float halfFlat(float distance) const {
    // Radius 5 and distance 3 give 4. A flat beyond the circle would put a negative number under
    // the root, so it gets length 0.
    return std::sqrt(std::max(radius * radius - distance * distance, 0.0F));
  }
};

// The larger dimension is the diameter, the smaller one the distance across the flats. Unless the
// width is the smaller, the frame turns to run along the length; three quarter turns instead of
// one decide on which side `pt2dsh` puts its single flat.
FlattedCircle flattedCircle(Point at, float width, float length, float angle) {
  if (width < length) return {{at, angle}, length / 2, width};
  return {{at, angle + 3 * quarterTurn}, width / 2, length};
}

/// The path that `appendCell(path, centre)` makes of a grid's cells, row by row, back to its first point.
template <class AppendCell>
PointList clusterPath(Point at, const ClusterGrid& grid, int rowsPerCell, AppendCell appendCell) {
  const int columns = std::max(grid.columns, 1);
  const int rows = std::max(grid.rows, 1);
  // Multiplies in double because large counts could overflow an int. The closing row is not
  // counted, as `HitLoader` drops it before storing.
  if (double{1} * columns * rows * rowsPerCell > Polylines::rowCapacity) return {};

  // Places count from 1 and are centred on 0: three give -1, 0, 1 and four give -1.5, -0.5, 0.5,
  // 1.5 pitches.
  const auto fromMiddle = [](int place, int count) {
    return static_cast<float>(place) - static_cast<float>(count + 1) / 2;
  };
  const Frame frame(at, grid.angle);
  PointList path;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column)
      appendCell(path, frame.point(fromMiddle(column, columns) * grid.columnPitch,
                                   fromMiddle(row, rows) * grid.rowPitch));
  }
  path.push_back({path.front().at});
  return path;
}

// The hole comes from the tool's part file or, failing that, is a circle of the tool's width.
// Counts raised to 1 are written back into the library, since `columns` and `rows` are references.
PointList clusterOutline(const Hit& hit, float angle, SpecialOutlines& specials) {
  std::int16_t& columns = toldat.clusterCount1[hit.tool];
  std::int16_t& rows = toldat.clusterCount2[hit.tool];
  columns = std::max<std::int16_t>(columns, 1);
  rows = std::max<std::int16_t>(rows, 1);
  const ClusterGrid grid{columns, rows, toldat.clusterPitch1[hit.tool], toldat.clusterPitch2[hit.tool],
                         angle};
  const SpecialOutline hole = specials.rdspec(toldat.toolId[hit.tool], angle, hit.at, Reporting::Silent);
  return hole.found ? sh2clu(hole.rows, grid) : pt2clu(hit.at, toldat.width[hit.tool] / 2, grid);
}

/// A host may have filled the library in lower case. That counts, except for a scribe; mixed case does not.
std::string shapeWord(std::string_view word) {
  // Whatever follows these seven letters is dropped. Other words have to match whole: `Obround`
  // keeps its case, matches no name in `builtInOutline` and so is not drawn as an obround.
  constexpr int keyLength = 7;
  if (isAnyOf(cut(word, keyLength), {"CLUSTER", "cluster", "SPECIAL", "special"}))
    word = cut(word, keyLength);
  word = trimmed(word);
  const bool hasCapital = std::ranges::any_of(word, [](char c) { return c >= 'A' && c <= 'Z'; });
  return hasCapital || word == "scribe" ? std::string(word) : upcstr(word);
}

// The third dimension is a taper in degrees for a trapezoid or a bow tie and a radius for the
// other shapes that take it. An unknown word gives a circle, or a rectangle when the width is next
// to nothing, so that the length still shows.
PointList builtInOutline(std::string_view word, const Tool& tool, Point at, float angle) {
  const float w = tool.width;
  const float l = tool.length;
  if (word == "LONGD") return pt2lds(at, w, l, angle);
  if (word == "OBROUND") return pt2obr(at, w, l, angle);
  if (word == "LOUVER") return pt2lov(at, w, l, angle);
  if (word == "DSHAPE") return pt2dsh(at, w, l, angle);
  if (word == "DDSHAPE") return pt2ddsh(at, w, l, angle);
  if (word == "TRAPEZOID") return pt2trp(at, w, l, angle, tool.thirdDimension);
  if (word == "BOWTIE") return pt2bow(at, w, l, angle, tool.thirdDimension);
  if (word == "SRADIUS") return pt2srd(at, w, l, angle, tool.thirdDimension);
  if (word == "RADIUS") return pt2rad(at, w, l, angle, tool.thirdDimension);
  if (isAnyOf(word, {"ROUND", "TAP", "STAMP", "EXTRUSION", "CENTER"})) return pt2rnd(at, w / 2);
  if (isAnyOf(word, {"SQUARE", "SCRIBE", "RECTANGLE"}) || w < tolern.coincidence)
    return pt2rct(at, w, l, angle, tool.thirdDimension);
  return pt2rnd(at, w / 2);
}

}  // namespace

PointList pt2pun(const Hit& hit, SpecialOutlines& specials) {
  if (!toldat.has(hit.tool)) {
    warn(join(" WARNING:PT2PUN: BAD TOOL INDEX: ", intField(hit.tool, 6)));
    return {Row{hit.at}};
  }
  const Tool tool = toldat.tool(hit.tool);
  const std::string word = shapeWord(tool.typeWord);
  const float angle = tool.angle + hit.angle;
  if (word == "CLUSTER") return clusterOutline(hit, angle, specials);
  if (word == "SPECIAL") return specials.rdspec(tool.toolId, angle, hit.at, Reporting::Warn).rows;
  if (word == "SRADIUS" || word == "DSHAPE") {
    // A part file takes precedence; if it gives no outline, the built-in shape serves without a
    // message.
    SpecialOutline drawn = specials.rdspec(tool.toolId, angle, hit.at, Reporting::Silent);
    if (drawn.found) return std::move(drawn.rows);
  }
  return builtInOutline(word, tool, hit.at, angle);
}

PunchSides sidesOf(float width, float length, float angle) {
  if (width < length) return {length, width, angle + quarterTurn};
  return {width, length, angle};
}

PointList pt2rnd(Point at, float radius) {
  const Row start{at + Point{radius, 0}};
  return {start, {at, ccw}, start};
}

// 10 by 6 with radius 1 gives `p` 4 and `q` 2, so the first corner runs from (4, -3) around (4,
// -2) to (5, -2).
PointList pt2rct(Point at, float width, float length, float angle, float cornerRadius) {
  const Frame frame(at, angle);
  const float a = width / 2;
  const float b = length / 2;
  if (std::abs(cornerRadius) < negligible) return frame.closed({{a, -b}, {a, b}, {-a, b}, {-a, -b}});
  const float p = a - cornerRadius;
  const float q = b - cornerRadius;
  return frame.closed({{p, -b},
                       {p, -q, ccw},
                       {a, -q},
                       {a, q},
                       {p, q, ccw},
                       {p, b},
                       {-p, b},
                       {-p, q, ccw},
                       {-a, q},
                       {-a, -q},
                       {-p, -q, ccw},
                       {-p, -b}});
}

// Only the side at `-b` keeps its full length. 10 by 4 with a taper of 45 degrees gives `top` 5 -
// 4 = 1, so the opposite side is 2 long.
PointList pt2trp(Point at, float width, float length, float angle, float taper) {
  const auto [frame, a, b] = oblong(at, width, length, angle);
  const float top = a - 2 * b * std::tan(radians(taper));
  return frame.closed({{a, -b}, {top, b}, {-top, b}, {-a, -b}});
}

PointList pt2bow(Point at, float width, float length, float angle, float taper) {
  const auto [frame, a, b] = oblong(at, width, length, angle);
  const float waist = a - b * std::tan(radians(taper));
  return frame.closed({{a, -b}, {waist, 0}, {a, b}, {-a, b}, {-waist, 0}, {-a, -b}});
}

// The width spans the cross from tip to tip. Width 4, length 1.5 and radius 1 give `tip` 2, `hub`
// 1.5 and `arm` 0.5. The rows make one quarter, which `closed` repeats.
PointList pt2rad(Point at, float width, float length, float angle, float radius) {
  const Frame frame(at, angle);
  const float tip = width / 2;
  const float hub = tip - length + radius;  // where the centres of the hollows lie
  const float arm = hub - radius;           // half the width of an arm
  // When the length equals the radius, `hub` falls on `tip` and the pieces between them have no
  // length, so the two tip rows are left out.
  if (length - radius <= negligible) return frame.closed({{arm, -hub}, {hub, -hub, cw}, {hub, -arm}}, 4);
  return frame.closed({{arm, -hub}, {hub, -hub, cw}, {hub, -arm}, {tip, -arm}, {tip, arm}}, 4);
}

// Width 4, length 3 and radius 0.5 give `a` 2, `edge` 1 and `centre` 0.5: strips 1 wide remain
// along two sides, and their inner corner is an arc from (1, 0.5) to (0.5, 1).
PointList pt2srd(Point at, float width, float length, float angle, float radius) {
  const Frame frame(at, angle + quarterTurn);
  const float a = width / 2;
  const float edge = length - a;  // of the square that is left out at one corner
  const float centre = edge - radius;
  if (length - radius <= negligible) {
    const float top = a - length + radius;
    return frame.closed({{a, -a},
                         {edge, -a},
                         {centre, -a, ccw},
                         {centre, -a + radius},
                         {centre, top},
                         {length + a - radius, top}});
  }
  return frame.closed({{a, -a},
                       {edge, -a},
                       {edge, centre},
                       {centre, centre, ccw},
                       {centre, edge},
                       {-a, edge},
                       {-a, a},
                       {a, a}});
}

// 8 by 10 gives radius 5, `flat` 3 and `half` 4. The arc goes the long way round from (3, 4) to
// (3, -4), and the closing row draws the flat.
PointList pt2dsh(Point at, float width, float length, float angle) {
  const FlattedCircle circle = flattedCircle(at, width, length, angle);
  const float flat = circle.narrowSide - circle.radius;
  const float half = circle.halfFlat(flat);
  return circle.frame.closed({{flat, half}, {0, 0, ccw}, {flat, -half}});
}

PointList pt2ddsh(Point at, float width, float length, float angle) {
  const FlattedCircle circle = flattedCircle(at, width, length, angle);
  const float flat = circle.narrowSide / 2;
  const float half = circle.halfFlat(flat);
  return circle.frame.closed(
      {{flat, half}, {0, 0, ccw}, {-flat, half}, {-flat, -half}, {0, 0, ccw}, {flat, -half}});
}

PointList pt2obr(Point at, float width, float length, float angle) {
  const auto [frame, a, b] = oblong(at, width, length, angle);
  // The centre of a round end: 6 by 2 puts it at 2, and equal sides put it at 0, which leaves two
  // half circles.
  const float end = a - b;
  return frame.closed({{end, -b}, {end, 0, ccw}, {end, b}, {-end, b}, {-end, 0, ccw}, {-end, -b}});
}

PointList pt2lds(Point at, float width, float length, float angle) {
  const auto [frame, a, b] = oblong(at, width, length, angle);
  const float end = a - b;
  return frame.closed({{end, -b}, {end, 0, ccw}, {end, b}, {-(end + b), b}, {-(end + b), -b}});
}

PointList pt2lov(Point at, float width, float length, float angle) {
  const auto [frame, a, b] = oblong(at, width, length, angle);
  // Each arc has the whole short side as its radius: 10 by 2 gives `end` 3, and the first arc runs
  // from (5, -1) around (3, -1) to (3, 1).
  const float end = a - 2 * b;
  return frame.closed({{a, -b}, {end, -b, ccw}, {end, b}, {-end, b}, {-end, -b, ccw}, {-a, -b}});
}

PointList pt2clu(Point at, float radius, const ClusterGrid& grid) {
  return clusterPath(at, grid, rowsPerCircle,
                     [&](PointList& path, Point centre) { path.append(pt2rnd(centre, radius)); });
}

PointList sh2clu(const PointList& outline, const ClusterGrid& grid) {
  if (outline.empty()) return {};
  // The position is left empty because the rows from `clusterOutline` already lie at the hit, so
  // the grid gives offsets alone. The extra row in each cell is the return to the first point.
  return clusterPath({}, grid, outline.count() + 1, [&](PointList& path, Point offset) {
    path.push_back({outline.front().at.withZ(0)});
    for (const Row& row : outline) path.push_back({(row.at + offset).withZ(0), row.code});
  });
}

}  // namespace dorvinal
