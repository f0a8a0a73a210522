/*
 * Chooses how the label text of a part is searched for, from the input kind, the unit and the type
 * of the input file. The run is boiled down to a set of condition bits, and the table is read from
 * the top for a row of the current kind whose bits are all in that set. The outcome is a rule to
 * search by, or nothing when no search is to be made. A kind that the table and the list of
 * searchless kinds both lack gets the default rule.
 */
#include "parts/label_rules.h"

#include "base/units.h"
#include "run/input_kind.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

/// What may be true of a run.
enum Condition : unsigned {
  // No bit at all, so a row with it fits every run. It belongs last among the rows of a kind, for
  // rows behind it would never be reached.
  Always = 0,
  Metric = 1U << 0,
  Inch = 1U << 1,
  Cpd = 1U << 2,
  Cdt = 1U << 3,
  // A row asks for all its bits together, so Cpd | Cdt could never hold. Either of the two needs a
  // bit of its own.
  CpdOrCdt = 1U << 4,
  PieceFile = 1U << 5,
};

// Exactly one of Metric and Inch is set, so a kind with a row for each is covered in both units. A
// metric CPD run gets Metric, Cpd, CpdOrCdt and PieceFile.
unsigned conditionsOfRun() {
  const TypeCode& type = CMDL.inputTypeCode;
  unsigned conditions = CMDL.metricUnits != 0 ? Metric : Inch;
  if (isCpdInput()) conditions |= Cpd | CpdOrCdt | PieceFile;
  if (type.is("CDT", "cdt")) conditions |= Cdt | CpdOrCdt | PieceFile;
  if (type.beginsWith("GGT", "ggt") || type.is("DXF", "dxf", "IGS", "igs", "IGES", "iges"))
    conditions |= PieceFile;
  return conditions;
}

struct RuleRow {
  InputKinds kinds;
  unsigned conditions;
  LabelRule rule;
};

// Short names for the switches, so that each row of the table fits on a line.
constexpr unsigned token = LabelRule::FirstTokenOnly, demote = LabelRule::Demote, frame = LabelRule::Frame,
                   symbol = LabelRule::ControlMark, fit = LabelRule::Fit, rotate = LabelRule::Rotate,
                   large = LabelRule::LargeHeight;

/// The first row whose conditions all hold counts. A kind that has rows, but none of those, makes no search.
/// Behind the switches stand length, tries, height, shrink factor and delimiter, where they are not the
/// usual.
constexpr RuleRow ruleRows[] = {
    {{1}, Always, {token | fit, 1, 1, 0, 1, ' '}},
    {{2}, Metric, {token | frame | fit | rotate, 50, 2, 25}},
    {{2}, Inch, {token | frame | fit | rotate, 2, 2, 1}},
    {{3, 8, 9, 64, 65, 71}, Always, {token | demote | frame | fit | rotate}},
    {{6}, Always, {symbol | rotate}},
    {{7}, Always, {token | demote | frame | rotate}},
    {{10, 43}, Always, {demote | fit | rotate}},
    {{14}, Always, {symbol | rotate, 1, 1, 0, 1, ','}},
    {{15}, Always, {token | demote | frame | fit | rotate, 3, 4, 1}},
    {{16}, Cpd, {token | demote | frame | fit | rotate, 3, 4, 1}},
    {{16}, Always, {}},
    {{17}, Always, {fit | rotate | large}},
    {{18}, Always, {token | fit | rotate, 4, 5}},
    {{19, 29}, Always, {token, 2}},
    {{20}, Always, {token | demote | frame | fit | rotate, 1, 3}},
    {{21}, Always, {token | fit}},
    {{22}, Always, {token | frame | fit, 47, 2, 47}},
    {{23}, Always, {token | demote | frame | fit | rotate, 2, 2, 1}},
    {{24}, Always, {token | frame | fit | rotate, 1, 2}},
    {{31, 32}, Always, {token | rotate, 1, -3, 0.1F, 1, ','}},
    {{33}, Metric, {token | frame | fit, 50, 3, 50}},
    {{33}, Inch, {token | frame | fit, 2, 3, 2}},
    {{34}, Always, {token | frame | fit | rotate, 1, 3}},
    {{35}, Always, {token | demote, 1, 3}},
    {{36}, Always, {demote, 1, 2}},
    {{37, 38}, Always, {demote, 1, 3}},
    {{39}, Always, {token | frame | fit | rotate, 3, 4, 1.125F, 1.8F}},
    {{40}, Always, {token | demote}},
    {{41}, Always, {token | frame | fit, 50, 4, 50}},
    {{42}, Metric, {token | frame | fit | rotate, 125, 4, 12}},
    {{42}, Inch, {token | frame | fit | rotate, 5, 4, 0.5F}},
    {{44}, Always, {token | fit | rotate}},
    {{45}, Always, {demote | rotate}},
    {{46}, Always, {token | frame | fit | rotate, 17, 2, 1}},
    {{47}, Always, {demote}},
    {{48, 62, 63, 66, 67, 72}, Always, {token, 10, 10, 0, 10}},
    {{49}, Always, {token | frame | fit, 5, 4, 0.5F}},
    {{50}, Cpd, {token | fit | rotate, 5, 3, 1}},
    {{50}, Always, {0, 1, 1, 0.5F}},
    {{52}, PieceFile, {token | frame | fit, 50, 3, 25}},
    {{52}, Always, {token | frame, 50, 1, 25}},
    {{53, 56}, Cpd, {token | frame | fit | rotate, 100, 2, 15}},
    {{53}, Always, {frame, 100, 2, 15}},
    {{54}, Cpd, {token | fit | rotate, 10, 1, 0.5F}},
    {{54}, Always, {token | demote}},
    {{56}, Always, {0, 100, 2, 15}},
    {{57}, CpdOrCdt, {token | fit | rotate, 30, 6, 1}},
    {{58}, Metric | Cpd, {token | frame | fit | rotate, 25.4F, 2, 25.4F}},
    {{58}, Metric, {frame, 25.4F, 2, 25.4F}},
    {{58}, Inch | Cpd, {token | frame | fit | rotate, 1, 2, 1}},
    {{58}, Inch, {frame, 1, 2, 1}},
    {{59}, Metric | CpdOrCdt, {token | fit | rotate, 40, 2, 8}},
    {{59}, Metric, {0, 40, 2, 8}},
    {{59}, Inch | CpdOrCdt, {token | fit | rotate, 1, 2, 0.5F}},
    {{59}, Inch, {0, 1, 2, 0.5F}},
    {{60}, Always, {token | demote, 1, 1, 1}},
    {{61}, Cpd, {token | frame | symbol | fit | rotate, 45, 3, 27}},
    {{61}, Always, {0, 1, 1, 0.5F}},
    {{69}, Cpd, {token | fit | rotate, 30, 6, 1}},
    {{69}, Cdt, {token | demote | frame | fit | rotate}},
    {{73}, Always, {}},
    {{100}, Metric | Cpd, {demote | frame | fit | rotate, 50, 3, 50}},
    {{100}, Inch | Cpd, {demote | frame | fit | rotate, 2, 2, 2}},
    {{101}, Metric, {demote | frame | fit | rotate, 50, 3, 50}},
    {{101}, Inch, {demote | frame | fit | rotate, 2, 2, 2}},
};

