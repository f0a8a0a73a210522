#pragma once

#include "output/raster/raster_writer.h"

namespace dorvinal::output {

/// A Windows bitmap in colour, or solid black on white when the type code ends with a second "b".
class BmpWriter : public RasterWriter {
 public:
  BmpWriter();

  void select(const Look& look) override;

 private:
  std::optional<PageStore> createStore(const Box& box) override;
  void paint(const PixelList& pixels, PageStore& store) override;
  void convert(PageStore& store, OutputFile& file) override;
};

/// Writes a picture of bytes as a bitmap.
void rex2bmp(PageStore& store, OutputFile& file);

}  // namespace dorvinal::output
