#pragma once

#include <optional>
#include <variant>

#include "base/point_list.h"
#include "foundation/geometry/scan_lines.h"
#include "foundation/tables/box_tree.h"

namespace dorvinal {

/// The point of a shape that stands for it in a containment test.
enum class Probe { Middle, Start, End };

/// A measured shape of `conlis`, asked what lies inside its closed loop. It prepares the loop at the first
/// question that needs it, so one object should answer all questions about a shape.
class Container {
 public:
  explicit Container(int shape) : shape_(shape) {}

  /// True when a point of another shape lies inside.
  bool inside(int shape, Probe probe);
  /// The same for the point at which another shape leaves the entity at a chain position.
  bool insideAt(int shape, int position);
  /// The same for an endpoint of the extras.
  bool insideExtra(int endpoint);

 private:
  /// A line, or an arc within one quadrant.
  using Piece = std::variant<Line, Arc>;

  bool boxesAllow(int shape) const;
  bool touches(Point point);
  void listVertices();
  bool encloses(Point point);
  void scan(Crossings& crossings, ScanLine line);
  void cutIntoPieces();
  void addPieces(int entry, Point nextStart);

  int shape_;
  List<Piece> pieces_;
  BoxTree pieceIndex_;      ///< Empty for a loop so short that all its pieces are tried.
  List<int> unknownTypes_;  ///< Of the loop's entities that have no pieces.
  PointList path_;          ///< The entity that is being cut into pieces.
  PointList quarters_;      ///< The same with its arcs split into quadrants.
  bool verticesListed_ = false;
  List<BoxTree::Item> vertices_;  ///< Tried one by one where the chain is so short that it has no index.
  BoxTree vertexIndex_;

  std::optional<Point>
      scanned_;  ///< Where the scan lines met last; the probes of a circle are all one point.
  Crossings horizontal_{}, vertical_{};
  List<int> metPieces_;
};

/// The box of an entry of the extras, with the margin that all tests give it.
Box extraBox(int entry);

/// A box outside which no point lies inside a shape or touches it.
Box reachOf(int shape);

/// Drops from ascending values those that equal the last one kept. Two values always stay, since a line that
/// grazes a corner goes in and out there.
void remdp(List<float>& values);

}  // namespace dorvinal
