/*
 * Checks the building blocks the readers share: opening a file by name, LineSource, ValueList and
 * PolylineBuilder. The fixture calls initcm before each test, and linesOf puts the given bytes
 * into a file and opens it, so lines are read from real files. The builder tests load their
 * polylines first and then compare the texts that loaded() returns. Messages are compared whole,
 * including their leading blank.
 */
#include "readers/common/polyline_builder.h"
#include "readers/common/reader_frame.h"
#include "readers/common/value_list.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

class ReaderCommon : public Reading {
 protected:
  ReaderCommon() { initcm(); }

  static LineSource linesOf(std::string_view bytes, LineFormat format) {
    write("lines", bytes);
    return openInput("lines", {"", format}).value();
  }

  static std::vector<std::string> loaded() {
    ajlnar();
    return geometry();
  }
};

TEST_F(ReaderCommon, ANameWithoutAFileGetsTheTypeCodeAndAFailureIsReportedWithoutIt) {
  // The name is given as "plot  ", so its trailing blanks must go before the type code is added to
  // make plot.hpg.
  CMDL.inputTypeCode = "hpg";
  write("plot.hpg", "IN;\n");
  const InputFormat format{"ERROR OPENING FILE ", LineFormat::records(80)};
  const auto read = [](LineSource& lines) { return lines.next() == "IN;" ? Status::Ok : Status::Failed; };

  EXPECT_EQ(runReader("plot  ", format, read), Status::Ok);
  EXPECT_EQ(CMDL.warningFlag, 0);
  EXPECT_EQ(runReader("other", format, read), Status::BadInput);
  EXPECT_EQ(messages(), " ERROR OPENING FILE other\n");
  EXPECT_EQ(CMDL.warningFlag, 1);
}

TEST_F(ReaderCommon, ALastLineWithoutAnEndIsARecordButNoLineOfAStream) {
  // A record longer than 4 is cut and its rest dropped, so "ef" does not turn up as a record of
  // its own.
  LineSource records = linesOf("abcdef\r\nlast", LineFormat::records(4));
  EXPECT_EQ(records.next(), "abcd");
  EXPECT_EQ(records.next(), "last");
  EXPECT_EQ(records.next(), std::nullopt);
  // The failed read does not raise the line number. It stays at 2 and is set right-aligned in six
  // places.
  EXPECT_EQ(records.numbered("AT"), "AT     2");

  // The '*' ends a line just as a line feed does, so skip(2) passes "a" and stops with "b" as the
  // current line.
  LineSource stream = linesOf("a*b\r\nlast", LineFormat::stream(4, '*'));
  EXPECT_TRUE(stream.skip(2));
  EXPECT_EQ(stream.line(), "b");
  // The unfinished line is not returned, yet line() still gives its text, so a caller can look at
  // what was left over.
  EXPECT_EQ(stream.next(), std::nullopt);
  EXPECT_EQ(stream.line(), "last");
}

TEST_F(ReaderCommon, LinesOfEveryLengthEndAtTheirLineFeed) {
  // Bytes next to a line feed's and bytes with the high bit set must not pass for one.
  constexpr std::string_view fillers = "\x0B\x09\x8A\xFFx";
  std::string bytes;
  std::vector<std::string> expected;
  for (int length = 0; length <= 40; ++length) {
    std::string line;
    // Adding the length shifts the filler that a line starts with, so each filler turns up at
    // varying distances from the line feed.
    for (int k = 0; k < length; ++k) line += fillers[static_cast<std::size_t>(k + length) % fillers.size()];
    bytes += line + '\n';
    expected.emplace_back(cut(line, 30));
  }
  LineSource lines = linesOf(bytes + "tail", LineFormat::stream(30));
  std::vector<std::string> read;
  while (const auto line = lines.next()) read.emplace_back(*line);
  EXPECT_EQ(read, expected);
  EXPECT_EQ(lines.line(), "tail");
  // The lengths 0 to 40 make 41 lines; the unfinished tail is not counted.
  EXPECT_EQ(lines.number(), 41);
}

TEST_F(ReaderCommon, CarriageReturnsThatComeOnlyInALaterBufferAreDroppedAsWell) {
  // The 100000 line feeds put the first carriage return far into the file. The one inside "a\rb"
  // is dropped too, not just those before a line feed.
  LineSource lines = linesOf(std::string(100000, '\n') + "a\rb\r\nlast\r\n", LineFormat::stream(80));
  EXPECT_TRUE(lines.skip(100000));
  const LineSource::Mark mark = lines.mark();
  EXPECT_EQ(lines.next(), "ab");
  EXPECT_EQ(lines.next(), "last");
  lines.resume(mark);
  EXPECT_EQ(lines.next(), "ab");
  lines.rewind();
  EXPECT_EQ(lines.next(), "");
}

