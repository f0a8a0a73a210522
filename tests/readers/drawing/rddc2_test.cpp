/*
 * Gives rddc2 entities in the form of a header line followed by points, and checks what is stored,
 * passed over or reported. load puts the drawing header in front and expects Ok, while the tests
 * of truncated files call readWith. Many inputs end in a plain point at 7,7: it loads only if the
 * reader took exactly the lines of the entities before it.
 */
#include "readers/drawing/rddc2.h"

#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class Dc2Input : public Reading {
 protected:
  static std::vector<std::string> load(std::string_view entities) {
    EXPECT_EQ(readWith(rddc2, "dc2", join("0 0 9 9\n", entities)), Status::Ok);
    return geometry();
  }
};

TEST_F(Dc2Input, EntitiesAreLoadedOrPassedOver) {
  const std::string oldArc = "0 0\n1 0\n0 1\n0 0\n0 0\n3 1\n";
  // The units case divides by 25.4, so 25.4 becomes 1 and 254 becomes 10. Its third point is
  // spread over two lines, and the extra 7 on the last line is ignored. An arc of type 16 with two
  // points is passed over without a message.
  const std::pair<std::string, const char*> cases[] = {
      {"1 0\n4 1\n1,2", "line 1,2 1,2"},
      {"40 2\n25.4 1\n1 1\n1 4\n0 0\n25.4 0\n25.4\n50.8\n0 254 7", "polyline 0,0 1,0 1,2 0,10"},
      {"16 2\n5 5\n6 5\n16 3\n0 0\n1 0\n0 1", "arc 0,1 cw(0,0) 1,0"},
      {"5 3\n5 5\n6 5\n5 6\n5 7\n" + oldArc + "3 2", "arc 0,1 cw(0,0) 1,0"},
      {"5 7\n" + oldArc + "4 2\n3 2\n0 0\n1 0\n1 1\n1 1\n7 7", "line 7,7 7,7"},
      {"20 0\n1 1\n*\n15 -1\n1 1\n75 1\n1 1\n1 1\n11 1\n1 1\n32 5\n1 1\n7 7", "line 7,7 7,7"},
  };
  for (const auto& [entities, expected] : cases)
    EXPECT_THAT(load(entities), ElementsAre(expected)) << entities;
  EXPECT_EQ(messages(), "");
}

TEST_F(Dc2Input, TheHeaderGivesWidthColourAndStyle) {
  // Out-of-range values wrap: colour 300 becomes 300 - 255 = 45 and -1 becomes 254, layer 259
  // becomes 4, and style 9 becomes 1 while -1 becomes 7. Keep the two blanks in the second header,
  // since they alone change the colour from 2 to 0.
  const std::tuple<const char*, float, Attributes> cases[] = {
      {"1 2 0.5 0 2", 6, {0, 2, 2}},
      {"1  2 0.5 0 2", 6, {0, 0, 2}},
      {"1 2 0.5 0 9 300", 0.5F, {0, 45, 1}},
      {"21 259\n1 2 0.5 0 -1 -1", 0.5F, {4, 254, 7}},
  };
  for (const auto& [header, width, attributes] : cases) {
    load(join(header, "\n0 0\n1 0"));
    EXPECT_EQ(onlyEntity().attributes, attributes) << header;
    // The width is stored in the third coordinate of the end point.
    EXPECT_EQ(onlyEntity().end.z, width) << header;
  }
}

TEST_F(Dc2Input, ATextFillsItsBox) {
  // The base runs from 1,1 to 1,9, which gives the angle 90 and a length of 8. The trailing blanks
  // do not count, so four characters are 8 / 4 = 2 wide.
  EXPECT_THAT(load("3 3\n1 1\n1 9\n0 1\nABCD  "), ElementsAre("text 1,1 ABCD"));
  EXPECT_FLOAT_EQ(txtcom.angle[1], 90);
  EXPECT_FLOAT_EQ(txtcom.charWidth[1], 2);
  EXPECT_FLOAT_EQ(txtcom.height[1], 1);
  EXPECT_EQ(txtcom.textFlag[1], 1);

  // Here the third point lies below the base line, which adds 100 to the flag, and its lean gives
  // a slant of 45 degrees, kept in radians.
  load("3 3\n0 0\n4 0\n-1 -1\nABCD");
  EXPECT_EQ(txtcom.textFlag[1], 101);
  EXPECT_NEAR(txtcom.textValue[1], pi / 4, 1e-5);
}

TEST_F(Dc2Input, FaultyEntitiesAreReportedAndReadingGoesOn) {
  EXPECT_THAT(load("41 1\n0\n9 2\n1 1\n1 1\n16 3\n0 0\n1 0\nx y\n1 1\n7 7"), ElementsAre("line 7,7 7,7"));
  EXPECT_EQ(messages(),
            " RDDC2: BAD DRAWING SIZE UNITS AT:     2\n RDDC2: UNKNOWN DESIGN CAD TYPE AT LINE     3\n 9\n"
            " LDSPLN: UNEXPECTED ERROR FOUND WHEN READING POLYLINE DATA AT     6\n");
}

TEST_F(Dc2Input, AFileThatEndsInsideAnEntityFails) {
  const std::pair<const char*, const char*> cases[] = {{"1 3\n0 0", "LINES"},
                                                       {"16 3\n0 0", "ARC"},
                                                       {"3 3\n0 0", "TEXT"},
                                                       {"40 1", "DRAWING SIZE UNITS"},
                                                       {"40 3\n1\n0", "DRAWING SIZE UNITS"},
                                                       {"20 0\n1 1", "SYSTEM PARAMETERS"},
                                                       {"17 1\n0 0", "HATCH"}};
  for (const auto& [entity, name] : cases) {
    EXPECT_EQ(readWith(rddc2, "dc2", join("0 0 9 9\n", entity)), Status::BadInput) << entity;
    EXPECT_THAT(messages(), HasSubstr(join("RDDC2: UNEXPECTED EOF FOUND WHEN READING ", name, " AT:")));
  }
}

TEST_F(Dc2Input, APointListTooLongForTheStoreLoadsNothing) {
  std::string points;
  // The list is refused as a whole, but its 32701 lines must still be read, or the point after it
  // would not be found.
  for (int x = 0; x < 32701; ++x) points += std::to_string(x) + ". 0\n";
  EXPECT_THAT(load("1 32701\n" + points + "1 1\n7 7"), ElementsAre("line 7,7 7,7"));
  EXPECT_EQ(messages(), " LDSPLN: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED\n");
}

}  // namespace
}  // namespace dorvinal::testing
