/*
 * Checks how vertices and rows become stored paths. Bulges are turned into centre rows between
 * their end points, rows gather in a shared pending list, and a commit moves that list into the
 * spline store under an index. The tests also cover joining two runs at a corner, flattening
 * shallow arcs and refusing paths that are too long. Pending rows and the join flags outlive a
 * call, so a helper clears the rows before it starts.
 */
#include "store/polylines.h"

#include "foundation/geometry/tolerances.h"
#include "store/drawing_tables.h"
#include "store/entities.h"
#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using Vertices = std::vector<BulgeVertex>;

class PolylineLoader : public InDirectory {
 protected:
  PolylineLoader() { initcm(); }

  /// The pending rows after a corner has been joined between two runs of rows.
  static PointList joined(const PointList& before, const PointList& after) {
    discardPendingRows();
    for (const Row& row : before) lodspl(row);
    // The flag is raised between the runs, so that the first run is stored as it stands and the
    // second one triggers the join. Both flags must be back at 0 afterwards, or the next run would
    // be joined as well.
    constants.joinCorners = 1;
    for (const Row& row : after) lodspl(row);
    EXPECT_EQ(constants.joinCorners + constants.cornerPending, 0);
    return pendingRows();
  }
};

TEST_F(PolylineLoader, BulgesBecomeArcs) {
  // Four rows come out: (0, 0), the centre (1, 0), (2, 0) and the closing (0, 0). The bulge of
  // 0.00009 counts as straight; as an arc it would add a fifth row.
  const PointList halfDisc = bulgePath(Vertices{{{0, 0}, -1}, {{2, 0}, 0.00009F}}, true);
  ASSERT_EQ(halfDisc.count(), 4);
  EXPECT_THAT(halfDisc[1].at, PointNear(1, 0));
  EXPECT_EQ(halfDisc[1].sense(), Sense::Clockwise);
  EXPECT_NEAR(sgarea(halfDisc), pi / 2, 1e-5);
  EXPECT_THAT(midarc(arcAt(halfDisc, 1)), PointNear(1, 1));
  // A whole circle has no chord to stand on: its middle is opposite its seam.
  EXPECT_THAT(midarc({{3, 0}, {1, 0}, {3, -0.0005F}, Sense::Clockwise}), PointNear(-1, 0));

  const PointList square = bulgePath(Vertices{{{0, 0}}, {{2, 0}, 1}, {{2, 2}}, {{0, 2}}}, true);
  // Counter-clockwise area is negative: the 2 by 2 square gives 4, and the half disc of radius 1
  // outside its right side gives pi / 2.
  EXPECT_NEAR(sgarea(square), -(4 + pi / 2), 1e-5);
}

TEST_F(PolylineLoader, BulgeThatLeadsNowhereIsLost) {
  // In an open path the last vertex has no successor, so its bulge has no arc to describe.
  EXPECT_THAT(bulgePath(Vertices{{{0, 0}}, {{2, 0}, 1}}, false), ElementsAre(Row{{0, 0}}, Row{{2, 0}}));
  EXPECT_THAT(bulgePath(Vertices{{{3, 4}, 1}}, false), ElementsAre(Row{{3, 4}}, Row{{3, 4}}));
  EXPECT_FALSE(bulgePath(Vertices{{{3, 4}, 0.5F}, {{3, 4}}}, false)[1].isCentre());
}

TEST_F(PolylineLoader, BufferedPolylineWithMissingPointsIsStillLoaded) {
  polycm.expectedCount = 4;
  polycm.count = 3;
  polycm.elevation = 7;
  // The three points that came: (0, 0), (1, 0) and (0, 1).
  for (int row = 1; row <= 3; ++row) {
    polycm.x[row] = row == 2 ? 1 : 0;
    polycm.y[row] = row == 3 ? 1 : 0;
    polycm.bulge[row] = 0;
  }
  const std::optional<Entity> entity = ldspl(true);
  ASSERT_TRUE(entity);
  EXPECT_THAT(storeItems.path(*entity),
              ElementsAre(Row{{0, 0, 7}}, Row{{1, 0, 7}}, Row{{0, 1, 7}}, Row{{0, 0, 7}}));
  EXPECT_THAT(messages(), HasSubstr("LDSPL: MISSING POINTS ON POLYLINE"));
}

TEST_F(PolylineLoader, PolylineThatDoesNotFitIsNotLoadedAtAll) {
  for (int k = 0; k < 40000; ++k) lodspl(Point{static_cast<float>(k), 0});
  EXPECT_THAT(messages(), HasSubstr("LDSPL: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED"));
  // After an overflow nothing stays pending, whatever count is passed here, so the commit has no
  // shortened path to store.
  discardPendingRows(pendingRowCount() - 1);
  EXPECT_THAT(pendingRows(), IsEmpty());
  EXPECT_FALSE(commitPendingRows());

  EXPECT_FALSE(ldspl(Vertices(40000), false, "LDSPLD"));
  EXPECT_THAT(messages(), HasSubstr("LDSPLD: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED"));

  // The second row lies 0.0005 from the first and is dropped. The third is at the same place but
  // differs in its second field, so it is kept.
  for (const Row& row : {Row{{1, 1}}, Row{{1, 1.0005F}}, Row{{1, 1}, 1}}) lodspl(row);
  EXPECT_EQ(commitPendingRows(), 1);
  EXPECT_THAT(spline.rows(1), ElementsAre(Row{{1, 1}}, Row{{1, 1}, 1}));
}

TEST_F(PolylineLoader, JoinsCorners) {
  const Row link{{9, 9}};
  const Row centre = Row::centre({1, 0}, Sense::Clockwise);
  // Lines that cross, the first from the saved point.
  EXPECT_THAT(joined({{{4, 0}}, link}, {{{3, -1}}, {{3, 2}}})[1].at, PointNear(3, 0));
  // Lines that do not.
  EXPECT_THAT(joined({{{4, 0}}, link}, {{{5, 0}}, {{8, 0}}}),
              ElementsAre(Row{{4, 0}}, Row{{5, 0}}, Row{{8, 0}}));
  // Two arcs about one centre.
  EXPECT_THAT(joined({centre, {{1, 1}}, link}, {{{2, 0}}, centre}), ElementsAre(centre));
  // Nothing to join yet.
  EXPECT_THAT(joined({}, {{{1, 0}}, {{2, 0}}}), ElementsAre(Row{{1, 0}}, Row{{2, 0}}));
}

TEST_F(PolylineLoader, FlattensCounterClockwiseArcsSooner) {
  // Each half of this arc of 0.1 radians stands 0.005 above its chord.
  const Point low = 16 * unitVector(-0.05F), high = 16 * unitVector(0.05F);
  // Each path is one centre row at the origin; the ends of the arc reach afxarc as arguments. It
  // changes the row in place, so the counter-clockwise centre becomes the arc's middle, (16, 0).
  const int clockwise = *loadRows(PointList{Row::centre({}, Sense::Clockwise)});
  const int counter = *loadRows(PointList{Row::centre({}, Sense::CounterClockwise)});
  afxarc(clockwise, high, low);
  afxarc(counter, low, high);
  EXPECT_TRUE(spline.rows(clockwise)[0].isCentre());
  EXPECT_FALSE(spline.rows(counter)[0].isCentre());
  EXPECT_THAT(spline.rows(counter)[0].at, PointNear(16, 0));
}

}  // namespace
}  // namespace dorvinal::testing
