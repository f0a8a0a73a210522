#pragma once

#include "output/raster/page_store.h"
#include "output/raster/pixels.h"
#include "output/writer.h"

namespace dorvinal::output {

/// The base of the picture formats. Segments are drawn into a page store, and the file is made at the end.
class RasterWriter : public Writer {
 public:
  Status begin(const Heading& heading) final;
  void select(const Look& look) override;
  void line(const Line& line) final;
  void arc(const Arc& arc) final;
  void polyline(const PointList& path) final;
  void text(const Note& note) final;
  Status end() final;

 protected:
  /// What a format reports when its file fails.
  struct Failures {
    std::string_view writing, closing;
  };

  explicit RasterWriter(Failures failures) : failures_(failures) {}

  /// The blank picture for a drawing's box; nothing after an error (reported).
  virtual std::optional<PageStore> createStore(const Box& box) = 0;
  /// Puts pixels into the picture.
  virtual void paint(const PixelList& pixels, PageStore& store) = 0;
  /// Writes the finished picture.
  virtual void convert(PageStore& store, OutputFile& file) = 0;

 private:
  void drawLine(const Line& line, std::int16_t dashes);
  Point onPage(Point at) const { return store_->layout().turned ? rightNormal(at) : at; }

  Failures failures_;
  std::string path_;
  StrokeFont* font_ = nullptr;
  std::unique_ptr<PageStore> store_;
  PixelList pixels_;
};

/// Begins a file of bytes. A failure goes to the error log only, and sets the warning flag.
std::optional<OutputFile> opnbin(std::string_view path);

}  // namespace dorvinal::output
