/*
 * Checks how rdcgs turns LINE records into polylines or points, and how the CGSE code reads a file
 * piece by piece. In that mode CMDL.endOfData carries the record at which the next call begins, so
 * the calls in a test build on each other and their order matters. The batch test then follows the
 * same path through to the part files.
 */
#include "readers/drawing/rdcgs.h"

#include "store/entities.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class CgsReading : public Reading {
 protected:
  static Status readCgs(std::string_view bytes, std::string_view code = "CGS") {
    return readWith(rdcgs, code, bytes);
  }
};

TEST_F(CgsReading, NameCodeAndClosureDecideTheClass) {
  struct Case {
    std::string_view header, lastPoint, geometry;
    Attributes attributes;
  };
  // Coordinates are in thousandths, so 1000 becomes 1. The end of the third line, 30 off in x and
  // in y, is drawn onto its start at 0,0, while the fourth keeps its end at 0.04.
  for (const Case& line : {
           Case{"LINE SHEET 0 4101", "30 0 0", "polyline 0,0 1,0 1,1 0.03,0", {251, 11, 1}},
           Case{"line P1 0 4A01", "0 1000.5 0", "polyline 0,0 1,0 1,1 0,0", {6, 6, 1}},
           Case{"LINE P1 0 4101", "30 -30 0", "polyline 0,0 1,0 1,1 0,0", {1, 1, 1}},
           Case{"LINE PANEL010194101 0 9ABC", "40 0 0 7 7 7", "polyline 0,0 1,0 1,1 0.04,0", {6, 2, 1}},
       }) {
    SCOPED_TRACE(line.header);
    // The star ends the data: JUNK after it would otherwise be reported, and no messages are
    // expected.
    ASSERT_EQ(readCgs(join(line.header, "\n0 0 0 1000 0 0 1000 1000 0\n", line.lastPoint, "\n*\nJUNK")),
              Status::Ok);
    EXPECT_THAT(geometry(), ElementsAre(line.geometry));
    EXPECT_EQ(onlyEntity().attributes, line.attributes);
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(CgsReading, AHighLineIsAListOfPoints) {
  ASSERT_EQ(
      readCgs("LINE A 0 3100\n0 0 283000 1000 0 0 2000 0 0\nLINE B 0 3100\n0 0 282999 1000 0 0 2000 0 0"),
      Status::Ok);
  EXPECT_THAT(geometry(),
              ElementsAre("line 0,0 0,0", "line 1,0 1,0", "line 2,0 2,0", "polyline 0,0 1,0 2,0"));
}

TEST_F(CgsReading, ReportsBlocksUnknownRecordsAndAnEarlyEnd) {
  // The BLOCK and the X record are each reported, the points of X are passed over, and the LINE
  // after them still loads.
  ASSERT_EQ(readCgs("BLOCK\nX P1 0 2100\n0 0 0 1 1 1\nLINE P2 0 2100\n0 0 0 1000 0 0\n"), Status::Ok);
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 1,0"));
  EXPECT_EQ(messages(), " RDCGS: BLOCK DATA NOT SUPPORTED\n RDCGS:BLOCK DATA NOT SUPPORTED\n");
  EXPECT_EQ(CMDL.warningFlag, 0);

  // The last header announces 2147483647 points but one follows, so the read must end at the end
  // of the file.
  EXPECT_EQ(readCgs("LINE P1 0 1100\n0 0 0\nCIRCLE 1\nLINE P1 0 2147483647100\n0 0 0\n"), Status::BadInput);
  EXPECT_THAT(messages(),
              HasSubstr("AT LINE     3\n CIRCLE 1\n RDCGS: UNEXPECTED EOF FOUND ON INPUT DATA\n"));
}

TEST_F(CgsReading, ACallEndsAtTheHeaderOfTheNextPiece) {
  const std::string_view file =
      "LINE PART00101 0 2100\n0 0 0 1000 0 0\nLINE PART00102 0 2100\n0 0 0 2000 0 0\n"
      "LINE PART00101 0 2100\n0 0 0 3000 0 0\nLINE PART00201 0 2100\n0 0 0 4000 0 0\n";
  // The first call takes the two PART00101 lines, leaves out the PART00102 line between them, and
  // stops at the PART002 header, which is record 7.
  ASSERT_EQ(readCgs(file, "CGSE"), Status::Ok);
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 1,0", "line 0,0 3,0"));
  EXPECT_EQ(CMDL.readerPartName, "PART001");
  EXPECT_EQ(CMDL.endOfData, 7);
  // This call starts at record 7 and reaches the end of the file, which sets the position back to
  // 1.
  ASSERT_EQ(readCgs(file, "CGSE"), Status::Ok);
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 4,0"));
  EXPECT_EQ(CMDL.endOfData, 1);

  // A record at which no call has stopped is found by counting.
  CMDL.endOfData = 5;
  ASSERT_EQ(readCgs(file, "CGSE"), Status::Ok);
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 3,0"));
  // One beyond the end of the file is a failure.
  CMDL.endOfData = 20;
  EXPECT_EQ(readCgs(file, "CGSE"), Status::BadInput);
  EXPECT_THAT(messages(), ::testing::EndsWith(" RDCGS: UNEXPECTED EOF FOUND ON INPUT DATA\n"));
  EXPECT_EQ(CMDL.endOfData, 1);

  // Even a file that cannot be opened leaves the position at 1 and takes the part name from the
  // path.
  EXPECT_EQ(rdcgs("dir/gone.cgs"), Status::BadInput);
  EXPECT_EQ(CMDL.endOfData, 1);
  EXPECT_EQ(CMDL.readerPartName, "gone");

  // With a small e the pieces are not separated, and the four lines load in one call.
  ASSERT_EQ(readCgs(file, "CGSe"), Status::Ok);
  EXPECT_EQ(geometry().size(), 4U);
}

using CgsBatch = Batch;

TEST_F(CgsBatch, EachPieceGetsItsOwnPartFile) {
  const Outcome outcome = import("CGSE", "marker.cgs",
                                 "LINE SHEET 0 2100\n0 0 0 9000 0 0\n"
                                 "LINE PFRONT101 0 5100\n0 0 0 4000 0 0 4000 2000 0\n0 2000 0 0 0 0\n"
                                 "LINE PFRONT101 0 4100\n1000 500 0 2000 500 0 1000 1500 0\n1000 500 0\n"
                                 "LINE PSLEEVE01 0 4100\n0 0 0 3000 0 0 0 2000 0\n0 0 0\nTERMINATE\n");
  ASSERT_EQ(outcome.status, 0) << outcome;
  EXPECT_THAT(outcome.log, HasSubstr("EXPANDING:PSLEEVE"));
  // The outline is 4 by 2 and the triangle inside it has legs of 1, so the net area is 8 - 0.5 =
  // 7.5.
  EXPECT_NEAR(tvs::onlyPart("PFRONT1.TVS").netArea(), 7.5, 1e-4);
  EXPECT_NEAR(tvs::onlyPart("PSLEEVE.TVS").netArea(), 3, 1e-4);
}

}  // namespace
}  // namespace dorvinal::testing
