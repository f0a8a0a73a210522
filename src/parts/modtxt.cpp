#include "parts/modtxt.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "partmodel/part_model.h"
#include "parts/alints.h"
#include "run/settings.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

constexpr int bandSpaces = 10;
constexpr int bandLines = bandSpaces + 1;
/// A part as wide as 10,000 of its characters; it bounds what absurd coordinates can ask for.
constexpr int maxSweepLines = 100'000;

enum class Purpose { Text, Mark };

bool isContour(int shape, Purpose purpose) {
  const bool hasLoop = sortin.loopFirst[shape] < sortin.endSegment(shape);
  const Entity first = sortin.segment(hasLoop ? sortin.loopFirst[shape] : sortin.firstSegment[shape]);
  const int kind = first.attributes.layer;
  const bool obstructsMark =
      purpose == Purpose::Mark && (kind == LineKind::punch || kind == LineKind::marking);
  return (nsting(kind) || contor({.layer = kind}) || obstructsMark) &&
         (first.type == Geometry::Line || first.type == Geometry::Polyline || isArc(first.type));
}

/// A band of scan lines, known by the one of highest x, and the gap that they share.
struct Band {
  float edge = 0;
  Gap gap;
};

/// The contours of `newPart`, turned so that the direction of the search points up.
class TurnedPart {
 public:
  TurnedPart(float angle, Purpose purpose) {
    const Point direction = unitVector(radians(angle));
    turn_ = {direction.y, direction.x};
    for (int shape = 1; shape <= sortin.shapeCount; ++shape) {
      if (isContour(shape, purpose)) add(shape);
    }
  }

  bool isEmpty() const { return contours_.empty(); }
  /// The last contour, normally the outer one, guides the search.
  const Box& box() const { return contours_.back().box; }

  Point fromDrawing(Point point) const { return turned(point, turn_); }
  Point toDrawing(Point point) const { return turned(point, {turn_.x, -turn_.y}); }
  List<float> crossingsAt(float x) const { return alints(x, contours_); }

  /// The band through the centre, one spacing off the middle. Sites expect their labels where that puts them.
  Band centreBand(float spacing) const {
    Lines lines;
    float x = 0;
    for (int line = 1; List<float> & crossings : lines) {
      x = centre_.x - bandSpaces / 2.0F * spacing + static_cast<float>(line++) * spacing;
      crossings = crossingsAt(x);
    }
    return {x, agrtvec(lines, 0)};
  }

  /// Slides a band across the part, one line at a time, until `isDone(band)`.
  template <class IsDone>
  void sweep(float spacing, float wanted, IsDone isDone) const {
    constexpr int margin = 3;
    const int lastLine = std::clamp(truncated(box().width() / spacing), 0, maxSweepLines) - margin;
    Lines lines;
    for (int line = 1; line <= lastLine; ++line) {
      const float x = box().xmin + static_cast<float>(line) * spacing;
      std::ranges::rotate(lines, lines.begin() + 1);
      lines.back() = crossingsAt(x);
      if (line >= bandLines && isDone(Band{x, agrtvec(lines, wanted)})) return;
    }
  }

 private:
  using Lines = std::array<List<float>, bandLines>;

  void add(int shape) {
    PointList rows = lodcon(shape);
    if (rows.count() <= 2) return;
    for (Row& row : rows) row.at = fromDrawing(row.at.withZ(0));
    contours_.push_back({quaexp(rows), newmxn(sortin.box[shape], turn_)});
    centre_ = fromDrawing(sortin.measures(shape).centre);
  }

  Point turn_;
  List<ScanContour> contours_;
  Point centre_;
};

/// Keeps the longest of the bands that it is shown, and is content with one of twice the needed length.
struct LongestBand {
  float needed;
  Band best{0, {0, 0}};

  bool isContentWith(const Band& band) {
    if (band.gap.length() > best.gap.length()) best = band;
    return best.gap.length() > 2 * needed;
  }
  bool hasRoom() const { return best.gap.length() > tolern.coincidence; }
};

/// A mark's place in a gap: `inset` from the end that the size's sign chooses, or the middle of a short gap.
float alongGap(const Gap& gap, float size, float inset) {
  if (gap.length() <= std::abs(size)) return gap.low;
  if (gap.length() < 2 * std::abs(size)) return (gap.low + gap.high) / 2;
  return size > 0 ? gap.high - inset : gap.low + inset;
}

