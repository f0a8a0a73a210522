/*
 * Tests the steps that turn one line of a machine program into values: nexval reads a number,
 * strrep applies the site's replacements, prceks and prcval fill AddressWords from a block, and
 * nexcom and getcom store and find comments. The fixture calls initcm first, so each test starts
 * with a fresh comment table. centreFromRadius, which finds the centre of an arc given by its
 * radius, is checked at the end.
 */
#include "nc/words.h"

#include "nc/arc_centre.h"
#include "store/coment.h"
#include "store/entities.h"
#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

class NcWords : public InDirectory {
 protected:
  NcWords() { initcm(); }

  static void comment(std::string_view text) {
    std::size_t position = 0;
    nexcom(text, position);
  }
};

TEST_F(NcWords, NumbersEndAtTheNextLetter) {
  struct Case {
    std::string_view text;
    float value;
    bool whole;
    std::size_t end;
  };
  // A point makes a number not whole, even in "3.". A minus without digits gives -10, while a lone
  // plus gives 0. Where no number starts, the position stays where it was.
  for (const Case& c : {Case{"12.5Y", 12.5F, false, 4},
                        {"-125", -125, true, 4},
                        {"+.5E3", 0.5F, false, 3},
                        {"-Y", -10, true, 1},
                        {"+", 0, true, 1},
                        {"Y1", 0, true, 0},
                        {"", 0, true, 0},
                        {"-.", 0, false, 2},
                        {"3.", 3, false, 2}}) {
    std::size_t position = 0;
    const WordNumber number = nexval(c.text, position);
    EXPECT_EQ(std::tuple(number.value, number.whole, position), std::tuple(c.value, c.whole, c.end))
        << c.text;
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(NcWords, ABadNumberIsReportedAndNotPassed) {
  // A sign or a second point inside a number spoils all of it, and the last text is too large for
  // a 32-bit integer. The position does not move, so a caller that loops must step on by itself.
  for (const std::string_view text : {"1.5-3", "1.2.3", "4-4", "99999999999"}) {
    std::size_t position = 0;
    EXPECT_EQ(nexval(text, position).value, 0);
    EXPECT_EQ(position, 0U);
    EXPECT_THAT(messages(), HasSubstr(join("WARNING:NEXVAL: BAD VALUE FOUND:", text)));
  }
}

TEST_F(NcWords, ReplacementsNeverMatchInsideEachOther) {
  // The first pair that fits wins, even against a longer one. A pair works once per text, so the
  // last M47 stays, and text that was put in is not searched again. An old text without a partner
  // becomes a blank, and a pair of quotes removes it.
  EXPECT_EQ(strrep("ABC", "AB:X:ABC:Y"), "XC");
  EXPECT_EQ(strrep("M47G70M47", "G70:M47G20:M47:M2"), "M2M47G20M47");
  EXPECT_EQ(strrep("X1G71Y2", "G70:G20:G71"), "X1 Y2");
  EXPECT_EQ(strrep("X1G71Y2", "G71:\"\""), "X1Y2");
}

TEST_F(NcWords, ARepeatedLetterSplitsTheBlockWhichIsReplacedOnlyOnce) {
  CMDL.ncTextReplacements = "G90:G20G90";
  AddressWords words("GXY");
  words['X'].divisor = 1000, words['Y'].divisor = -1;
  Block block("G90X125Y2.5{SPEED=5}X9");

  // G90 becomes G20G90, and the first call takes G20 and stops before the repeated G. The rest
  // must not be replaced again, or G20 would come back on every call.
  ASSERT_TRUE(prceks(block, words));
  EXPECT_EQ(words['G'].integer, 20);
  EXPECT_EQ(block.text(), "G90X125Y2.5(SPEED=5)X9");
  words.clearSeen();
  EXPECT_FALSE(prceks(block, words));
  // X125 has no point, so real is 125 / 1000 while integer keeps 125. The divisor -1 just turns
  // the sign of Y.
  EXPECT_EQ(words['X'].real, 0.125F);
  EXPECT_EQ(words['X'].integer, 125);
  EXPECT_EQ(words['Y'].real, -2.5F);
  EXPECT_EQ(getcom("SPEED"), "5");
  EXPECT_EQ(messages(), "");

  block.assign("*Q1");
  prceks(block, words);
  EXPECT_THAT(messages(), HasSubstr("WARNING:PRCEKS:UNKNOWN CODE:Q"));
  EXPECT_THAT(messages(), Not(HasSubstr("*")));
}

TEST_F(NcWords, CutterRecordsScaleOnlyTheirCoordinates) {
  AddressWords words("GDHNMXYSQIJ");
  // X1.5 has a point and becomes 1.5 * 1000 = 1500, whereas Y20 stays 20. G is not scaled: 1.5 is
  // cut to 1 and reported, and that is the one report.
  prcval("G1.5X1.5Y20Z1", words, 1000);
  EXPECT_EQ(std::tuple(words['G'].integer, words['X'].integer, words['Y'].integer), std::tuple(1, 1500, 20));
  EXPECT_FALSE(words['M'].seen);
  const std::string log = messages();
  EXPECT_THAT(log, HasSubstr("WARNING:PRCVAL:UNKNOWN CODE:Z"));
  EXPECT_THAT(log, HasSubstr("WARNING:PRCVAL:\"VALUE\" MUST BE INTEGER"));
  EXPECT_EQ(log.find("MUST BE"), log.rfind("MUST BE"));
}

TEST_F(NcWords, ACommentReplacesItsValueAndLeavesTheOthers) {
  for (const char* text : {"WIDTH=48.0)", "FINISHED)", "LENGTH=240", "WIDTH=6)X", ")", "=A LONGER ONE)"})
    comment(text);
  EXPECT_EQ(getcom("WIDTH"), "6");
  // A comment without a key is filed under a blank.
  EXPECT_EQ(getcom(" "), "A LONGER ONE");
  EXPECT_EQ(getcom("LENGTH"), "240");
  EXPECT_EQ(getcom("ZTOP"), "");
  EXPECT_EQ(getcom("ZTOP"), "");
  EXPECT_EQ(stripped(messages()), "WARNING: GETCOM NOT IN TABLE:ZTOP");
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(NcWords, AFullCommentTableWarnsOnceAndKeepsWhatItHas) {
  comment("A=" + std::string(32764, 'x'));
  comment("B=1");
  comment("A=2");
  // Keys up to 254 still fit and 255 is refused; one warning stands for it and the keys after it.
  for (int key = 1; key <= 300; ++key) comment(std::to_string(key) + "=V");
  EXPECT_EQ(getcom("A"), "2");
  EXPECT_EQ(getcom("254"), "V");
  EXPECT_EQ(getcom("255"), "");
  EXPECT_EQ(stripped(messages()), "WARNING:NEXCOM: COMMENT TABLE IS FULL");
}

TEST_F(NcWords, TheSignOfTheRadiusChoosesTheSide) {
  EXPECT_THAT(centreFromRadius({0, 0}, {1, 1}, 1, Sense::CounterClockwise), PointNear(0, 1));
  // A negative radius takes the long way round, here 270 degrees instead of 90. In the last case
  // radius 1 cannot span a distance of 4, so the centre falls halfway.
  EXPECT_THAT(centreFromRadius({0, 0}, {1, 1}, -1, Sense::CounterClockwise), PointNear(1, 0));
  EXPECT_THAT(centreFromRadius({0, 0}, {1, 1}, 1, Sense::Clockwise), PointNear(1, 0));
  EXPECT_THAT(centreFromRadius({0, 0}, {4, 0}, 1, Sense::Clockwise), PointNear(2, 0));
}

}  // namespace
}  // namespace dorvinal::testing
