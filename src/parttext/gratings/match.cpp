/*
 * Turns a label, a row of `xmlmat` and the outline of `newPart` into the fields of a `Match`.
 * `readLabel` fills in mark and quantity only; material and edges are added by its callers. Gages
 * are measured from the box as it is now, so any turn has to come before `gagesAround`.
 */
#include "parttext/gratings/match.h"

#include "foundation/text/string_pool.h"
#include "parttext/gratings/turning.h"
#include "readers/cutting/gratings/material_file.h"
#include "run/messages.h"
#include "store/gratings.h"

namespace dorvinal::gratings {

using parttext::narrowWidth;

float rem(float distance, float spacing) { return distance - spacing * std::trunc(distance / spacing); }

Gages gagesAround(float rodX, int material) {
  const Box extents = partExtents();
  // A missing spacing is replaced before `rem` divides by it. With a spacing of 4, a box from 0 to
  // 10 and a rod at 5, both gages are 1.
  const float spacing = spacingOr(xmlmat.crossSpacing[material], StandardGrating::crossSpacing);
  return {rem(rodX - extents.xmin, spacing), rem(extents.xmax - rodX, spacing)};
}

std::string sidesText(bool barAtTop, bool barAtBottom) {
  return join(";0;", flag(barAtTop), ';', flag(barAtBottom));
}

std::string edgeText(Gages gages, std::string_view sides) {
  return join("TRUE;TRUE;", relstr(gages.leading), ';', relstr(gages.trailing), sides);
}

Field markOf(std::string_view label) { return Field(label).token(',', 1).first(narrowWidth); }

Match readLabel(std::string_view label) {
  Match match;
  match.mark = markOf(label);
  match.quantity = "1";
  if (const int bracket = rindex(label, "("); bracket > 0) {
    match.mark = match.mark.first(bracket - 1).trim();
    // The text is cut at the closing bracket before its first word is taken, so "(3)" and "(3
    // PCS)" both give "3".
    match.quantity = Field(label).from(bracket + 1).first(narrowWidth).token(')', 1).word(1);
  }
  return match;
}

Field descriptionOf(int material) {
  return Field(ps2str(xmlmat.description[material], parttext::materialWidth)).orElse(" ");
}

Field materialOf(int material) {
  return isBlank(ps2str(xmlmat.series[material])) ? descriptionOf(material) : gratingDesignation(material);
}

std::optional<int> findMarker(bool (*qualifies)(int segment), std::string_view label) {
  for (int segment = 1; segment <= sortin.segmentCount(); ++segment) {
    if (qualifies(segment)) return segment;
  }
  warn(join("ERROR:CANNOT FIND ALIGNMENT MARKER:", label));
  return std::nullopt;
}

void levelFirstText() {
  turnPart(newPart, clockwiseTurn(radians(txtcnw.textCount > 0 ? txtcnw.angle[1] : 0)));
}

}  // namespace dorvinal::gratings
