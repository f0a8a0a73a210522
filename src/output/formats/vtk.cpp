#include "output/formats/vtk.h"

#include "output/formats/curves.h"
#include "output/formats/fields.h"

namespace dorvinal::output {
namespace {

std::string integer(int value) { return wideInt(value, 8); }
std::string real(float value) { return wideReal(value, 12, 5); }

}  // namespace

void VtkWriter::line(const Line& line) {
  beginContour(2);
  point(line.start);
  point(line.end);
  endContour();
}

void VtkWriter::polyline(const PointList& path) {
  const List<Point> corners = cornersOf(path);
  // The last point of a closed contour is written but not counted, and the first has no blank of its own.
  beginContour(corners.count() - (isClosed(path) ? 1 : 0));
  put(sideBySide(real(corners.front().x), real(corners.front().y)));
  for (const Point corner : std::span(corners).subspan(1)) point(corner);
  endContour();
}

void VtkWriter::beginContour(int pointCount) {
  put(sideBySide("SCALE ", integer(look().layer), integer(look().colour), integer(look().style),
                 integer(pointCount)),
      "INCLUSION C");
}

void VtkWriter::point(Point at) { put(separated(' ', real(at.x), real(at.y))); }

void VtkWriter::endContour() { put("  -1    -1"); }

}  // namespace dorvinal::output
