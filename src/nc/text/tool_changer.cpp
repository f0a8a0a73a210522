/*
 * Keeps the current tool, its pen and its radius in step with the program. Tools are found in one
 * of two ways: by a name from a comment, searched for in the library, or by the fields of +++TOOL,
 * matched against the tool defaults. The survey leaves the program's last tool behind, which
 * chooseDefault() records once the dialect is known. In the second pass readLine() gathers what a
 * line says, and startPath() settles the tool, radius and station for the path.
 */
#include "nc/text/tool_changer.h"

#include <array>

#include "foundation/text/tokens.h"
#include "nc/text/nccom.h"
#include "store/coment.h"

namespace dorvinal::textnc {
namespace {

/// Where the name of a tool stands in a plain comment.
struct NameRule {
  NcSwitch dialect;
  std::string_view after;
  std::string_view before{};
  bool afterTheLast = false;
};

// The first rule whose dialect is switched on decides. For FINL "A+B+C" gives "C"; for WHITNEY
// "TOOL:R12-AT3" gives "R12", and without "-AT" the name runs to the end.
constexpr auto nameRules = std::to_array<NameRule>({
    {.dialect = &NcState::dialectFinl, .after = "+", .afterTheLast = true},
    {&NcState::dialectFinnpower, ":"},
    {&NcState::dialectTc260, "TL"},
    {&NcState::dialectFarley, "TOOL:"},
    {&NcState::dialectApelio, "TOOL:", "-AT"},
    {&NcState::dialectWhitney, "TOOL:", "-AT"},
    {&NcState::dialectKomo, "TOOL."},
});

std::string_view nameInComment() {
  const std::string_view comment = getcom("");
  for (const NameRule& rule : nameRules) {
    if (!(nccom.*rule.dialect)) continue;
    const std::size_t marker = rule.afterTheLast ? comment.rfind(rule.after) : comment.find(rule.after);
    // A missing marker means no name; the comma rule below is only for dialects without a rule.
    if (marker == comment.npos) return {};
    const std::string_view name = comment.substr(marker + rule.after.size());
    return rule.before.empty() ? name : name.substr(0, name.find(rule.before));
  }
  return strtok(comment, ',', 1);
}

}  // namespace

void ToolChanger::surveyLine() {
  if (nccom.isPress() || nccom.dialectHeian || nccom.dialectKomo) takeNamedTool(Reporting::Silent);
}

void ToolChanger::chooseDefault(bool skalar) {
  skalar_ = skalar;
  if (nccom.isPress() || nccom.dialectGfm) {
    diameter_ = toldat.tool(current_).width;
  } else if (usesDefaults()) {
    readDescription();
    lookUpDescription();
    // The station is cleared so that the second pass starts without one.
    defaultStation_ = std::exchange(lineStation_, 0);
  }
  defaultTool_ = current_;
}

void ToolChanger::readLine() {
  if (nccom.isPress() || nccom.dialectHeian) {
    const Tool tool = toldat.tool(effectiveTool());
    pen_ = tool.hitPen();
    if (nccom.dialectHeian) diameter_ = tool.width;
  } else if (!hasOneTool()) {
    pen_ = effectiveTool();
    readDescription();
  }
}

void ToolChanger::startPath() {
  if (nccom.isPress() || nccom.dialectGfm) {
    // FARLEY may change tools without a new comment; the stored one is then searched. The change
    // stays pending, since takeNamedTool() returns early, so a later comment can still name the
    // tool.
    if (nccom.dialectFarley && nccom.toolChangePending && !nccom.commentSeen)
      current_ = srctol(name(), Reporting::Warn);
    takeNamedTool(Reporting::Warn);
  } else if (usesDefaults()) {
    lookUpDescription();
  } else if ((nccom.dialectHeian || nccom.dialectKomo) && std::exchange(nccom.toolChangePending, 0)) {
    current_ = srctol(name(), Reporting::Warn);
    const Tool tool = toldat.tool(current_);
    diameter_ = tool.width;
    pen_ = tool.hitPen();
  }
  // Fixed here for the whole path, because readLine() may already change the diameter and station
  // while it is being followed.
  radius_ = diameter_ / 2;
  pathStation_ = lineStation_;
}

bool ToolChanger::hasOneTool() const { return skalar_ || nccom.dialectGroupB || nccom.dialectByst; }

bool ToolChanger::usesDefaults() const {
  return !hasOneTool() && !nccom.dialectHeian && !nccom.dialectTanaka;
}

/// Without a tool from the defaults, the T word stands in.
int ToolChanger::effectiveTool() const { return current_ >= 1 ? current_ : nccom.previousTool; }

std::string_view ToolChanger::name() const {
  return nccom.dialectGfm && !nccom.isPress() ? describedName_.trimmed() : nameInComment();
}

/// A tool change waits for a comment that names a tool; those that announce a move do not.
void ToolChanger::takeNamedTool(Reporting reporting) {
  // The comment is used up even when no change is pending, so it cannot name a tool called later.
  if (!std::exchange(nccom.commentSeen, 0) || !nccom.toolChangePending) return;
  const std::string_view toolName = name();
  // The change stays pending, and the next comment may name the tool.
  if (contains(toolName, "REPOSITION") || contains(toolName, "RAPID")) return;
  current_ = srctol(toolName, reporting);
  nccom.toolChangePending = 0;
}

/// (+++TOOL=diameter,name,station)
void ToolChanger::readDescription() {
  if (!nccom.dialectGfm) material_ = getcom("+++MATERIAL");
  const std::string_view description = getcom("+++TOOL");
  // (+++TOOL=0.5,ABC,3) gives diameter 0.5, name ABC and station 3. On a station router the
  // station also replaces the S word, which lookUpDescription() matches on.
  diameter_ = reltok(description, ',', 1);
  describedName_ = strtok(description, ',', 2).text;
  lineStation_ = inttok(description, ',', 3);
  if (nccom.isStationRouter()) nccom.sWord = lineStation_;
}

void ToolChanger::lookUpDescription() {
  current_ =
      defaults_.fndtol({diameter_, describedName_, material_, nccom.sWord, nccom.dialectThermwood != 0});
}

}  // namespace dorvinal::textnc
