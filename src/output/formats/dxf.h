#pragma once

#include "output/writer.h"

namespace dorvinal::output {

/// DXF in its R12 form. In block mode every part of an export is a block, inserted once at the origin.
class DxfWriter : public TextWriter {
 public:
  using TextWriter::TextWriter;

  void beginPart(std::string_view name, bool inserted) override;
  void endPart() override;
  void line(const Line& line) override;
  void arc(const Arc& arc) override;
  void polyline(const PointList& path) override;
  void text(const Note& note) override;

 private:
  Status header(const Heading& heading) override;
  bool trailer() override;

  void headerSection(const Box& box);
  void tablesSection(std::span<const Attributes> layers);
  void entity(std::string_view type);
  void point(Point at);
  void secondPoint(Point at);
  void vertex(Point at);
  void bulge(Arc arc);

  bool inBlocks_ = false;
  List<std::string> inserts_;
};

}  // namespace dorvinal::output
