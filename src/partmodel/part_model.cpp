/*
 * Keeps parts in fixed tables and builds them up piece by piece. The segments of a shape run from
 * its entry in `firstSegment` up to the entry of the next, and one more entry ends the last shape.
 * A builder clears the part, adds a shape and then its segments, which go to the last shape. Arcs,
 * polylines and texts go into their own stores first, and the segment refers to them by number.
 */
#include "partmodel/part_model.h"

#include "base/numbers.h"
#include "run/messages.h"

namespace dorvinal {

extern "C" {
PartShapes sortin, sortin2;
ArcCentres circnw, circnw2;
Polylines splnew, splnew2;
Texts txtcnw, txtcnw2;
ExtensionItems extcom, extcom2;
ExtraWords nstext, nstext2;
}

std::string jsondata;

namespace {

constexpr std::string_view shapesFull = "PART MODEL: SHAPE LIMITS HAVE BEEN EXCEEDED";
constexpr std::string_view segmentsFull = "PART MODEL: SEGMENT LIMITS HAVE BEEN EXCEEDED";
constexpr std::string_view arcsFull = "PART MODEL: ARC DATA LIMITS HAVE BEEN EXCEEDED";
constexpr std::string_view polylinesFull = "PART MODEL: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED";
constexpr std::string_view textsFull = "PART MODEL: TEXT DATA LIMITS HAVE BEEN EXCEEDED";

std::optional<int> orWarn(std::optional<int> number, std::string_view message) {
  if (!number) warn(message);
  return number;
}

std::optional<int> storeText(Texts& texts, std::string_view text, const TextStyle& style,
                             std::string_view font) {
  if (std::ssize(text) > texts.characterRoom()) return orWarn({}, textsFull);
  return orWarn(texts.add(text, style, fntps(texts, font)), textsFull);
}

std::optional<int> addWithItem(const PartModel& part, Entity segment, std::optional<int> item) {
  // Without an item the segment is not added either, so no segment refers to something that was
  // not stored.
  if (!item) return {};
  segment.item = *item;
  return part.addSegment(segment);
}

}  // namespace

// Fills a slot without counting it; the caller has to move `firstSegment`, as `addSegment` does.
void PartShapes::setSegment(int number, const Entity& segment) {
  setPoint(beginOf(number), segment.begin);
  setPoint(endOf(number), segment.end);
  geometryType[number] = segment.type;
  itemIndex[number] = toShort(segment.item);
  style[number] = toShort(segment.attributes.style);
  colour[number] = toShort(segment.attributes.colour);
  lineKind[number] = toShort(segment.attributes.layer);
}

void PartShapes::setMeasures(int shape, const PartShapeMeasures& measures) {
  area[shape] = measures.area;
  perimeter[shape] = measures.perimeter;
  box[shape] = measures.box;
  centreX[shape] = measures.centre.x;
  centreY[shape] = measures.centre.y;
}

void PartShapes::setLinks(int shape, ShapeLinks links) {
  partRef[shape] = toShort(links.partRef);
  parentShape[shape] = toShort(links.parentShape);
  shapeMark[shape] = toShort(links.shapeMark);
}

void PartShapes::setLoop(int shape, int first, int end) {
  loopFirst[shape] = toShort(first);
  loopEnd[shape] = toShort(end);
}

void PartModel::clear() const {
  shapes.shapeCount = 0;
  // No shapes and a first start of 1 make the part empty; old table entries stay until they are
  // overwritten. `jsondata` is left alone.
  shapes.firstSegment[1] = 1;
  items.clear();
  extension.itemCount = 0;
  extraWords.wordCount = 0;
}

std::optional<int> PartModel::addShape(ShapeLinks links) const {
  if (shapes.shapeCount >= PartShapes::shapeCapacity) return orWarn({}, shapesFull);
  const int shape = ++shapes.shapeCount;
  // The new shape begins and ends where the last one ended: after starts 1, 5, shape 2 runs from 5
  // to 5 until `addSegment` raises its end.
  shapes.firstSegment[shape + 1] = shapes.firstSegment[shape];
  shapes.setLoop(shape, shapes.firstSegment[shape], shapes.firstSegment[shape]);
  shapes.setLinks(shape, links);
  shapes.setMeasures(shape, {});
  return shape;
}

std::optional<int> PartModel::addSegment(const Entity& segment) const {
  const int number = shapes.segmentCount() + 1;
  if (number > PartShapes::segmentCapacity) return orWarn({}, segmentsFull);
  shapes.setSegment(number, segment);
  // Raising the end of the last shape takes the segment in. Without a shape this would raise the
  // start of shape 1 instead and no shape would own the segment, so `addShape` has to come first.
  ++shapes.firstSegment[shapes.shapeCount + 1];
  return number;
}

std::optional<int> PartModel::addSegment(Entity segment, const Items& source) const {
  return addWithItem(*this, segment, copyItem(segment, source));
}

std::optional<int> PartModel::addArc(const Arc& arc, Attributes attributes) const {
  return addWithItem(*this, {arc.start, arc.end, arcType(arc.sense), 0, attributes},
                     orWarn(items.arcs.add(arc.centre), arcsFull));
}

std::optional<int> PartModel::addPolyline(const PointList& path, Attributes attributes) const {
  // A path without two ends is turned down silently. One of four rows stores the inner two, one of
  // two rows an empty polyline.
  if (path.count() < 2) return {};
  return addWithItem(*this, {path.front().at, path.back().at, Geometry::Polyline, 0, attributes},
                     orWarn(items.polylines.add(std::span(path).subspan(1, path.size() - 2)), polylinesFull));
}

std::optional<int> PartModel::addText(Point at, std::string_view text, const TextStyle& style,
                                      Attributes attributes, std::string_view font) const {
  return addWithItem(*this, {at, at, Geometry::Text, 0, attributes},
                     storeText(items.texts, text, style, font));
}

std::optional<int> PartModel::copyItem(const Entity& entity, const Items& source) const {
  const int item = entity.item;
  if (isArc(entity.type)) return orWarn(items.arcs.add(source.arcs.centre(item)), arcsFull);
  if (entity.type == Geometry::Polyline)
    return orWarn(items.polylines.add(source.polylines.rows(item)), polylinesFull);
  // 0 is a success here: a segment without an item is still to be added, which an empty result
  // would prevent.
  if (entity.type != Geometry::Text) return 0;
  const Texts& texts = source.texts;
  return storeText(items.texts, texts.characters(item), texts.style(item), texts.fontName(item));
}

int PartModel::rowsOf(int first, int end) const {
  int rows = 0;
  for (int number = first; number < end; ++number) {
    const Geometry type = shapes.geometryType[number];
    // A segment counts its begin, an arc also its centre and a polyline its inner rows: a line, an
    // arc and a polyline with three inner rows give 1 + 2 + 4 = 7, and `path` reserves one more
    // for the final end.
    rows += isArc(type) ? 2 : 1;
    if (type == Geometry::Polyline) {
      const int item = shapes.itemIndex[number];
      rows += items.polylines.endRow(item) - items.polylines.firstRow(item);
    }
  }
  return rows;
}

PointList PartModel::path(int first, int end) const {
  PointList rows;
  if (first >= end) return rows;
  rows.reserve(static_cast<std::size_t>(rowsOf(first, end)) + 1);
  rows.emplace_back();
  for (int number = first; number < end; ++number) {
    const Entity segment = shapes.segment(number);
    // Where two segments meet, the begin of the next replaces the end of the one before, so a
    // corner appears once. The blank row added before the loop is the place for the first begin.
    rows.back() = {segment.begin};
    items.extendPath(rows, segment);
  }
  return rows;
}

// Turns one segment round under its old number, writing polyline rows back where they were. The
// order of segments in the shape stays, so reversing a whole shape also means reordering them.
void PartModel::reverseSegment(int number) const {
  Entity segment = shapes.segment(number);
  std::swap(segment.begin, segment.end);
  if (isArc(segment.type)) segment.type = arcType(opposite(senseOf(segment.type)));
  if (segment.type == Geometry::Polyline) {
    PointList rows = items.polylines.rows(segment.item);
    reversePath(rows);
    int next = items.polylines.firstRow(segment.item);
    for (const Row& row : rows) items.polylines.setRow(next++, row);
  }
  shapes.setSegment(number, segment);
}

}  // namespace dorvinal
