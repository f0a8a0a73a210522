/*
 * Draws segments as pixels and makes the output file only at the end. `begin` has to succeed
 * first, since it creates the store that all drawing uses; each segment is turned to suit the
 * page, collected in `pixels_` and painted by the format. `end` then converts the whole picture.
 */
#include "output/raster/raster_writer.h"

#include <cstdlib>

#include "base/numbers.h"
#include "output/strokes.h"
#include "run/messages.h"

namespace dorvinal::output {

Status RasterWriter::begin(const Heading& heading) {
  path_ = heading.path;
  font_ = heading.font;
  auto store = createStore(heading.box);
  if (!store) return Status::Failed;
  store_ = std::make_unique<PageStore>(std::move(*store));
  return Status::Ok;
}

void RasterWriter::select(const Look& look) {
  constexpr int colourCount = 256;
  Writer::select(look);
  // The remainder comes before `abs`, so that even the lowest integer cannot overflow; 300 and
  // -300 both give 44.
  cbmap.index = static_cast<std::uint8_t>(std::abs(look.colour % colourCount));
}

// The bits of a segment's style number are its dashes.

void RasterWriter::line(const Line& line) { drawLine(line, toShort(look().style)); }

void RasterWriter::arc(const Arc& arc) {
  pixels_.clear();
  arc2bit({onPage(arc.start), onPage(arc.centre), onPage(arc.end), arc.sense}, toShort(look().style),
          store_->layout(), pixels_);
  paint(pixels_, *store_);
}

void RasterWriter::polyline(const PointList& path) {
  forEachPiece(path, [&](const Line& step) { line(step); }, [&](const Arc& step) { arc(step); });
}

void RasterWriter::text(const Note& note) {
  for (const Line& stroke : strokesOf(note, *font_)) drawLine(stroke, solid);
}

Status RasterWriter::end() {
  auto file = opnbin(path_);
  if (!file) return Status::Failed;
  convert(*store_, *file);
  // A scratch file that failed may have supplied wrong rows, so it counts as a write error and
  // `file->close()` is not reached.
  if (!store_->close() || !file->flush()) return fail(failures_.writing);
  return file->close() ? Status::Ok : fail(failures_.closing);
}

void RasterWriter::drawLine(const Line& line, std::int16_t dashes) {
  pixels_.clear();
  lin2bit({onPage(line.start), onPage(line.end)}, dashes, store_->layout(), pixels_);
  paint(pixels_, *store_);
}

std::optional<OutputFile> opnbin(std::string_view path) {
  auto file = OutputFile::replace(path);
  if (!file) {
    logLine("WARNING:OPNBIN: ERROR OPENING OUTPUT FILE.");
    logLine(join("                FILE=", path, " UNIT=11"));
    setWarningFlag();
  }
  return file;
}

}  // namespace dorvinal::output
