/*
 * Drives the Gerber cutter reader with short record strings, from single moves up to whole markers
 * that are split into part files. drawn() reads a string under a given code and returns the stored
 * geometry, and the spelling of that code decides on units, notches and splitting. Settings in
 * CMDL are made before the read and stay in force for later reads of the same test. The batch
 * tests then measure the written parts by area, box and text.
 */
#include "readers/cutting/gerber/rdger.h"

#include "readers/cutting/gerber/cmpnch.h"
#include "readers/cutting/gerber/companions.h"
#include "readers/cutting/gerber/labels.h"
#include "store/entities.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

/// A closed cut around a rectangle at the origin, in thousandths.
std::string rectangle(std::string_view width, std::string_view height) {
  // M15 lifts the knife and M14 lowers it. A record with a single letter keeps the other
  // coordinate, so four moves close the outline.
  return join("X0Y0M15*M14*X", width, "*Y", height, "*X0*Y0*M15*");
}

class CutterReading : public Reading {
 protected:
  static std::vector<std::string> drawn(std::string_view code, std::string_view bytes) {
    EXPECT_EQ(readWith(rdger, code, bytes), Status::Ok);
    return geometry();
  }
};

TEST_F(CutterReading, TheSpellingOfTheCodeChoosesTheUnit) {
  struct Case {
    std::string_view code;
    float inch, metric;
  };
  // The two numbers are the units per inch or per metric unit. For GGn, X3937 becomes 3.937 with
  // the first and 100 with the second.
  for (const Case& unit : {Case{"GGn", 1000, 39.37F}, Case{"gGN", 1, 1}, Case{"gGT", 1, 39.37F},
                           Case{"GGT", 1000, 3.937F}, Case{"ggn", 100, 39.37F}}) {
    // The setting itself serves as the loop counter and runs through 0 and 1, so the read has to
    // leave it alone.
    for (CMDL.metricUnits = 0; CMDL.metricUnits < 2; ++CMDL.metricUnits) {
      drawn(unit.code, "M14*X3937*");
      EXPECT_FLOAT_EQ(onlyEntity().end.x, 3937 / (CMDL.metricUnits != 0 ? unit.metric : unit.inch))
          << unit.code;
    }
  }
}

TEST_F(CutterReading, ARunIsClassedByHowItEnds) {
  // What counts is the gap between the end and the start at 0,0. X9Y9 is still near enough for a
  // closed cut, X9Y11 is not. A run between D1 and D2 has a class of its own, unless S1 came first
  // or the closing D2 is missing.
  const std::pair<std::string_view, Attributes> cases[] = {
      {"M14*X100*Y100*X9Y9*M15*", {1, 7, 0}}, {"M14*X100*Y100*X9Y11*M15*", {5, 2, 0}},
      {"D1*X100*Y100*X0Y0*D2*", {4, 6, 0}},   {"S1*D1*X100*Y100*X0Y0*D2*", {1, 7, 0}},
      {"D1*X100*Y100*X0Y0*", {1, 7, 0}},      {"X5M43*", {4, 10, 0}}};
  for (const auto& [file, attributes] : cases) {
    drawn("ggt", file);
    EXPECT_EQ(onlyEntity().attributes, attributes) << file;
  }
}

