/*
 * Sends small drawings as text through the batch and measures the parts that are written. Two
 * tables hold a good file per format together with its expected messages, and the tests loop over
 * them, whole, cut off, empty or missing. The round trips export a DXF plate and read the export
 * back with the matching reader, so an error on either side shows up in area, box or label. The
 * last test draws punches from a tool library.
 */
#include <numbers>

#include "foundation/text/text.h"
#include "support/dxf.h"
#include "support/exporting.h"
#include "support/part_file.h"
#include "support/tools.h"

// HPGL, CDL, "ddd", DC2 and DFX drawings on their way through the whole batch, and how every other drawing
// format fails alone when its file is missing, empty or cut off.

namespace dorvinal::testing {
namespace {

// Pi serves here mostly as an area: the hole of radius 1 takes away exactly this much.
constexpr double halfTurn = std::numbers::pi;

/// A plate of 10 by 5 with a hole of radius 1 and a text, and the same file cut off.
struct Sample {
  // The code is used as the format and also as the name and extension of the file.
  std::string code, plate;
  std::string openFailure;
  std::size_t cutLength;
  std::string whenCut, whenEmpty;  ///< Empty where the format cannot tell.
};

// Every plate has the same size after reading, though the units differ: HPGL writes 10 as 10000.
// The asci and dfx cuts fall on a line end and name the first line that is missing: asci keeps two
// lines and reports 3, dfx keeps three and reports 4.
const Sample samples[] = {
    {"hpg", "IN;PU0,0;PD10000,0,10000,5000,0,5000,0,0;PU3000,2000;CI1000;\n!ES\nP1\n\n?\nPU6000,2000;",
     "ERROR OPENING FILE gone", 10, "", ""},
    {"cdl",
     "LINE 0,0,0,10,0,0,1,0,0,0,0,0,0\nLINE 10,0,0,10,5,0,1,0,0,0,0,0,0\nLINE 10,5,0,0,5,0,1,0,0,0,0,0,0\n"
     "LINE 0,5,0,0,0,0,1,0,0,0,0,0,0\nCIRCLE 3,2,0,1,1,1,0,0,0,0,0,0\nNOTE "
     "6,2,'P1;;',0,.2,1,1,1,0,0,0,0,0,0,0,0,0,0",
     "ERROR OPENING FILE gone", 10, "RDCDL: UNEXPECTED EOF FOUND WHEN READING LINE AT     1", ""},
    {"asci",
     "ddd\nline 0 0 0 1 4\np seg 1 0 0\np seg 1 10 0\np seg 1 10 5\np seg 1 0 "
     "5\nattributes\nendattributes\nendline\n"
     "line 0 0 0 1 4\np arc 3 3 2\np arcend 1 2 2\np arc 3 3 2\np arcend 1 4 "
     "2\nattributes\nendattributes\nendline\n"
     "text 0 1 11 6 2 .2 1 1 0 0 0 1\nP1;;\nstring 0\nendstring\nattributes\nendattributes\nend\n",
     "RDASCI:ERROR OPENING FILE gone", 19, "RDASCI: UNEXPECTED EOF FOUND ON INPUT DATA     3",
     "RDASCI: UNEXPECTED EOF FOUND ON INPUT DATA     1"},
    {"dc2", "0 0 10 5\n1 5\n0 0\n10 0\n10 5\n0 5\n0 0\n16 3\n3 2\n4 2\n4 2\n3 3\n6 2\n7 2\n6 2.2\nP1;;\n",
     "RDDC2:ERROR OPENING FILE gone", 19, "RDDC2: UNEXPECTED EOF FOUND WHEN READING LINES AT:     3", ""},
    {"dfx",
     "POLY\n0 1 0 0 1 0 0 0 4\n0 0\n10 0\n10 5\n0 5\nARC\n0 1 0 3 2 1 0 7\nNOTE\n0 1 0 0 6 2 .2 .2 0 0 "
     "1\nP1;;\nEOF\n",
     "RDDFX:ERROR OPENING FILE gone", 27, "RDDFX: UNEXPECTED EOF FOUND WHEN READING ARC AT     4",
     "RDDFX: UNEXPECTED EOF FOUND ON INPUT DATA"},
};

/// A good file of a format, the message when it is cut off after `cutLength` bytes and when it is empty.
struct Failing {
  // The area is that of the good file, in the units of the finished part.
  std::string code, good;
  std::size_t cutLength;
  std::string whenCut, whenEmpty;  ///< Empty where the format cannot tell.
  double area;
};

// The xyi row 10 2 -1 is the centre of a half circle from 10,0 to 10,4, which adds 2 * pi to the
// 40 of the rectangle. Its cut after 65 bytes keeps nine whole lines and loses just the closing 0
// 0 99. The ord cut also falls on a line end, but nothing in that format marks the end, so no
// message is expected.
const Failing failing[] = {
    {"xyi", "0 0 8\n10 0 0\n10 2 -1\n10 4 5\n0 4 0\n0 0 0\nDRAWING=P1\n1 1 22\n6 1 23\n0 0 99\n", 65,
     "RDXYI: UNEXPECTED EOF FOUND WHEN READING HEADER AT     9",
     "RDXYI: UNEXPECTED EOF FOUND WHEN READING HEADER AT     0", 40 + halfTurn * 2},
    {"cgs", "LINE P1 0 5100\n0 0 0 4000 0 0 4000 2000 0\n0 2000 0 0 0 0\n", 42,
     "RDCGS: UNEXPECTED EOF FOUND ON INPUT DATA", "", 8},
    {"ord", "0,0,0,5,0,0,0\n6,0,0,5\n6,4,0,5\n0,4,0,5\n0,0,0,5\n", 30, "", "", 24},
    {"opt", "h1\nX0\nY0\nc1\n$\nG1\nX10\n$\nG1\nY10\n$\nG0\nX0\n$\nG1\nY0\n$\nh2\n$\n%\n@\n#P1\n\n0.25", 57,
     "RDOPT: UNEXPECTED EOF FOUND WHEN READING HEADER AT    21",
     "RDOPT: UNEXPECTED EOF FOUND WHEN READING HEADER AT     0", 100},
    {"sig",
     "<SigmaNEST_File>\n<TSNPart><PartName>P1</PartName>\n<TSNContour>\n"
     "<TSNLine><stpnt><x>0</x><y>0</y></stpnt><endpnt><x>4</x><y>0</y></endpnt></TSNLine>\n"
     "<TSNLine><stpnt><x>4</x><y>0</y></stpnt><endpnt><x>4</x><y>3</y></endpnt></TSNLine>\n"
     "<TSNLine><stpnt><x>4</x><y>3</y></stpnt><endpnt><x>0</x><y>0</y></endpnt></TSNLine>\n"
     "</TSNContour></TSNPart>\n</SigmaNEST_File>\n",
     300, "RDSIG: UNEXPECTED EOF FOUND WHEN READING HEADER AT     7",
     "RDSIG: UNEXPECTED EOF FOUND WHEN READING HEADER AT     1", 6},
    {"vtk", "INCLUSION\n0,0\n40 0\n40 20\n0 20\n-1 -1\n", 20, "RDVTK: UNEXPECTED EOF FOUND ON INPUT DATA", "",
     800},
};

class DrawingBatch : public Exporting {
 protected:
  /// Imports a drawing, exports it, and imports the export as "back.TVS".
  static Outcome roundTrip(const Dxf& drawing, const std::string& to, const std::string& from,
                           const Adjust& adjust = {}) {
    // The export is found under the first three letters of its code, so hgle leaves plate.hgl. The
    // same adjustment is applied to both runs. A failed export is noted without stopping, and the
    // outcome returned is that of the second run.
    write("plate.dxf", drawing);
    const Outcome exported = run("dxf", to, {"plate.dxf"}, adjust);
    EXPECT_TRUE(exported.clean()) << exported;
    return import(from, "back." + from, read("plate." + to.substr(0, 3)), adjust);
  }

