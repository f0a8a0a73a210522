/*
 * Builds nested BXF blocks as text, lets rdbxf read them and compares the stored entities, their
 * attributes and the messages. block() and polyline() compose the input from the inside out, and
 * readEntities() wraps the bodies in an ENTITIES section behind optional tables. Besides the known
 * entities the tests cover unknown blocks, full buffers and files that break off, and the batch
 * test follows a plate up to its part file.
 */
#include "readers/cutting/bxf/rdbxf.h"

#include <numbers>

#include "base/numbers.h"
#include "store/drawing_tables.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

// The lines handed in must bring their own line ends, because the closing brace has to stand on a
// line by itself.
std::string block(std::string_view name, std::string_view lines) { return join(name, " {\n", lines, "}\n"); }

// The items go in front of the vertices, so a test can slip settings, nested LEADIN blocks or
// ready-made vertices into the same polyline.
std::string polyline(std::string_view items, std::initializer_list<std::string_view> vertices) {
  std::string lines(items);
  for (const std::string_view vertex : vertices) lines += block("VERTEX", join("\tptb\t", vertex, '\n'));
  return block("POLYLINE", lines);
}

class LaserReading : public Reading {
 protected:
  static void readEntities(std::string_view bodies, std::string_view tables = "") {
    EXPECT_EQ(readWith(rdbxf, "BXF", join(tables, block("ENTITIES", bodies))), Status::Ok);
  }
};

TEST_F(LaserReading, TechnologyAndClosureClassAPolyline) {
  const std::string tables =
      block("TABLES", block("TECHNOLOGY", block("TECHSET", "ID 7\nSET CUT ENGRAVE\n") +
                                              block("TECHSET", "ID 8\nSET LEADINPULSATE\n") +
                                              block("TECHSET", "ID 9\nSET LEADINPULSATE MICROBRIDGE\n") +
                                              block("TECHSET", "SET ENGRAVE\n")));
  // TECHID picks a TECHSET by its ID. A closed outline is {4,10,1} by itself, {4,40,1} with set 7
  // and {0,1,0} with set 9. Sets named inside a nested block count as well: set 8 in LEADIN gives
  // {1,10,0} and set 7 in LEADOUT {4,10,1}. The last set has no ID and must not disturb the
  // others.
  const std::pair<std::string_view, Attributes> cases[] = {
      {"closed TRUE\nCLOSED FALSE\n", {0, 1, 0}}, {"CLOSED true\n", {4, 10, 1}},
      {"CLOSED TRUE\nTECHID 7\n", {4, 40, 1}},    {"CLOSED TRUE\nLEADIN {\nTECHID 8\n}\n", {1, 10, 0}},
      {"CLOSED TRUE\nTECHID 9\n", {0, 1, 0}},     {"TECHID 8\n", {4, 10, 0}},
      {"LEADOUT {\nTECHID 7\n}\n", {4, 10, 1}}};
  for (const auto& [items, attributes] : cases) {
    readEntities(polyline(items, {"0 0", "1 0", "1 1"}), tables);
    EXPECT_EQ(onlyEntity().attributes, attributes) << items;
  }
  // An elevation left over from earlier work must not reach the new points, so z is expected to be
  // 0 and not 5. The polyline without vertices leaves no entity, while the one with a single
  // vertex does.
  polycm.elevation = 5;
  readEntities(polyline("CLOSED TRUE\n", {}) + polyline("CLOSED TRUE\n", {"2 3"}));
  EXPECT_EQ(onlyEntity().attributes, (Attributes{4, 10, 1}));
  EXPECT_EQ(onlyEntity().end, (Point{2, 3, 0}));
}

TEST_F(LaserReading, ReadsTheSketchedEntities) {
  readEntities(block("LINE", "# note\n\nP1 1 2\nP2 3 4\n") + block("CIRCLE", "CEN 2 3\nRAD 1\n") +
               block("ARC", "RAD 1\nA2 90\n") + block("ARC", "RAD 2\nA1 270\nA2 0\n") +
               block("DIMENSION", "TYPE ROTATED\nREF1 1 0\nREF2 5 5\nDIMREF 0 7\n") +
               block("DIMENSION", "REF1 1 0\nREF2 5 5\nDIMREF 0 7\n"));
  // A circle is an arc that starts and ends at its rightmost point, here 2+1,3. The first ARC
  // gives no centre and no A1, which then count as 0,0 and 0, and it runs clockwise from 0,1 to
  // 1,0. A ROTATED dimension is drawn from REF2 to DIMREF, the other one from REF2 to REF1.
  EXPECT_THAT(geometry(), ElementsAre("line 1,2 3,4", "arc 3,3 cw(2,3) 3,3", "arc 0,1 cw(0,0) 1,0",
                                      "arc 0,-2 cw(0,0) 2,0", "line 5,5 0,7", "line 5,5 1,0"));
  EXPECT_EQ(entities().at(0).attributes, (Attributes{251, 15, 15}));
}