TEST_F(ReaderCommon, LinesCanBeReadAgainWithTheirNumbers) {
  LineSource lines = linesOf("one\ntwo\n" + std::string(200000, '\n') + "last\n", LineFormat::records(80));
  EXPECT_TRUE(lines.skip(1));
  const LineSource::Mark second = lines.mark();
  EXPECT_TRUE(lines.skip(200002));
  lines.unread();
  EXPECT_EQ(lines.next(), "last");
  EXPECT_EQ(lines.number(), 200003);
  lines.resume(second);
  EXPECT_EQ(lines.next(), "two");
  EXPECT_EQ(lines.number(), 2);
}

TEST_F(ReaderCommon, AValueListTakesNumbersWordsAndQuotedTexts) {
  // Blanks around a comma belong to one separator, while two commas enclose an empty value that
  // reads as 0. The D marks an exponent, so -2D1 is -20. Inside quotes a comma is text and a
  // doubled quote stands for one. Values left over, such as the last word, are no fault.
  ValueList values(R"( 1.5 , -2D1  3,,7 word, "a, ""b""" 'it''s' unused)");
  EXPECT_EQ(values.xyz(), (Point{1.5, -20, 3}));
  EXPECT_EQ(values.integer(), 0);
  EXPECT_EQ(values.integer(), 7);
  EXPECT_EQ(values.text(), "word");
  EXPECT_EQ(values.text(), R"(a, "b")");
  EXPECT_EQ(values.text(), "it's");
  EXPECT_TRUE(values);
}

TEST_F(ReaderCommon, AValueListKeepsItsFirstFault) {
  using enum ValueList::Fault;
  // Three integers are asked for and two are there. The comma after "1,2," does not open an empty
  // third value. "1.5 2" would run out as well, but the unreadable 1.5 comes first and stays the
  // fault.
  for (const auto& [text, fault] : {std::pair{"1 2", RanOut}, {"1,2,", RanOut}, {"1.5 2", Unreadable}}) {
    ValueList values(text);
    values.skipIntegers(3);
    EXPECT_EQ(values.fault(), fault) << text;
  }
}

TEST_F(ReaderCommon, AShortValueListGoesOnWithTheNextLine) {
  // The empty line is passed over, and the comma that starts the fourth line merely separates 2
  // from 3. The 4 is given up with the rest of its line.
  LineSource lines = linesOf("1,\n\n2\n,3 4\nnext\n", LineFormat::records(80));
  EXPECT_EQ(ValueList(lines).xyz(), (Point{1, 2, 3}));
  EXPECT_EQ(lines.next(), "next");
}

TEST_F(ReaderCommon, TheBuilderEndsAtItsLastRowAndADroppedPolylineLeavesNothingBehind) {
  PolylineBuilder polyline;
  for (const int layer : {LineKind::ignoredText, LineKind::contour}) {
    polyline.add(Point{2, 0});
    // This point lies 0.0005 from the one before and adds no vertex to the result.
    polyline.add(Point{2, 0.0005F});
    polyline.addArc({2, 1}, Sense::CounterClockwise, {2, 2});
    // The ignoredText pass loads nothing but must still empty the builder, or its points would
    // show up in the contour of the second pass.
    polyline.loadFrom({0, 0}, {layer});
  }
  // Without added points there is nothing to load, so 9,9 does not appear; a single added point
  // gives a line instead of a polyline.
  polyline.loadFrom({9, 9}, {});
  polyline.add(Point{6, 6});
  polyline.loadFrom({5, 5}, {});
  EXPECT_THAT(loaded(), UnorderedElementsAre("polyline 0,0 2,0 ccw(2,1) 2,2", "line 5,5 6,6"));
}

TEST_F(ReaderCommon, TheBuilderCompressesARunButNeverLoadsPartOfOne) {
  const CompressionTolerances tolerances{0.01F, 0.01F, 0.01F};
  PolylineBuilder polyline;
  // The ten points lie on one straight line and shrink to its end. The 40000 exceed the limit,
  // which gives the message and no geometry at all.
  for (const int length : {10, 40000}) {
    for (int x = 1; x <= length; ++x) polyline.add(Point{static_cast<float>(x), 0});
    polyline.loadCompressedFrom({0, 0}, tolerances, {});
  }
  EXPECT_THAT(loaded(), ElementsAre("polyline 0,0 10,0"));
  EXPECT_EQ(messages(), " LDSPL: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED\n");
}

}  // namespace
}  // namespace dorvinal::testing
