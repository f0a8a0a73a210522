#include "foundation/font/stroke_font.h"

#include <cstring>

#include "support/geometry.h"

namespace dorvinal::testing {
namespace {

/// A font of two point records, in which point p lies at (p, -p) and has the pen code p.
class StrokeFonts : public InDirectory {
 protected:
  StrokeFonts() {
    for (int point = 1; point <= 408; ++point) {
      const int record = 2048 * (1 + (point - 1) / 204);
      const int place = (point - 1) % 204;
      put<float>(record + 4 * place, point);
      put<float>(record + 816 + 4 * place, -point);
      put<std::int16_t>(record + 1632 + 2 * place, point);
    }
    CMDL.fontFile = "test.kft";
  }

  void define(unsigned char code, int first, int count) {
    put<std::int16_t>(2 * code, first);
    put<std::int16_t>(512 + 2 * code, count);
    write("test.kft", bytes_);
  }

 private:
  template <class Stored>
  void put(int offset, int number) {
    const auto value = static_cast<Stored>(number);
    std::memcpy(&bytes_[offset], &value, sizeof value);
  }

  std::string bytes_ = std::string(3 * 2048, '\0');
};

TEST_F(StrokeFonts, ACharacterMaySpanRecords) {
  define(0xE4, 203, 3);
  auto font = StrokeFont::open();
  ASSERT_TRUE(font);
  EXPECT_THAT(font->expchr('\xE4'), isPath({{{203, -203}, 203}, {{204, -204}, 204}, {{205, -205}, 205}}));
  EXPECT_THAT(font->expchr(' '), IsEmpty());
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(StrokeFonts, DamagedCharactersAreEmptyAndReportedOnce) {
  EXPECT_FALSE(StrokeFont::open());
  define('A', 0, 2);
  define('B', 408, 2);
  define('C', 407, 2);
  auto font = StrokeFont::open();
  ASSERT_TRUE(font);
  EXPECT_THAT(font->expchr('A'), IsEmpty());
  EXPECT_THAT(font->expchr('B'), IsEmpty());
  EXPECT_THAT(font->expchr('C', 1), IsEmpty());
  EXPECT_THAT(font->expchr('C'), isPath({{{407, -407}, 407}, {{408, -408}, 408}}));
  EXPECT_THAT(messages(), HasSubstr("EXPCHR: ERROR READING FONT FILE:test.kft"));
  EXPECT_EQ(messages().find("EXPCHR"), messages().rfind("EXPCHR"));
}

TEST_F(StrokeFonts, AnUpsideDownCharacterStillAdvancesForward) {
  TextPen pen{.origin = {10, 10}, .charWidth = 2, .height = 3, .angle = 90};
  PointList points{Row::centre({1, 1}, cw)};
  scrotr(points, pen);
  EXPECT_THAT(points, isPath({Row::centre({7, 12}, cw)}));

  pen.flag = TextPen::upsideDown;
  points = {Row::centre({1, 1}, cw)};
  scrotr(points, pen);
  EXPECT_THAT(points, isPath({Row::centre({13, 10}, ccw)}));
  EXPECT_THAT(pen.origin, IsCloseTo(10, 14));
}

}  // namespace
}  // namespace dorvinal::testing
