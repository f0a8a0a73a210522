#pragma once

#include "output/writer.h"

namespace dorvinal::output {

/// The width of a line for a size of 1 in the file, which the format ties to its style.
float dc2WidthFactor(int style);

/// DC2: blank-separated numbers, with coordinates in hundredths.
class Dc2Writer : public TextWriter {
 public:
  using TextWriter::TextWriter;

  void select(const Look& look) override;
  void line(const Line& line) override;
  void arc(const Arc& arc) override;
  void polyline(const PointList& path) override;
  void text(const Note& note) override;

 private:
  Status header(const Heading& heading) override;

  /// The record of a run of lines.
  void dc2lin(std::span<const Point> points, std::string_view prefix);
  /// The record of an arc.
  void dc2arc(const Arc& arc, std::string_view prefix);

  std::string prefixFor(float width) const;
  void point(Point at);
};

}  // namespace dorvinal::output
