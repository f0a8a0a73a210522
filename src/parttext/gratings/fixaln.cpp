#include "parttext/gratings/fixaln.h"

#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "partmodel/marks.h"
#include "parttext/gratings/turning.h"
#include "readers/cutting/gratings/material_file.h"
#include "run/messages.h"
#include "store/classes.h"
#include "store/grating_slots.h"
#include "store/gratings.h"

namespace dorvinal {
namespace {

/// The first shape of `newPart` whose first segment passes the test.
std::optional<int> firstShapeBeginningWith(bool (*isWanted)(int segment)) {
  for (int shape = 1; shape <= sortin.shapeCount; ++shape) {
    const int first = sortin.firstSegment[shape];
    if (first < sortin.endSegment(shape) && isWanted(first)) return shape;
  }
  return std::nullopt;
}

// The grating type reads like "19-W-4-1 1/4 X 3/16 GALV".

float barThickness() {
  const Fields fraction(strtok(strtok(pelva.gratingType, 'X', 2), ' ', 1), '/');
  return fraction.real(1) / (fraction.real(2) < tolern.coincidence ? 1 : fraction.real(2));
}

float crossSpacing() {
  return gratings::spacingOr(reltok(pelva.gratingType, '-', 3), StandardGrating::crossSpacing);
}

/// The straight top and bottom edges of the outer contour, and its widest arc.
class Outline {
 public:
  explicit Outline(const Box& extents) : extents_(extents) {
    const int shape = outerShape();
    for (int number = sortin.firstSegment[shape]; number < sortin.endSegment(shape); ++number) {
      const Entity segment = sortin.segment(number);
      if (segment.type == Geometry::Line) {
        notePair(segment.begin, segment.end);
      } else if (isArc(segment.type)) {
        noteArc(segment.begin, circnw.centre(segment.item), segment.end);
      } else if (segment.type == Geometry::Polyline) {
        notePath(newPart.items.path(segment));
      }
    }
  }

  bool hasTopEdge() const { return hasTopEdge_; }
  bool hasBottomEdge() const { return hasBottomEdge_; }

  /// The x at which the widest arc meets the level of the edge that was found last.
  std::optional<float> arcFoot() const {
    if (widestRadius_ <= tolern.coincidence || !(hasTopEdge_ || hasBottomEdge_)) return std::nullopt;
    if (equalt(widestChord_.start.y, edgeY_)) return widestChord_.start.x;
    if (equalt(widestChord_.end.y, edgeY_)) return widestChord_.end.x;
    return std::nullopt;
  }

 private:
  /// An arc's centre pairs with the vertex behind it like any other row.
  void notePath(const PointList& path) {
    for (int row = 1; row < path.count(); ++row) {
      if (path[row].isCentre()) {
        noteArc(path[row - 1].at, path[row].at, path[row + 1].at);
      } else {
        notePair(path[row - 1].at, path[row].at);
      }
    }
  }

  void notePair(Point from, Point to) {
    if (!equalt(from.y, to.y)) return;
    const bool isTop = equalt(from.y, extents_.ymax);
    const bool isBottom = equalt(from.y, extents_.ymin);
    hasTopEdge_ |= isTop;
    hasBottomEdge_ |= isBottom;
    if (isTop || isBottom) edgeY_ = from.y;
  }

  void noteArc(Point start, Point centre, Point end) {
    if (const float radius = distance(start, centre); radius > widestRadius_) {
      widestRadius_ = radius;
      widestChord_ = {start, end};
    }
  }

  Box extents_;
  bool hasTopEdge_ = false, hasBottomEdge_ = false;
  float edgeY_ = 0;
  float widestRadius_ = 0;
  Line widestChord_;
};

/// The distances from the two ends of a panel to the nearest cross rod, as its record holds them.
class EndGages {
 public:
  EndGages(GratingRecords::Slots& slots, const Box& extents)
      : hasLead_(slots[panelSlot("HASLEADEDGE")]),
        hasTrail_(slots[panelSlot("HASTRAILEDGE")]),
        leading_(slots[panelSlot("LEADINGENDGAGE")]),
        trailing_(slots[panelSlot("TRAILINGENDGAGE")]),
        extents_(extents) {}

