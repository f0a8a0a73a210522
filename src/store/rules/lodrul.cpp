/*
 * Compiles rules into tables and finds those that fit an entity's attributes. `rules::clear` has
 * to come first; `rules::addRule` then enters the three keys through `par2ps` and has `lodrul`
 * split the statements into operands and operators. `lodrul` leaves its rule just behind the last
 * counted one, where the next call overwrites it; `addRule` makes it permanent by raising the
 * count.
 */
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "base/numbers.h"
#include "foundation/text/tokens.h"
#include "run/messages.h"
#include "store/rules/variables.h"

namespace dorvinal {

Parameters cmparamt;
// An end is the first place behind, and so also where the next one starts: with ruleEnd[2] = 5 and
// ruleEnd[3] = 8, rule 3 has the statements 5 to 7. `statementEnd` divides the operands in the
// same way.
Rules cmrules;

namespace {

/// The blank is one too, and does nothing.
constexpr std::string_view operators = "-+*/%&|^?:=@$<>! ";
constexpr int statementWidth = 256;

/// What lasts as long as one set of rules.
struct RuleSetNotes {
  bool namesReported = false;
  bool limitsReported = false;
  std::map<std::tuple<int, int, int>, List<int>> matches;
} notes;

void logLimit(std::string_view message, int limit) {
  constexpr int numberWidth = 12;
  logLine(join(message, intField(limit, numberWidth)));
  setWarningFlag();
}

bool refuseRule() {
  if (!std::exchange(notes.limitsReported, true)) warn("PARINT: RULE LIMITS HAVE BEEN EXCEEDED");
  return false;
}

/// Makes the place behind the last rule the next free one, with an empty rule in it.
void rewindToLastRule() {
  cmrules.nextStatement = cmrules.ruleEnd[cmrules.ruleCount + 1] = cmrules.ruleEnd[cmrules.ruleCount];
  cmrules.nextOperand = cmrules.statementEnd[cmrules.nextStatement - 1];
}

/// False when the tables are full. A statement with a name for which there is no room is left out.
bool compileStatement(std::string_view statement) {
  const int length = static_cast<int>(statement.size());
  // Counting in a local copy means that a statement given up halfway is simply overwritten by the
  // next one.
  int next = cmrules.nextOperand;
  int position = 0;
  do {
    const Operand operand = nexpar(statement, position);
    // A missing operand is 0, which makes a sign of "-"; before "+" none is needed.
    const bool missing = operand.text.empty();
    // "A=-5" is stored as A, 0 and 5, while "A=+5" becomes A and 5. A "+" that ends the statement
    // keeps its 0, so that "+" alone still has an operand.
    if (missing && operand.operatorAfter == '+' && position <= length) continue;
    const std::optional<int> id = par2ps(missing ? "0" : operand.text);
    if (!id) return true;
    if (next > Rules::operandCapacity) return false;
    cmrules.operand[next] = *id;
    cmrules.operatorAfter[next++] = operand.operatorAfter;
  } while (position <= length);

  if (cmrules.nextStatement > Rules::statementCapacity) return false;
  cmrules.statementEnd[cmrules.nextStatement++] = cmrules.nextOperand = next;
  return true;
}

}  // namespace

std::optional<int> par2ps(std::string_view name) {
  auto& names = cmparamt.names;
  name = trimmed(name);
  const Place place = names.find(name);
  if (place.found) return names.order[place.position];

  if (names.isFull()) {
    if (!std::exchange(notes.namesReported, true)) {
      logLimit("WARNING: EXCEEDED VARIABLE STACK:", Parameters::capacity);
    }
    return std::nullopt;
  }
  if (std::ssize(name) > names.room()) logLimit("WARNING: EXCEEDED PARAMTER STACK:", names.chars.capacity);
  const int id = names.insert(place.position, name);
  // Constants are names too: "5" gets an entry with the value 5, so an operand is a name's number
  // in either case.
  cmparamt.value[id] = reltok(name, ',', 1);
  cmparamt.isNumber[id] = 1;
  return id;
}

std::string_view ps2par(int id, int width) {
  const std::string_view text = cmparamt.names.text(id);
  return text.substr(text.size() - cut(text, width).size());
}

int mindex(std::string_view text, std::string_view set) {
  // `npos` plus 1 wraps to 0, which means not found; a hit counts from 1.
  return static_cast<int>(text.find_first_of(set) + 1);
}

Operand nexpar(std::string_view statement, int& position) {
  const int length = static_cast<int>(statement.size());
  const std::string_view rest = columnsFrom(statement, position);
  if (column(statement, position) == rules::literalQuote) {
    position = length + 1;
    return {rest, ' '};
  }
  const int end = mindex(rest, operators);
  // In "A=5" the operator is found at 2, so the next operand starts in column 3. Without an
  // operator the position ends up beyond the text, which stops the loop in `compileStatement`.
  position = end > 0 ? std::max(position, 1) + end : length + 2;
  return {strtok(end > 0 ? cut(rest, end - 1) : rest, ',', 1), column(statement, position - 1)};
}

bool lodrul(std::string_view statements) {
  rewindToLastRule();
  const Fields fields(statements);
  const int count = isBlank(statements) ? 0 : numtok(statements, ',');
  for (int number = 1; number <= count; ++number) {
    if (!compileStatement(cut(fields[number], statementWidth))) {
      rewindToLastRule();
      return refuseRule();
    }
  }
  cmrules.ruleEnd[cmrules.ruleCount + 1] = cmrules.nextStatement;
  return true;
}

bool rmatch(Attributes attributes, int rule) {
  const auto selects = [](int key, int value) {
    const std::string digits = intstr(value);
    return equalPadded(ps2par(key), digits) || wmatch(ps2par(key), digits);
  };
  return selects(cmrules.layerKey[rule], attributes.layer) &&
         selects(cmrules.colourKey[rule], attributes.colour) &&
         selects(cmrules.styleKey[rule], attributes.style);
}

void rules::clear() {
  notes = {};
  cmrules.ruleCount = 0;
  cmrules.ruleEnd[0] = cmrules.statementEnd[0] = 1;
  rewindToLastRule();
  cmparamt.names.clear();
  // These go in before other names because `parmet` takes the lowest numbers to be theirs.
  for (const std::string_view name : variableNames) par2ps(name);
}

bool rules::addRule(std::string_view layerKey, std::string_view styleKey, std::string_view colourKey,
                    std::string_view statements) {
  if (cmrules.ruleCount >= Rules::capacity) return refuseRule();
  const std::optional<int> layer = par2ps(layerKey);
  const std::optional<int> style = par2ps(styleKey);
  const std::optional<int> colour = par2ps(colourKey);
  // Without room for a key this one rule is left out, but true lets `parint` go on with the next
  // line.
  if (!layer || !style || !colour) return true;
  if (!lodrul(statements)) return false;

  const int rule = ++cmrules.ruleCount;
  cmrules.layerKey[rule] = *layer;
  cmrules.styleKey[rule] = *style;
  cmrules.colourKey[rule] = *colour;
  notes.matches.clear();
  return true;
}

// The list is in rising order, which `parmet` needs to split it. The reference holds until
// `addRule` or `clear` empties the map.
const List<int>& rules::matching(Attributes attributes) {
  const auto [known, isNew] =
      notes.matches.try_emplace({attributes.layer, attributes.colour, attributes.style});
  for (int rule = 1; isNew && rule <= cmrules.ruleCount; ++rule) {
    if (rmatch(attributes, rule)) known->second.push_back(rule);
  }
  return known->second;
}

}  // namespace dorvinal
