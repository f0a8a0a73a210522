#include "parts/part_pass.h"

#include <algorithm>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/file_names.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/text.h"
#include "partmodel/arcspl.h"
#include "partmodel/part_file.h"
#include "parts/autoet.h"
#include "parts/outline.h"
#include "parts/pakshp.h"
#include "parts/smooth.h"
#include "parts/wide_lines.h"
#include "run/messages.h"
#include "run/options.h"
#include "shapes/conlis.h"
#include "store/blocks.h"
#include "store/maps.h"
#include "tooling/tolint.h"

namespace dorvinal {
namespace {

constexpr int nameWidth = decltype(PartShapes::partName)::width;

std::string_view partNameOf(std::string_view baseName) { return endOfName(basnam(baseName)); }

bool isLayeredIn3d() { return CMDL.threeDMode != 0 && CMDL.layerMode != 0; }

/// A layer that the map did not know has a negative number of its own, and a row that tells its name.
void nameAfterLayer() {
  if (sortin.segmentCount() == 0 || sortin.lineKind[1] >= 0) return;
  for (int row = 1; row <= commap.layerCount; ++row) {
    if (commap.layerValues[row] != sortin.lineKind[1]) continue;
    sortin.partName = ps2str(commap.layerNames[row], nameWidth);
    return;
  }
}

/// Readers of formats with wide lines leave the width in z.
float widthOf(const Entity& segment) {
  constexpr float defaultWidth = 30;
  const bool hasNone = segment.begin.z < 0.1F * tolern.coincidence;
  return hasNone && segment.attributes.layer != LineKind::secondContour ? defaultWidth * CMDL.scaleFactor
                                                                        : segment.begin.z;
}

void writeWideLines(OutputFile& file) {
  for (int number = 1; number <= sortin.segmentCount(); ++number) {
    const Entity segment = sortin.segment(number);
    if (segment.type == Geometry::Line) {
      outrct(file, {segment.begin, segment.end}, widthOf(segment), segment.attributes);
    } else if (isArc(segment.type)) {
      outrnd(file, newPart.items.arc(segment), widthOf(segment), segment.attributes);
    } else if (segment.type == Geometry::Polyline) {
      outspl(file, newPart.items.path(segment), widthOf(segment), segment.attributes);
    }
  }
}

}  // namespace

std::string_view endOfName(std::string_view name) {
  return columnsFrom(trimmed(name), lens(name) - nameWidth + 1);
}

bool keepsLargestPartOnly() {
  return CMDL.largestPartMode != 0 || (option(Option::LineKindFromColour) && CMDL.inputTypeCode.is("IGS"));
}

PartPass::PartPass(const PartSource& source)
    : source_(source), partName_(partNameOf(source.baseName)), finder_(source.shapeMark) {
  jsondata.clear();  // left by a part file that was read earlier
}

bool PartPass::packLooseExtras() const { return pakext(source_.extras.of(0), source_.shapeMark, partName_); }

bool PartPass::next() {
  const auto outer = finder_.next();
  if (!outer) return false;
  outer_ = *outer;
  newPart.clear();
  return true;
}

void PartPass::packHoles() { holesArea_ = finder_.packHoles(); }

void PartPass::packOuter() {
  const auto outerArea = finder_.packOuter();
  float netArea = outerArea ? *outerArea - holesArea_ : 0;
  // Stored negative, a part without a real area gives way to whatever follows it.
  if (netArea < tolern.coincidence) netArea = -netArea;
  wanted_ = !keepsLargestPartOnly() || netArea > largestNetArea_ || largestNetArea_ < 0;
  if (wanted_) largestNetArea_ = netArea;

  nameThePart();
  constexpr int highestEtchProfile = -1000;
  if (CMDL.inputKind <= highestEtchProfile) finder_.shiftHoles(autoet(upcstr(basnam(source_.baseName))));
}

void PartPass::nameThePart() const {
  if (!isNamedByLabel()) sortin.partName = partName_;
  if (option(Option::NestWithinBlock)) sortin.partName = blocks.partBlockName.trimmed();
  // A tool sheet has a point and an outline for each tool, and the points are the first half of its shapes.
  const int tool = outer_ - conlis.shapeCount / 2;
  if (CMDL.inputTypeCode.is("LIB") && toldat.has(tool)) sortin.partName = toldat.toolId[tool].view();
}

bool PartPass::packExtras(std::string_view name) const {
  return pakext(source_.extras.of(outer_), source_.shapeMark, name);
}

void PartPass::finish() const {
  if (finder_.partCount() == 0) warn("WARNING: NO CONTOUR INFORMATION FOUND ON PART " + source_.baseName);
}

void processOutline() {
  using Slot = CompressionSlot;
  const auto& tolerances = CMDL.compressionTolerances;
  const float outerArcs = tolerances[Slot::outerArcs], outerLines = tolerances[Slot::outerLines];
  const float otherArcs = tolerances[Slot::otherArcs], otherLines = tolerances[Slot::otherLines];

  if (isLayeredIn3d()) arcspl(ChordOptions::all);
  if (CMDL.allToSplines != 0) allspl();
  if (CMDL.compressArcs != 0) {
    arcspl(CMDL.blockNameOrder);
    // A first round, five times as fine and without arcs, only thins out the points.
    constexpr float finer = 5;
    cmpspl({outerLines / finer, outerLines / finer, 0}, {otherLines / finer, otherLines / finer, 0});
    cmpspl({outerLines, outerLines, outerArcs}, {otherLines, otherLines, otherArcs});
  }
  if (CMDL.smoothingFeatures > 0) {
    smooth(outerLines, otherLines, CMDL.smoothingLimits[1], CMDL.smoothingLimits[2], CMDL.smoothingFeatures);
  }
}

void writeFinishedPart(OutputFile& file) {
  if (keepsLargestPartOnly()) return wrtpar(file);
  if (isLayeredIn3d()) nameAfterLayer();
  if (CMDL.wideLineMode != 0) return writeWideLines(file);
  wrtpar(file);
}

}  // namespace dorvinal