// For kinds without any row. A kind that should make no search must therefore be listed in
// neverSearches, not just left out of the table.
constexpr LabelRule defaultRule{token | demote | rotate};
/// The sizes in this kind's row count in label heights, and `CMDL.rasterDpi` gives that height in
/// millimetres.
constexpr int sizedByHostKind = 46;
constexpr int cpdOnlyKind = 100;

// These kinds have no rows, so without this list they would fall through to the default rule.
bool neverSearches() { return inputKindIs(51, 55, 68, 70); }

// Works on a copy, as the table is constant. The height must be set before the width factor is
// multiplied by it. A rasterDpi of 254 gives a height of 254 in a metric run and 10 in an inch
// run.
LabelRule sizedByHost(LabelRule rule) {
  rule.labelHeight = static_cast<float>(CMDL.rasterDpi) / (CMDL.metricUnits != 0 ? 1 : millimetresPerInch);
  rule.widthFactor *= rule.labelHeight;
  return rule;
}

}  // namespace

bool isCpdInput() { return CMDL.inputTypeCode.is("CPD", "cpd"); }

// Nothing and an empty rule differ: kind 73 has an empty rule and is searched with the usual
// values, while kind 51 gets nothing and is not searched.
std::optional<LabelRule> labelRule() {
  const unsigned conditions = conditionsOfRun();
  bool isKnown = neverSearches();
  for (const RuleRow& row : ruleRows) {
    if (!row.kinds.hasCurrent()) continue;
    // Leaves the bits that the row asks for and the run lacks. For kind 58 in a metric run that is
    // not CPD, Metric | Cpd leaves Cpd, so the row is passed over and the plain Metric row below
    // it counts. Row order thus decides: the stricter row has to stand first.
    if ((row.conditions & ~conditions) == 0)
      return inputKindIs(sizedByHostKind) ? sizedByHost(row.rule) : row.rule;
    // Remembers that the kind has a row, though not one for this run. Kind 57 with a DXF file ends
    // up here and gets no rule instead of the default one.
    isKnown = true;
  }
  // Both rows of this kind ask for Cpd, one per unit, so a CPD run has already returned and only
  // other runs get the warning.
  if (inputKindIs(cpdOnlyKind)) warn("WARNING: Expand 100 and not CPD.");
  return isKnown ? std::nullopt : std::optional(defaultRule);
}

}  // namespace dorvinal
