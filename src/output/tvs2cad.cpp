#include "output/tvs2cad.h"

#include <algorithm>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/file_names.h"
#include "output/drawing.h"
#include "output/part_writer.h"
#include "partmodel/arcspl.h"
#include "partmodel/matprt.h"
#include "partmodel/part_file.h"
#include "platform/files.h"
#include "run/messages.h"
#include "run/settings.h"

// A header holds the extents and the layers of the whole file, so the parts are read twice: once to survey
// them, which also finds any damage before a file is made, and once to write them.
//
// With `CMDL.skipLastPart` the file is a nest. Its first part is the sheet, whose last shape opens with ten
// segments of the nesting program's own, and its last part is no workpiece either.

namespace dorvinal {
namespace {

constexpr int sheetSegments = 10;

bool isNest() { return CMDL.skipLastPart != 0; }

bool showsLastPart() {
  constexpr int lastPartColour = 13;
  return !isNest() || CMDL.outputFilterA == -LineKind::annotation || CMDL.outputFilterB == lastPartColour;
}

/// Parts that were imported in this run were scaled as they were loaded.
void applyScale() {
  const float scale = CMDL.scaleFactor;
  if (!CMDL.inputTypeCode.beginsWith("TVS", "tvs") || equalt(scale, 1)) return;
  matprt({{scale, 0, 0}, {0, scale, 0}, {0, 0, scale}}, false);
}

/// What the header has to know about the parts.
class Survey {
 public:
  /// Takes in the next part of the file.
  void add(const PartShapes& shapes) {
    before_ = {box_, layers_.rows().size()};
    if (++partCount_ > 1 || !isNest()) {
      addShapes(shapes, shapes.shapeCount);
    } else if (CMDL.outputFilterA < 0 && CMDL.outputFilterB >= 0 && shapes.shapeCount > 1) {
      addSheet(shapes);
    }
  }

  int partCount() const { return partCount_; }
  Box box() const { return (showsLastPart() ? box_ : before_.box).value_or(Box{}); }
  std::span<const Attributes> layers() const {
    return {layers_.rows().data(), showsLastPart() ? layers_.rows().size() : before_.layerCount};
  }

 private:
  /// The survey without the part that was added last, which may turn out to be the last of the file.
  struct Before {
    std::optional<Box> box;
    std::size_t layerCount = 0;
  };

  void addShapes(const PartShapes& shapes, int shapeCount) {
    for (const Box& box : shapes.box.first(shapeCount)) box_ = box_.value_or(box).united(box);
    layers_.stlayt(shapes, shapes.endSegment(shapeCount) - 1);
  }

  /// The sheet counts without its last shape, but up to two corners that stand among its segments.
  void addSheet(const PartShapes& shapes) {
    addShapes(shapes, shapes.shapeCount - 1);
    Box box = box_.value_or(Box{});
    const int lowCorner = shapes.firstSegment[2] + sheetSegments;
    const int highCorner = lowCorner - 1;
    if (highCorner <= shapes.segmentCount()) {
      const Point high = shapes.point(beginOf(highCorner));
      box.xmax = std::max(box.xmax, high.x), box.ymax = std::max(box.ymax, high.y);
    }
    if (lowCorner <= shapes.segmentCount()) {
      const Point low = shapes.point(beginOf(lowCorner));
      box.xmin = std::min(box.xmin, low.x), box.ymin = std::min(box.ymin, low.y);
    }
    box_ = box;
  }

  int partCount_ = 0;
  std::optional<Box> box_;
  output::LayerTable layers_;
  Before before_;
};

/// Gives the sheet a layer and colour of its own, all but the segments that open its last shape.
void recolourSheet(PartShapes& shapes) {
  constexpr int sheetLayer = 10;
  if (CMDL.outputFilterA > 0 || CMDL.outputFilterB < 0) return;
  const int firstKept = shapes.firstSegment[shapes.shapeCount];
  for (int segment = 1; segment <= shapes.segmentCount(); ++segment) {
    if (segment >= firstKept && segment < firstKept + sheetSegments) continue;
    shapes.colour[segment] = 0;
    shapes.lineKind[segment] = sheetLayer;
  }
}

Status writeParts(InputFile& file, std::string_view name, int partCount, Drawing& drawing) {
  output::PartWriter writer(drawing, currentPart);
  PartShapes& shapes = currentPart.shapes;
  int partsRead = 0;
  bool written = false;

  file.rewind();
  const Status status = forEachPart(file, name, currentPart, [&] {
    const bool isFirst = ++partsRead == 1;
    const bool isLast = partsRead == partCount;
    if (shapes.shapeCount < 1 || shapes.segmentCount() < 1 || (isLast && !showsLastPart())) return;

    if (CMDL.exportArcsToSplines != 0) arcspl1(ChordOptions::all);
    applyScale();
    if (isNest() && isFirst) recolourSheet(shapes);
    writer.write(partsRead - 1, !isNest() || !isLast || isFirst);
    written = true;
  });
  if (status == Status::Ok && !written) warn("TVS2CAD: WARNING: NO PART INFO FOUND");
  return status;
}

Status exportParts(InputFile& file, std::string_view name, std::string_view outputPath) {
  Survey survey;
  const Status surveyed = forEachPart(file, name, currentPart, [&] {
    applyScale();
    survey.add(currentPart.shapes);
  });
  if (surveyed != Status::Ok) return surveyed;

  auto drawing = Drawing::inifil(outputPath, survey.box(), Purpose::Export, survey.layers());
  if (!drawing) return Status::Failed;
  const Status written = writeParts(file, name, survey.partCount(), *drawing);
  return written == Status::Ok ? drawing->outcls() : written;
}

std::string outputPathFor(std::string_view partFile) {
  constexpr int extensionWidth = 3, pathWidth = 512;
  const std::string name = newnam(partFile, cut(CMDL.outputTypeCode, extensionWidth));
  return std::string(trimmed(cut(join(CMDL.outputDirectory.trimmed(), '/', name), pathWidth)));
}

}  // namespace

Export tvs2cad(std::string_view partFile) {
  if (output::mapsOnExport()) redmap();

  partFile = trimmed(partFile);
  const std::string name = fileExists(partFile) ? std::string(partFile) : join(partFile, '.', partFileType);
  auto file = InputFile::open(name);
  if (!file) return {fail(join("TVS2CAD: CAN NOT OPEN INPUT FILE:", partFile)), {}};

  std::string outputPath = outputPathFor(partFile);
  const Status status = exportParts(*file, name, outputPath);
  return {status, std::move(outputPath)};
}

}  // namespace dorvinal