TEST_F(LaserReading, GoesOnBehindWhatItDoesNotKnow) {
  std::string unread;
  // The 300 unknown items pass without a message, whereas unknown blocks are reported. P2 9 9
  // belongs to the skipped PEN block, so the line must end at the later P2 1 1.
  for (int k = 0; k < 300; ++k) unread += join("NOTE", intField(k, 3, 3), " x\n");
  readEntities(
      block("TEXT", block("FONT", "A 1\n")) + block("LINE", block("PEN", "P2 9 9\n") + unread + "P2 1 1\n"),
      "extra 1\nHEADER  {\nFIELDS\n}\n}\n" + block("LINKS", block("DIRECTLINK", "FROM 1\n")));
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 1,1"));
  EXPECT_EQ(messages(),
            " RDBXF:WARNING UNKNOWN SECTION:extra 1EXTRA\n RDBXF:WARNING BAD SECTION SYNTAX:HEADER  {\n"
            " RDBXF:WARNING UNKNOWN BODY:TEXT { IN SECTION:ENTITIES\n RDBXF:WARNING UNKNOWN SUBODY:PEN { IN "
            "BODY:LINE\n");
}

TEST_F(LaserReading, PaddingBehindTheLastLineIsNoLine) {
  // Blanks, a tab and the old DOS end-of-file character follow the last brace. They must not be
  // taken for the name of an unknown section.
  EXPECT_EQ(readWith(rdbxf, "BXF", join(block("ENTITIES", block("LINE", "P2 1 1\n")), " \t\x1A")),
            Status::Ok);
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 1,1"));
  EXPECT_EQ(messages(), "");
}

TEST_F(LaserReading, RefusesAPolylineThatDoesNotFit) {
  std::string vertices;
  // The loop runs up to and including the capacity, which makes one vertex too many. That polyline
  // is dropped as a whole, and the next one must start with an empty buffer.
  for (int k = 0; k <= PolylineBuffer::capacity; ++k) vertices += "VERTEX {\nPTB 1 1\n}\n";
  readEntities(polyline(vertices, {}) + polyline("", {"0 0", "1 0"}));
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 1,0"));
  EXPECT_THAT(messages(), HasSubstr("VERTEX LIMITS"));
}

TEST_F(LaserReading, AnEleventhTechnologyOfAKindIsReported) {
  std::string sets;
  // Ten sets with CUT fit and the eleventh causes the message.
  for (int id = 1; id <= 11; ++id) sets += block("TECHSET", join("SET CUT\nID ", intField(id, 2), '\n'));
  readEntities("", block("TABLES", block("TECHNOLOGY", sets)));
  EXPECT_EQ(messages(), " RDBXF: TECHNOLOGY LIST LIMITS HAVE BEEN EXCEEDED\n");
}

using LaserBatch = Batch;

TEST_F(LaserBatch, APlateBecomesAPartAfterACutOffFile) {
  // The third number of a vertex is the bulge of the stretch that follows, and 1 means a half
  // circle. The right side thus adds a half disc of radius 1, or pi/2, and the two vertices of the
  // second polyline form a hole of radius 0.5, or pi/4. Together that is 8 + pi/4.
  std::string plate = block("ENTITIES", polyline("CLOSED TRUE\n", {"0 0 0", "4 0 1", "4 2 0", "0 2 0"}) +
                                            polyline("CLOSED TRUE\n", {"1 1 1", "2 1 1"}));
  // Without its last line end the file must still count as complete.
  plate.pop_back();
  write("plate.bxf", plate);
  write("cut.bxf", "ENTITIES {\nPOLYLINE {\nVERTEX {\n");
  const Outcome outcome = run("BXF", "", {"cut.bxf", "plate.bxf"});
  EXPECT_THAT(outcome.log, HasSubstr("RDBXF: UNEXPECTED EOF FOUND ON INPUT DATA     4\n"));
  EXPECT_FALSE(exists("cut.TVS"));
  EXPECT_NEAR(tvs::onlyPart("plate.TVS").netArea(), 8 + std::numbers::pi / 4, 1e-3);
  EXPECT_EQ(CMDL.optionWord, 64);
}

}  // namespace
}  // namespace dorvinal::testing
