/*
 * Sends one part at a time to a drawing. `write` opens the part, adds the labels, writes the
 * segments and closes it. Segments go out in one of two ways: gathered, where the loop and the
 * tails of a shape are joined into paths, or singly, where repeated texts are dropped and stroke
 * paths are split at pen lifts. Both ways fetch segments with `segmentAt`, which may turn a text
 * into strokes, and use `writeWhole` for a segment that goes out undivided.
 */
#include "output/part_writer.h"

#include <algorithm>

#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "output/labels.h"
#include "output/strokes.h"
#include "run/settings.h"
#include "store/maps.h"

namespace dorvinal::output {
namespace {

/// The bits of `CMDL.blockNameOrder` that the export looks at.
enum class Naming {
  NumberOnly = 16,  ///< Also puts every gathered contour on `shapeLayer` and `quantityLayer`.
  NumberFirst = 64,
};

bool naming(Naming bit) {
  return CMDL.blockNameOrder > 0 && (CMDL.blockNameOrder & static_cast<int>(bit)) != 0;
}

/// The name without the characters that file and block names may not hold.
std::string safeName(std::string_view name) {
  std::string safe(name);
  // The name "A/B 1.2" becomes "A-B_1_2".
  std::ranges::replace_if(safe, [](char c) { return contains("/\\", c); }, '-');
  std::ranges::replace_if(safe, [](char c) { return contains(". :", c); }, '_');
  return safe;
}

std::string blockName(std::string_view partName, int partNumber) {
  constexpr int width = 28;
  const std::string number = intstr(partNumber);
  // With part 3 named LEG the three forms are "3-3", "3_LEG" and "LEG-3"; when both bits are set,
  // the first wins.
  const std::string name = naming(Naming::NumberOnly)    ? join(number, '-', number)
                           : naming(Naming::NumberFirst) ? join(number, '_', partName)
                                                         : join(partName, '-', number);
  return allspc(cut(name, width));
}

}  // namespace

void PartWriter::write(int number, bool inserted) {
  // This comes first because it also makes the stored name safe, which `writeLabels` then reads.
  wtpart(number, inserted);
  writeLabels(drawing_, part_);
  wtsegs();
  wtprte();
}

void PartWriter::wtpart(int number, bool inserted) {
  Text<16>& name = part_.shapes.partName;
  name = safeName(name.trimmed());
  drawing_.writer().beginPart(blockName(name.trimmed(), number), inserted);
}

void PartWriter::wtsegs() {
  const PartShapes& shapes = part_.shapes;
  const TypeCode& code = CMDL.outputTypeCode;
  if (shapes.partRef[1] >= 0 && (CMDL.allToSplines != 0 || code.is("vtk", "VTK"))) {
    for (int shape = 1; shape <= shapes.shapeCount; ++shape) writeGathered(shape);
  } else {
    for (int number = 1; number <= shapes.segmentCount(); ++number) writeSingly(segmentAt(number));
  }

  // Checked after the segments, so the redraw lands at the end of the part, before it is closed.
  const ShapeLinks last = shapes.links(shapes.shapeCount);
  const bool redraws = code.beginsWith("cdl", "asc") || code.is("CDL", "ASC");
  if (redraws && last.partRef == redrawLink && last.parentShape == redrawLink) drawing_.writer().redraw();
}

void PartWriter::wtprte() { drawing_.writer().endPart(); }

void PartWriter::frcpol(int first, int end) {
  // A shape without open tails gives empty ranges here.
  if (first >= end) return;
  const Segment leader = segmentAt(first);
  PointList path = pathOf(leader);
  for (int number = first + 1; number < end; ++number) {
    // Drops the end point, which the next segment repeats as its start, so two lines of 2 points
    // make a path of 3. The segments have to follow each other end to start.
    path.pop_back();
    path.append(pathOf(segmentAt(number)));
  }

  const auto writeOn = [&](int layer) {
    const Attributes attributes{layer, leader.attributes.colour, leader.attributes.style};
    // A lone segment keeps its own geometry instead of becoming a polyline.
    end - first == 1 ? writeWhole(leader, attributes) : drawing_.outseg(path, attributes);
  };
  if (naming(Naming::NumberOnly) && leader.attributes.layer == LineKind::contour) {
    writeOn(shapeLayer);
    writeOn(quantityLayer);
  } else {
    writeOn(leader.attributes.layer);
  }
}

/// Writes the closed loop of a shape and each of its open tails as one polyline.
void PartWriter::writeGathered(int shape) {
  const PartShapes& shapes = part_.shapes;
  const int first = shapes.firstSegment[shape];
  const int end = shapes.endSegment(shape);
  if (first < end && segmentAt(first).type == Geometry::Text) {
    for (int number = first; number < end; ++number) {
      const Segment segment = segmentAt(number);
      writeWhole(segment, segment.attributes);
    }
    return;
  }
  // With segments 1 to 9 and a loop from 3 up to, but without, 8, the pieces are 1-2, 3-7 and 8-9.
  frcpol(first, shapes.loopFirst[shape]);
  frcpol(shapes.loopFirst[shape], shapes.loopEnd[shape]);
  frcpol(shapes.loopEnd[shape], end);
}

void PartWriter::writeSingly(const Segment& segment) {
  // Has to see the segments in order, since one that is no text makes it forget the last text.
  if (repeatsText(segment)) return;
  if (CMDL.textAsStrokes == 0 || segment.type != Geometry::Polyline) {
    writeWhole(segment, segment.attributes);
    return;
  }
  for (const PointList& piece : splitAtPenLifts(pathOf(segment))) {
    if (piece.count() == 2) {
      drawing_.outseg(Line{piece.front().at, piece.back().at}, segment.attributes);
    } else {
      drawing_.outseg(piece, segment.attributes);
    }
  }
}

void PartWriter::writeWhole(const Segment& segment, Attributes attributes) {
  if (segment.strokes.empty()) {
    drawing_.outseg({segment.begin, segment.end, segment.type, segment.item, attributes}, part_.items,
                    segment.number);
  } else {
    drawing_.outseg(segment.strokes, attributes);
  }
}

/// True for a text that is the same, and at the same place, as the segment written just before it.
bool PartWriter::repeatsText(const Segment& segment) {
  if (segment.type != Geometry::Text) {
    lastText_.reset();
    return false;
  }
  const std::string_view characters = part_.items.texts.characters(segment.item);
  // The remembered text stays on a match, so a third copy is dropped as well.
  if (lastText_ && coincide(lastText_->at, segment.begin) && lastText_->characters == characters) return true;
  lastText_ = {segment.begin, std::string(characters)};
  return false;
}

PartWriter::Segment PartWriter::segmentAt(int number) {
  constexpr int solid = 1;
  Segment segment{part_.shapes.segment(number), number, {}};
  if (segment.type != Geometry::Text || CMDL.textAsStrokes == 0) return segment;

  // The font is dereferenced here, so the drawing needs one whenever texts become strokes. A text
  // that gives no strokes goes out as text.
  segment.strokes = txt2sp(Note::of(segment, part_.items.texts), *drawing_.font());
  if (!segment.strokes.empty()) {
    segment.type = Geometry::Polyline;
    segment.attributes.style = solid;
  }
  return segment;
}

PointList PartWriter::pathOf(const Segment& segment) const {
  return segment.strokes.empty() ? part_.items.path(segment) : segment.strokes;
}

}  // namespace dorvinal::output
