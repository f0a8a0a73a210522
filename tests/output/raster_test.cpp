/*
 * Exports small drawings as bitmaps and printer files and compares the decoded pixels with what
 * the geometry predicts. The fixture draws through its base class; bitmap() and printed() run an
 * export and turn its bytes into rows of one character per pixel, top row first, so that the two
 * formats can be compared. Two tests go below the export, to the addressing of the page store and
 * to clipped lines, which are checked against the plain reference walked(). Settings in CMDL and
 * the message log carry over between the exports of a test, so the order of its steps matters.
 */
#include <random>

#include "output/raster/pixels.h"
#include "support/exporting.h"

namespace dorvinal::testing {
namespace {

using ::testing::SizeIs;
using ::testing::StartsWith;
using Rows = std::vector<std::string>;

class Raster : public Exporting {
 protected:
  /// The colour indexes of a bitmap of the default page, by row from the top.
  Rows bitmap(std::string_view code = "bmp") {
    const std::string bytes = exported(code);
    // The 1078 bytes ahead of the pixels are 14 and 40 of headers and 256 colours of 4 bytes; 600
    // by 750 pixels add 450000.
    EXPECT_THAT(bytes, SizeIs(451078));
    Rows rows;
    // A bitmap stores its lowest row first, so reading backwards puts the top row at index 0.
    for (int row = 749; row >= 0; --row) rows.push_back(bytes.substr(1078 + row * 600, 600));
    return rows;
  }

  /// The rows of a printer file, each decoded to one character per pixel: '#' for ink.
  Rows printed(std::string_view code, std::size_t width) {
    const std::string bytes = exported(code);
    EXPECT_THAT(bytes, ::testing::EndsWith("\033*rB\033E"));
    Rows rows;
    int mode = 0;
    for (std::size_t at = bytes.find("\033*b"); bytes.compare(at, 3, "\033*b") == 0;) {
      std::size_t digits = 0;
      const int number = std::stoi(bytes.substr(at + 3, 5), &digits);
      // Skips the three opening characters, the digits and the letter: for a command with one
      // digit, such as 6W, the data starts 5 characters on.
      at += 4 + digits;
      if (bytes[at - 1] == 'M') {
        mode = number;
        continue;
      }
      std::string& row = rows.emplace_back();
      for (const char byte : unpacked(bytes.substr(at, number), mode)) {
        for (int bit = 7; bit >= 0; --bit) row += (byte >> bit & 1) != 0 ? '#' : ' ';
      }
      // Rows hold whole bytes, so 637 pixels arrive as 640 bits and the surplus is cut; a shorter
      // row is filled with blanks.
      row.resize(width, ' ');
      at += number;
    }
    return rows;
  }

