/*
 * Turns the text of a batch line into a `Request`, or into nothing when the line is to be skipped.
 * The settings in `CMDL` decide which column selects a line and which one names the file. When the
 * rule file is set to ".", each line brings its own rules in a fixed column order instead. Both
 * forms hand the name field to `requestFor`, which splits off the material.
 */
#include "engine/batch_line.h"

#include "foundation/text/tokens.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

constexpr char columnSeparator = ',';
constexpr char materialSeparator = ';';

bool rulesComeFromLines() { return CMDL.ruleFile == "."; }

/// A line too short to have the selection column counts as selected.
bool isSelected(std::string_view line, int columnCount) {
  // A selection column of 0 or less switches the selection off.
  if (CMDL.batchSelectColumn <= 0 || columnCount < CMDL.batchSelectColumn) return true;
  return isAnyOf(strtok(line, columnSeparator, CMDL.batchSelectColumn),
                 {"YES", "Yes", "yes", "PLOT", "Plot", "plot", CMDL.batchSelectValue});
}

/// A line of the form: base name, rule file, name field, rule text (which may hold commas of its own).
std::optional<Request> parseRuleLine(std::string_view line, int columnCount) {
  constexpr int namedColumns = 3;
  TokenCursor cursor{.line = line, .separator = columnSeparator};
  const Token baseName = nextok(cursor);
  const Token ruleFile = nextok(cursor);
  const Token nameField = nextok(cursor);
  if (isBlank(nameField)) return std::nullopt;

  Request request = requestFor(nameField);
  request.baseName = baseName.text;
  request.ruleFile = ruleFile.text;
  // The cursor now stands behind the third column, so the rest is taken whole:
  // "p1,r1,a.dxf,X=1,Y=2" gives the rule text "X=1,Y=2".
  if (columnCount > namedColumns) request.ruleText = columnsFrom(line, cursor.position);
  return request;
}

}  // namespace

Request requestFor(std::string_view nameField) {
  Request request;
  // "a.dxf;ST" gives the file "a.dxf" and the material "ST".
  request.file = trimmed(strtok(nameField, materialSeparator, 1));
  request.material = strtok(nameField, materialSeparator, 2).text;
  // With ".", both rule fields stay empty here and `parseRuleLine` fills them from the line.
  if (!CMDL.ruleFile.isBlank() && !rulesComeFromLines()) {
    request.ruleFile = CMDL.ruleFile.trimmed();
    request.ruleText = "A=0";
  }
  return request;
}

std::optional<Request> parseBatchLine(std::string_view line) {
  line = trimmed(line);
  const int columnCount = numtok(line, columnSeparator);
  if (!isSelected(line, columnCount) || columnCount < CMDL.batchNameColumn) return std::nullopt;
  if (rulesComeFromLines()) return parseRuleLine(line, columnCount);

  const Token nameField = strtok(line, columnSeparator, CMDL.batchNameColumn);
  if (isBlank(nameField)) return std::nullopt;
  return requestFor(nameField);
}

}  // namespace dorvinal
