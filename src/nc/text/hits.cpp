#include "nc/text/hits.h"

#include <algorithm>

#include "base/numbers.h"
#include "nc/text/nccom.h"
#include "run/messages.h"
#include "store/loaders.h"
#include "tooling/hit_loader.h"
#include "tooling/rempun.h"

namespace dorvinal::textnc {
namespace {

/// The later stages take no more contours than this; the hits before the last so many become extras.
constexpr int mostContours = 14995;
/// The outlines leave the rest of the polyline store alone.
constexpr int lastOutlineRow = 30000;
constexpr int linkStyle = 15;

/// Hits are drawn from the last to the first, except by the presses other than WHITNEY.
bool runsBackwards() { return !nccom.isPressOtherThanWhitney(); }

int penOf(const Hit& hit) { return toldat.tool(hit.tool).hitPen(); }

/// On the TC 260 a covered hit is the start of a nibbled stretch: it is drawn, with a line to the next hit.
void uncover(int number) {
  cmpunc.tool[number] = toShort(-cmpunc.tool[number]);
  if (number == cmpunc.count) return;
  const Hit hit = cmpunc.hit(number);
  loadLine(hit.at, cmpunc.hit(number + 1).at, {LineKind::marking, penOf(hit), linkStyle});
}

}  // namespace

void loadHits(int style) {
  const int surplus = cmpunc.count - mostContours;
  if (surplus > 0) warn("WARNING:EXCEEDED MAXIMUM CONTOURS.");

  HitLoader loader;
  int largestOutline = 0;
  for (int step = 1; step <= cmpunc.count; ++step) {
    const int number = runsBackwards() ? cmpunc.count + 1 - step : step;
    if (nccom.dialectTc260 && cmpunc.tool[number] < 0) uncover(number);
    const Hit hit = cmpunc.hit(number);
    if (hit.tool <= 0) continue;

    const bool isExtra = number <= surplus;
    if (spline.rowCount() + 1 + largestOutline <= lastOutlineRow) {
      const int rows = loader.load(hit, {isExtra ? LineKind::extra : LineKind::marking, penOf(hit), style});
      largestOutline = std::max(largestOutline, rows);
    } else {
      loader.reportFullStore();
      loadLine(hit.at, hit.at, {isExtra ? LineKind::extra : LineKind::contour, penOf(hit), style});
    }
  }
}

}  // namespace dorvinal::textnc
