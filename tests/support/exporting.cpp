/*
 * Draws parts into newPart, which lives outside the fixture, writes them to job.TVS and runs
 * tvs2cad on that job. Drawing calls go to newPart, endPart() stores the part and empties newPart,
 * and tryExport() closes the file before the export starts.
 */
#include "support/exporting.h"

#include "output/tvs2cad.h"
#include "partmodel/matprt.h"
#include "partmodel/part_file.h"

namespace dorvinal::testing {
namespace {

const PartModel& openShape() {
  if (newPart.shapes.shapeCount == 0) newPart.addShape();
  return newPart;
}

}  // namespace

Exporting::Exporting() : file_(OutputFile::create("job.TVS")) {
  CMDL.fontFile = DORVINAL_FONT;
  newPart.clear();
}

void Exporting::shape(ShapeLinks links) { newPart.addShape(links); }

void Exporting::line(Point begin, Point end) const {
  openShape().addSegment({begin, end, Geometry::Line, 0, look});
}

void Exporting::arc(const Arc& arc) const { openShape().addArc(arc, look); }

void Exporting::polyline(const PointList& path) const { openShape().addPolyline(path, look); }

void Exporting::text(Point at, std::string_view characters, const TextStyle& style) const {
  openShape().addText(at, characters, style, look);
}

void Exporting::rectangle(float width, float height) const {
  line({0, 0}, {width, 0});
  line({width, 0}, {width, height});
  line({width, height}, {0, height});
  line({0, height}, {0, 0});
}

void Exporting::endPart(std::string_view name) {
  PartShapes& shapes = newPart.shapes;
  // Shapes are numbered from 1. The loop takes in the shape from its first segment to
  // endSegment(), and measures other than box and centre keep their defaults.
  for (int number = 1; number <= shapes.shapeCount; ++number) {
    const Box box = nwmxmn(number);
    shapes.setMeasures(number, {.box = box, .centre = box.centre()});
    shapes.setLoop(number, shapes.firstSegment[number], shapes.endSegment(number));
  }
  shapes.partName = name;
  wrtpar(*file_);
  newPart.clear();
}

void Exporting::tryExport(std::string_view code) {
  // file_ is set until the first export; later calls export the same job again with another code.
  // endPart() needs file_, so it must not follow an export.
  if (file_) {
    // A part that endPart() has already stored left newPart empty, so it is not written twice.
    if (newPart.shapes.shapeCount > 0) endPart();
    EXPECT_TRUE(file_->close());
    file_.reset();
  }
  CMDL.outputTypeCode = code;
  const Export result = tvs2cad("job");
  status = result.status;
  output = result.outputPath;
}

std::string Exporting::exported(std::string_view code) {
  tryExport(code);
  EXPECT_EQ(status, Status::Ok) << messages();
  return read(output);
}

std::vector<std::string> Exporting::exportedLines(std::string_view code) {
  const std::string bytes = exported(code);
  EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n"));
  std::vector<std::string> lines;
  // Text after the last CR LF is dropped here, but the check above has then already failed the
  // test.
  for (std::size_t first = 0, end = 0; (end = bytes.find("\r\n", first)) != bytes.npos; first = end + 2) {
    lines.push_back(bytes.substr(first, end - first));
  }
  return lines;
}

}  // namespace dorvinal::testing
