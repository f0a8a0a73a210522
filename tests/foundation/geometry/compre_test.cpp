/*
 * Tests compre, which replaces long runs of rows by few lines and arcs within a tolerance. Small
 * cases have their results written out, smooth curves are measured against the compressed path,
 * and random paths must give exactly what the plain version in support gives. The incremental
 * tests that compre builds on, for lines, corners and arcs, are also compared with complete scans,
 * and a time limit guards the gain in speed.
 */
#include "foundation/geometry/compre.h"

#include <chrono>
#include <random>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/deviation.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "support/geometry.h"
#include "support/plain_paths.h"

namespace dorvinal::testing {
namespace {

class Compression : public InDirectory {};

/// A curve over the parameters 0 to 1.
using Curve = Point (*)(float);

// Both ends of the curve are included, so the count must be at least 2; with 1 the parameter would
// be 0 / 0.
PointList sampled(Curve curve, int count) {
  PointList rows;
  for (int row = 0; row < count; ++row) rows.push_back({curve(static_cast<float>(row) / (count - 1))});
  return rows;
}

PointList compressed(const PointList& rows, float tolerance = 0.01F) {
  return compre(rows, {tolerance, tolerance, tolerance});
}

TEST_F(Compression, ShortListsAndGivenArcs) {
  const Row centre = Row::centre({3, 1}, ccw);
  // A centre needs an end row after it, so a trailing one is dropped, while a leading one is kept.
  // In the last case the short cut passes only 0.0035 from (0, 5), within the tolerance of 0.01,
  // so the two rows give way to the sharp corner.
  const struct {
    const char* name;
    PointList rows, result;
  } cases[] = {
      {"one row", {{{1, 2}, 7}}, {{{1, 2}}}},
      {"coinciding", {{{1, 2}}, {{1, 2}}, {{1, 2}}}, {{{1, 2}}}},
      {"straight", {{{0, 0}, 10}, {{1, 1}}, {{2, 2}}, {{3, 3}, 10}}, {{{0, 0}, 10}, {{3, 3}}}},
      {"given arc",
       {{{0, 0}}, {{1, 0}}, {{3, 0}, 7}, centre, {{3, 2}}, {{1, 2}}, {{0, 2}}},
       {{{0, 0}}, {{3, 0}}, centre, {{3, 2}}, {{0, 2}}}},
      {"centre first", {centre, {{1, 2}}}, {centre, {{1, 2}}}},
      {"centre last", {{{0, 0}}, {{1, 2}}, centre}, {{{0, 0}}, {{1, 2}}}},
      {"right corner cut short",
       {{{0, 0}}, {{0, 4.995F}}, {{0.005F, 5}}, {{5, 5}}},
       {{{0, 0}}, {{0, 5}}, {{5, 5}}}},
  };
  for (const auto& [name, rows, result] : cases) EXPECT_THAT(compressed(rows), isPath(result)) << name;
}

TEST_F(Compression, ACircleBecomesOneArcUnlessItIsHugeOrInSpace) {
  const PointList half = sampled([](float t) { return 10 * unitVector(-pi * t); }, 100);
  EXPECT_THAT(compressed(half), isPath({{{10, 0}}, Row::centre({}, cw), {{-10, 0}}}));

  // The tolerance of 0.254 is larger than the whole circle, 0.2 across, which must still come out
  // as an arc and not shrink to a point.
  const PointList tiny = sampled([](float t) { return 0.1F * unitVector(twoPi * t); }, 9);
  EXPECT_THAT(compressed(tiny, 0.254F), isPath({{{0.1F, 0}}, Row::centre({}, ccw), {{0.1F, 0}}}));

  const auto hasArcs = [](const PointList& path) { return std::ranges::any_of(path, &Row::isCentre); };
  EXPECT_FALSE(hasArcs(compressed(sampled([](float t) { return 400 * unitVector(t); }, 100))));
  // The first two rows differ only in z. In the plane they coincide and one is dropped, while in
  // 3D mode all three rows count.
  const PointList step{{{0, 0, 0}}, {{0, 0, 1}}, {{1, 0, 1}}};
  EXPECT_EQ(compressed(step).count(), 2);
  CMDL.threeDMode = 1;
  EXPECT_FALSE(hasArcs(compressed(half)));
  EXPECT_EQ(compressed(step), step);
}

TEST_F(Compression, CurvesStayWithinTheTolerance) {
  // At right turns the rows that a line passes over are measured against their neighbours, not against the
  // line that is finally written, which can leave them slightly farther off.
  constexpr double exact = 0.01;
  constexpr double withRightTurns = 0.011;
  const struct {
    const char* name;
    Curve curve;
    double limit;
  } cases[] = {
      {"left ellipse", [](float t) { return Point{12 * std::cos(twoPi * t), 4 * std::sin(twoPi * t)}; },
       exact},
      {"left spiral", [](float t) { return (1 + 9 * t) * unitVector(14 * t); }, exact},
      {"flat left bend", [](float t) { return 500 * unitVector(0.2F * t); }, exact},
      {"flat right bend", [](float t) { return 500 * unitVector(-0.2F * t); }, withRightTurns},
      {"right spiral", [](float t) { return (1 + 9 * t) * unitVector(-14 * t); }, withRightTurns},
      {"wave", [](float t) { return Point{20 * t, 2 * std::sin(15 * t)}; }, withRightTurns},
  };
  for (const auto& [name, curve, limit] : cases) {
    for (const int count : {400, 3000}) {
      const PointList rows = sampled(curve, count);
      const PointList path = compressed(rows);
      EXPECT_LT(path.count(), count / 2);
      EXPECT_EQ(path.front().at, rows.front().at);
      EXPECT_EQ(path.back().at, rows.back().at);
      double worst = 0;
      // Every original row is measured, not just those that survive, since the dropped ones are
      // where the path can stray.
      for (const Row& row : rows) worst = std::max(worst, distanceFromPath(row.at, path));
      EXPECT_LE(worst, limit) << name << " of " << count;
    }
  }
}

// LineTest, CornerTest and ArcTest remember what earlier calls found, so that they need not look
// at all rows again. Each answer is compared with a scan from the first row, while the run grows
// by one row at a time.
TEST_F(Compression, SkippedScansNeverChangeAnAnswer) {
  std::mt19937 random(1);
  const auto jitter = [&] { return static_cast<float>(random() % 2001) / 1000 - 1; };
  for (int trial = 0; trial < 60; ++trial) {
    const float radius = 2.0F + trial * 5;
    const float noise = trial % 3 * 0.002F;
    const float tolerance = trial % 2 == 0 ? 0.005F : 0.05F;
    const Point start{radius, 0};
    // The points begin with the start, but the rest leaves it out, because the arc functions take
    // the start separately.
    PointList rest;
    List<Point> points{start};
    // These three live through the whole run. Creating them anew for each end would leave nothing
    // remembered to test.
    compression::LineTest lines(start, 1);
    compression::CornerTest corners(1);
    compression::ArcTest arcs;
    for (int end = 1; end < 150; ++end) {
      // Points follow each other about 0.06 apart on a circle whose radius creeps outwards, by 149
      // * 149 * 1e-6 = 0.022 at the end. With the noise this lets runs fit at first and stray
      // later.
      points.push_back((radius + noise * jitter() + end * end * 1e-6F) * unitVector(end * 0.06F / radius));
      rest.push_back({points.back()});
      const Point corner = points.back() + noise * Point{jitter(), jitter()};
      bool lineStrays = false;
      bool cornerStrays = false;
      for (int row = 1; row <= end; ++row) {
        lineStrays |= mhit3d(start, points[row], points[end], tolern.coincidence) > tolerance;
        // The noise is added to each distance as an allowance, so a corner strays as soon as the
        // distance and the noise together exceed the tolerance.
        cornerStrays |= mhit3d(points[row - 1], corner, points[row], tolern.coincidence) + noise > tolerance;
      }
      ASSERT_EQ(lines.anyh(points, end, tolerance), lineStrays);
      ASSERT_EQ(corners.anyht(points, end, corner, noise, tolerance), cornerStrays);
      if (const auto arc = trialArc(start, rest)) {
        ASSERT_EQ(arcs.fits(*arc, rest, tolerance), followsCircle(*arc, rest, tolerance));
      }
    }
  }
}

TEST_F(Compression, GivesWhatGrowingRowByRowGives) {
  // The fixed seed repeats the same paths in each run, so the trial number in a failure message is
  // enough to find its path again.
  std::mt19937 random(7);
  const auto between = [&](float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 10001) / 10000;
  };
  const float tolerances[] = {0, 0.005F, 0.01F, 0.05F, 0.254F};
  const auto anyTolerance = [&] { return tolerances[random() % std::size(tolerances)]; };
  for (const int metric : {1, 0}) {
    CMDL.metricUnits = metric;
    // The constants are worked out again after the units change, because the tolerances depend on
    // them.
    iconst();
    for (int trial = 0; trial < 4000; ++trial) {
      CMDL.threeDMode = trial % 10 == 0;
      // Crowds of repeated points, curves that turn right, zigzags, noisy circles and kinks, some on a grid.
      const int kind = trial % 5;
      const float radius = between(0.05F, 20);
      const float grid = random() % 3 == 0 ? 0.005F : 0;
      float heading = between(0, twoPi);
      Point pen{between(-5, 5), between(-5, 5)};
      PointList rows;
      const int count = 2 + static_cast<int>(random() % 40);
      for (int row = 0; row < count; ++row) {
        if (kind == 0) {
          pen = {static_cast<float>(random() % 7) / 100, static_cast<float>(random() % 7) / 100,
                 static_cast<float>(random() % 2)};
        } else if (kind == 3) {
          // A clockwise circle whose last row returns to the first, with noise of up to 0.002 in x
          // and y.
          pen = radius * unitVector(-twoPi * static_cast<float>(row) / static_cast<float>(count - 1)) +
                static_cast<float>(random() % 3) * 0.001F * Point{between(-1, 1), between(-1, 1)};
        } else {
          // Kind 1 bends steadily to the right, kind 2 swings up to 0.6 radians either way, and
          // kind 4 runs straight except for a right kink at about one row in four.
          heading += kind == 1   ? -0.3F / radius
                     : kind == 2 ? between(-0.6F, 0.6F)
                                 : -between(0, 2.5F) * (random() % 4 == 0);
          pen += between(0.001F, 0.3F) * unitVector(heading);
        }
        Point point = pen;
        // Snapping to a grid of 0.005 produces exact repeats and equal distances, where the two
        // versions could settle a tie differently.
        if (grid > 0) point = {std::round(point.x / grid) * grid, std::round(point.y / grid) * grid, point.z};
        if (CMDL.threeDMode != 0 && random() % 3 == 0) point.z = static_cast<float>(random() % 3) / 100;
        if (random() % 15 == 0 && !rows.empty()) point = rows.back().at;
        rows.push_back({point});
        // A centre comes only after a point, so two never follow each other, but one may be the
        // last row. The leading centre is added separately below.
        if (random() % 20 == 0)
          rows.push_back(Row::centre(point + Point{between(-1, 1), between(-1, 1)}, random() % 2 ? cw : ccw));
      }
      if (random() % 30 == 0) rows.insert(rows.begin(), Row::centre({1, 1}, cw));
      const CompressionTolerances given{anyTolerance(), anyTolerance(), anyTolerance()};
      // The rows must be equal, not merely close, so any shortcut that changes a decision shows
      // up.
      ASSERT_EQ(compre(rows, given), plain::compre(rows, given))
          << "trial " << trial << " in units " << metric;
    }
  }
}

TEST_F(Compression, LongElementsDoNotCostTheirSquare) {
  // Each curve keeps one kind of element growing: a line, a corner with a short first leg, an arc
  // wound almost five times round, and a crowd on one point. Scanning from the start for each new
  // row would take 32700 * 32700 / 2, about 535 million, row checks per curve.
  const Curve curves[] = {
      [](float t) { return Point{900 * t, 300 * t}; },
      [](float t) { return Point{std::max(900 * t - 1, 0.0F), std::min(900 * t, 1.0F)}; },
      [](float t) { return 200 * unitVector(30 * t); },
      [](float) { return Point{1, 1}; },
  };
  const auto start = std::chrono::steady_clock::now();
  for (const Curve curve : curves) EXPECT_LT(compressed(sampled(curve, 32700)).count(), 100);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace dorvinal::testing