TEST_F(CutterReading, FollowsArcsSlitsAndNewOrigins) {
  EXPECT_THAT(drawn("gGT", "M14*G3X2I1*M17*G2X2Y2I2J1*X9"),
              ElementsAre("polyline 0,0 ccw(1,0) 2,0 cw(2,1) 2,2"));
  // M19 takes the last stretch off the outline and stores it as a line of its own, drawn back from
  // 2,1 to 2,0. The outline goes on from 2,0, and the M15 right behind the slit does not end it.
  EXPECT_THAT(drawn("gGT", "M14*X2*Y1*M19*X4Y0M15*Y3*M15*"),
              UnorderedElementsAre("line 2,1 2,0", "polyline 0,0 2,0 4,0 4,3"));
  // Here the stretch that M19 takes off is an arc, and it is stored as a straight line between its
  // ends.
  EXPECT_THAT(drawn("gGT", "M14*X2*G3X4I3*M19*X2Y5*"),
              UnorderedElementsAre("line 4,0 2,0", "polyline 0,0 2,0 2,5"));
  // M70 makes the current point 1,2 the new origin, which is taken off the later points: 4,2
  // becomes 3,0 and 4,9 becomes 3,7.
  EXPECT_THAT(drawn("gGT", "M14*X1Y2*M70*X4Y2*X4Y9*"), ElementsAre("polyline 0,0 1,2 3,0 3,7"));
  EXPECT_THAT(drawn("gGN", "M20*X5M43*M14*X3*"), ElementsAre("line 0,0 3,0"));
  EXPECT_EQ(messages(), "");
}

TEST_F(CutterReading, CompressionLeavesTheArcsAtTheEnds) {
  CMDL.compressOnImport = 1;
  CMDL.compressionTolerances[1] = CMDL.compressionTolerances[2] = 0.01F;
  EXPECT_THAT(drawn("gGT", "M14*G3X2I1*"), ElementsAre("polyline 0,0 ccw(1,0) 2,0"));
  // Only the straight points between the two arcs may be thinned out, so 3,0 and 4,0 go. The point
  // 5,0 has to stay because the second arc starts there.
  EXPECT_THAT(drawn("gGT", "M14*G3X2I1*X3*X4*X5*X7I6*"),
              ElementsAre("polyline 0,0 ccw(1,0) 2,0 5,0 ccw(6,0) 7,0"));
}

TEST_F(CutterReading, ReportsUnknownCodesAndAMissingText) {
  // The closing record of the text opened by M31 is missing, which makes the whole file bad input.
  EXPECT_EQ(readWith(rdger, "GGT", "M5*X1*M31*LAB"), Status::BadInput);
  EXPECT_EQ(messages(),
            " RDGER:UNKNOWN MCODE      5\n RDGER:UNKNOWN MCODE      5\n RDGER: UNEXPECTED EOF FOUND ON INPUT "
            "DATA\n");
}

TEST_F(CutterReading, ALabelMovesToTheScaledStartOfTheNextClosedCut) {
  CMDL.scaleFactor = 2;
  const std::string_view cut = "X2Y4M15*M14*X6*Y8*X2Y4*M15*";
  // The label is first placed at 9,9. The next closed cut starts at 2,4, and with the factor 2
  // both the cut and the label end up at 1,2.
  EXPECT_THAT(drawn("gGT", join("X9Y9M31*BACK*M31*", cut)),
              UnorderedElementsAre("text 1,2 BACK", "polyline 1,2 3,2 3,4 1,2"));

  // Nothing takes the place of a label that the store has dropped.
  CMDL.optionWord = 16;
  // The line is stored before the label is dropped. A move aimed at the newest entity would hit
  // it, so it must still start at 0,0.
  EXPECT_THAT(drawn("gGT", join("M14*X8*M15*M31*BACK*M31*", cut)),
              UnorderedElementsAre("line 0,0 4,0", "polyline 1,2 3,2 3,4 1,2"));
}

// Two digits stand for one character, as 112131 gives ABC. The odd digit at the end of the long
// string adds no character.
TEST_F(CutterReading, DecodesCodedLabels) {
  EXPECT_EQ(gerstr("1121576474361615460891"
                   "1"),
            "AB5/-08 ***");
  // The two S1 positions give the direction of the text: from 1,1 up to 1,3 makes 90 degrees, and
  // the text starts at the first of them.
  EXPECT_THAT(drawn("gGT", "X1Y1S1*X1Y3S1*112131*"), ElementsAre("text 1,1 ABC"));
  EXPECT_FLOAT_EQ(txtcom.angle[1], 90);
  EXPECT_FLOAT_EQ(txtcom.height[1], 0.5F);
}

