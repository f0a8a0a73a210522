/*
 * Feeds short ddd texts to rdasci and checks the loaded geometry, layers, text store, status and
 * messages. lineBlock writes one complete line block, and load wraps blocks between a header and a
 * final end, expects Ok and returns the geometry. Tests of early or failing ends call readWith
 * with their own header, because load would add the closing word.
 */
#include "readers/drawing/rdasci.h"

#include "store/maps.h"
#include "store/views.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

const std::string noAttributes = "attributes\nendattributes\n";

std::string lineBlock(const std::vector<std::string>& points, int layer = 0) {
  // The last number is the count of point records, taken from the vector so that it agrees with
  // the records; an empty vector gives a block with count 0.
  std::string block = join("line 0 2 ", std::to_string(layer), " 3 ", std::to_string(points.size()), '\n');
  for (const std::string& point : points) block += "p " + point + '\n';
  return block + noAttributes + "endline\n";
}

class DddInput : public Reading {
 protected:
  static std::vector<std::string> load(std::string_view blocks) {
    // The header ends in carriage return and line feed but the blocks in a plain line feed, so
    // both endings pass through the reader.
    EXPECT_EQ(readWith(rdasci, "asci", join("ddd 1\r\n", blocks, "end")), Status::Ok) << messages();
    return geometry();
  }
};

TEST_F(DddInput, ALineBlockIsSplitWhereThePenIsUp) {
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"seg 0 0 0", "seg 1 1 0", "seg 1 1 0", "seg 1 1 1"}, {"polyline 0,0 1,0 1,1"}},
      {{"seg 1 0 0", "seg 1 1 0", "seg 1 1 1"}, {"polyline 0,0 1,0 1,1 0,0"}},
      {{"seg 0 0 0", "seg 1 1 0", "seg 0 1 1", "seg 1 0 1"}, {"line 0,0 1,0", "line 1,1 0,1"}},
      {{"seg 1 0 0", "seg 1 1 0", "seg 0 1 1"}, {"line 0,0 1,0", "line 1,1 0,0"}},
      {{"seg 0 1 0", "arc 3 0 0", "arcend 1 0 1"}, {"polyline 1,0 ccw(0,0) 0,1"}},
      {{"arcend 1 1 0", "seg 1 0 1", "arc 1 0 0"}, {"polyline 1,0 0,1 cw(0,0) 1,0"}},
      {{"arc 1 0 0", "arcend 1 1 0", "seg 1 0 1"}, {"polyline 0,1 cw(0,0) 1,0 0,1"}},
      {{"seg 0 0 0", "seg -1 1 0", "seg 2 1 1"}, {}},
      {{}, {}},
  };
  for (const auto& [points, expected] : cases) {
    EXPECT_THAT(load(lineBlock(points)), ::testing::UnorderedElementsAreArray(expected)) << lineBlock(points);
    for (const Entity& entity : entities()) {
      // The expected strings give only x and y, so the third coordinate of the stored rows is
      // checked here.
      for (const Row& row : storeItems.path(entity)) EXPECT_EQ(row.at.z, 0);
    }
  }
}

TEST_F(DddInput, TextLinesAreJustifiedAsABlock) {
  // With 11 the two lines lie at y 6 and 5, above the anchor 5,5; with 15 they lie at 4 and 3,
  // below it. The third text is turned by 90 degrees, so its lines advance in x, and the short B
  // starts at the same y as the long line.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"11 5 5 1 1 1 0 0 0 2\nA\nB", {"text 5,6 A", "text 5,5 B"}},
      {"15 5 5 1 1 1 0 0 0 2\nA\nB", {"text 5,4 A", "text 5,3 B"}},
      {"31 5 5 1 -1 1 0 2 0 2\nABCDEFGHIJ\nB", {"text 4,1 ABCDEFGHIJ", "text 5,1 B"}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_THAT(load(join("text 3 1 ", text, "\nstring 0\nendstring\n", noAttributes)),
                ::testing::UnorderedElementsAreArray(expected));
  }
  EXPECT_NEAR(txtcom.angle[1], 90, 1e-4);
  EXPECT_EQ(txtcom.height[1], 0.8F);
  EXPECT_EQ(txtcom.textFlag[1], 231);
}

TEST_F(DddInput, NestingNamesTheLayers) {
  CMDL.mapExtension = "MAP";
  write("LAYER.MAP", "h5,4\ncc5,14\nh3,*\n");
  // The map must be written and its extension set before this call, and the call must come before
  // the load that uses the layers.
  redmap();
  const auto line = [](const std::string& y, int layer) {
    return lineBlock({"seg 0 0 " + y, "seg 1 1 " + y}, layer);
  };
  // The word end inside the string is text and must not close the drawing. Layer 5 becomes 4 in
  // the hatch and 14 in the call nested in it, layer 3 stays 3 by the star, and layer 5 in the
  // view has no entry and stays 5.
  load("textbuf\nstring 1\nend\nendstring\nstring 0\nendstring\nendtextbuf\nhatch\n" + noAttributes +
       line("1", 5) + line("2", 3) + "call\n" + noAttributes + "transform 1 2 3 4 5 6\n" + line("3", 5) +
       "endcall\nendhatch\n" + "view\nparams\n" + noAttributes + line("4", 5));

  std::vector<int> layers(4);
  // Each line has its own y from 1 to 4, which serves as its index whatever the order of the
  // entities.
  for (const Entity& entity : entities())
    layers.at(static_cast<int>(entity.begin.y) - 1) = entity.attributes.layer;
  EXPECT_THAT(layers, ElementsAre(4, 3, 14, 5));
  EXPECT_THAT(views.matrix[1].entries, ElementsAre(1, 2, 0, 3, 4, 0, 5, 6, 0));
}

TEST_F(DddInput, AStrayClosingWordEndsTheDrawing) {
  // The second endline has no open block and ends the read with Ok; if reading went on, the word
  // after it would leave a message.
  EXPECT_EQ(readWith(rdasci, "asci", "ddd\n" + lineBlock({"seg 0 0 0", "seg 1 1 0"}) + "endline\nwhat\n"),
            Status::Ok);
  EXPECT_THAT(geometry(), ElementsAre("line 0,0 1,0"));
  EXPECT_EQ(messages(), "");
}

TEST_F(DddInput, ABrokenStructureEndsTheRead) {
  std::string deep;
  for (int depth = 0; depth <= 100; ++depth) deep += "dimen\n";
  const std::pair<std::string, const char*> cases[] = {
      {" \x1A", "RDASCI: UNEXPECTED EOF FOUND ON INPUT DATA     2\n"},
      {"what\n", "what\n RDASCI: UNKNOWN DDD TYPE AT LINE     2\n"},
      {"symbol\nendhatch\n", "RDASCI: endhatch out of sequence AT LINE     3\n"},
      {"string 2\na\nendstring\nend\n", "RDASCI: BAD string format at:     5\n"},
      {"hatch\nattributes\n", "RDASCI: BAD attribute format at:     4\n"},
      {"call\n" + noAttributes + "end\n", "RDASCI: BAD transform format at:     5\n"},
      {lineBlock({"curve 1 0 0"}), "RDASCI: UNKNOWN line segment at:     3\n"},
      {deep, "RDASCI: BLOCKS NESTED TOO DEEP AT LINE   102\n"},
  };
  for (const auto& [blocks, message] : cases) {
    EXPECT_EQ(readWith(rdasci, "asci", "ddd\n" + blocks), Status::BadInput);
    EXPECT_THAT(messages(), ::testing::EndsWith(message));
  }
}

}  // namespace
}  // namespace dorvinal::testing
