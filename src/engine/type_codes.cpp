/*
 * Reduces the type codes of a batch to those of its readers and writers, and tells from them
 * whether to import and export. The codes are rewritten in place in `CMDL`, so blank padding has
 * to precede the alias comparisons. The import and export questions also need `CMDL.typeCounter`.
 */
#include "engine/type_codes.h"

#include "run/options.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

void blankPad(TypeCode& code) { code = code.view().substr(0, code.view().find('\0')); }

/// The aliases that mean the same on both sides.
void resolveCommonAlias(TypeCode& code) {
  if (code.beginsWith("DDD", "ddd")) code = "ASCI";
  if (code.beginsWith("DRW", "drw", "DWG", "dwg", "dxf")) code = "DXF";
  if (code.is("IGES", "iges")) code = "IGS";
}

/// Turns the code of a modeller's own format into IGS, with the options that its converter's output needs.
bool resolveModellerCode(TypeCode& code) {
  if (code.is("PRT", "prt", "SLDP", "sldp", "UPRT", "uprt")) {
    addOption(Option::ChainWithinKind);
    addOption(Option::LineKindFromStyle);
  } else if (code.is("ZEP", "zep", "ZEA", "zea")) {
    // The saved code changes too, so what goes by it later meets ZEP for both.
    if (code.is("ZEA", "zea")) CMDL.originalInputTypeCode = "ZEP";
    addOption(Option::LineKindFromStyle);
    addOption(Option::KeepHighLevels);
  } else if (!code.is("CAD", "cad")) {
    return false;
  }
  code = "IGS";
  return true;
}

}  // namespace

void blankPadTypeCodes() {
  blankPad(CMDL.inputTypeCode);
  blankPad(CMDL.outputTypeCode);
}

bool normaliseTypeCodes() {
  TypeCode& input = CMDL.inputTypeCode;
  TypeCode& output = CMDL.outputTypeCode;
  CMDL.originalInputTypeCode = input;
  CMDL.originalOutputTypeCode = output;

  resolveCommonAlias(output);
  // CAD differs by side: CDL as output, but IGS as input.
  if (output.is("CAD", "cad")) output = "CDL";
  if (output.is("HPGL", "hpgl")) output = "HPG";

  resolveCommonAlias(input);
  if (input.is("ZEV", "zev")) input = "DXF";
  // DWG has become DXF by now, so only the saved code still tells them apart.
  return resolveModellerCode(input) || CMDL.originalInputTypeCode.is("DWG", "dwg");
}

bool inputIsPartFile() { return CMDL.inputTypeCode.beginsWith("TVS", "tvs"); }

// The counter is 3 when both types are given, and 3 % 2 = 1 still shows the input.
bool batchImports() { return CMDL.typeCounter % outputTypeGiven == inputTypeGiven && !inputIsPartFile(); }

bool batchExports() {
  return CMDL.typeCounter >= outputTypeGiven && !CMDL.outputTypeCode.beginsWith("TVS", "tvs");
}

}  // namespace dorvinal