  // Mode 1 holds pairs of a count less one and a byte, so 2 and A give AAA. Other modes but 0 are
  // read as a count less one and that many plain bytes; counts above 128 fail there, because
  // repeats are not decoded.
  static std::string unpacked(const std::string& data, int mode) {
    if (mode == 0) return data;
    std::string bytes;
    for (std::size_t at = 0; at < data.size();) {
      const std::size_t count = static_cast<unsigned char>(data[at++]) + 1U;
      EXPECT_LE(count, mode == 1 ? 256U : 128U);
      bytes += mode == 1 ? std::string(count, data.at(at)) : data.substr(at, count);
      at += mode == 1 ? 1 : count;
    }
    return bytes;
  }
};

TEST_F(Raster, DrawsInColourWithDashes) {
  look = {0, 300, 0};
  rectangle(8, 10);
  look = {0, -5, 0x00FF};
  line({0, 5}, {8, 5});
  look = {9, 1, 0};
  line({0, 7}, {8, 7});

  const Rows rows = bitmap();
  EXPECT_EQ(rows[0].substr(0, 598), std::string(598, 44));
  // Set bits of the style are gaps: steps 1 to 7 are blank and 8 to 15 are drawn. Step n lands on
  // index n - 1 and the frame takes index 0, which leaves 6 blanks before the 8 pixels.
  EXPECT_EQ(rows[373].substr(1, 30),
            join(std::string(6, '\xFF'), std::string(8, 5), std::string(8, '\xFF'), std::string(8, 5)));
  // These are the top edge, the bottom edge and the dashed line, whose step 301 uses the clear bit
  // 13. The line on layer 9 leaves no pixel.
  EXPECT_EQ(std::ranges::count_if(rows, [](const std::string& row) { return row[300] != '\xFF'; }), 2 + 1);
  EXPECT_EQ(bitmap("bmpB")[373].substr(0, 598), std::string(598, 0));
  EXPECT_EQ(CMDL.rasterDpi, 75);
}

TEST_F(Raster, EveryPclVersionShowsThePixelsOfTheBitmap) {
  look.style = 0;
  rectangle(8, 10);
  arc({{7, 5}, {4, 5}, {7, 5}, Sense::Clockwise});
  text({1, 1}, "Pcl");
  Rows expected = bitmap();
  for (std::string& row : expected) {
    for (char& pixel : row) pixel = pixel == '\xFF' ? ' ' : '#';
  }
  for (const char* code : {"pcl3", "pcl4", "pcl5"}) {
    EXPECT_EQ(CMDL.warningFlag, 0);
    EXPECT_TRUE(printed(code, 600) == expected) << code;
  }
  EXPECT_THAT(messages(), HasSubstr("WARNING:REC2PCL - UNSUPPORTED PCL VERSION."));

  CMDL.rasterDpi = 300;
  // The top edge is 2400 pixels or 300 bytes: the first pair repeats ink 256 times, the second 43
  // times, and a third pair ends the row.
  EXPECT_THAT(exported("pcl4"), StartsWith("\033*t300R\033*r0A\033*b1M\033*b6W\xFF\xFF\x2A\xFF"));
}

TEST_F(Raster, AnOddWidthLosesNoRowsAndAWideDrawingIsTurned) {
  look.style = 0;
  line({0, 0}, {10, 0});
  line({0, 8.5F}, {10, 8.5F});
  CMDL.rasterDpi = 75;
  CMDL.rasterPageSize = {8.5F, 10};
  const Rows rows = printed("pcl3", 637);
  ASSERT_THAT(rows, SizeIs(750));
  // Turned, the two lines run down the page and cross a row once each.
  for (int row = 0; row < 748; ++row) ASSERT_EQ(std::ranges::count(rows[row], '#'), 2) << row;
}

TEST_F(Raster, TheOldestPrinterKeepsCirclesRound) {
  look.style = 0;
  arc({{1, 0}, {0, 0}, {1, 0}, Sense::Clockwise});
  const Rows rows = printed("pcl#", 640);
  EXPECT_THAT(read(output), StartsWith("\033*r640S\033*rA"));
  EXPECT_THAT(messages(), HasSubstr("WARNING:INTPCL - BAD DPI GIVEN."));
  EXPECT_NEAR(std::ranges::count_if(rows, [](const std::string& row) { return contains(row, '#'); }), 640, 2);
}

TEST_F(Raster, APolylineShowsThePixelsOfItsSegments) {
  line({0, 0}, {4, 0});
  arc({{4, 0}, {4, 1}, {4, 2}, Sense::CounterClockwise});
  arc({{4, 2}, {2, 1}, {0, 0}, Sense::Clockwise});
  const Rows singly = bitmap();
  CMDL.allToSplines = 1;
  EXPECT_TRUE(bitmap() == singly);
}

TEST_F(Raster, AResolutionOrVersionThatCannotBeUsedIsCorrected) {
  const struct {
    std::string_view code;
    int given, used;
    std::string_view message, opening;
  } cases[] = {
      {"pcl3", 200, 75, "WARNING:INTPCL - BAD DPI GIVEN.", "\033*t75R\033*r0A\033*b"},
      {"pcl4", 96, 75, "WARNING:INTPCL - BAD DPI GIVEN.", "\033*t75R\033*r0A\033*b1M"},
      {"pcl7", 300, 75, "WARNING:INTPCL - BAD PCL VERSION GIVEN.", "\033*t75R\033*r0A\033*b"},
      {"pcl0", 192, 192, "", "\033*r1280S\033*rA\033*b"},
  };
  rectangle(4, 2);
  for (const auto& [code, given, used, message, opening] : cases) {
    const std::size_t logged = messages().size();
    CMDL.rasterDpi = given;
    EXPECT_TRUE(exported(code).starts_with(opening)) << code;
    EXPECT_EQ(stripped(messages().substr(logged)), message);
    EXPECT_EQ(CMDL.rasterDpi, used);
  }
}

TEST_F(Raster, ARunLengthRowStopsWhenItsBufferIsFull) {
  look.style = 0x00FF;  // no two bytes in a row are alike
  rectangle(100, 0.1F);
  CMDL.rasterDpi = 300;
  // A row is 30000 pixels or 3750 bytes. Without repeats a byte takes a pair, 7500 bytes in all,
  // so the 6000 that fit cover 24000 pixels.
  CMDL.rasterPageSize = {100, 0.1F};
  EXPECT_TRUE(contains(exported("pcl4"), "\033*b6000W"));
  EXPECT_THAT(messages(), HasSubstr("subrec: no room in output buffer"));
  EXPECT_EQ(CMDL.warningFlag, 0);
}

// The default page at 75 dpi is 600 by 750 pixels, in pages of 436 rows of bits or of 54 rows of bytes.
TEST_F(Raster, ThePageStoreFindsRowsColumnsAndBitsAcrossItsPages) {
  using output::PageStore;
  const Box wide{4, 2, 0, 0};
  std::int32_t resolution = 75;
  auto bits = PageStore::intpcl(resolution, wide, 3);
  ASSERT_TRUE(bits);
  EXPECT_TRUE(bits->layout().turned);
  EXPECT_EQ(bits->layout().width, 600);
  EXPECT_EQ(bits->layout().height, 750);
  // Offsets count within a page: row 437 opens the second page at 0 and row 750 is the 314th
  // there. Row 0 is taken as row 1, and a row past the end gives -1.
  EXPECT_EQ(bits->rowoff(436), 435 * 75);
  EXPECT_EQ(bits->rowoff(437), 0);
  EXPECT_EQ(bits->rowoff(0), 0);
  EXPECT_EQ(bits->rowoff(750), 313 * 75);
  EXPECT_EQ(bits->rowoff(751), -1);
  EXPECT_EQ(bits->coloff(0), 1);
  EXPECT_EQ(bits->coloff(8), 1);
  EXPECT_EQ(bits->coloff(9), 2);
  EXPECT_EQ(bits->coloff(601), -1);

  bits->setBit(8, 1), bits->setBit(9, 1), bits->setBit(0, 750), bits->setBit(601, 1);
  EXPECT_EQ(bits->row(750)[0], 0x80);
  EXPECT_EQ(bits->row(1)[0], 0x01);
  EXPECT_EQ(bits->row(1)[1], 0x80);
  EXPECT_EQ(std::ranges::count(bits->row(1), 0), 75 - 2);
  // Reading row 1 went to another page, so the bit must survive that change.
  EXPECT_EQ(bits->row(750)[0], 0x80);
  EXPECT_TRUE(bits->close());

  auto bytes = PageStore::intcbm(resolution, wide, 3);
  ASSERT_TRUE(bytes);
  EXPECT_FALSE(bytes->layout().turned);
  EXPECT_EQ(bytes->rowofx(54), 53 * 600);
  EXPECT_EQ(bytes->rowofx(55), 0);
  EXPECT_EQ(bytes->rowofx(750), 47 * 600);
  EXPECT_EQ(bytes->colofx(0), 1);
  EXPECT_EQ(bytes->colofx(601), -1);
  bytes->setByte(600, 750, 7);
  EXPECT_EQ(bytes->row(1)[599], output::blankColour);
  EXPECT_EQ(bytes->row(750)[599], 7);
  EXPECT_TRUE(bytes->close());
}

TEST_F(Raster, RefusesAFlatDrawingAndAnImpossiblePage) {
  line({0, 0}, {0.5F, 0.5F});
  for (const float width : {0.0F, 500.0F}) {
    CMDL.rasterPageSize = {width, 10};
    tryExport("bmp");
    EXPECT_EQ(status, Status::Failed);
  }
  CMDL.scaleFactor = 0.01F;
  tryExport("pcl3");
  EXPECT_EQ(status, Status::Failed);
  EXPECT_EQ(messages(),
            " ERROR:INTCBM - BAD PAGE SIZE GIVEN.\n ERROR:INTCBM - BAD PAGE SIZE GIVEN.\n"
            " ERROR:INTPCL - BAD WORLD X RANGE GIVEN.\n ERROR:INTPCL - BAD WORLD Y RANGE GIVEN.\n");
  EXPECT_THAT(files(), ElementsAre("TEST.err", "job.TVS", "workdir.DIR"));
}

using Pixels = std::vector<std::pair<int, int>>;

/// A line walked step by step from its start, however far away that is.
Pixels walked(int x, int y, int dx, int dy, int dashes) {
  Pixels pixels{{x, y}};
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int step = 1, errorX = std::abs(dx) / 2, errorY = std::abs(dy) / 2; step <= steps; ++step) {
    const auto before = std::pair{x, y};
    if ((errorX += std::abs(dx)) > steps) errorX -= steps, x += dx < 0 ? -1 : 1;
    if ((errorY += std::abs(dy)) > steps) errorY -= steps, y += dy < 0 ? -1 : 1;
    // A line of one step does not move, as its error reaches 1 but does not exceed it; without
    // this test its start would be listed twice.
    if (before != std::pair{x, y} && (dashes >> step % 16 & 1) == 0) pixels.emplace_back(x, y);
  }
  return pixels;
}

TEST(LineToPixels, ClippingChangesNoPixelOnThePage) {
  const output::RasterLayout layout{
      .width = 40, .height = 30, .window = {40, 0, 0, -30}, .xScale = 1, .yScale = 1};
  const auto offPage = [](auto p) { return p.first < 0 || p.first > 40 || p.second < 0 || p.second > 30; };
  const auto at = [](int column, int row) {
    return Point{static_cast<float>(column), static_cast<float>(-row)};
  };
  std::mt19937 random(1);
  for (int trial = 0; trial < 3000; ++trial) {
    const int reach = trial % 100 == 0 ? 70000 : 1 + trial % 90;
    const auto near = [&] { return static_cast<int>(random() % (2 * reach + 1)) - reach; };
    const int dx = near(), dy = near();
    // Keeps the middle of the line within about 20 pixels of the page centre, so that even a line
    // with a reach of 70000 can cross the page.
    const int x = 20 - dx / 2 + near() % 20, y = 15 - dy / 2 + near() % 20;

    output::PixelList drawn;
    // The dash pattern is uneven, so a clipped line that enters the page at the wrong step of it
    // shows up.
    lin2bit({at(x, y), at(x + dx, y + dy)}, 0x1234, layout, drawn);
    Pixels actual;
    for (const auto [column, row] : drawn) actual.emplace_back(column, row);
    Pixels expected = walked(x, y, dx, dy, 0x1234);
    std::erase_if(actual, offPage), std::erase_if(expected, offPage);
    ASSERT_EQ(actual, expected) << x << ' ' << y << ' ' << dx << ' ' << dy;
  }
}

}  // namespace
}  // namespace dorvinal::testing