  static Dxf plate() {
    // The DXF bulge is the tangent of a quarter of the angle. For a quarter circle that is tan
    // 22.5 degrees, which rounds the corner from 9,0 to 10,1 with radius 1.
    constexpr double quarterBulge = 0.41421356;
    return Dxf().polyline({{0, 0}, {9, 0, quarterBulge}, {10, 1}, {10, 5}, {0, 5}}).circle(3, 2, 1);
  }
  // The rounded corner loses a unit square less a quarter disc, 1 - pi/4, and the hole loses pi.
  static constexpr double plateArea = 50 - (1 - halfTurn / 4) - halfTurn;
};

TEST_F(DrawingBatch, EachFormatGivesItsPartAlsoAfterAMissingFile) {
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.code);
    write(sample.code + '.' + sample.code, sample.plate);
    // The missing file comes first, so the good one shows that the batch went on.
    const Outcome outcome = run(sample.code, "", {"gone", sample.code});
    EXPECT_TRUE(outcome.warned);
    EXPECT_THAT(outcome.log, HasSubstr(sample.openFailure));

    const tvs::Part part = tvs::onlyPart(sample.code + ".TVS");
    EXPECT_THAT(part.outer().box, BoxNear(0, 0, 10, 5));
    EXPECT_NEAR(part.netArea(), 50 - halfTurn, 1e-3);
    EXPECT_THAT(part.texts(), ElementsAre("P1;;"));
  }
}

