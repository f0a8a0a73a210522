#include "shapes/inside.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/boxes.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/tables/searches.h"
#include "foundation/tables/sorts.h"
#include "run/messages.h"
#include "run/options.h"
#include "shapes/conlis.h"

namespace dorvinal {
namespace {

/// An index pays from about this many pieces on.
constexpr int longLoop = 32;
constexpr int quadrants = 4;

/// A test point and the entry that it was taken from.
struct Sample {
  Point point;
  int entry;
};

/// The middle vertex of the middle entity if that is a polyline, else where the chain enters that entity.
Sample middleOf(int shape) {
  const int entry = conlis.chain[(conlis.chainStart[shape] + conlis.chainEnd(shape)) / 2];
  const int slot = slotOf(entry);
  if (lnwork.geometryType[slot] == Geometry::Polyline) {
    const int first = spline.firstRow(lnwork.itemIndex[slot]);
    const int last = spline.endRow(lnwork.itemIndex[slot]) - 1;
    int middle = (first + last) / 2;
    if (first <= last && spline.row(middle).isCentre()) ++middle;
    if (first <= middle && middle <= last) return {spline.row(middle).at, entry};
  }
  return {entryPoint(entry), entry};
}

Sample sampleOf(int shape, Probe probe) {
  if (probe == Probe::Start) return {entryPoint(conlis.firstEntry(shape)), conlis.firstEntry(shape)};
  if (probe == Probe::End) return {exitPoint(conlis.lastEntry(shape)), conlis.lastEntry(shape)};
  return middleOf(shape);
}

Box boxOf(const ScanLine& line) {
  constexpr float endless = std::numeric_limits<float>::infinity();
  return line.isVertical ? Box{line.at, endless, line.at, -endless}
                         : Box{endless, line.at, -endless, line.at};
}

/// A line with an odd number of crossings has met a corner or run along an edge and is not believed. Of two
/// that disagree, the one with fewer crossings is.
bool liesBetweenCrossings(Point point, const List<float>& xs, const List<float>& ys) {
  const bool byX = after(point.x, xs) % 2 != 0;
  const bool byY = after(point.y, ys) % 2 != 0;
  const bool trustX = xs.count() % 2 == 0;
  const bool trustY = ys.count() % 2 == 0;
  if (!trustX || !trustY) return (trustX && byX) || (trustY && byY);
  if (xs.count() == ys.count()) return byX && byY;
  return xs.count() < ys.count() ? byX : byY;
}

}  // namespace

bool Container::inside(int shape, Probe probe) {
  if (!boxesAllow(shape)) return false;
  const auto [point, entry] = sampleOf(shape, probe);
  const bool mayTouch = isTextShape(shape) || coincide(entryPoint(entry), exitPoint(entry));
  return (mayTouch && touches(point)) || encloses(point);
}

bool Container::insideAt(int shape, int position) {
  const Point point = exitPoint(conlis.chain[position]);
  return boxesAllow(shape) && (touches(point) || encloses(point));
}

bool Container::insideExtra(int endpoint) {
  return rctint(extraBox(slotOf(endpoint)), conlis.box[shape_]) && encloses(extra.point(endpoint));
}

bool Container::boxesAllow(int shape) const {
  const Box& outer = conlis.box[shape_];
  const Box& inner = conlis.box[shape];
  if (!isTextShape(shape)) {
    if (option(Option::NoNesting)) return false;
    if (option(Option::NestOnlyWholeBoxes) && !rctins(outer, inner.grown(-tolern.coincidence))) return false;
  }
  return rctint(inner.grown(tolern.coincidence), outer);
}

/// True at a vertex of the chain, its lead work included.
bool Container::touches(Point point) {
  if (!std::exchange(verticesListed_, true)) listVertices();
  const auto near = BoxTree::within(point, tolern.coincidence);
  if (!vertexIndex_.empty()) return vertexIndex_.lowest(near).has_value();
  return std::ranges::any_of(vertices_, [&](const BoxTree::Item& vertex) { return near(vertex.box); });
}

void Container::listVertices() {
  const auto add = [&](const Row& row) {
    if (!row.isCentre()) vertices_.push_back({Box::around(row.at), 0});
  };
  const auto entries = conlis.entries(shape_);
  vertices_.reserve(2 * entries.size());
  for (const int entry : entries) {
    add({entryPoint(entry)});
    forEachInnerRow(entry, add);
    add({exitPoint(entry)});
  }
  if (vertices_.count() >= longLoop) vertexIndex_ = BoxTree(std::exchange(vertices_, {}));
}

bool Container::encloses(Point point) {
  if (!scanned_) cutIntoPieces();
  if (!option(Option::Quiet)) {
    for (const int type : unknownTypes_)
      warn(join("WARNING: INSIDE: UNKNOWN SEGMENT TYPE", intField(type, 5)));
  }
  if (std::exchange(scanned_, point) != point) {
    scan(horizontal_, ScanLine::horizontal(point.y));
    scan(vertical_, ScanLine::vertical(point.x));
  }
  return liesBetweenCrossings(point, horizontal_.values, vertical_.values);
}

/// Finds the distinct places, in ascending order, at which a line crosses the loop.
void Container::scan(Crossings& crossings, ScanLine line) {
  crossings.line = line;
  crossings.values.clear();
  const auto cross = [&](const Piece& piece) {
    std::visit([&](const auto& part) { crossings.add(part); }, piece);
  };
  if (pieceIndex_.empty()) {
    for (const Piece& piece : pieces_) cross(piece);
  } else {
    // Whether a crossing counts depends on the one before it, so the pieces must come in the loop's order.
    metPieces_.clear();
    pieceIndex_.forEach(BoxTree::overlapping(boxOf(line)), [&](int piece) { metPieces_.push_back(piece); });
    std::sort(metPieces_.begin(), metPieces_.end());
    for (const int piece : metPieces_) cross(pieces_[piece]);
  }
  crossings.closeContour();
  shsort(crossings.values);
  remdp(crossings.values);
}

void Container::cutIntoPieces() {
  const int first = conlis.loopFirst[shape_];
  const int end = conlis.loopEnd[shape_];
  pieces_.reserve(end - first + quadrants);
  constexpr int arcRows = 3;
  path_.reserve(arcRows);
  for (int position = first; position < end; ++position) {
    addPieces(conlis.chain[position], entryPoint(conlis.chain[position + 1 < end ? position + 1 : first]));
  }
  if (pieces_.count() < longLoop) {
    // A scan line crosses a piece once at most, so the crossings of a short loop never need more room.
    horizontal_.values.reserve(pieces_.size());
    vertical_.values.reserve(pieces_.size());
    return;
  }
  List<BoxTree::Item> boxes;
  boxes.reserve(pieces_.size());
  for (const Piece& piece : pieces_) {
    const Box box = std::visit([](const auto& part) { return Box::around(part.start, part.end); }, piece);
    boxes.push_back({box, boxes.count()});
  }
  pieceIndex_ = BoxTree(std::move(boxes));
}

/// An entity runs on to the start of the next one, so that no scan line slips through the gap between them.
void Container::addPieces(int entry, Point nextStart) {
  const Geometry type = lnwork.geometryType[slotOf(entry)];
  if (type == Geometry::Line) {
    pieces_.emplace_back(Line{entryPoint(entry), nextStart});
    return;
  }
  if (type != Geometry::ClockwiseArc && type != Geometry::Polyline) {
    unknownTypes_.push_back(static_cast<int>(type));
    return;
  }
  path_.assign(1, Row{entryPoint(entry)});
  appendEntry(path_, entry);
  const bool keepsOwnEnd = type == Geometry::Polyline && path_[path_.count() - 2].isCentre();
  if (!keepsOwnEnd) path_.back().at = nextStart;
  const auto add = [&](const auto& piece) { pieces_.emplace_back(piece); };
  quaexp(path_, quarters_);
  forEachPiece(quarters_, add, add);
}

Box extraBox(int entry) {
  constexpr float marginInTolerances = 10;
  return Box::around(extra.point(beginOf(entry)), extra.point(endOf(entry)))
      .grown(marginInTolerances * tolern.coincidence);
}

Box reachOf(int shape) {
  Box reach = Box::around(entryPoint(conlis.firstEntry(shape)));
  for (const int entry : conlis.entries(shape)) {
    Point previous = entryPoint(entry);
    reach = reach.united(Box::around(previous, exitPoint(entry)));
    // An arc counts with its whole circle, which holds its crossings however badly its ends fit.
    forEachInnerRow(entry, [&](const Row& row) {
      reach = reach.united(Box::around(row.at).grown(row.isCentre() ? distance(previous, row.at) : 0));
      previous = row.at;
    });
  }
  return reach.grown(2 * tolern.coincidence);
}

void remdp(List<float>& values) {
  if (values.count() <= 2) return;
  int kept = 1;
  for (int next = 1; next < values.count(); ++next) {
    if (!equalt(values[next], values[kept - 1])) values[kept++] = values[next];
  }
  values.resize(std::max(kept, 2));
}

}  // namespace dorvinal