  /// Completes the record from the best source there is, and gives the distance from the left edge to a rod.
  float settle(const Outline& outline) {
    if (hasLead_.view().starts_with('T')) return slotValue(leading_);
    if (hasTrail_.view().starts_with('T')) return extents_.width() - slotValue(trailing_);
    const auto drawnRod =
        firstShapeBeginningWith([](int segment) { return srting(sortin.lineKind[segment]); });
    if (drawnRod) return measureTo(sortin.x[beginOf(sortin.firstSegment[*drawnRod])]);
    if (const auto foot = outline.arcFoot()) return measureFromArc(*foot);
    return centreRods();
  }

 private:
  /// The nearer end counts.
  float measureTo(float rodX) {
    const float fromLeft = rodX - extents_.xmin;
    const float fromRight = extents_.xmax - rodX;
    if (fromRight > fromLeft) {
      leading_ = relstr(fromLeft);
      hasLead_ = "TRUE";
    } else {
      trailing_ = relstr(fromRight);
      hasTrail_ = "TRUE";
    }
    return fromLeft;
  }

  /// On a panel with a curved end, the record's gage counts inwards from the foot of the curve.
  float measureFromArc(float footX) {
    const float offset = reltok(leading_, ' ', 1);
    const float span = extents_.width() - offset;
    const std::string otherGage =
        relstr(span - spacing_ * std::trunc((span + tolern.coincidence) / spacing_));
    const float fromLeft = footX - extents_.xmin;
    if (std::abs(footX - extents_.xmax) > std::abs(fromLeft)) {
      leading_ = relstr(fromLeft + offset);
      trailing_ = otherGage;
      return fromLeft + offset;
    }
    trailing_ = relstr(extents_.xmax - footX + offset);
    leading_ = otherGage;
    return fromLeft - offset;
  }

  float centreRods() {
    const float width = extents_.width();
    const float gage = width / 2 - spacing_ * std::trunc((width + tolern.coincidence) / 2 / spacing_);
    leading_ = trailing_ = relstr(gage);
    return gage;
  }

  Text<20>& hasLead_;
  Text<20>& hasTrail_;
  Text<20>& leading_;
  Text<20>& trailing_;
  Box extents_;
  float spacing_ = crossSpacing();
};

/// Draws the marker as a corner with one arm up and one to the right. Its box and centre stay as they were.
void placeMarker(int shape, Point corner) {
  constexpr Point up{0, 1.25F}, right{2.5F, 0};
  const int first = sortin.firstSegment[shape];
  if (sortin.geometryType[first] == Geometry::Polyline) {
    const int polyline = sortin.itemIndex[first];
    if (const int row = splnew.firstRow(polyline); row < splnew.endRow(polyline)) {
      splnew.x[row] = corner.x;
      splnew.y[row] = corner.y;
    }
    gratings::moveSegment(first, corner + up, corner + right);
  } else {
    gratings::moveSegment(first, corner + up, corner);
    if (first + 1 < sortin.endSegment(shape)) gratings::moveSegment(first + 1, corner, corner + right);
  }
}

}  // namespace

void fixaln(const Matrix& matrix, int record) {
  gratings::turnPart(newPart, matrix);
  const auto marker = firstShapeBeginningWith(gratings::isMarker);
  if (!marker) return;

  const Box extents = gratings::partExtents();
  const Outline outline(extents);
  pelva.edges[record] = {outline.hasTopEdge() ? 1 : 0, outline.hasBottomEdge() ? 1 : 0};
  if (!outline.hasTopEdge() && !outline.hasBottomEdge()) warn("WARNING NO HORIZONTAL EDGE FOUND.");

  const float rod = EndGages(pelva.records[record], extents).settle(outline);
  const float halfBar = barThickness() / 2;
  const float bar = outline.hasBottomEdge() ? halfBar : extents.height() - halfBar;
  placeMarker(*marker, extents.low() + Point{rod, bar});
}

}  // namespace dorvinal
