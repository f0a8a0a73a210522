/*
 * Gathers what a list line says of a grating: mark and quantity come from the label, the material
 * from a row of `xmlmat`, and the end gages from the box of `newPart`. The gages depend on how the
 * part lies at that moment, so it has to be turned first, for instance with `levelFirstText`, and
 * measured afterwards.
 */
#include "parttext/gratings/listing.h"

#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "parttext/gratings/turning.h"
#include "readers/cutting/gratings/material_file.h"
#include "run/messages.h"
#include "store/gratings.h"

namespace dorvinal::gratings {
namespace {

constexpr int markWidth = 40;
constexpr int materialWidth = 240;

}  // namespace

// Truncation goes toward zero, so the result keeps the sign of the distance: 10 over 4 leaves 2,
// and -5 over 4 leaves -1. The spacing must not be zero.
float rem(float distance, float spacing) { return distance - spacing * std::trunc(distance / spacing); }

Gages gagesAround(float rodX, int material) {
  const Box extents = partExtents();
  const float spacing = spacingOr(xmlmat.crossSpacing[material], StandardGrating::crossSpacing);
  return {rem(rodX - extents.xmin, spacing), rem(extents.xmax - rodX, spacing)};
}

std::string sidesText(bool barAtTop, bool barAtBottom) {
  return join(";0;", flag(barAtTop), ';', flag(barAtBottom));
}

std::string edgeText(Gages gages, std::string_view sides) {
  return join("TRUE;TRUE;", relstr(gages.leading), ';', relstr(gages.trailing), sides);
}

std::string tokenOf(std::string_view text, char separator, int width) {
  const Token token = strtok(text, separator, 1);
  return padded(token, std::clamp(token.length, 0, width));
}

std::string markOf(std::string_view label) { return tokenOf(label, ',', markWidth); }

Listing listingFromLabel(std::string_view label) {
  Listing listing;
  listing.mark = markOf(label);
  listing.quantity = "1";
  // In "A12 (3 PCS)" the bracket is column 5, so the mark shrinks to "A12" and the quantity
  // becomes "3". Without a bracket the quantity stays "1".
  if (const int bracket = rindex(label, "("); bracket > 0) {
    listing.mark.resize(trimmed(cut(listing.mark, bracket - 1)).size());
    listing.quantity = tokenOf(strtok(columns(label, bracket + 1, bracket + markWidth), ')', 1), ' ', markWidth);
  }
  return listing;
}

std::string descriptionOf(int material) {
  const std::string_view description = ps2str(xmlmat.description[material], materialWidth);
  return std::string(description.empty() ? " " : description);
}

std::string designationOf(int material) { return gratingDesignation(material).substr(0, materialWidth); }

std::string materialOf(int material) {
  return isBlank(ps2str(xmlmat.series[material])) ? descriptionOf(material) : designationOf(material);
}

std::optional<int> findMarker(bool (*qualifies)(int segment), std::string_view label) {
  for (int segment = 1; segment <= sortin.segmentCount(); ++segment) {
    if (qualifies(segment)) return segment;
  }
  warn(join("ERROR:CANNOT FIND ALIGNMENT MARKER:", label));
  return std::nullopt;
}

// Without a text the angle is 0, and the turn then changes no direction.
void levelFirstText() { turnPart(newPart, clockwiseTurn(radians(txtcnw.textCount > 0 ? txtcnw.angle[1] : 0))); }

}  // namespace dorvinal::gratings
