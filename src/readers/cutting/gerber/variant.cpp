/*
 * Turns the input type code and the unit switch of the run into one set of reading rules. Each
 * field is settled once, in ofRun, from tests on the code in which upper and lower case differ,
 * and divisorOf supplies the file units per drawing unit. No file is opened here; the inputs are
 * CMDL and the coincidence tolerance.
 */
#include "readers/cutting/gerber/variant.h"

#include "base/units.h"
#include "foundation/geometry/tolerances.h"
#include "run/settings.h"

namespace dorvinal::gerber {
namespace {

float divisorOf(const TypeCode& code, bool metric) {
  constexpr float thousandthsPerMillimetre = 39.37F;
  constexpr float hundredthsPerMillimetre = 3.937F;
  constexpr float thousandths = 1000;
  constexpr float hundredths = 100;

  // The metric divisors do not describe the same files as the inch ones; sites choose their code by them.
  if (code.beginsWith("gGN")) return 1;
  // The longer prefix has to come before the plain G: tested after it, a metric GGn would get
  // 3.937 instead of 39.37. With 39.37, 1000 file units become 25.4 mm.
  if (code.beginsWith("GGn")) return metric ? thousandthsPerMillimetre : thousandths;
  if (code.beginsWith("gG")) return metric ? thousandthsPerMillimetre : 1;
  if (code.beginsWith("G")) return metric ? hundredthsPerMillimetre : thousandths;
  return metric ? thousandthsPerMillimetre : hundredths;
}

}  // namespace

Variant Variant::ofRun() {
  constexpr float inchClosing = 0.1F, metricClosing = 2.54F;
  constexpr float inchHeight = 0.1F, metricHeight = 3.5F, largeHeight = 10;
  constexpr int openCutColour = 2;

  const TypeCode& code = CMDL.inputTypeCode;
  const bool metric = CMDL.metricUnits != 0;
  const bool unscaled = code.beginsWith("gGN");
  const bool metricLengths = metric && !unscaled;
  const bool metricMode = metricLengths && !code.beginsWith("GGn");

  Variant variant;
  variant.paired = code.beginsWith("GER", "ger");
  variant.annotated = code.is("GGTS", "ggts");
  variant.hasTokenFile = code.is("GGTF", "ggtf");
  variant.closesLabels = code.beginsWith("GGT", "ggt", "gGT") && !metricMode;
  variant.hasMessages = variant.annotated || unscaled;
  variant.losesNotches = column(code, 3) == 'N' || column(code, 3) == 'n';
  variant.twoPointLabels = variant.paired || metricMode;
  // GGn is excluded from metricMode above, so it needs this test of its own, or its labels would
  // be attached.
  variant.attachesLabels = !variant.twoPointLabels && !code.beginsWith("GGn");
  variant.divisor = divisorOf(code, metric);
  variant.closingTolerance = metricLengths ? metricClosing : inchClosing;
  variant.pointTolerance = metricLengths ? millimetresPerInch * tolern.coincidence : tolern.coincidence;
  variant.labelHeight = metric ? metricHeight : inchHeight;
  if (unscaled || (variant.hasTokenFile && !metric)) variant.labelHeight = largeHeight;
  variant.openCut = {variant.annotated || unscaled ? LineKind::contour : LineKind::marking, openCutColour, 0};
  return variant;
}

}  // namespace dorvinal::gerber
