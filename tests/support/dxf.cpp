/*
 * Keeps a DXF drawing as three growing strings, for the layer table, the blocks and the entities,
 * and puts them together when the text is asked for. The drawing calls start an entity with
 * entity(), which writes the current layer, line type and colour, and group() then appends to the
 * end of the entity text. So attributes must be set before the entity they are for, and extra
 * groups must be added before the next entity begins.
 */
#include "support/dxf.h"

#include <array>
#include <charconv>

#include "base/numbers.h"
#include "base/text.h"

namespace dorvinal::testing {
namespace {

std::string pair(int code, std::string_view value) {
  return join(intField(code, code < 1000 ? 3 : 4), '\n', value, '\n');
}

/// The shortest text that reads back as the value, always with a point.
std::string decimal(double value) {
  // Fixed notation can be long: 1e308 takes 309 digits and 5e-324 takes 326 characters, so 400
  // leaves room and the error code of the result is not needed.
  std::array<char, 400> digits{};
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  const std::string text(digits.data(), end.ptr);
  // 10 comes out without a point and becomes 10.0, while 2.5 stays as it is.
  return contains(text, '.') ? text : text + ".0";
}

std::string section(std::string_view name, std::string_view content) {
  return join(pair(0, "SECTION"), pair(2, name), content, pair(0, "ENDSEC"));
}

std::string blockStart(std::string_view name, int flags, double baseX, double baseY) {
  return join(pair(0, "BLOCK"), pair(8, "0"), pair(2, name), pair(70, std::to_string(flags)),
              pair(10, decimal(baseX)), pair(20, decimal(baseY)));
}

}  // namespace

Dxf& Dxf::layer(std::string_view name) {
  layer_ = name;
  return *this;
}

// An empty number makes entity() leave out group 62.
Dxf& Dxf::colour(std::optional<int> number) {
  colour_ = number;
  return *this;
}

Dxf& Dxf::lineType(std::string_view name) {
  lineType_ = name;
  return *this;
}

Dxf& Dxf::point(double x, double y) { return entity("POINT").at(x, y); }

Dxf& Dxf::line(double x1, double y1, double x2, double y2) {
  return entity("LINE").at(x1, y1).at(x2, y2, 11);
}

Dxf& Dxf::arc(double x, double y, double radius, double from, double to) {
  return entity("ARC").at(x, y).group(40, radius).group(50, from).group(51, to);
}

Dxf& Dxf::circle(double x, double y, double radius) { return entity("CIRCLE").at(x, y).group(40, radius); }

Dxf& Dxf::rectangle(double x, double y, double width, double height) {
  const double right = x + width;
  const double top = y + height;
  return line(x, y, right, y).line(right, y, right, top).line(right, top, x, top).line(x, top, x, y);
}

Dxf& Dxf::polyline(const std::vector<Vertex>& vertices, Closure closure) {
  // The count and the flag are integers and go through the template, so 4 vertices are written as
  // 4 and not as 4.0.
  entity("LWPOLYLINE").group(90, vertices.size()).group(70, closure == Closed ? 1 : 0);
  for (const Vertex& vertex : vertices) {
    at(vertex.x, vertex.y);
    // A bulge belongs to the vertex before it, so it must follow that vertex's coordinates; a
    // straight piece needs none.
    if (vertex.bulge != 0) group(42, vertex.bulge);
  }
  return *this;
}

Dxf& Dxf::vertexPolyline(const std::vector<Vertex>& vertices, Closure closure) {
  entity("POLYLINE").group(66, 1).group(70, closure == Closed ? 1 : 0);
  for (const Vertex& vertex : vertices) {
    entity("VERTEX").at(vertex.x, vertex.y);
    if (vertex.bulge != 0) group(42, vertex.bulge);
  }
  return entity("SEQEND");
}

Dxf& Dxf::text(double x, double y, std::string_view characters, double height, double angle) {
  return entity("TEXT").at(x, y).group(40, height).group(1, characters).group(50, angle);
}

Dxf& Dxf::insert(std::string_view block, double x, double y, double angle, double xScale, double yScale) {
  entity("INSERT").group(2, block).at(x, y);
  if (xScale != 1) group(41, xScale);
  if (yScale != 1) group(42, yScale);
  return angle != 0 ? group(50, angle) : *this;
}

// Copies the entities that the content has at this moment; its layer rows and its own blocks are
// not taken over.
Dxf& Dxf::block(std::string_view name, const Dxf& content, double baseX, double baseY) {
  blocks_ += join(blockStart(name, 0, baseX, baseY), content.entities_, pair(0, "ENDBLK"));
  return *this;
}

Dxf& Dxf::externalBlock(std::string_view name, std::string_view path) {
  // Flag 4 marks an external reference, whose path stands in group 1 in place of entities.
  blocks_ += join(blockStart(name, 4, 0, 0), pair(1, path), pair(0, "ENDBLK"));
  return *this;
}

Dxf& Dxf::defineLayer(std::string_view name, int colour, std::string_view lineType) {
  layers_ += join(pair(0, "LAYER"), pair(2, name), pair(62, std::to_string(colour)), pair(6, lineType));
  return *this;
}

Dxf& Dxf::entity(std::string_view type) {
  group(0, type).group(8, layer_);
  if (!lineType_.empty()) group(6, lineType_);
  return colour_ ? group(62, *colour_) : *this;
}

Dxf& Dxf::group(int code, std::string_view value) {
  entities_ += pair(code, value);
  return *this;
}

Dxf& Dxf::group(int code, double value) { return group(code, decimal(value)); }

// Builds the text anew in file_ at each call, so a view from an earlier call must not be used
// after the next one or after the drawing is gone.
const std::string& Dxf::str() const {
  file_.clear();
  if (!layers_.empty()) {
    file_ += section("TABLES", join(pair(0, "TABLE"), pair(2, "LAYER"), layers_, pair(0, "ENDTAB")));
  }
  if (!blocks_.empty()) file_ += section("BLOCKS", blocks_);
  file_ += join(section("ENTITIES", entities_), pair(0, "EOF"));
  return file_;
}

}  // namespace dorvinal::testing
