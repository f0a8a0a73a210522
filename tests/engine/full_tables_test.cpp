// The fixed tables whose limit no test of their own module reaches.

#include <algorithm>

#include "engine/learning.h"
#include "partmodel/addon.h"
#include "partmodel/part_file.h"
#include "partmodel/part_model.h"
#include "setup/asmint.h"
#include "setup/cp1int.h"
#include "setup/dflint.h"
#include "store/gratings.h"
#include "store/positions.h"
#include "store/views.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"
#include "support/tools.h"
#include "tooling/toldfl.h"

namespace dorvinal::testing {
namespace {

using ::testing::SizeIs;

// A count of zero or less gives an empty text.
std::string repeated(std::string_view text, int count) {
  std::string all;
  while (count-- > 0) all += text;
  return all;
}

class FullTables : public Batch {
 protected:
  // Clears the flag after checking it, so that the next case in a loop has to raise it again and
  // cannot pass on an old warning.
  static void expectWarning(std::string_view message) {
    EXPECT_THAT(messages(), HasSubstr(std::string(message)));
    EXPECT_NE(CMDL.warningFlag, 0) << message;
    CMDL.warningFlag = 0;
  }
};

TEST_F(FullTables, SetupFilesKeepTheLinesThatFit) {
  struct Case {
    void (*load)(std::string_view);
    // A reference, because the count is read after the load and not when the table of cases is
    // built.
    const std::int32_t& count;
    int capacity;
    std::string_view message;
  };
  // The first three loaders raise the warning flag themselves. The last one reports through its
  // status, which its lambda turns into the flag so that one check fits all four.
  const Case cases[] = {
      {cp1int, cupcom.cupCount, 500, "CP1INT: EXCEEDED LIMIT OF SUCTION DATA"},
      {dflint, defalt.count, 2000, "DFLINT: EXCEEDED LIMIT OF DEFAULT DATA"},
      {toldfl, toldcm.count, 10000, "TOLINT: EXCEEDED LIMIT OF TOOL DEFAULT DATA"},
      {[](std::string_view path) { CMDL.warningFlag = asmint(path) != Status::Ok; }, casm.count, 60000,
       "ASMINT: EXCEEDED LIMIT OF ASSEMBLY DATA"},
  };
  for (const auto& [load, count, capacity, message] : cases) {
    // Two lines too many, for example 502 for a table of 500, so that loading also has to cope
    // with a further line after the first refusal.
    write("TABLE", repeated("1,2,3\n", capacity + 2));
    load("TABLE");
    expectWarning(message);
    EXPECT_EQ(count, capacity);
  }
}

// Each drawing overfills one side table and also holds a shape 4 wide. The run must warn, end with
// status 0 and still deliver that shape.
TEST_F(FullTables, ADrawingIsStillReadWhenATableBesideItsGeometryIsFull) {
  struct Case {
    std::string code, drawing, message;
    int kind = 0;
  };
  const std::string panel = "GRATING TYPE,,,19W4 (1-1/4X3/16) A36 GALV\n,1,A,0,4,0,4,1\nTOTAL\n";
  const std::string noAttributes = "attributes\nendattributes\n";
  const std::string call = join("call\n", noAttributes, "transform 1 0 0 1 0 0\nendcall\n");
  Dxf panels = Dxf().block("PANEL", Dxf().circle(2, 2, 2));
  // Counting from 0 up to and including the capacity gives one panel more than the table holds.
  // They stand 5 apart and are 4 wide, so they stay separate workpieces.
  for (int row = 0; row <= GratingMaterials::capacity; ++row)
    panels.insert("PANEL", 5 * row, 0).extendedData("VEMTOPANEL", "");
  std::string views;
  for (int id = 1; id <= Views::capacity + 1; ++id)
    views += join("VIEW ", std::to_string(id), ",1,0,0,0,1,0,0,0,1\n");
  const Case cases[] = {
      {"cdl", views + "CIRCLE 2,2,0,2,1,1,0,0,0,0,0,0\n", "RDCDL: VIEW DATA LIMITS HAVE BEEN EXCEEDED"},
      {"asci",
       join("ddd 1\n", repeated(call, Views::capacity + 1),
            "line 0 2 0 3 3\np seg 1 0 0\np seg 1 4 0\np seg 1 4 4\n", noAttributes, "endline\nend"),
       "RDASCI: VIEW DATA LIMITS HAVE BEEN EXCEEDED"},
      {"dxf", panels.str(), "CRMAT: MATERIAL DATA LIMITS HAVE BEEN EXCEEDED", 66},
      {"csv", repeated(panel, GratingMaterials::capacity + 1),
       "RDCSV: MATERIAL DATA LIMITS HAVE BEEN EXCEEDED"},
      {"dxf", Dxf().circle(2, 2, 2).str(), "RDXML: PIECE DATA LIMITS HAVE BEEN EXCEEDED", 62},
      {"sig",
       join("<?xml?>\n<SigmaNEST_File>\n<TSNPart><TSNContour><TSNArc><ctrpnt><x>2</x><y>2</y></"
            "ctrpnt><rad>2</rad><barc>0",
            "</barc><earc>360</earc><ccw>1</ccw></TSNArc></TSNContour></TSNPart>", repeated("<a>\n", 32770),
            repeated("</a>\n", 32767), "</SigmaNEST_File>"),
       "RDSIG: TAG STACK LIMITS HAVE BEEN EXCEEDED"},
  };
  // Shares its base name with job.in and lies beside it. The case with kind 62 expects its warning
  // from the pieces listed here.
  write("job.XML",
        join("<Job><Quote><Areas><Area><Pieces>", repeated("<Piece></Piece>", GratingPieces::capacity + 2),
             "</Pieces></Area></Areas></Quote></Job>"));
  for (const Case& each : cases) {
    SCOPED_TRACE(each.message);
    // The kind is set anew for each case, so the 66 or 62 of one case does not carry over to the
    // next.
    const Outcome outcome = import(each.code, "job.in", each.drawing, [&] { CMDL.inputKind = each.kind; });
    expectWarning(each.message);
    ASSERT_EQ(outcome.status, 0) << outcome;
    const tvs::Bounds box = tvs::workpieces("job.TVS").at(0).outer().box;
    EXPECT_NEAR(box.xmax - box.xmin, 4, 1e-3);
  }
}

// Fills one table of the part model at a time until it refuses, then writes the full part and
// reads it back to see that no segment is lost.
TEST_F(FullTables, APartKeepsWhatFitsAndCanStillBeWritten) {
  struct Case {
    // Empty when the table is full. A returned number counts as success even if it is 0, since the
    // loop tests the optional and not its value.
    std::optional<int> (*add)();
    int capacity;
    std::string_view message;
  };
  // The shape limit is one lower here because the loop below adds a shape before it starts
  // counting.
  const Case cases[] = {
      {[] { return newPart.addShape(); }, PartShapes::shapeCapacity - 1, "PART MODEL: SHAPE LIMITS"},
      {[] { return newPart.addSegment({{0, 0}, {1, 0}, Geometry::Line}); }, PartShapes::segmentCapacity,
       "PART MODEL: SEGMENT LIMITS"},
      {[] { return newPart.addArc({{1, 0}, {0, 0}, {0, 1}, Sense::Clockwise}, {}); }, ArcCentres::capacity,
       "PART MODEL: ARC DATA LIMITS"},
      {[] { return newPart.addText({}, "A", {1, 1}, {}); }, Texts::capacity, "PART MODEL: TEXT DATA LIMITS"},
  };
  for (const auto& [add, capacity, message] : cases) {
    newPart.clear();
    newPart.addShape();
    // The bound ends the loop even if a table never refuses: the count then reaches capacity + 1
    // and the comparison fails.
    int added = 0;
    while (added <= capacity && add()) ++added;
    EXPECT_EQ(added, capacity) << message;
    expectWarning(message);

    std::optional<OutputFile> file = OutputFile::replace("full.TVS");
    wrtpar(file.value());
    // The file has to be closed before it is read back.
    ASSERT_TRUE(file->close());
    EXPECT_THAT(tvs::allSegments("full.TVS"), SizeIs(sortin.segmentCount()));
  }
}

// 200 lines of 250 characters are 50,000 characters, more than the pool holds. The line that no
// longer fits must be left out whole, not cut short.
TEST_F(FullTables, AColumnOfLabelsEndsWithTheLastWholeLine) {
  newPart.clear();
  newPart.addShape();
  newPart.addText({}, "A", {1, 1}, {});
  const std::string line(250, 'x');
  addon(std::vector(200, line), LabelEdit::CreateColumn);
  expectWarning("ADDON: TEXT DATA STACK HAS BEEN EXCEEDED");
  // Integer division drops the incomplete line. The check also ends the test before the last
  // segment is looked up by this count.
  ASSERT_EQ(sortin.segmentCount(), txtcnw.textPool.capacity / 250);
  EXPECT_EQ(txtcnw.characters(sortin.segment(sortin.segmentCount()).item), line);
}

// Short names exhaust the table of fonts and long ones the pool of characters. In both rounds the
// names from A to O get the numbers 1 to 15, and P to Z fall back on 15.
TEST_F(FullTables, FontsBeyondTheLimitsFallBackOnOneThatIsThere) {
  for (const auto& [width, message] : {std::pair{1, "FNTPS: FONT TABLE HAS BEEN EXCEEDED"},
                                       {200, "FNTPS: FONT DATA STACK HAS BEEN EXCEEDED"}}) {
    newPart.clear();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      EXPECT_EQ(fntps(txtcnw, std::string(width, letter)), std::min(letter - 'A' + 1, 15)) << letter;
    expectWarning(message);
  }

  // The store's table trims a name; the part model's takes it as it is given.
  txtcom.clear();
  // The first call adds the name as number 1, and the second finds it again although it lacks the
  // blanks. The last call keeps the blanks, matches nothing and adds number 2.
  EXPECT_EQ(fntpos("STANDARD   "), 1);
  EXPECT_EQ(fntpos("STANDARD"), 1);
  EXPECT_EQ(fntps(txtcom, "STANDARD   "), 2);
}

// Overfills two tables in one pass: the distances first, then the positions themselves.
TEST_F(FullTables, PositionsKeepTheFirstCentresAndRadii) {
  clearPositions();
  for (int number = 1; number <= Positions::capacity + 1; ++number) {
    const Point centre{0, static_cast<float>(number)};
    // The radius equals the number up to one past the distance table's capacity, so that table
    // overflows by one. All later circles have radius 1, a distance already stored, and must still
    // find it.
    const Point seam = centre + Point{number <= Positions::distanceCapacity + 1 ? centre.y : 1, 0};
    lodpos({seam, seam, arcType(Sense::Clockwise), circul.add(centre).value()});
  }
  EXPECT_THAT(messages(), HasSubstr("LODSTK: POS STACK LIMITS HAVE BEEN EXCEEDED"));
  expectWarning("LODPOS: POS DATA LIMITS HAVE BEEN EXCEEDED");
  ASSERT_EQ(posit.count, Positions::capacity);
  // Positions are numbered from 1 and centre number n lies at height n, so the last one kept has
  // the capacity as its y.
  EXPECT_EQ(posit.y[posit.count], Positions::capacity);
  EXPECT_EQ(posit.distances[posit.distanceNumber[posit.count]], 1);
}

TEST_F(FullTables, TheLearningFileGetsTheNewPartsThatFit) {
  CMDL.learningFile = "LEARN.DAT";
  ASSERT_EQ(lrnint("LEARN.DAT"), Status::Ok);
  // One distinct name more than the table has room for, because the count runs from 0 up to and
  // including the capacity.
  for (int number = 0; number <= nlearn.lines.capacity; ++number) updlrn(std::to_string(number));
  expectWarning("UPDLRN: EXCEEDED LIMIT OF LEARN DATA");
  lrnfin();
  EXPECT_EQ(std::ranges::count(read("LEARN.DAT"), '\n'), nlearn.lines.capacity);
}

// The widths run from 6 to 12.125 and the heights from 0.5 to 5.5, so no two holes have the same
// size, even when turned. The 14 by 14 tool is larger than all of them.
TEST_F(FullTables, HolesWithoutAToolAreCutAlthoughTheirListIsFull) {
  constexpr int holes = 2002;
  write("TOOLMAN.DAT", toolLine("L", "1", "L;LASER;0.008") + toolLine("R", "2", "R;RECTANGLE;14;14"));
  Dxf plate = Dxf().rectangle(-1, -1, 1000, 1000);
  for (int hole = 0; hole < holes; ++hole) {
    // There are 50 holes to a row. At a pitch of 15 the widest, 12.125, still leaves a gap, and
    // the last row starts at 600, well inside the plate.
    const int column = hole % 50, row = hole / 50;
    plate.rectangle(15 * column, 15 * row, 6 + 0.125 * column, 0.5 + 0.125 * row);
  }
  import("dxf", "plate.dxf", plate, [] { CMDL.autoTooling = 1; });
  expectWarning("WARNING: THE LIST OF NON-MATCHING TOOLS IS FULL.");
  EXPECT_THAT(tvs::onlyPart("plate.TVS").holes(), SizeIs(holes));
}

}  // namespace
}  // namespace dorvinal::testing
