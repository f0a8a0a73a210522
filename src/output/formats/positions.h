#pragma once

#include "output/writer.h"

namespace dorvinal::output {

/// The position list: the radii and the centres that the last import left in `posit`. It shows no segments.
class PositionWriter : public TextWriter {
 public:
  using TextWriter::TextWriter;

 private:
  Status header(const Heading& heading) override;
};

}  // namespace dorvinal::output
