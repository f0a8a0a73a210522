/*
 * Chooses the settings of a run from its type code and machine name, and adjusts them when a
 * program's heading carries a marker. The choice is made once from a table; the marker is taken in
 * later, at the set-up of a program.
 */
#include "nc/router/flavour.h"

#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "run/settings.h"

namespace dorvinal::router {
namespace {

unsigned traitsOfRun() {
  const TypeCode& code = CMDL.inputTypeCode;
  unsigned traits = 0;
  if (code.beginsWith("NC", "nc")) traits |= Nc;
  if (code.is("BFZ", "bfz")) traits |= Bfz;
  if (code.is("CNC", "cnc")) traits |= Cnc;
  if (code.is("MCD", "mcd")) traits |= Mcd;
  // The machine's name is the pattern here, so it must hold an asterisk itself.
  if (wmatch(CMDL.machineName, "THERMWD*")) traits |= Thermwd;
  return traits;
}

}  // namespace

Flavour Flavour::ofRun() {
  using enum CentreMode;
  constexpr std::string_view usualDrills = "1935/1285/0980/2500/1719";
  constexpr std::string_view cncDrills = "2500/1285/0980/2500/1719";

  // The first row whose traits all hold decides.
  const float slack = tolern.coincidence;
  // The row for CNC on a THERMWD must precede the two single rows, which would match as well. The
  // last row wants no traits, so the search cannot come back empty.
  const Flavour rows[] = {
      {Cnc | Thermwd, slack - 1, Relative, {}, {}},
      {Cnc, slack - 1, SingleQuadrant, cncDrills, "3280"},
      {Thermwd, 0.7F, Relative, {}, {}},
      {Bfz, slack - 3.5F, Relative, "#40/#30/F/#10/5.1R/8M/#3", "5/16"},
      {Mcd, 0.25F, Relative, usualDrills, "1/4"},
      {0, slack - 3.5F, SingleQuadrant, usualDrills, "1/4"},
  };
  const unsigned traits = traitsOfRun();
  Flavour flavour =
      *std::ranges::find_if(rows, [traits](const Flavour& row) { return allHold(row.traits, traits); });
  // The row holds just the traits it asked for; the run may have more, such as Nc, which has no
  // row.
  flavour.traits = traits;
  return flavour;
}

void Flavour::noteMarker(std::string_view firstLine) {
  const std::string_view marker = columns(firstLine, 85, 89);
  if (marker != "R0228" && marker != "R0229") return;
  traits |= marker == "R0228" ? R0228 : R0229;
  // Slightly above zero, so a tool at height 0 counts as down.
  cuttingLevel = tolern.coincidence + 0.01F;
  routerSlot = 8;
  if (marker == "R0229") centreMode = CentreMode::Relative;
}

}  // namespace dorvinal::router
