#include "parts/pakshp.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/numbers.h"
#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "partmodel/part_model.h"
#include "run/messages.h"
#include "run/options.h"
#include "shapes/conlis.h"
#include "store/blocks.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

using Item = LabelItem;

/// Counts the shapes outside every block, over all files and runs of the process.
int noBlockCounter = 0;

void noteBlockName(int shape) {
  const int block = adlnwk.blockId[conlis.firstSlot(shape)];
  if (block <= 0) {
    blocks.partBlockName = "NOBLOCK" + intstr(++noBlockCounter);
  } else {
    // The parts of a nest file are numbered like blocks, but have no rows in the table.
    blocks.partBlockName = block <= blocks.count ? blocks.name[block].view() : "";
  }
}

void takeLabel(const Entity& label, float z) {
  constexpr int labelWidth = 256;
  const Fields fields(cut(txtcom.characters(label.item), labelWidth));
  sortin.partName = fields[1];
  extcom.items[Item::z] = std::bit_cast<std::int32_t>(z);
  extcom.items[Item::colour] = label.attributes.colour;
  extcom.itemCount = Item::colour;
  // The label's kit, part number and pick order, which follow its name.
  for (const int field : {2, 3, 4}) paknam(padded(fields[field], Item::nameWidth), extcom);
}

/// What became of one end of a segment, in rising order.
enum class Repair { None, Silent, Reported };

Repair moveOnto(Point& point, Point target) {
  const Point gap = target - point;
  const auto exceeds = [&](float limit) { return std::abs(gap.x) > limit || std::abs(gap.y) > limit; };
  if (!exceeds(tolern.chainStart)) return Repair::None;
  point = target.withZ(point.z);
  if (!exceeds(tolern.closingGap)) return Repair::Silent;
  warn(join("REPAIRING ENDPOINT AT:", messageField(point.x), messageField(point.y), messageField(gap.x),
            messageField(gap.y)));
  return Repair::Reported;
}

/// Fits the centre row of a path to the rows beside it when one of them has moved.
void refitArc(PointList& path, int centre, Repair repair) {
  if (repair == Repair::None || !path[centre].isCentre()) return;
  Point& at = path[centre].at;
  at = fixarc(path[centre - 1].at, at, path[centre + 1].at).withZ(at.z);
  if (repair == Repair::Reported)
    note(join("REPAIRING ARC CENTER AT:", messageField(at.x), messageField(at.y)));
}

/// Refits the arcs that touch the moved ends of an arc or a polyline.
void refitEnds(const Entity& segment, Repair begin, Repair end) {
  if (std::max(begin, end) == Repair::None) return;
  PointList path = newPart.items.path(segment);
  const int last = path.count() - 2;
  if (last < 1) return;
  refitArc(path, 1, last == 1 ? std::max(begin, end) : begin);
  if (last > 1) refitArc(path, last, end);

  if (isArc(segment.type)) {
    circnw.setCentre(segment.item, path[1].at);
  } else {
    splnew.setRow(splnew.firstRow(segment.item), path[1]);
    splnew.setRow(splnew.endRow(segment.item) - 1, path[last]);
  }
}

/// Copies one chain into the last shape of `newPart`.
class ChainPacker {
 public:
  explicit ChainPacker(int shape)
      : first_(conlis.chainStart[shape]),
        end_(conlis.chainEnd(shape)),
        loopFirst_(conlis.loopFirst[shape]),
        loopEnd_(conlis.loopEnd[shape]) {}

  void pack() {
    if (option(Option::DropLeadingTail) && first_ < loopFirst_ && loopFirst_ < loopEnd_) dropLeadingTail();
    for (int position = first_; position < end_; ++position) {
      const auto segment = append(conlis.chain[position]);
      if (segment && repairs_) repair(*segment, position);
    }
    sortin.setLoop(sortin.shapeCount, segmentAt(loopFirst_), segmentAt(loopEnd_));
  }

 private:
  int segmentAt(int position) const {
    return std::clamp(firstSegment_ + position - first_, firstSegment_, sortin.segmentCount() + 1);
  }

  /// The ends of what remains take over the tail's line kind.
  void dropLeadingTail() {
    const auto kindAt = [](int position) -> auto& { return adlnwk.lineKind[slotOf(conlis.chain[position])]; };
    kindAt(loopFirst_) = kindAt(end_ - 1) = kindAt(first_);
    first_ = loopFirst_;
  }

  static std::optional<int> append(int entry) {
    const Entity entity = entityAt(slotOf(entry));
    if (CMDL.extensionDataMode != 0 && entity.type == Geometry::Text && srting(entity.attributes.layer)) {
      newPart.copyItem(entity, storeItems);  // the text stays in the table, though no segment refers to it
      takeLabel(entity, entryPoint(entry).z);
      return {};
    }
    const auto segment = newPart.addSegment(entity, storeItems);
    if (segment && !isBegin(entry)) newPart.reverseSegment(*segment);
    return segment;
  }

  void repair(int number, int position) const {
    Entity segment = sortin.segment(number);
    const bool follows = number > firstSegment_;
    const Point previousEnd = follows ? sortin.point(endOf(number - 1)) : segment.begin;
    if (segment.type == Geometry::Text) {
      sortin.setPoint(beginOf(number), previousEnd.withZ(segment.begin.z));
      return;
    }
    // An end that stays where it is needs no storing.
    const Repair begin = moveOnto(segment.begin, previousEnd);
    if (begin != Repair::None) sortin.setPoint(beginOf(number), segment.begin);

    const bool closes =
        position == loopEnd_ - 1 && loopFirst_ != loopEnd_ && segment.attributes.layer != LineKind::punch;
    const int loopStart = std::min(segmentAt(loopFirst_), number);
    const Repair end = closes ? moveOnto(segment.end, sortin.point(beginOf(loopStart))) : Repair::None;
    if (end != Repair::None) sortin.setPoint(endOf(number), segment.end);
    refitEnds(segment, begin, end);
  }

  // Positions in `conlis.chain`.
  int first_;
  const int end_, loopFirst_, loopEnd_;

  const int firstSegment_ = sortin.firstSegment[sortin.shapeCount];
  const bool repairs_ = !option(Option::Quiet) && CMDL.threeDMode == 0;
};

}  // namespace

std::optional<int> pakshp(int shape, ShapeLinks links) {
  if (option(Option::NestWithinBlock)) noteBlockName(shape);
  const auto packed = newPart.addShape(links);
  if (!packed) return {};
  ChainPacker(shape).pack();
  if (errorc.partErrorMark != 0) sortin.shapeMark[*packed] = -1;
  if (sortin.endSegment(*packed) > sortin.firstSegment[*packed]) return packed;
  --sortin.shapeCount;
  return {};
}

void paknam(std::string_view text, ExtensionItems& extension) {
  using Word = Text<sizeof(std::int32_t)>;
  extension.items[++extension.itemCount] = static_cast<std::int32_t>(text.size());
  do {
    extension.items[++extension.itemCount] = std::bit_cast<std::int32_t>(Word(text));
    text = columnsFrom(text, Word::width + 1);
  } while (!text.empty());
}

bool isNamedByLabel() { return CMDL.extensionDataMode != 0 && extcom.itemCount >= Item::colour; }

}  // namespace dorvinal
