#include "import/dumps.h"

#include "base/numbers.h"
#include "foundation/geometry/boxes.h"
#include "output/drawing.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "run/environment.h"
#include "run/settings.h"
#include "shapes/conlis.h"

namespace dorvinal {
namespace {

/// Counts through the whole process, so that the dumps of a later drawing do not replace those before.
int chainDumpCount = 0;

std::string dumpPath(std::string_view stem) {
  constexpr int pathWidth = 512;
  return std::string(cut(workPath(join(stem, '.', CMDL.userName.trimmed())), pathWidth));
}

Box boxOfAllEnds() {
  if (lnwork.slotCount() == 0) return {};
  Box box = Box::around(lnwork.point(1));
  for (int endpoint = 2; endpoint <= endOf(lnwork.slotCount()); ++endpoint)
    linmxn(box, lnwork.point(endpoint));
  return box;
}

/// A slot of the store with the attributes under which a dump shows it.
struct Shown {
  int slot;
  Attributes attributes;
};

/// A dump only serves diagnosis: the import goes on whether or not it could be written.
void writeDrawing(std::string_view stem, const List<Shown>& entities) {
  std::optional<Drawing> dump = Drawing::inifil(dumpPath(stem), boxOfAllEnds(), Purpose::StageDump);
  if (!dump) return;
  for (const auto& [slot, attributes] : entities) {
    Entity entity = entityAt(slot);
    entity.attributes = attributes;
    dump->outseg(entity, storeItems, slot);
  }
  static_cast<void>(dump->outcls());
}

/// The entities of all chains, each with the attributes that `restyle(shape, position, own)` gives it.
template <class Restyle>
List<Shown> chainedEntities(Restyle restyle) {
  List<Shown> entities;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    for (int position = conlis.chainStart[shape]; position < conlis.chainEnd(shape); ++position) {
      const int slot = slotOf(conlis.chain[position]);
      entities.push_back({slot, restyle(shape, position, adlnwk.attributes(slot))});
    }
  }
  return entities;
}

int layerForType(Geometry type) {
  if (type == Geometry::Line) return 1;
  if (isArc(type)) return 2;
  return type == Geometry::Polyline ? 3 : 4;
}

/// 1 before the first border, 2 from there to the second, and 3 from that on.
int thirdOf(int position, int firstBorder, int secondBorder) {
  if (position < firstBorder) return 1;
  return position < secondBorder ? 2 : 3;
}

void writeAxis(OutputFile& file, std::string_view title, const SortedAxis& axis, int offset) {
  const auto integer = [](int value) { return intField(value, 12); };
  const auto real = [](float value) { return join(' ', realField(value, 19, 7)); };
  file.writeLine(join(' ', title), platformLineEnd);
  for (int number = 1; number <= axis.count(); ++number) {
    file.writeLine(
        join(integer(offset + number), real(axis.values[number - 1]), integer(axis.positionOf(number)),
             integer(axis.endpointAt(number)), real(axis.valueAt(number))),
        platformLineEnd);
  }
}

}  // namespace

void dgread() {
  const int firstLeadIn = lnwork.lineWorkCount + 1;
  List<Shown> entities;
  for (int slot = 1; slot <= lnwork.slotCount(); ++slot) {
    entities.push_back({slot,
                        {.layer = layerForType(lnwork.geometryType[slot]),
                         .colour = thirdOf(slot, firstLeadIn, firstLeadIn + lnwork.leadInCount),
                         .style = 1}});
  }
  writeDrawing("READ", entities);
}

void dgsort(const SortTables& tables) {
  std::optional<OutputFile> file = OutputFile::replace(dumpPath("SORT"));
  if (!file) return;
  writeAxis(*file, "X LINE WORK", tables.lineWork.x, tables.lineWork.offset);
  writeAxis(*file, "Y LINE WORK", tables.lineWork.y, tables.lineWork.offset);
  writeAxis(*file, "X LEAD IN WORK", tables.leadIn.x, tables.leadIn.offset);
  writeAxis(*file, "Y LEAD IN WORK", tables.leadIn.y, tables.leadIn.offset);
  writeAxis(*file, "X LEAD OUT WORK", tables.leadOut.x, tables.leadOut.offset);
  writeAxis(*file, "Y LEAD OUT WORK", tables.leadOut.y, tables.leadOut.offset);
  static_cast<void>(file->close());
}

void dgcnct() {
  const std::string stem = join("CNCT", stripped(intField(++chainDumpCount, 10, 2)));
  writeDrawing(stem, chainedEntities([](int shape, int position, Attributes own) {
                 return Attributes{
                     own.layer, thirdOf(position, conlis.loopFirst[shape], conlis.loopEnd[shape]), own.style};
               }));
}

void dgdpth() {
  constexpr int colourCount = 15;
  writeDrawing("DEPTH", chainedEntities([](int shape, int /*position*/, Attributes own) {
                 return Attributes{shape + 1, conlis.father[shape] % colourCount + 1, own.style};
               }));
}

}  // namespace dorvinal