TEST_F(CutterReading, ReadsTheAnnotationsAtTheEnd) {
  // M0 ends the cutting records and the annotation lines follow. P sets the place in thousandths,
  // the D lines are joined with a semicolon behind each, and E ends the list, so LOST is not read.
  EXPECT_THAT(drawn("GGTS", "M0*P,1000,2000\nD,1,HELLO\nD,1,WORLD\nE\nD,1,LOST\n"),
              ElementsAre("text 1,2 HELLO;WORLD;"));
}

TEST_F(CutterReading, TakesATokenFromTheFileBeside) {
  CMDL.metricUnits = 1;
  const std::string_view file = "M31*LEFT *X100M31*42*";
  EXPECT_THAT(drawn("GGTF", file), ElementsAre("text 0,0 LEFT;42;*"));
  // The token is the third word on the sixth line of the file beside. While that file is missing,
  // a star stands in its place.
  write("FASut", "\n\n\n\n\nA B C D\n");
  EXPECT_THAT(drawn("GGTF", file), ElementsAre("text 0,0 LEFT;42;C"));

  // Only the name changes, whichever separator comes last.
  write("a/b/FAS1", "\n\n\n\n\nA B NEAR D\n");
  EXPECT_EQ(gerber::companionToken("a\\b/ABC1"), "NEAR");
}

TEST_F(CutterReading, AGerFileGoesOnInItsCutFile) {
  // Only the last four digits are counted up: 9999 becomes 10000 and the name grows by one digit.
  // A name without digits comes back unchanged, and the dot in the directory is not taken for an
  // extension.
  EXPECT_EQ(gerber::cutFileOf("a.1/B19999.GER"), "a.1/B110000.CUT");
  EXPECT_EQ(gerber::cutFileOf("a.1\\B"), "a.1\\B");

  CMDL.inputTypeCode = "GER";
  // The padding puts the marker name, its number and the order at fixed columns, 20, 35 and 120
  // counted from 0. The label takes ORDER123 and MARKER-7 from there.
  const std::string header = join(padded("", 20), padded("MARKER", 15), padded("7", 85), "ORDER123");
  write("A0007.GER", header + "*\nM31*--A--B-12*\nX1000M31*\nM15*M14*X2000D2*");
  EXPECT_EQ(rdger("A0007"), Status::BadInput);
  EXPECT_EQ(messages(), " RDGER:ERROR OPENING FILE A0008.CUT\n");

  write("A0008.CUT", "X9000*Y1000*");
  ASSERT_EQ(rdger("A0007"), Status::Ok);
  // The cut runs through both files: 1,0 and 2,0 come from the GER file, and Y1000 of the CUT file
  // adds 2,1.
  EXPECT_THAT(geometry(),
              UnorderedElementsAre("text 0,0   A ;B-12;ORDER123;MARKER-7/12", "polyline 1,0 2,0 2,1"));
}

TEST_F(CutterReading, OnlyShortEvenLeftTurnsAreNotches) {
  // Sets the stretch into the top edge of a clockwise triangle and returns how many points cmpnch
  // removes. The inside lies below the edge, so a negative y cuts into the piece.
  const auto loses = [](const PointList& stretch) {
    PointList outline{{{-5, 0}}};
    outline.append(stretch);
    outline.append(PointList{{{5, 0}}, {{0, -5}}});
    const int count = outline.count();
    initcm();
    cmpnch(outline);
    return count - outline.count();
  };
  // A depth of 0.3 between flanks of equal length is taken as a notch. The cases below fail one
  // condition at a time: pointing outwards, 0.5 deep, uneven flanks, 0.6 wide. A flat bottom is
  // accepted, a round one is not.
  EXPECT_EQ(loses({{{-0.1F, 0}}, {{0, -0.3F}}, {{0.1F, 0}}}), 1);
  EXPECT_EQ(loses({{{-0.1F, 0}}, {{0, 0.3F}}, {{0.1F, 0}}}), 0);
  EXPECT_EQ(loses({{{-0.1F, 0}}, {{0, -0.5F}}, {{0.1F, 0}}}), 0);
  EXPECT_EQ(loses({{{-0.4F, 0}}, {{0, -0.1F}}, {{0, 0}}}), 0);
  EXPECT_EQ(loses({{{-0.3F, 0}}, {{0, -0.1F}}, {{0.3F, 0}}}), 0);
  EXPECT_EQ(loses({{{-0.1F, 0}}, {{-0.1F, -0.2F}}, {{0.1F, -0.2F}}, {{0.1F, 0}}}), 1);
  EXPECT_EQ(loses({{{-0.1F, 0}}, Row::centre({0, -0.1F}, Sense::Clockwise), {{0.1F, 0}}}), 0);
}

