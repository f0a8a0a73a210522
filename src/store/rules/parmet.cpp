/*
 * Lets the rules change one entity. `parmet` copies the entity into the variables of `cmparamt`,
 * runs the matching rules over them, and writes the outcome back to the entity and to its row in
 * the shared tables. The rules must have been set up by `parint` before, because that also enters
 * the names of the variables. What is read back are the names with N, so a rule takes effect by
 * assigning to those.
 */
#include <algorithm>

#include "base/numbers.h"
#include "run/settings.h"
#include "store/drawing_tables.h"
#include "store/filing.h"
#include "store/loaders.h"
#include "store/rules/variables.h"

namespace dorvinal {
namespace {

using rules::idOf;
using rules::wholePart;

/// The rule behind which an entity's extended data runs: the first line of the rule file.
constexpr int firstFileRule = 2;

float& variable(int id) { return cmparamt.value[id]; }

/// A point is three variables in a row.
Point pointAt(int x) { return {variable(x), variable(x + 1), variable(x + 2)}; }
void setPoint(int x, Point p) { variable(x) = p.x, variable(x + 1) = p.y, variable(x + 2) = p.z; }

// For a polyline this is the first stored row, a vertex or an arc's centre; `updateItem` uses it
// as the handle by which the rows are moved.
Point middleOf(const Entity& entity) {
  if (isArc(entity.type)) return circul.centre(entity.item);
  if (entity.type == Geometry::Polyline && spline.firstRow(entity.item) < spline.endRow(entity.item)) {
    return spline.row(spline.firstRow(entity.item)).at;
  }
  return midpoint(entity.begin, entity.end);
}

// All values up to NCOLOR are copied in one go, so they must be filled before that, and the copies
// from XMID on must keep the same order.
void fillVariables(const Entity& entity) {
  const auto& [begin, end, type, item, attributes] = entity;
  setPoint(idOf("NXMID"), middleOf(entity));
  setPoint(idOf("NXEND"), end);
  setPoint(idOf("NXBEG"), begin);
  setPoint(idOf("NXMAX"), {std::max(begin.x, end.x), std::max(begin.y, end.y), std::max(begin.z, end.z)});
  setPoint(idOf("NXMIN"), {std::min(begin.x, end.x), std::min(begin.y, end.y), std::min(begin.z, end.z)});
  variable(idOf("NLAYER")) = static_cast<float>(attributes.layer);
  variable(idOf("NSTYLE")) = static_cast<float>(attributes.style);
  variable(idOf("NCOLOR")) = static_cast<float>(attributes.colour);
  // Each of these has a copy without the N, which keeps the value as it came in.
  std::ranges::copy(cmparamt.value.first(idOf("NCOLOR")), &variable(idOf("XMID")));
  variable(idOf("TYPE")) = variable(idOf("NTYPE")) = static_cast<float>(type);

  // Only a text's item is a row of `txtcom`. An entity that the rules turn into a text starts from
  // size 1, angle 0 and font 1.
  const bool isText = type == Geometry::Text;
  variable(idOf("NTWID")) = isText ? txtcom.charWidth[item] : 1;
  variable(idOf("NTHIT")) = isText ? txtcom.height[item] : 1;
  variable(idOf("NTANG")) = isText ? txtcom.angle[item] : 0;
  variable(idOf("NTFNT")) = isText ? static_cast<float>(txtcom.fontNumber[item]) : 1;
  variable(idOf("NTTXT")) = 0;
  // The rules may have left a literal in a variable for the entity before, so the marks are reset.
  std::ranges::fill(cmparamt.isNumber.first(static_cast<int>(rules::variableNames.size())), 1);
}

void run(int rule) {
  for (int statement = cmrules.ruleEnd[rule - 1]; statement < cmrules.ruleEnd[rule]; ++statement) {
    rleval(statement);
  }
}

void runRules(Attributes attributes) {
  // Extended data with a bar is a list of some other program's, not pairs of names and values.
  if (contains(extdcm.view(), '|')) extdcm.length = 0;
  // `lodrul` puts the data behind the last counted rule, where `rules::matching` does not look, so
  // it runs without any keys.
  const bool hasOwnRule = extdcm.length > 0 && cmrules.ruleCount >= firstFileRule && lodrul(extdcm.view());

  const List<int>& matches = rules::matching(attributes);
  // Matches 1, 2 and 5 run as 1, 2, extended data, 5. When 2 does not match, the data still runs
  // after 1.
  const auto later = std::ranges::upper_bound(matches, firstFileRule);
  std::for_each(matches.begin(), later, run);
  if (hasOwnRule) run(cmrules.ruleCount + 1);
  std::for_each(later, matches.end(), run);
}

int chosenFont() {
  const int font = wholePart(variable(idOf("NTFNT")));
  return font >= 1 && font <= txtcom.fontCount ? font : 1;
}

/// A text's style with the size and the angle that the rules have chosen.
TextStyle chosenStyle(TextStyle style) {
  style.height = variable(idOf("NTHIT"));
  style.charWidth = variable(idOf("NTWID"));
  style.angle = variable(idOf("NTANG"));
  return style;
}

std::string chosenCharacters() {
  constexpr int longestLiteral = 78;

  const float value = variable(idOf("NTTXT"));
  std::string characters;
  if (cmparamt.isNumber[idOf("NTTXT")] != 0) {
    characters = relstr(value);
  } else {
    // For a literal the variable holds the number of its name; starting at column 2 passes over
    // the quote that `nexpar` leaves in front.
    const std::string_view literal = cmparamt.names.text(wholePart(value));
    characters = cut(columns(literal, 2, static_cast<int>(literal.size()) - 1), longestLiteral);
  }
  if (characters.ends_with('.')) characters.pop_back();
  return characters;
}

void updateItem(const Entity& entity) {
  const Point middle = pointAt(idOf("NXMID"));
  if (isArc(entity.type)) {
    circul.setCentre(entity.item, middle);
  } else if (entity.type == Geometry::Polyline) {
    // With the first row at (2, 3) and NXMID at (5, 3) the shift is (3, 0), and a row at (4, 4)
    // goes to (7, 4). The polyline's ends follow NXBEG and NXEND instead.
    const Point shift = middle - middleOf(entity);
    for (int number = spline.firstRow(entity.item); number < spline.endRow(entity.item); ++number) {
      const Row row = spline.row(number);
      spline.setRow(number, {row.at + shift, row.code});
    }
  } else if (entity.type == Geometry::Text) {
    // NTTXT plays no part here; `newItem` uses it for the characters of a new text.
    txtcom.setStyle(entity.item, chosenStyle(txtcom.style(entity.item)));
    txtcom.fontNumber[entity.item] = toShort(chosenFont());
  }
}

/// The item for an entity that has become of another type.
std::optional<int> newItem(const Entity& entity) {
  const Row middle{pointAt(idOf("NXMID"))};
  if (isArc(entity.type)) return lodarc(middle.at);
  if (entity.type == Geometry::Polyline) return loadRows({&middle, 1});
  if (entity.type == Geometry::Text) {
    return store::addText(chosenCharacters(), chosenStyle({.textFlag = 1}), chosenFont());
  }
  return entity.type == Geometry::Line ? 0 : entity.item;
}

}  // namespace

bool rulesApply() { return cmrules.active != 0 && !CMDL.ruleFile.isBlank(); }

void parmet(Entity& entity) {
  // Rules name fonts by number: 1 is plain text and 2 a bar code.
  if (txtcom.fontCount < 1) {
    fntpos(standardFont);
    fntpos("3OF9");
  }
  fillVariables(entity);
  runRules(entity.attributes);

  // This must come before the type changes, while the item still belongs to the table of the old
  // type.
  updateItem(entity);
  entity.begin = pointAt(idOf("NXBEG"));
  entity.end = pointAt(idOf("NXEND"));
  entity.attributes = {.layer = wholePart(variable(idOf("NLAYER"))),
                       .colour = wholePart(variable(idOf("NCOLOR"))),
                       .style = wholePart(variable(idOf("NSTYLE")))};
  const auto type = static_cast<Geometry>(toShort(wholePart(variable(idOf("NTYPE")))));
  if (type != entity.type) {
    entity.type = type;
    // `newItem` chooses the table by the new type, so that has to be set already. Without room
    // there the item becomes 0.
    entity.item = newItem(entity).value_or(0);
  }
}

}  // namespace dorvinal