TEST_F(DrawingBatch, AnIncompleteFileFailsWhereTheFormatCanTell) {
  for (const Sample& sample : samples) {
    // Each sample is tried twice, once cut to its length and once with 0 bytes.
    for (const auto& [length, message] :
         {std::pair{sample.cutLength, sample.whenCut}, {0, sample.whenEmpty}}) {
      const Outcome outcome = import(sample.code, "cut", sample.plate.substr(0, length));
      // Where no message is given the run must end with 0. The text check below then holds for any
      // log, because an empty string is found everywhere.
      EXPECT_EQ(outcome.status, message.empty() ? 0 : 1) << sample.code << ": " << outcome;
      EXPECT_THAT(outcome.log, HasSubstr(message));
    }
  }
}

TEST_F(DrawingBatch, EveryOtherFormatFailsAloneAndTheBatchGoesOn) {
  for (const Failing& format : failing) {
    SCOPED_TRACE(format.code);
    const std::string cut = format.code + "cut", empty = format.code + "empty", good = format.code + "good";
    write(cut + '.' + format.code, format.good.substr(0, format.cutLength));
    write(empty + '.' + format.code, "");
    write(good + '.' + format.code, format.good);
    // Four files share one run, and the good one comes last. The run as a whole reports 1 because
    // of the others.
    const Outcome outcome = run(format.code, "", {"gone", cut, empty, good});
    EXPECT_EQ(outcome.status, 1) << outcome;
    EXPECT_THAT(outcome.log, HasSubstr(join("RD", upcstr(format.code), ":ERROR OPENING FILE gone")));
    for (const std::string& message : {format.whenCut, format.whenEmpty}) {
      if (!message.empty()) {
        // The line end belongs to the expected text, so that a line number is compared to its last
        // digit.
        EXPECT_THAT(outcome.log, HasSubstr(message + '\n'));
      }
    }
    // A cut file leaves a part just where the format has no way to notice the cut.
    EXPECT_EQ(exists(cut + ".TVS"), format.whenCut.empty());
    // Image points are mapped by a bisection that stops within the coincidence tolerance.
    EXPECT_NEAR(tvs::onlyPart(good + ".TVS").netArea(), format.area, 1e-4 * format.area);
  }
}