class CutterBatch : public Batch {
 protected:
  /// Three pieces, of which the last has no label and leaves its knife down.
  static std::string marker() {
    // The third piece starts at 0,0, where the second rectangle ended, and is a triangle of 2 by 1
    // with an area of 1. Its end is the end of the file.
    return join("H1*N1*M31*STYLE 7 FRONT001*M31*", rectangle("4000", "2000"), "\r\nN2*M31*BACK*M31*",
                rectangle("3000", "1000"), "N3*M14*X2000*Y1000*X0Y0*");
  }
};

TEST_F(CutterBatch, ANotchBecomesALineInAWholeOutline) {
  // The rectangle of 4 by 2 has a notch 0.2 wide and 0.3 deep in its upper edge, an area of 0.03.
  // GGT leaves it in the outline; GGN takes it out and draws it from 2,2 to 2,1.7.
  const std::string_view file = "M14*Y2000*X1900*X2000Y1700*X2100Y2000*X4000*Y0*X0*M15*";
  ASSERT_TRUE(import("GGT", "a.ggt", file).clean());
  EXPECT_NEAR(tvs::onlyPart("a.TVS").netArea(), 8 - 0.03, 1e-4);

  ASSERT_TRUE(import("GGN", "b.ggn", file).clean());
  const tvs::Part part = tvs::onlyPart("b.TVS");
  EXPECT_NEAR(part.netArea(), 8, 1e-4);
  const tvs::Segment notch = part.shapes.at(0).segments.at(0);
  EXPECT_EQ(notch.lineKind, 5);
  EXPECT_THAT((std::array{notch.begin, notch.end}), UnorderedElementsAre(PointNear(2, 2), PointNear(2, 1.7)));
}

TEST_F(CutterBatch, EachPieceGetsItsOwnPartFile) {
  const Outcome outcome = import("GGTE", "marker.ggt", marker());
  ASSERT_EQ(outcome.status, 0) << outcome;
  EXPECT_THAT(outcome.log, HasSubstr("EXPANDING:STYLE 7 FRONT001\n"));
  // The file name comes from the end of the label STYLE 7 FRONT001. The piece without a label goes
  // into the file named after the input.
  EXPECT_NEAR(tvs::onlyPart("FRONT001.TVS").netArea(), 8, 1e-4);
  EXPECT_NEAR(tvs::onlyPart("BACK.TVS").netArea(), 3, 1e-4);
  EXPECT_THAT(tvs::onlyPart("BACK.TVS").texts(), ElementsAre("BACK"));
  EXPECT_NEAR(tvs::onlyPart("marker.TVS").netArea(), 1, 1e-4);
}

TEST_F(CutterBatch, AKnifeLeftDownIsCutUpToTheNextPiece) {
  const Outcome outcome = import(
      "GGTE", "open.ggt",
      join("N1*M31*OPEN*M31*X0Y0M15*M14*X1000*Y1000*X0*Y0*N2*M31*NEXT*M31*", rectangle("3000", "1000")));
  // No M15 stands in front of N2, so the new piece has to finish the square of 1 by 1 first.
  // Otherwise its points would be lost or run into the next part.
  ASSERT_EQ(outcome.status, 0) << outcome;
  EXPECT_NEAR(tvs::onlyPart("OPEN.TVS").netArea(), 1, 1e-4);
  EXPECT_NEAR(tvs::onlyPart("NEXT.TVS").netArea(), 3, 1e-4);
}

