/*
 * Gathers the distinct layers of an export and caches the names that its layers, styles and
 * colours get, so that a number is looked up once per object.
 */
#include "output/layers.h"

#include <algorithm>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "run/options.h"
#include "run/settings.h"

namespace dorvinal::output {
namespace {

constexpr int nameWidth = 20;

ExportNames::Entry lookUp(int number, Map map) {
  if (!mapsOnExport()) return {intstr(number), number};
  const std::string name(trimmed(cut(valmap(number, map), nameWidth)));
  return {name, inttok(name, ',', 1)};
}

}  // namespace

void LayerTable::stlayt(const PartShapes& shapes, int segmentCount) {
  for (int segment = 1; segment <= segmentCount; ++segment) {
    const int layer = shapes.lineKind[segment];
    if (!known_.insert(layer).second) continue;
    rows_.push_back({layer, std::max<int>(shapes.colour[segment], 1), shapes.style[segment]});
  }
}

// The sign is tested first because a negative mode, such as -1, could have the bit set too.
bool mapsOnExport() { return CMDL.mapMode > 0 && (CMDL.mapMode & MapMode::onExport) != 0; }

const ExportNames::Entry& ExportNames::of(int number, Map map) {
  const auto [place, isNew] = known_.try_emplace({map, number});
  // Map nodes do not move, so references given out earlier survive.
  if (isNew) place->second = lookUp(number, map);
  return place->second;
}

}  // namespace dorvinal::output