TEST_F(DrawingBatch, ExportsComeBackWithTheirShapesAndTexts) {
  // DFX has no arcs within a polyline, so the corner comes back as two chords.
  const double cutOff = halfTurn / 4 - std::sqrt(0.5);
  // Two chords of 45 degrees at radius 1 cover sqrt(0.5), about 0.707, of the quarter disc of
  // 0.785. The part read back from DFX is therefore smaller by 0.078.
  for (const auto& [code, lost] : {std::pair{"cdl", 0.0}, {"dc2", 0.0}, {"dfx", cutOff}}) {
    SCOPED_TRACE(code);
    // The text has a quote and a slash in it and is turned by 30 degrees, so quoting and angle are
    // tested on the way out and back.
    const Outcome outcome = roundTrip(plate().text(6, 2, "1/2\" PLATE", 0.25, 30), code, code);
    EXPECT_TRUE(outcome.clean()) << outcome;
    const tvs::Part part = tvs::onlyPart("back.TVS");
    EXPECT_THAT(part.outer().box, BoxNear(0, 0, 10, 5));
    EXPECT_NEAR(part.netArea(), plateArea - lost, 1e-3);
    ASSERT_THAT(part.texts(), ElementsAre("1/2\" PLATE"));
    EXPECT_THAT(part.labels()[0].at, PointNear(6, 2));
    EXPECT_NEAR(part.labels()[0].angle, 30, 0.01);
  }
}

TEST_F(DrawingBatch, APlotForACuttingTableComesBackAtItsSize) {
  // The font file is copied before the runs and put back by the adjustment, which both the export
  // and the import apply.
  const Outcome outcome = roundTrip(plate(), "hgle", "hpg", [font = CMDL.fontFile] {
    CMDL.fontFile = font;
    CMDL.rasterDpi = -6;
    CMDL.dropZeroLength = 1;  // the pen touches down once before it draws a circle
  });
  EXPECT_TRUE(outcome.clean()) << outcome;
  const tvs::Part part = tvs::onlyPart("back.TVS");
  EXPECT_THAT(part.outer().box, BoxNear(0, 0, 10, 5));
  EXPECT_NEAR(part.netArea(), plateArea, 1e-3);
}

TEST_F(DrawingBatch, PunchesAreDrawnWithTheToolsOfAnUnsortedLibrary) {
  // The tools are not in alphabetical order, and A must still be found behind Z and M. Its first
  // number, 7, becomes the colour.
  write("TOOLMAN.DAT", toolLine("Z", "3", "Z;ROUND;1") + toolLine("M", "5", "M;ROUND;3") +
                           toolLine("A", "7;9", "A;RECTANGLE;2;1"));
  const std::string hits = "PUNCH 5,5,0,A,90,0,0,0,0,0\nPUNCH 9,5,0,'NO SUCH',0,0,0,0,0,0\n";
  EXPECT_THAT(import("asc", "hits.asc", hits).log, HasSubstr("ERROR TOOL:NO SUCH NOT FOUND"));

  // A punch comes back as one segment with the length of its whole outline. The rectangle of 2 by
  // 1 gives 6 in colour 7. The unknown tool is reported but still drawn, with the values of Z:
  // colour 3 and a circumference of pi for diameter 1.
  std::vector<std::pair<int, double>> outlines;
  for (const tvs::Segment& segment : tvs::allSegments("hits.TVS")) {
    EXPECT_EQ(segment.lineKind, 5);
    outlines.emplace_back(segment.colour, segment.length());
  }
  using ::testing::DoubleNear, ::testing::Pair;
  EXPECT_THAT(outlines, ::testing::UnorderedElementsAre(Pair(7, DoubleNear(6, 1e-3)),
                                                        Pair(3, DoubleNear(halfTurn, 1e-3))));
}

}  // namespace
}  // namespace dorvinal::testing
