/*
 * Builds entities from plain geometry and hands them to `loadse`. An arc or a text gets its item
 * number first, from `lodarc` or `lodtxt`, and without a number no entity is loaded. A line needs
 * no item and passes 0.
 */
#include "store/loaders.h"

#include "base/numbers.h"
#include "foundation/text/text.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/blocks.h"
#include "store/entities.h"
#include "store/filing.h"

namespace dorvinal {

std::optional<int> lodarc(Point centre) {
  const std::optional<int> number = circul.add(centre);
  if (!number) warn("LODARC: ARC DATA LIMITS HAVE BEEN EXCEEDED");
  return number;
}

std::optional<int> lodtxt(std::string_view text, const TextStyle& style, std::string_view font) {
  TextStyle scaled = style;
  // The text of a block comes this way again at each insertion.
  if (blocks.inBlock == 0) {
    scaled.height *= CMDL.textScale[1];
    scaled.charWidth *= CMDL.textScale[2];
  }
  text = trimmed(text);
  const std::optional<int> number = option(Option::UpperCaseTexts) ? store::addText(upcstr(text), scaled, 0)
                                                                   : store::addText(text, scaled, 0);
  // The font is looked up only once the text has a number, so a refused text adds no font to the
  // table.
  if (number) txtcom.fontNumber[*number] = toShort(fntpos(font));
  return number;
}

void loadLine(Point begin, Point end, Attributes attributes) {
  loadse({begin, end, Geometry::Line, 0, attributes});
}

void loadArc(const Arc& arc, Attributes attributes) {
  if (const auto centre = lodarc(arc.centre))
    loadse({arc.start, arc.end, arcType(arc.sense), *centre, attributes});
}

void loadCircle(Point centre, float radius, Attributes attributes) {
  // A radius of 2 about (5, 1) begins and ends at (7, 1).
  const Point seam{centre.x + radius, centre.y, centre.z};
  loadArc({seam, centre, seam, Sense::Clockwise}, attributes);
}

void loadText(Point begin, Point end, std::string_view text, const TextStyle& style, Attributes attributes,
              std::string_view font) {
  if (const auto number = lodtxt(text, style, font))
    loadse({begin, end, Geometry::Text, *number, attributes});
}

// The count, not the content of the slot, tells whether there is a lead-out, since `initcm` resets
// the count.
Point firstLeadPoint() { return lnwork.leadOutCount > 0 ? lnwork.point(beginOf(slotCapacity)) : Point{}; }

}  // namespace dorvinal
