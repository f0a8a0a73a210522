/*
 * Builds the rule set for one drawing. The old rules go before the file is opened; then the
 * statements from `firstRule` become rule 1, and `compileLine` adds the lines of the file behind
 * it, the first of which `parmet` expects as rule 2. Reading stops at the first line that finds
 * the tables full.
 */
#include "store/rules/parint.h"

#include "foundation/text/tokens.h"
#include "platform/input_file.h"
#include "run/messages.h"
#include "store/rules/variables.h"

namespace dorvinal {
namespace {

constexpr int lineWidth = 1024;

std::string firstRule(const DrawingExtents& extents, std::string_view ruleText) {
  const auto& [low, high] = extents;
  const std::string statements =
      join("XMN=", relstr(low.x), ",YMN=", relstr(low.y), ",ZMN=", relstr(low.z), ",XMX=", relstr(high.x),
           ",YMX=", relstr(high.y), ",ZMX=", relstr(high.z), ',', trimmed(ruleText));
  // The caller's text stands behind the extents, so it can build on them, but it is also what an
  // overlong line loses first.
  return std::string(cut(statements, lineWidth));
}

/// False when there is no room for more rules.
bool compileLine(std::string_view line) {
  TokenCursor cursor{trimmed(cut(line, lineWidth))};
  const Token layer = nextok(cursor);
  const Token style = nextok(cursor);
  const Token colour = nextok(cursor);
  return rules::addRule(layer, style, colour, columnsFrom(cursor.line, cursor.position));
}

}  // namespace

void parint(std::string_view ruleFile, std::string_view ruleText, const DrawingExtents& extents) {
  const std::string statements = firstRule(extents, ruleText);
  note(statements);
  rules::clear();
  cmrules.active = 1;

  ruleFile = trimmed(ruleFile);
  std::optional<InputFile> file = InputFile::open(ruleFile);
  if (!file) {
    warn(join("PARINT: ERROR READING OPENING RULE FILE:", ruleFile));
    return;
  }
  rules::addRule("*", "*", "*", statements);
  while (const auto line = file->readLine()) {
    if (!compileLine(*line)) return;
  }
  if (file->failed()) warn(join("PARINT: ERROR READING RULE FILE:", ruleFile));
}

void switchRulesOff() { cmrules.active = 0; }

}  // namespace dorvinal
