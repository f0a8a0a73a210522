#include "partmodel/arcspl.h"

#include <algorithm>

#include "base/numbers.h"
#include "foundation/geometry/chords.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "partmodel/marks.h"
#include "run/settings.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

/// Far more than any sound path needs; it bounds what an absurd radius can ask for.
constexpr int maxChordPoints = 1'000'000;

bool isContour(Attributes attributes) {
  if (CMDL.skipLastPart != 0 && attributes.style == uncutStyle) return false;
  const int kind = attributes.layer;
  return nsting(kind) || contor({.layer = kind});
}

/// The polylines that a part is to have, worked out beside it so that it stays whole when they do not fit.
class ChordPlan {
 public:
  explicit ChordPlan(const PartModel& part) : part_(part) {}

  /// Takes over the part's polylines, those of contours as chords if asked.
  bool addPolylines(bool asChords) {
    const List<int> owners = firstSegmentsOfPolylines(part_);
    for (int polyline = 1; polyline < owners.count(); ++polyline) {
      const int owner = owners[polyline];
      const bool divide = asChords && owner != 0 && isContour(part_.shapes.segment(owner).attributes);
      if (!add(divide ? chordRows(owner) : part_.items.polylines.rows(polyline))) return false;
    }
    return true;
  }

  /// Adds a polyline for every arc segment of the shapes that nest.
  bool addArcSegments() {
    const PartShapes& shapes = part_.shapes;
    for (int shape = 1; shape <= shapes.shapeCount; ++shape) {
      const int first = shapes.firstSegment[shape];
      for (int segment = first; segment < shapes.endSegment(shape); ++segment) {
        if (!nsting(shapes.lineKind[first]) || !isArc(shapes.geometryType[segment])) continue;
        if (!add(chordRows(segment))) return false;
        formerArcs_.push_back(segment);
      }
    }
    return true;
  }

  void apply() const {
    part_.items.polylines.clear();
    for (const PointList& rows : polylines_) part_.items.polylines.add(rows);

    int polyline = polylines_.count() - formerArcs_.count();
    for (const int segment : formerArcs_) {
      part_.shapes.geometryType[segment] = Geometry::Polyline;
      part_.shapes.itemIndex[segment] = toShort(++polyline);
    }
  }

 private:
  /// The rows between the two ends of a segment whose arcs have become chords.
  PointList chordRows(int segment) const {
    const PointList path = withChords(part_.items.path(part_.shapes.segment(segment)), Sense::Clockwise);
    return {path.begin() + 1, path.end() - 1};
  }

  bool add(PointList rows) {
    rowCount_ += rows.count();
    polylines_.push_back(std::move(rows));
    return rowCount_ <= Polylines::rowCapacity && polylines_.count() <= Polylines::capacity;
  }

  const PartModel& part_;
  List<PointList> polylines_;
  List<int> formerArcs_;
  int rowCount_ = 0;
};

}  // namespace

List<int> firstSegmentsOfPolylines(const PartModel& part) {
  const PartShapes& shapes = part.shapes;
  List<int> owners(part.items.polylines.polyCount + 1);
  for (int segment = shapes.segmentCount(); segment >= 1; --segment) {
    if (shapes.geometryType[segment] == Geometry::Polyline) owners[shapes.itemIndex[segment]] = segment;
  }
  return owners;
}

PointList withChords(const PointList& path, Sense circumscribed) {
  PointList chords;
  for (int row = 0; row < path.count(); ++row) {
    if (!path[row].isCentre() || row == 0 || row + 1 == path.count()) {
      chords.push_back(path[row]);
      continue;
    }
    const Arc arc = arcAt(path, row);
    const int room = std::max(maxChordPoints - chords.count(), 0);
    for (const Point vertex : arc.sense == circumscribed ? excrot(arc, room) : excrin(arc, room)) {
      chords.push_back({vertex});
    }
  }
  return chords;
}

void arcsToChords(const PartModel& part, int options, std::string_view routine) {
  divideArcsForLineTolerance();

  const auto wanted = [&](int bit) { return options > 0 && (options & bit) != 0; };
  ChordPlan plan(part);
  if (plan.addPolylines(wanted(ChordOptions::polylineArcs)) &&
      (!wanted(ChordOptions::arcSegments) || plan.addArcSegments())) {
    plan.apply();
  } else {
    reportPartLimits(routine);
  }
}

void arcspl1(int options) { arcsToChords(currentPart, options, "ARCSPL1"); }

}  // namespace dorvinal
