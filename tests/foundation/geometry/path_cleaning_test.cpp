#include "foundation/geometry/path_cleaning.h"

#include <random>

#include "support/geometry.h"
#include "support/plain_paths.h"

namespace dorvinal::testing {
namespace {

class PathCleaning : public InDirectory {};

TEST_F(PathCleaning, RepeatsAndStraightRunsGoButTurnsBackStay) {
  PointList path{{{0, 0}}, {{0, 0}}, {{1, 0}}, {{2, 0}}, {{2, 1}}};
  remdup(path);
  EXPECT_THAT(path, isPath({{{0, 0}}, {{2, 0}}, {{2, 1}}}));

  const PointList untouched[] = {{},
                                 {{{0, 0}}, {{2, 0}}, {{1, 0}}},
                                 {{{0, 0}}, {{1, 0, 1}}, {{2, 0}}},
                                 {{{0, 0}}, {{1, 0}, 10}, {{2, 0}}},
                                 {{{0, 0}}, Row::centre({}, cw), {{0, 0}}}};
  for (const PointList& rows : untouched) {
    remdup(path = rows);
    EXPECT_EQ(path, rows);
  }
}

TEST_F(PathCleaning, LeadsAreCutAway) {
  const PointList square{{{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}, {{0, 0}}};
  const PointList knotted{{{-5, -5}}, {{0, 0}}, {{10, 0}}, {{10, 4}}, {{6, 4}}, {{6, -4}}, {{0, 0}}};
  const Row centre = Row::centre({0, 0}, ccw);
  const struct {
    const char* name;
    const char* type;
    PointList path, loop;
  } cases[] = {
      {"shared vertex",
       "ISO",
       {{{-5, -5}}, {{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}, {{0, 0}}, {{-5, 5}}},
       square},
      {"lead in line",
       "ISO",
       {{{-5, 0}}, {{0, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}, {{0, 0}}, {{-5, 5}}},
       square},
      {"crossed leads", "ISO", {{{-5, 0}}, {{10, 0}}, {{10, 10}}, {{0, 10}}, {{0, -5}}}, square},
      {"line through arc",
       "ISO",
       {{{-9, 3}}, {{4, 3}}, centre, {{0, -5}}},
       {{{-4, 3}}, {{4, 3}}, centre, {{-4, 3}}}},
      {"inner loop", "ISO", knotted, {{{6, 0}}, {{10, 0}}, {{10, 4}}, {{6, 4}}, {{6, 0}}}},
      {"no search after a pair", "bfz", knotted, PointList(knotted.begin() + 1, knotted.end())},
      {"closing row", "NC", {{{0, 0}}, {{10, 10}}}, {{{0, 0}}, {{10, 10}}, {{0, 0}}}},
      {"level ends", "NC", {{{0, 0}}, {{10, 0}}}, {{{0, 0}}, {{10, 0}}}},
      {"empty", "NC", {}, {}},
  };
  for (const auto& [name, type, path, loop] : cases) {
    CMDL.inputTypeCode = type;
    PointList cleaned = path;
    remled(cleaned);
    EXPECT_THAT(cleaned, isPath(loop)) << name;
  }
}

TEST_F(PathCleaning, LeadsGoAsWhenEveryPairIsTried) {
  // Small grids make many rows coincide and many elements cross at their ends.
  std::mt19937 random(3);
  const char* types[] = {"ISO", "BFZ", "bfz", "NC"};
  for (int trial = 0; trial < 20000; ++trial) {
    CMDL.inputTypeCode = types[trial % 4];
    const int size = 2 + static_cast<int>(random() % 6);
    const auto anywhere = [&] { return static_cast<float>(random() % size); };
    PointList path;
    const int count = 1 + static_cast<int>(random() % 25);
    for (int row = 0; row < count; ++row) {
      Point point{anywhere(), anywhere(), random() % 20 == 0 ? 1.0F : 0.0F};
      if (random() % 8 == 0) point += 0.001F * Point{anywhere(), anywhere()};
      path.push_back({point});
      if (row + 1 < count && random() % 6 == 0)
        path.push_back(Row::centre({anywhere() + 0.5F, anywhere()}, random() % 2 ? cw : ccw));
    }
    PointList cleaned = path;
    remled(cleaned);
    plain::remled(path);
    ASSERT_EQ(cleaned, path) << "trial " << trial;
  }
}

TEST_F(PathCleaning, ALongPathIsCutAtItsOnlyCrossing) {
  constexpr int teeth = 30000;
  PointList path;
  for (int row = 0; row < teeth; ++row) path.push_back({{row * 0.125F, row % 2 * 1.0F}});
  path.append(PointList{{{4000, 1}}, {{4000, 5}}, {{3900, 5}}, {{3900, -5}}});
  remled(path);
  EXPECT_THAT(path, isPath({{{3900, 1}}, {{4000, 1}}, {{4000, 5}}, {{3900, 5}}, {{3900, 1}}}));
}

}  // namespace
}  // namespace dorvinal::testing