TEST_F(CutterBatch, OtherSpellingsOfTheMultiPartCodesReadTheWholeFile) {
  // Only the codes of the GGT family close a label with a record of its own.
  for (const auto& [code, closing] : {std::pair{"GGTe", "M31*"}, {"GGnE", ""}, {"GGNe", ""}}) {
    const std::string pieces =
        join("N1*M31*FIRST*", closing, "X0Y0M15*M14*X1000*Y1000*X0*Y0*M15*N2*M31*SECOND*", closing,
             "X3000Y0M15*M14*X5000*Y1000*X3000*Y0*M15*");
    ASSERT_EQ(import(code, "two.ggt", pieces).status, 0) << code;
    // Both pieces end up in two.TVS: the square of 1 by 1 and the rectangle from 3 to 5 with an
    // area of 2.
    std::vector<double> areas;
    for (const tvs::Part& part : tvs::workpieces("two.TVS")) areas.push_back(part.netArea());
    EXPECT_THAT(areas, UnorderedElementsAre(::testing::DoubleNear(1, 1e-4), ::testing::DoubleNear(2, 1e-4)))
        << code;
    EXPECT_FALSE(exists("FIRST.TVS")) << code;
  }
}

TEST_F(CutterBatch, RulesMeasureEachPieceByItself) {
  // The rule adds a circle of radius 0.1 whose centre lies 0.2 inside the right and lower limits.
  // For a width of 4 the centre is 3.8,0.2 and the box runs from 3.7 to 3.9. Limits taken from the
  // whole marker would shift the holes of the narrower pieces.
  write("site.rul",
        "-999,15,1,NTYPE=1,NLAYER=0,NXMID=XMX-0.2,NYMID=YMN+0.2\n"
        "-999,15,1,NXBEG=NXMID+0.1,NYBEG=NYMID,NXEND=NXBEG,NYEND=NYBEG\n");
  const Outcome outcome = import("GGTE", "marker.ggt", marker(), [] { CMDL.ruleFile = "site.rul"; });
  ASSERT_EQ(outcome.status, 0) << outcome;
  for (const auto& [file, width] : {std::pair{"FRONT001.TVS", 4}, {"BACK.TVS", 3}, {"marker.TVS", 2}}) {
    EXPECT_THAT(tvs::onlyPart(file).holes().at(0).box, BoxNear(width - 0.3, 0.1, width - 0.1, 0.3)) << file;
  }
}

TEST_F(CutterBatch, ALabelCannotSteerThePartFile) {
  ASSERT_EQ(
      import("GGTE", "a.ggt",
             join("N1*M31*../UP*M31*", rectangle("900", "900"), "N2*M31**M31*", rectangle("900", "900")))
          .status,
      0);
  // The directory part of the first label is left out of the file name. The second label is empty,
  // so that piece gets the name of the input.
  EXPECT_THAT(files(), ::testing::IsSupersetOf({"UP.TVS", "a.TVS"}));
}

TEST_F(CutterBatch, TheBatchGoesOnAfterAMissingOrCutOffFile) {
  // The first piece is complete and the label of the second breaks off. FIRST.TVS must exist all
  // the same, and the next file must be read from a fresh start.
  write("cut.ggt", join("N1*M31*FIRST*M31*", rectangle("900", "900"), "N2*M31*SEC"));
  write("marker.ggt", marker());
  const Outcome outcome = run("GGTE", "", {"gone.ggt", "cut.ggt", "marker.ggt"});
  EXPECT_THAT(outcome.log, HasSubstr("RDGER:ERROR OPENING FILE gone.ggt"));
  EXPECT_THAT(outcome.log, HasSubstr("RDGER: UNEXPECTED EOF"));
  EXPECT_THAT(files(), ::testing::IsSupersetOf({"FIRST.TVS", "FRONT001.TVS", "BACK.TVS"}));
}

}  // namespace
}  // namespace dorvinal::testing
