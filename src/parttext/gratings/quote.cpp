// The convention of drawings that come with a quote.

#include "foundation/geometry/tolerances.h"
#include "foundation/text/string_pool.h"
#include "partmodel/marks.h"
#include "parttext/gratings/match.h"
#include "parttext/gratings/turning.h"
#include "readers/cutting/gratings/material_file.h"
#include "run/messages.h"
#include "store/gratings.h"

namespace dorvinal::gratings {
namespace {

std::string markOfPiece(int piece, std::string_view runningNumber) {
  constexpr int partWidth = 40;
  const std::string mark = join(ps2str(xmlpec.markPrefix[piece]), ps2str(xmlpec.markValue[piece], partWidth),
                                ps2str(xmlpec.markSuffix[piece], partWidth));
  return mark.empty() ? std::string(runningNumber) : mark;
}

// Where nothing matches, these two give the row behind the last, which is a copy of the first.

int findPiece(std::string_view label, std::string_view runningNumber) {
  for (int piece = 1; piece <= xmlpec.count; ++piece) {
    if (markOfPiece(piece, runningNumber) == label) return piece;
  }
  warn(join("ERROR:CANNOT MATCH MARK WITH XML DATA:", label));
  return xmlpec.count + 1;
}

int findMaterial(int piece, std::string_view label) {
  for (int row = 1; row <= xmlmat.count; ++row) {
    if (xmlmat.quoteItemId[row] == xmlpec.quoteItemReference[piece]) return row;
  }
  warn(join("ERROR:CANNOT MATCH MATERIAL WITH XML DATA:", label));
  return xmlmat.count + 1;
}

/// Afterwards the piece's opposite end is the part's left one. The drawing wins where the two disagree.
void orientEnds(int piece, Gages measured, std::string_view label) {
  float& left = xmlpec.endOpposite[piece];
  float& right = xmlpec.endLead[piece];
  if (equalt(measured.leading, left) && equalt(measured.trailing, right)) return;
  if (equalt(measured.leading, right) && equalt(measured.trailing, left)) return std::swap(left, right);
  warn(join("ERROR:ALINGMENT MARKER DOES NOT MATCH XML:", label));
  left = measured.leading;
  right = measured.trailing;
}

/// A bar runs along an edge that lies a whole number of spacings from the face of the marker's bar.
std::string sidesAround(float barY, int material) {
  const Box extents = partExtents();
  const float spacing = spacingOr(xmlmat.barSpacing[material], StandardGrating::barSpacing);
  const auto endsOnBar = [&](float reach) {
    constexpr float slackInTolerances = 10;
    const float spacings = (reach - xmlmat.barWidth[material] / 2) / spacing;
    return spacings - std::trunc(spacings) <= slackInTolerances * tolern.coincidence;
  };
  return sidesText(endsOnBar(tolern.coincidence + extents.ymax - barY),
                   endsOnBar(tolern.coincidence + barY - extents.ymin));
}

bool isPlainRectangle() {
  constexpr int sides = 4;
  constexpr float areaPrecision = 1000;
  const int shape = outerShape();
  if (shape == 0 || sortin.endSegment(shape) - sortin.firstSegment[shape] != sides) return false;
  const float width = partExtents().width(), height = partExtents().height();
  return equalt(sortin.perimeter[shape], 2 * width + 2 * height) &&
         equalt(std::abs(sortin.area[shape]), width * height, width * height / areaPrecision);
}

}  // namespace

Match byQuotedPiece(std::string_view label, std::string_view runningNumber) {
  levelFirstText();
  const int piece = findPiece(label, runningNumber);
  const int material = findMaterial(piece, label);

  std::string sides(unknownSides);
  if (const auto marker = findMarker(isMarker, label)) {
    // The marker's corner is its second point, whether it is drawn as lines or as a polyline.
    const Point corner = newPart.items.path(sortin.segment(*marker))[1].at;
    orientEnds(piece, gagesAround(corner.x, material), label);
    sides = sidesAround(corner.y, material);
  }

  return {.mark = label,
          .material = gratingDesignation(material),
          .quantity = intstr(xmlpec.quantity[piece]),
          .edges = join(edgeText({xmlpec.endOpposite[piece], xmlpec.endLead[piece]}, sides),
                        isPlainRectangle() ? " " : " ;CONTUR"),
          .shortName = markOfPiece(piece, runningNumber)};
}

}  // namespace dorvinal::gratings
