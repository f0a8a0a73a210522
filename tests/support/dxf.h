#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorvinal::testing {

/// Builds the text of a DXF drawing: `Dxf().rectangle(0, 0, 10, 5).layer(4).circle(2, 2, 1)`.
/// Angles are degrees, counter-clockwise. It converts to the text of the file.
class Dxf {
 public:
  /// A corner of a polyline, with the bulge of the piece that leaves it.
  struct Vertex {
    double x, y, bulge = 0;
  };
  enum Closure { Open, Closed };

  // The attributes of the entities that follow; at first layer "0", with its own colour and line type.

  Dxf& layer(std::string_view name);
  Dxf& layer(int number) { return layer(std::to_string(number)); }
  Dxf& colour(std::optional<int> number);
  Dxf& lineType(std::string_view name);

  Dxf& point(double x, double y);
  Dxf& line(double x1, double y1, double x2, double y2);
  Dxf& arc(double x, double y, double radius, double from, double to);
  Dxf& circle(double x, double y, double radius);
  /// Four LINEs, counter-clockwise from the lower left corner.
  Dxf& rectangle(double x, double y, double width, double height);
  /// One LWPOLYLINE.
  Dxf& polyline(const std::vector<Vertex>& vertices, Closure closure = Closed);
  /// A POLYLINE with its VERTEX and SEQEND entities.
  Dxf& vertexPolyline(const std::vector<Vertex>& vertices, Closure closure = Closed);
  Dxf& text(double x, double y, std::string_view characters, double height = 0.25, double angle = 0);
  Dxf& insert(std::string_view block, double x, double y, double angle = 0, double xScale = 1,
              double yScale = 1);

  /// Defines a block of the entities of another drawing.
  Dxf& block(std::string_view name, const Dxf& content, double baseX = 0, double baseY = 0);
  /// Defines a block that stands for another drawing.
  Dxf& externalBlock(std::string_view name, std::string_view path);
  /// Adds a row to the layer table.
  Dxf& defineLayer(std::string_view name, int colour, std::string_view lineType = "CONTINUOUS");

  /// Begins an entity of any type, with the current attributes.
  Dxf& entity(std::string_view type);
  /// Adds a group to the last entity.
  Dxf& group(int code, std::string_view value);
  Dxf& group(int code, double value);
  template <std::integral Integer>
  Dxf& group(int code, Integer value) {
    return group(code, std::to_string(value));
  }
  /// Adds the x and y groups of a point: 10 and 20 for code 10.
  Dxf& at(double x, double y, int code = 10) { return group(code, x).group(code + 10, y); }
  /// Adds extended data to the last entity.
  Dxf& extendedData(std::string_view application, std::string_view value) {
    return group(1001, application).group(1000, value);
  }

  /// The whole file.
  const std::string& str() const;
  operator std::string_view() const { return str(); }

 private:
  std::string layer_ = "0", lineType_;
  std::optional<int> colour_;
  std::string layers_, blocks_, entities_;
  mutable std::string file_;
};

}  // namespace dorvinal::testing