MarkPlace placeIn(const TurnedPart& part, const Band& band, float size, float inset, Point target) {
  const Gap& gap = band.gap;
  const Point at{band.edge, alongGap(gap, size, inset)};
  const float half = std::abs(size) / 2;
  const float margin = std::min(half, gap.length() / 2);
  const Point withinBand{band.edge - half, std::min(std::max(at.y, gap.low + margin), gap.high - margin)};
  return {part.toDrawing(at), part.toDrawing(withinBand), distance(at, target)};
}

/// Of all bands that are long enough, the one nearest to the middle of a side.
std::optional<MarkPlace> placeAtSide(const TurnedPart& part, float size) {
  const Box& box = part.box();
  const Point target =
      size >= tolern.coincidence ? Point{box.centre().x, box.ymax} : Point{box.xmin, box.centre().y};
  const float needed = std::abs(size);
  std::optional<MarkPlace> best;
  part.sweep(needed / bandSpaces, size, [&](const Band& band) {
    if (band.gap.length() <= needed) return false;
    const MarkPlace place = placeIn(part, band, size, needed, target);
    if (!best || place.distance < best->distance) best = place;
    return false;
  });
  return best;
}

/// The first band of ample length, else the longest, measured from a corner.
std::optional<MarkPlace> placeAtCorner(const TurnedPart& part, float size) {
  LongestBand longest{std::abs(size)};
  part.sweep(longest.needed / bandSpaces, size,
             [&](const Band& band) { return longest.isContentWith(band); });
  if (!longest.hasRoom()) return {};
  const Box& box = part.box();
  return placeIn(part, longest.best, size, 2 * longest.needed,
                 {box.xmin, size >= tolern.coincidence ? box.ymax : box.ymin});
}

Point centredOrigin(const TextStyle& style, float lengthFactor) {
  const Point centre = sortin.shapeCount > 0 ? sortin.measures(sortin.shapeCount).centre : Point{};
  const Point along = unitVector(radians(style.angle));
  return centre - lengthFactor * style.charWidth / 2 * along - style.height / 2 * leftNormal(along);
}

}  // namespace

TextPlace modtxt(int text, float lengthFactor) {
  const TextStyle style = txtcnw.style(text);
  const TurnedPart part(style.angle, Purpose::Text);
  LongestBand longest{lengthFactor * style.height};
  if (!part.isEmpty() && style.charWidth > tolern.coincidence) {
    const float spacing = style.charWidth / bandSpaces;
    const auto isContentWith = [&](const Band& band) { return longest.isContentWith(band); };
    if (!isContentWith(part.centreBand(spacing))) part.sweep(spacing, 0, isContentWith);
  }

  const Gap& gap = longest.best.gap;
  if (!longest.hasRoom()) return {centredOrigin(style, lengthFactor), gap.length()};
  const float start = gap.length() <= longest.needed ? gap.low : (gap.low + gap.high - longest.needed) / 2;
  return {part.toDrawing({longest.best.edge, start}), gap.length()};
}

std::optional<MarkPlace> modtxt(MarkRequest request) {
  const TurnedPart part(request.angle, Purpose::Mark);
  if (part.isEmpty() || std::abs(request.size) <= tolern.coincidence) return {};
  return marksMiddleOfSide() ? placeAtSide(part, request.size) : placeAtCorner(part, request.size);
}

bool liesInMaterial(Point centre, float width, float length, float angle) {
  const TurnedPart part(angle, Purpose::Mark);
  const Point middle = part.fromDrawing(centre);
  const float reach = std::max(std::abs(width), 2 * tolern.coincidence);
  const std::array ends{middle.y - reach / 2, middle.y + reach / 2};
  for (int line = 0; line < bandLines; ++line) {
    const float x = middle.x + length * (static_cast<float>(line) / bandSpaces - 0.5F);
    if (grtvec(ends, part.crossingsAt(x), 0).length() < reach - tolern.coincidence) return false;
  }
  return true;
}

bool marksMiddleOfSide() {
  return CMDL.inputKind == listedSideMarkKind || CMDL.inputKind == fixedSideMarkKind;
}

}  // namespace dorvinal
