/*
 * Writes CPD records as text, reads them with rdcpd and checks contours, labels, scale and
 * messages. records() puts the piece number in front of each record, and triangle() adds names and
 * an outline, so that a test is a chain of pieces and settings. CMDL.inputKind chooses the site
 * whose naming and labelling rules apply and has to be set before the read. The batch test shows
 * what carries over from one record, piece or file to the next.
 */
#include "readers/cutting/cpd/rdcpd.h"

#include "base/numbers.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

std::string records(int piece, std::initializer_list<std::string_view> all) {
  std::string text;
  // The number is padded to three digits, so piece 1 with M30 becomes N001-01-01M30. A change of
  // this number starts another piece.
  for (const std::string_view record : all) text += join('N', intField(piece, 3, 3), "-01-01", record, '\n');
  return text;
}

/// The outline of a right triangle of 10 by 4.
std::string triangle(int piece, std::string_view names) {
  // The coordinates are spelled in different ways on purpose, with a bare point, with decimals and
  // with or without Z.
  return records(piece, {join("M12(", names, ')'), "G01X0Y0Z0", "G01X10.Y0", "G01X0Y4.0Z0", "G01X0Y0"});
}

class CpdReading : public Reading {
 protected:
  static void readCpd(std::string_view bytes) { EXPECT_EQ(readWith(rdcpd, "CPD", bytes), Status::Ok); }
};

