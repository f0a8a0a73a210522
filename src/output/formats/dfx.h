#pragma once

#include "output/writer.h"

namespace dorvinal::output {

/// DFX: a keyword on one line, and its numbers in fixed columns on the next. Angles are radians.
class DfxWriter : public TextWriter {
 public:
  using TextWriter::TextWriter;

  void line(const Line& line) override;
  void arc(const Arc& arc) override;
  void polyline(const PointList& path) override;
  void text(const Note& note) override;

 private:
  bool trailer() override;

  std::string attributes() const;
};

}  // namespace dorvinal::output
