#pragma once

#include "output/writer.h"

namespace dorvinal::output {

/// CDL, also called ASC: one command per line, with comma-separated values. It has no polylines.
class CdlWriter : public TextWriter {
 public:
  using TextWriter::TextWriter;

  void redraw() override;
  void line(const Line& line) override;
  void arc(const Arc& arc) override;
  void polyline(const PointList& path) override;
  void text(const Note& note) override;

 private:
  Status header(const Heading& heading) override;

  void arcRecord(const Arc& arc, bool isCircle);
  std::string attributes() const;
};

}  // namespace dorvinal::output
