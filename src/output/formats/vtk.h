#pragma once

#include "output/writer.h"

namespace dorvinal::output {

/// VTK: a list of contours, each a run of points. It has neither arcs nor texts.
class VtkWriter : public TextWriter {
 public:
  using TextWriter::TextWriter;

  void line(const Line& line) override;
  void polyline(const PointList& path) override;

 private:
  void beginContour(int pointCount);
  void point(Point at);
  void endContour();
};

}  // namespace dorvinal::output
