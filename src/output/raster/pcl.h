#pragma once

#include "output/raster/raster_writer.h"

namespace dorvinal {

/// One coded row of a PCL picture.
struct PclRow {
  Table<std::uint8_t, 6000> bytes;
};

extern "C" PclRow soutcm;

namespace output {

/// A black and white picture for a PCL printer, whose version is the fourth character of the type code.
class PclWriter : public RasterWriter {
 public:
  PclWriter();

 private:
  std::optional<PageStore> createStore(const Box& box) override;
  void paint(const PixelList& pixels, PageStore& store) override;
  void convert(PageStore& store, OutputFile& file) override;
};

/// Writes a picture of bits as PCL.
void rec2pcl(PageStore& store, OutputFile& file);

/// Appends a count and its data to the `length` bytes of `soutcm`; false, with a message, when it is full.
bool subrec(int& length, std::uint8_t count, std::span<const std::uint8_t> data);

}  // namespace output
}  // namespace dorvinal
