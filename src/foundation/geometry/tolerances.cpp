/*
 * Holds the shared tolerances and constants, which are zero until `iconst` runs. The units are
 * read only then, so a change of `CMDL.metricUnits` needs another call.
 */
#include "foundation/geometry/tolerances.h"

#include "run/settings.h"

namespace dorvinal {

Tolerances tolern;
Constants constants;

void iconst() {
  constexpr Tolerances inch{0.001F, 0.033F, 0.001F, 0.01F, 0.33F};
  // The inch values times 25.4: 0.033 becomes 0.8382.
  constexpr Tolerances metric{0.0254F, 0.8382F, 0.0254F, 0.254F, 8.382F};
  tolern = CMDL.metricUnits != 0 ? metric : inch;

  constants.piD = std::numbers::pi;
  constants.halfPiD = std::numbers::pi / 2;
  constants.twoPiD = std::numbers::pi * 2;
  constants.pi = pi;
  constants.halfPi = halfPi;
  constants.twoPi = twoPi;
  constants.lastSegmentValue = -1;
  constants.joinCorners = constants.cornerPending = 0;
  CMDL.offsetQuiet = 0;
}

}  // namespace dorvinal
