#include "parts/autoet.h"

#include <algorithm>

#include "foundation/geometry/angles.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "partmodel/marks.h"
#include "parts/modtxt.h"
#include "run/messages.h"
#include "run/settings.h"
#include "setup/asmint.h"
#include "tooling/pt2pun.h"
#include "tooling/tolint.h"

namespace dorvinal {
namespace {

/// Etch positions count the four sides or corners twice: with a cross, and then with a single stroke.
constexpr int sides = 4;

/// The rectangles of one part's mark, which share their centre, and where that centre is sought.
struct Etching {
  float width, length;
  Attributes attributes;
  List<float> angles;
  List<MarkRequest> requests;

  bool fitsAt(Point centre) const {
    return std::ranges::all_of(angles,
                               [&](float angle) { return liesInMaterial(centre, width, length, angle); });
  }
};

std::optional<int> etchPosition(std::string_view name) {
  constexpr int rightSide = 2;
  constexpr int codeWidth = 20;
  if (CMDL.inputKind == fixedSideMarkKind) return rightSide;
  const auto record = casm.find(str2ps(name));
  if (!record) {
    warn(join("WARNING: CANNOT FIND PART IN ASSEMBLY TABLE:", name));
    return {};
  }
  const int position = inttok(ps2str(casm.markCode[*record], codeWidth), ';', 1);
  if (position >= 1 && position <= 2 * sides) return position;
  warn(join("WARNING: NO ETCH POSITION IN ASSEMBLY TABLE:", name));
  return {};
}

Etching sideEtching(int position) {
  constexpr float width = 0.313F;
  constexpr float shortLength = 1.252F;
  const float length = CMDL.inputKind == fixedSideMarkKind ? 2 * shortLength : shortLength;
  const float angle = static_cast<float>(1 - position) * quarterTurn;
  const Attributes attributes{LineKind::label, inttok(CMDL.etchToolName, ',', 1), 0};
  return {width, length, attributes, {angle}, {{length, angle + quarterTurn}}};
}

/// The corner is approached along both its sides.
Etching toolEtching(const Tool& tool, int position) {
  constexpr Table<float, sides, 0> directions{180, 0, -90, 90};
  constexpr float smallestSize = 0.5F;
  const float direction = directions[position % sides];
  const float size = std::max(tool.width + tool.length, smallestSize);
  Etching etching{tool.width,
                  tool.length,
                  {LineKind::punch, tool.pen(), 0},
                  {tool.angle},
                  {{-size, direction}, {size, direction + quarterTurn}}};
  if (position <= sides) etching.angles.push_back(quarterTurn + tool.angle);
  return etching;
}

/// A mark is centred on the edge of the free band, so beside a hole or in a narrow part it would reach out of
/// the material. It then moves into the band.
std::optional<Point> centreOf(const Etching& etching) {
  List<MarkPlace> places;
  for (const MarkRequest request : etching.requests) {
    if (const auto place = modtxt(request)) places.push_back(*place);
  }
  if (places.count() > 1 && places[0].distance > places[1].distance) std::swap(places[0], places[1]);
  for (const MarkPlace& place : places) {
    if (etching.fitsAt(place.at)) return place.at;
    if (etching.fitsAt(place.withinBand)) return place.withinBand;
  }
  return {};
}

List<Mark> marksAt(Point centre, const Etching& etching) {
  const float area = etching.width * etching.length;
  const float perimeter = 2 * (etching.width + etching.length);
  // The stored boxes ignore the angle of the first mark.
  Point half{etching.width / 2, etching.length / 2};
  List<Mark> marks;
  for (const float angle : etching.angles) {
    marks.push_back({pt2rct(centre, etching.width, etching.length, angle, 0),
                     etching.attributes,
                     {area, perimeter, Box::around(centre - half, centre + half), centre}});
    std::swap(half.x, half.y);
  }
  return marks;
}

}  // namespace

int autoet(std::string_view name) {
  name = trimmed(name);
  std::optional<Tool> tool;
  if (!marksMiddleOfSide()) tool = toldat.tool(srctol(CMDL.etchToolName, Reporting::Warn));
  const auto position = etchPosition(name);
  if (!position) return 0;

  const Etching etching = tool ? toolEtching(*tool, *position) : sideEtching(*position);
  const auto centre = centreOf(etching);
  if (!centre) {
    warn(join("WARNING: NO ROOM FOR ETCH MARK:", name));
    return 0;
  }
  const List<Mark> marks = marksAt(*centre, etching);
  return insertMarks(newPart, marks, "AUTOET") ? marks.count() : 0;
}

}  // namespace dorvinal
