#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/box.h"
#include "base/codes.h"
#include "store/entities.h"
#include "store/items.h"

// One part in memory: the only form in which a part is built, changed, written or read.

namespace dorvinal {

/// What is stored about the size and place of a shape.
struct PartShapeMeasures {
  float area = 0;  ///< Of the closed loop, above 0 when that runs clockwise.
  float perimeter = 0;
  Box box{};
  Point centre;
};

/// Where a shape stands among the parts of its drawing.
struct ShapeLinks {
  int partRef = 0, parentShape = 0, shapeMark = 0;
};

/// The segments of a part and the shapes that they form, one behind the other. Holes come first and the
/// outer contour last. Segments before a shape's closed loop and behind it are open tails.
struct PartShapes {
  static constexpr int segmentCapacity = 30000;
  static constexpr int shapeCapacity = 14999;
  template <class T>
  using PerShape = Table<T, shapeCapacity + 1>;

  Table<float, 2 * segmentCapacity> x, y, z;  ///< By endpoint, as in the entity store.
  Table<Geometry, segmentCapacity> geometryType;
  Table<std::int16_t, segmentCapacity> itemIndex, style, colour, lineKind;

  PerShape<std::int16_t> firstSegment;  ///< Behind the last shape's stands the next free segment.
  PerShape<std::int16_t> loopFirst;
  PerShape<std::int16_t> loopEnd;      ///< One past the loop; `loopFirst` when there is none.
  PerShape<std::int16_t> partRef;      ///< The enclosing part; negative on a part that is no workpiece.
  PerShape<std::int16_t> parentShape;  ///< The enclosing hole.
  PerShape<std::int16_t> shapeMark;    ///< 1 when the drawing holds several parts, -1 after an error.
  PerShape<float> area, perimeter;
  PerShape<Box> box;
  PerShape<float> centreX, centreY;

  Text<16> partName;
  std::int32_t shapeCount;

  /// One past the shape's last segment.
  int endSegment(int shape) const { return firstSegment[shape + 1]; }
  int segmentCount() const { return endSegment(shapeCount) - 1; }

  Point point(int endpoint) const { return {x[endpoint], y[endpoint], z[endpoint]}; }
  void setPoint(int endpoint, Point p) { x[endpoint] = p.x, y[endpoint] = p.y, z[endpoint] = p.z; }

  Entity segment(int number) const {
    return {point(beginOf(number)),
            point(endOf(number)),
            geometryType[number],
            itemIndex[number],
            {lineKind[number], colour[number], style[number]}};
  }
  void setSegment(int number, const Entity& segment);

  PartShapeMeasures measures(int shape) const {
    return {area[shape], perimeter[shape], box[shape], {centreX[shape], centreY[shape]}};
  }
  void setMeasures(int shape, const PartShapeMeasures& measures);
  ShapeLinks links(int shape) const { return {partRef[shape], parentShape[shape], shapeMark[shape]}; }
  void setLinks(int shape, ShapeLinks links);
  /// Makes the segments from `first` up to, but without, `end` the shape's closed loop.
  void setLoop(int shape, int first, int end);
};

/// The label of a part in extension-data mode. Each item holds the bits of a real, an integer or four
/// characters.
struct ExtensionItems {
  Table<std::int32_t, 200> items;
  std::int32_t itemCount;
};

/// Where the extension items of a part that its label names hold what: the label's z and colour, then the
/// kit, the part number and the pick order, each as a length and twelve characters.
struct LabelItem {
  static constexpr int z = 2, colour = 3, kit = 4, partNumber = 8, pickOrder = 12;
  static constexpr int nameWidth = 12;
};

/// Words that other programs store with a part. A merge passes them on, and exports read a few.
struct ExtraWords {
  Table<std::int32_t, 8203> words;
  std::int32_t wordCount;
};

extern "C" PartShapes sortin, sortin2;
extern "C" ArcCentres circnw, circnw2;
extern "C" Polylines splnew, splnew2;
extern "C" Texts txtcnw, txtcnw2;
extern "C" ExtensionItems extcom, extcom2;
extern "C" ExtraWords nstext, nstext2;

/// The JSON text of the part that was read last, whatever the model; empty when it has none.
extern std::string jsondata;

/// The records of one part.
struct PartModel {
  PartShapes& shapes;
  Items items;
  ExtensionItems& extension;
  ExtraWords& extraWords;

  /// Makes it the empty part, which keeps the name.
  void clear() const;

  // These build a part from front to back. What does not fit is reported and not stored.

  /// Begins a new last shape, without segments, loop or measures, and gives its number.
  std::optional<int> addShape(ShapeLinks links = {}) const;
  /// Appends a segment to the last shape and gives its number. Its item is already one of this part.
  std::optional<int> addSegment(const Entity& segment) const;
  /// The same for a segment whose item is one of `source`, another set of records, and is copied.
  std::optional<int> addSegment(Entity segment, const Items& source) const;
  /// Appends an arc with its centre.
  std::optional<int> addArc(const Arc& arc, Attributes attributes) const;
  /// Appends a whole path, its two ends included, as one polyline.
  std::optional<int> addPolyline(const PointList& path, Attributes attributes) const;
  /// Appends a text that stands at a point.
  std::optional<int> addText(Point at, std::string_view text, const TextStyle& style, Attributes attributes,
                             std::string_view font = standardFont) const;
  /// Copies the item of an entity from another set of records and gives its number here; 0 for a line.
  std::optional<int> copyItem(const Entity& entity, const Items& source) const;

  /// The rows that the segments from `first` up to, but without, `end` take in a point list, without the
  /// last one's end.
  int rowsOf(int first, int end) const;
  /// The segments from `first` up to, but without, `end` as one point list; empty when there are none.
  /// Where two segments meet, the begin of the second counts.
  PointList path(int first, int end) const;
  /// A whole shape as a point list, open tails included.
  PointList shapePath(int shape) const { return path(shapes.firstSegment[shape], shapes.endSegment(shape)); }

  /// Makes one segment run from its end to its begin.
  void reverseSegment(int number) const;
};

/// Where part output builds a part, and where merges and references read one.
inline constexpr PartModel newPart{sortin, {circnw, splnew, txtcnw}, extcom, nstext};
/// The extra shapes of a part, and the parts made from wide lines.
inline constexpr PartModel thirdPart{sortin2, {circnw2, splnew2, txtcnw2}, extcom2, nstext2};
/// Where exports read a part. It borrows the items of the entity store, and the rest from `newPart`.
inline constexpr PartModel currentPart{sortin, storeItems, extcom, nstext};

}  // namespace dorvinal
