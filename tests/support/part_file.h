#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// A reader of part files that shares no code with the library, so that it can judge what the library writes.
//
//   const tvs::Part part = tvs::onlyPart("plate.TVS");
//   EXPECT_THAT(part.outer().box, BoxNear(0, 0, 10, 5));
//   EXPECT_NEAR(part.netArea(), 50 - pi, 1e-3);

namespace dorvinal::testing {
namespace tvs {

struct Xyz {
  double x = 0, y = 0, z = 0;
};

struct Bounds {
  double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

/// A row of a polyline: a vertex, or with the code 1 (clockwise) or -1 the centre of an arc.
struct Vertex : Xyz {
  int code = 0;
};

struct Label {
  std::string text, font;
  Xyz at;
  double height = 0, charWidth = 0, value = 0, angle = 0;
  int flag = 0;
  int lineKind = 0, colour = 0, style = 0;
};

struct Segment {
  Xyz begin, end;
  int type = 0;  ///< 0 line, 1 clockwise arc, -1 counter-clockwise arc, 5 polyline, 30 text.
  int item = 0;
  int lineKind = 0, colour = 0, style = 0;
  Xyz centre;                ///< Of an arc.
  std::vector<Vertex> rows;  ///< Of a polyline, without its two ends.
  Label label;               ///< Of a text.

  bool isLine() const { return type == 0; }
  bool isArc() const { return type == 1 || type == -1; }
  bool isPolyline() const { return type == 5; }
  bool isText() const { return type == 30; }
  double radius() const { return std::hypot(begin.x - centre.x, begin.y - centre.y); }
  /// The segment as rows, both ends included.
  std::vector<Vertex> path() const;
  /// Along the curve. An arc whose ends coincide is a full circle.
  double length() const;
};

struct Shape {
  std::vector<Segment> segments;
  int loopFirst = 0, loopEnd = 0;  ///< The closed loop, as a half-open range of indexes of `segments`.
  int partRef = 0, parentShape = 0, mark = 0;
  double area = 0;  ///< As stored: above 0 for a hole, below 0 for an outer contour.
  double perimeter = 0;
  Bounds box;
  Xyz centre;

  bool isClosed() const { return loopFirst < loopEnd; }
  /// Worked out from the loop's segments: above 0 when they run clockwise.
  double areaOfSegments() const;
  /// The widest gap in x and y between segments that follow each other, the loop's closing gap included.
  double widestGap() const;
};

struct Part {
  int version = 0;
  std::string name;  ///< Without its padding.
  std::vector<Shape> shapes;
  std::vector<std::int32_t> extensionItems, extraWords;
  std::string json;

  /// True for the part that carries the extras of the next one, or those outside every part.
  bool isExtras() const { return !shapes.empty() && shapes.back().partRef < 0; }
  /// The last shape.
  const Shape& outer() const { return shapes.at(shapes.size() - 1); }
  /// The shapes before the last that enclose an area.
  std::vector<Shape> holes() const;
  /// The area of the last shape less that of the holes, worked out from the segments.
  double netArea() const;
  std::vector<Segment> segments() const;
  std::vector<Label> labels() const;
  /// The characters of the labels.
  std::vector<std::string> texts() const;
};

// These throw, and so fail the test, at anything that the format does not allow.

/// All parts in the bytes of a part file.
std::vector<Part> parse(std::string_view bytes);
/// All parts of a file.
std::vector<Part> load(const std::string& path);
/// The parts of a file without those that carry extras.
std::vector<Part> workpieces(const std::string& path);
/// The workpiece of a file that has exactly one.
Part onlyPart(const std::string& path);
/// The segments of all parts of a file, extras included.
std::vector<Segment> allSegments(const std::string& path);
/// The labels of all parts of a file, extras included.
std::vector<Label> allLabels(const std::string& path);

std::ostream& operator<<(std::ostream& out, const Xyz& point);
std::ostream& operator<<(std::ostream& out, const Bounds& box);
std::ostream& operator<<(std::ostream& out, const Label& label);
std::ostream& operator<<(std::ostream& out, const Segment& segment);
std::ostream& operator<<(std::ostream& out, const Shape& shape);
std::ostream& operator<<(std::ostream& out, const Part& part);

}  // namespace tvs

MATCHER_P3(PointWithin, x, y, tolerance, "") {
  return std::abs(arg.x - x) <= tolerance && std::abs(arg.y - y) <= tolerance;
}

MATCHER_P5(BoxWithin, xmin, ymin, xmax, ymax, tolerance, "") {
  return std::abs(arg.xmin - xmin) <= tolerance && std::abs(arg.ymin - ymin) <= tolerance &&
         std::abs(arg.xmax - xmax) <= tolerance && std::abs(arg.ymax - ymax) <= tolerance;
}

/// Matches any point, the library's too, by its x and y.
inline auto PointNear(double x, double y, double tolerance = 1e-3) { return PointWithin(x, y, tolerance); }

/// Matches any box, the library's too, by its lower left and upper right corner.
inline auto BoxNear(double xmin, double ymin, double xmax, double ymax, double tolerance = 1e-3) {
  return BoxWithin(xmin, ymin, xmax, ymax, tolerance);
}

}  // namespace dorvinal::testing
