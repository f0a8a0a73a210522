/*
 * Sends DFX keywords with their value lines to rddfx and compares entities, text store, messages
 * and status. Keywords are accepted in capitals or in small letters, and a read succeeds only when
 * it meets an eof keyword. load appends that keyword, so the tests of incomplete files call
 * readWith instead.
 */
#include "readers/drawing/rddfx.h"

#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class DfxInput : public Reading {
 protected:
  static std::vector<std::string> load(std::string_view records) {
    // The LINE after eof has no values and would fail if it were read, so Ok also shows that
    // reading stops at eof.
    EXPECT_EQ(readWith(rddfx, "dfx", join(records, "\neof\nLINE")), Status::Ok);
    return geometry();
  }
};

TEST_F(DfxInput, RecordsBecomeEntities) {
  // Angles are in radians, and 1.570796 is a quarter turn; a sweep of 0 leaves a point. The fifth
  // number of a POLY closes it when 1 and leaves it open when 2. In the last case EOF stands where
  // content is expected, so it is skipped with the content and does not end the file.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"line\n0 1 2\n0,0,\n3,4,9", {"line 0,0 3,4"}},
      {"PTMARK\n0 1 2 3 4 0.1 0.1", {"line 3,4 3,4"}},
      {"ARC\n0 1 2 0 0 1 0 1.570796", {"arc 0,1 cw(0,0) 1,0"}},
      {"ARC\n0 1 2 0 0 1 0 -1.570796", {"arc 1,0 cw(0,0) 0,-1"}},
      {"ARC\n0 1 2 0 0 1 0 0", {"line 1,0 1,0"}},
      {"POLY\n0 1 2 0 1 0 0 0 3\n0 0\n1 0\n1 1", {"polyline 0,0 1,0 1,1 0,0"}},
      {"POLY\n0 1 2 0 1 0 0 0 0\nPOLY\n0 1 2 0 2 0 0 0 3\n0 0\n1 0\n1 1", {"polyline 0,0 1,0 1,1"}},
      {"HEADER\nEOF\n2\n3\n4\n5\n6\nSYMDEF\nEOF\nenddef\nSYMNOTE\n1\nEOF\nSYMBOL\nEOF", {}},
  };
  for (const auto& [records, expected] : cases) EXPECT_EQ(load(records), expected) << records;
  EXPECT_EQ(messages(), "");
}

TEST_F(DfxInput, TheCentreOfACircleIsScaledOnce) {
  // The values are divided by the factor: the centre 8,4 becomes 4,2 and the radius 2 becomes 1. A
  // centre scaled twice would lie at 2,1. The full circle is stored as two halves.
  CMDL.scaleFactor = 2;
  EXPECT_THAT(load("ARC\n0 1 2 8 4 2 0 6.28319"),
              UnorderedElementsAre("arc 3,2 cw(4,2) 5,2", "arc 5,2 cw(4,2) 3,2"));
}

TEST_F(DfxInput, TheLinesOfANoteLieAtOnePoint) {
  // Both lines keep the point 5,6 and are not moved apart, and the angle is turned from radians
  // into degrees.
  EXPECT_THAT(load("NOTE\n3 1 2 1 5 6 0.5 0.25 1.570796 0 2\nONE\nTWO"),
              UnorderedElementsAre("text 5,6 ONE", "text 5,6 TWO"));
  EXPECT_EQ(entities().at(1).attributes, (Attributes{3, 1, 2}));
  EXPECT_EQ(txtcom.height[2], 0.5F);
  EXPECT_NEAR(txtcom.angle[2], 90, 1e-3);
}

TEST_F(DfxInput, AnUnknownKeywordWarnsAndABadValueFails) {
  EXPECT_EQ(readWith(rddfx, "dfx", "Line\nPOLY\n0 1 2 x\nEOF"), Status::BadInput);
  EXPECT_EQ(messages(),
            " RDDFX: UNKNOWN DRAFIX TYPE AT LINE     2\n Line\n"
            " RDDFX: UNEXPECTED ERROR FOUND WHEN READING ARC AT     3\n");
}

TEST_F(DfxInput, AFileWithoutItsLastKeywordFails) {
  // The first LINE is complete, yet the read fails for want of eof. In the header and symbol cases
  // EOF is consumed as content, so the data runs out after it.
  const std::pair<const char*, const char*> cases[] = {
      {"LINE\n0 1 2 0 0 3 4", "ON INPUT DATA"},
      {"LINE\n0 1 2 0 0", "WHEN READING LINE AT"},
      {"POLY\n0 1 2 0 1 0 0 0 3\n0 0", "WHEN READING ARC AT"},
      {"HEADER\n1\nEOF", "WHEN READING HEADER AT"},
      {"SYMDEF\nEOF", "WHEN READING SYMBOL DEFINITION AT"},
      {"SYMNOTE\n2\nEOF", "WHEN READING SYMBOL NOTE AT"},
      {"NOTE\n3 1 2 1 5 6 0.5 0.25 0 0 2\nONE", "WHEN READING NOTE AT"}};
  for (const auto& [records, where] : cases) {
    EXPECT_EQ(readWith(rddfx, "dfx", records), Status::BadInput) << records;
    EXPECT_THAT(messages(), HasSubstr(join("RDDFX: UNEXPECTED EOF FOUND ", where)));
  }
}

}  // namespace
}  // namespace dorvinal::testing
