#include "readers/common/labels.h"

#include "foundation/geometry/tolerances.h"
#include "store/loaders.h"

namespace dorvinal {

TextStyle labelStyle(float angle) {
  constexpr float sizeInTolerances = 250;
  return labelStyle(sizeInTolerances * tolern.chainStart, angle);
}

void loadLabel(Point at, std::string_view text, Attributes attributes, float angle) {
  loadText(at, at, text, labelStyle(angle), attributes);
}

void loadClosingLabel(std::string_view text, Attributes attributes, float angle) {
  const Point at = firstLeadPoint();
  if (const auto item = lodtxt(text, labelStyle(angle)))
    loadPlaced({at, at, Geometry::Text, *item, attributes});
}

}  // namespace dorvinal