TEST_F(CpdReading, TheSiteDecidesHowAPieceIsNamed) {
  struct Case {
    int site;
    std::string_view names, name;
  };
  // The same kind of name list gives another name at each site. Site 56 shortens XPly.3 and Cut
  // Piece.7 to P3_C7, site 24 keeps what follows the last dash of AB-12-C, and site 53 takes Z4
  // from ZONE 4 in the LAYUP setting. At site 1 the last name matters too: EXTRA-1 turns AB12 into
  // AB_AB12.
  for (const Case& piece :
       {Case{0, "B;Ply.3;Cut Piece.7;X", "Ply.3_Cut Piece.7"}, Case{56, "B;XPly.3;Cut Piece.7;X", "P3_C7"},
        Case{44, "B;P1;X9;ROSETTE", "P1-X9"}, Case{1, "B;AB;AB12;X", "AB12"},
        Case{1, "B;AB;AB12;EXTRA-1", "AB_AB12"}, Case{2, "B;P1;X9;EXTRA-1", "X9"},
        Case{53, "B;Ply.5;Z", "Z4_P5"}, Case{24, "B;AB-12-C", "C"}}) {
    CMDL.inputKind = piece.site;
    readCpd(records(1, {"M19(LAYUP=TOP,ZONE 4)"}) + triangle(1, piece.names));
    // The label joins the first setting up to its comma, the first name, the piece name, material,
    // direction and rotation. ST follows where no NESTROTATION was given.
    EXPECT_EQ(txtcom.characters(1), join("LAYUP=TOP;B;", piece.name, "; ;0;0;ST"));
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(CpdReading, SettingsFillTheLabelAndSetTheScale) {
  CMDL.inputKind = 16;
  CMDL.metricUnits = 1;
  readCpd(records(1, {"M19(UNITS=inches)", "M19(MATERIAL=GLASS,7781)", "M19(NESTROTATION=45)"}) +
          triangle(1, "B;P1") + records(1, {"M01", "M19(NESTPART=P2)"}) + triangle(2, "B;P2"));
  // The material stays in force for the second piece, while the rotation of 45 ends with the first
  // and ST appears again.
  EXPECT_EQ(txtcom.characters(1), "UNITS=inches;B;P1;GLASS 7781;0;45");
  EXPECT_EQ(txtcom.characters(2), "UNITS=inches;B;P2;GLASS 7781;0;0;ST");
  // Coordinates are divided by this factor, so inches grow by 25.4 when metric units are wanted.
  EXPECT_FLOAT_EQ(CMDL.scaleFactor, 1 / 25.4F);
}

TEST_F(CpdReading, ARequiredRotationIsReportedForThePiece) {
  CMDL.inputKind = 56;
  // The rotation comes behind the outline and still shows up in the label, so the label cannot be
  // finished before the piece is.
  readCpd(triangle(1, "B;Ply.3;Cut Piece.7;X") + records(1, {"M19(NESTROTATION=90 REQUIRED)", "M30"}));
  EXPECT_EQ(messages(), " P3_C7 set nesting orientation to:90\n");
  EXPECT_EQ(CMDL.warningFlag, 1);
  EXPECT_EQ(txtcom.characters(1), "NESTROTATION=90 REQUIRED;B;P3_C7; ;0;90");
}

TEST_F(CpdReading, RecordsAndSettingsGiveAContourItsAttributes) {
  struct Case {
    int site;
    std::string_view opening, setting;
    Attributes attributes;
  };
  // The three numbers are layer, colour and line type, as LAYER=5, COLOR and LINETYPE=3 show one
  // by one. A value that cannot be used leaves what the opening record had set: LAYER=-1 keeps
  // layer 1 of M11, and COLOR=1,2,3 keeps colour 1 of M12.
  for (const Case& contour :
       {Case{0, "M12", "", {0, 1, 0}}, Case{0, "M11(a;b;c;d)", "", {1, 4, 0}},
        Case{50, "M11(a;b;c;d)", "", {1, 1, 0}}, Case{46, "M12", "", {0, 7, 0}},
        Case{46, "M04", "", {4, 11, 0}}, Case{24, "M11(a;ROSETTE)", "", {6, 15, 0}},
        Case{0, "M12", "COLOR=0,128,255", {0, 9, 0}}, Case{0, "M12", "COLOR=1,2,3", {0, 1, 0}},
        Case{0, "M11", "LAYER=-1", {1, 2, 0}}, Case{0, "M12", "LAYER=5", {5, 1, 0}},
        Case{0, "M12", "LINETYPE=3", {0, 1, 3}}}) {
    CMDL.inputKind = contour.site;
    readCpd(records(1, {contour.opening, join("M19(", contour.setting, ')'), "G01X0Y0", "G01X1Y1", "M12"}));
    EXPECT_EQ(onlyEntity().attributes, contour.attributes) << contour.opening << contour.setting;
  }
}

TEST_F(CpdReading, APieceIsLabelledOnceAndOnlyRealPointsLoad) {
  CMDL.inputKind = 56;
  readCpd(triangle(1, "A;Ply.1") + records(1, {"M11(A;Ply.1)"}) + triangle(12, "A;Ply.2") +
          records(12, {"M04", "G01Y2X1", "M01", "M30", "G01X99Y99"}));
  // Piece 1 is shifted by -75,-30 and piece 12 by -60,-24. G01Y2X1 lands at -60+2,-24+1, since the
  // first number counts as x whatever its letter. The second M11 of piece 1 adds no second label,
  // and the point behind M30 is not loaded.
  EXPECT_THAT(geometry(), UnorderedElementsAre(
                              "polyline -75,-30 -65,-30 -75,-26 -75,-30", "text -75,-30  ;A;P1; ;0;0;ST",
                              "text -75,-30 ->", "polyline -60,-24 -50,-24 -60,-20 -60,-24",
                              "line -58,-23 -58,-23", "text -58,-23  ;A;P2; ;0;0;ST", "text -60,-24 ->"));
  EXPECT_EQ(CMDL.duplicateCount, 0);
}

TEST_F(CpdReading, AFileThatBreaksOffKeepsThePointsBeforeTheBreak) {
  const std::string whole = triangle(1, "B;P1");
  // The cut falls inside the number in front of the last record. That record is lost, and the
  // three points before it remain as an open contour.
  readCpd(whole.substr(0, whole.rfind("01G01X0Y0")));
  EXPECT_THAT(geometry(), ElementsAre("polyline 0,0 10,0 0,4"));

  // Where pieces are labelled, the last piece gets its label as well.
  CMDL.inputKind = 1;
  readCpd(whole.substr(0, whole.rfind("01G01X0Y0")));
  EXPECT_THAT(geometry(),
              UnorderedElementsAre("polyline -75,-30 -65,-30 -75,-26", "text -75,-30  ;B;P1; ;0;0;ST"));
}

TEST_F(CpdReading, AContourThatTheStoreDropsLeavesNothingToTheNext) {
  // The second triangle repeats the first and is dropped as a duplicate. Its points must be gone
  // before the third contour begins, or they would turn up in front of 20,0.
  readCpd(triangle(1, "B;P1") + triangle(1, "B;P1") +
          records(1, {"M12", "G01X20Y0", "G01X30Y0", "G01X20Y5", "G01X20Y0", "M30"}));
  EXPECT_THAT(geometry(), UnorderedElementsAre("polyline 0,0 10,0 0,4 0,0", "polyline 20,0 30,0 20,5 20,0"));
  EXPECT_EQ(CMDL.duplicateCount, 1);
}

TEST_F(CpdReading, CompressesLongContours) {
  CMDL.compressOnImport = 1;
  CMDL.compressionTolerances[1] = CMDL.compressionTolerances[2] = 0.01F;
  // Points 1,0 and 2,0 lie on the straight stretch to 9,0 and go, while the corner stays. In the
  // second contour everything lies on one line and just its two ends are left.
  readCpd(records(1, {"G01X0Y0", "G01X1Y0", "G01X2Y0", "G01X9Y0", "G01X9Y5"}));
  EXPECT_THAT(geometry(), ElementsAre("polyline 0,0 9,0 9,5"));
  readCpd(records(1, {"G01X0Y0", "G01X1Y0", "G01X2Y0", "G01X3Y0", "G01X9Y0"}));
  EXPECT_THAT(geometry(), ElementsAre("polyline 0,0 9,0"));
}

TEST_F(CpdReading, ReportsWhatItDoesNotKnow) {
  CMDL.inputKind = -1;
  readCpd(
      records(1, {"M12(B;P3)", "G02X1", "M77", "T01", "M19(UNITS=FEET)", "M19(NESTROTATION=90 REQUIRED)"}));
  // T01 passes without a message. The unexpected site number is reported but does not stop the
  // read, and the required rotation still finds the name P3.
  EXPECT_EQ(messages(),
            " RDCPD: UNEXPECTED EXPAND SETTING\n WARNING UNSUPPORTED G CODE:N001-01-01G02X1\n"
            " WARNING UNSUPPORTED M CODE:N001-01-01M77\n WARNING UNSUPPORTED UNITS:FEET\n P3 set nesting "
            "orientation to:90\n");
}

using CpdBatch = Batch;

TEST_F(CpdBatch, PliesBecomeLabelledPartsAndUnitsLastOneEntry) {
  write("mm.cpd", records(1, {"M19(UNITS=MM)"}) + triangle(1, "B1;P1"));
  // This file has no UNITS record. If the millimetres of mm.cpd stayed in force, its areas would
  // shrink by 25.4 squared. A triangle of 10 by 4 has an area of 20, and the small one inside
  // piece 1 takes away 0.5.
  write("plies.cpd",
        records(1, {"M19(MATERIAL=CARBON,3K)", "M19(DIRECTION=+45 DEG)"}) + triangle(1, "B1;P1") +
            records(1, {"M11(B1;P1)", "G01X1Y1", "G01X2Y1", "G01X1Y2", "G01X1Y1"}) + triangle(2, "B1;P2"));
  const Outcome outcome = run("CPD", "", {"mm.cpd", "gone.cpd", "plies.cpd"}, [] { CMDL.inputKind = 1; });
  EXPECT_THAT(outcome.log, HasSubstr("RDCPD:ERROR OPENING FILE gone.cpd"));
  EXPECT_NEAR(tvs::onlyPart("mm.TVS").netArea(), 20 / 25.4 / 25.4, 1e-4);

  std::vector<tvs::Part> parts = tvs::workpieces("plies.TVS");
  // Sorting by area puts the part with the hole first, whatever order the file has.
  std::ranges::sort(parts, {}, &tvs::Part::netArea);
  ASSERT_EQ(parts.size(), 2U);
  EXPECT_NEAR(parts[0].netArea(), 19.5, 1e-3);
  EXPECT_NEAR(parts[1].netArea(), 20, 1e-3);
  EXPECT_THAT(parts[0].texts(), ElementsAre("MATERIAL=CARBON;B1;P1;CARBON;45;0;ST"));
  EXPECT_THAT(parts[1].texts(), ElementsAre("MATERIAL=CARBON;B1;P2;CARBON;45;0;ST"));
}

}  // namespace
}  // namespace dorvinal::testing
