/*
 * Writes and reads part files and compares them byte by byte with records put together by hand.
 * sample() holds the records that the model of buildSample() must produce, so the two have to be
 * changed together; framed() puts records into file form. Tests change single records through the
 * argument of sample(), read the result and often write the part again to see what was kept. The
 * shared models carry the data: redpar fills newPart and redprt fills currentPart.
 */
#include "partmodel/part_file.h"

#include <map>

#include "support/batch.h"

namespace dorvinal::testing {
namespace {

template <class T>
std::string bytes(std::initializer_list<T> values) {
  return {reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(T)};
}
constexpr auto words = bytes<std::int32_t>;
constexpr auto shorts = bytes<std::int16_t>;
constexpr auto reals = bytes<float>;

/// The records of a part by their numbers in the format; those of empty tables are missing.
using Records = std::map<int, std::string>;

// A record stands between two copies of its length in bytes. The ascending keys of the map give
// the order in the file; the numbers themselves are not written.
std::string framed(const Records& records) {
  std::string file;
  for (const auto& [number, data] : records) {
    const std::string length = words({static_cast<std::int32_t>(data.size())});
    file += length + data + length;
  }
  return file;
}

/// A shape of a line, an arc and a polyline, and a shape that is a text.
Records sample(const Records& changes = {}) {
  // The changes go in first because insert() leaves existing keys alone, so a changed record wins
  // over the one below, and an empty string takes a record out. Even records count the values of
  // the odd one after them, as 24 floats for 4 segments; record 8 counts six per shape though
  // eight follow.
  Records records = changes;
  // clang-format off
  records.insert({
      {1, words({14})},
      {2, words({24, 4})},  {3, reals({0, 0, 1, 4, 0, 2,  4, 0, 0, 4, 2, 0,  4, 2, 0, 0, 0, 0,  1, 1, 0, 1, 1, 0})},
      {4, words({20, 2})},  {5, shorts({0, 0, 3, 2, 1,  -1, 1, 0, 7, 0,  5, 1, 0, 0, 0,  30, 1, 6, 5, 3})},
      {6, words({12, 2})},  {7, shorts({1, 1, 4, 2, 3, 1,  4, 4, 4, 0, 0, 0})},
      {8, words({12, 4})},  {9, reals({-9, 13, 5, 3, -1, 0, 2, 1,  0, 0, 0, 0, 0, 0, 0, 0})},
      {10, words({1, 16})}, {11, "PLATE           "},
      {12, words({3, 4})},  {13, reals({4, 1, 0})},
      {14, words({6, 4})},  {15, reals({0, 2, 0,  0, 1, 0})},
      {16, words({2, 2})},  {17, shorts({0, -1})},
      {18, words({1, 2})},  {19, shorts({1})},
      {20, words({8, 4})},  {21, reals({0.5, 0.25, 15, 90,  0, 0, 0, 0})},
      {22, words({6, 2})},  {23, shorts({2, 1, 1,  0, 6, 0})},
      {24, words({2, 4})},  {25, "HELLO   "},
      {26, words({2, 2})},  {27, shorts({1, 4})},
      {28, words({1, 4})},  {29, "ISO "}});
  // clang-format on
  std::erase_if(records, [](const auto& record) { return record.second.empty(); });
  return records;
}

/// The place of one of the vertices that a longer sample adds to its polyline.
Point addedVertex(int number) { return {static_cast<float>(number) / 8, 2}; }

/// The sample, whose polyline may have vertices added after its start.
void buildSample(int addedVertices = 0) {
  newPart.clear();
  // The NUL is part of the name here, but the file must show a blank in its place.
  sortin.partName = std::string_view("PLATE\0", 6);
  newPart.addShape({.partRef = 2, .parentShape = 3, .shapeMark = 1});
  // The 77 has no table entry behind it for a line and is written as 0.
  newPart.addSegment({{0, 0, 1}, {4, 0, 2}, Geometry::Line, 77, {.layer = 1, .colour = 2, .style = 3}});
  newPart.addArc({{4, 0}, {4, 1}, {4, 2}, Sense::CounterClockwise}, {.colour = 7});
  PointList path{{{4, 2}}};
  for (int number = 0; number < addedVertices; ++number) path.push_back({addedVertex(number)});
  for (const Row row : {Row{{0, 2}}, Row::centre({0, 1}, Sense::CounterClockwise), Row{{0, 0}}})
    path.push_back(row);
  newPart.addPolyline(path, {});
  sortin.setLoop(1, 1, 4);
  sortin.setMeasures(1, {-9, 13, {.xmax = 5, .ymax = 3, .xmin = -1, .ymin = 0}, {2, 1}});
  newPart.addShape();
  newPart.addText({1, 1}, "HELLO",
                  {.height = 0.5, .charWidth = 0.25, .angle = 90, .textValue = 15, .textFlag = 2}, {3, 5, 6},
                  "ISO");
}

class PartFile : public InDirectory {
 protected:
  static std::string written(const PartModel& part = newPart) {
    auto file = OutputFile::replace("out.TVS");
    writePart(*file, part);
    EXPECT_EQ(closePartFile(*file, "out.TVS"), Status::Ok);
    return read("out.TVS");
  }

  static InputFile fileOf(std::string_view content) {
    write("in.TVS", content);
    return *InputFile::open("in.TVS");
  }

  static PartRead readFrom(std::string_view content) {
    InputFile file = fileOf(content);
    return redpar(file);
  }
};

TEST_F(PartFile, HoldsExactlyTheBytesOfTheFormatWhateverTheModelHeldBefore) {
  // Fills the tables with other values first: what the smaller sample leaves unused must not reach
  // the file.
  newPart.clear();
  for (int shape = 1; shape <= 5; ++shape) {
    newPart.addShape({9, 9, 9});
    newPart.addText({9, 9, 9}, "LEFTOVERS", {9, 9, 9, 9, 9}, {9, 9, 9}, "ANOTHER FONT");
    sortin.setMeasures(shape, {9, 9, {9, 9, 9, 9}, {9, 9}});
  }
  buildSample();
  EXPECT_EQ(written(), framed(sample()));

  thirdPart.clear();
  // An empty part still takes 12 bytes for the version, 14 counts of 16, the name in 24, and the
  // closing entries of the text and font tables in 24, 14 and 10.
  EXPECT_EQ(written(thirdPart).size(), 308);
}

TEST_F(PartFile, APartOfMoreBytesThanASmallOneIsWrittenWhole) {
  constexpr int addedVertices = 200;
  std::string rows, codes;
  for (int number = 0; number < addedVertices; ++number) {
    const Point at = addedVertex(number);
    rows += reals({at.x, at.y, at.z});
    codes += shorts({0});
  }
  buildSample(addedVertices);
  // The polyline's two own rows follow the added ones, which makes 3 * 200 + 6 = 606 coordinates
  // and 202 codes.
  EXPECT_EQ(written(), framed(sample({{14, words({3 * addedVertices + 6, 4})},
                                      {15, rows + reals({0, 2, 0, 0, 1, 0})},
                                      {16, words({addedVertices + 2, 2})},
                                      {17, codes + shorts({0, -1})}})));
}

TEST_F(PartFile, ComesBackUnchangedInTheLowestVersionThatHoldsIt) {
  const std::string none = words({0, 4}), one = words({1, 4});
  // Record 31 needs version 15, record 33 version 16 and record 35 version 17. Falling versions in
  // one file also show that the extras of one part do not stay for the next, which would raise its
  // version.
  const std::string parts[] = {
      framed(sample({{1, words({17})}, {30, none}, {32, none}, {34, words({2, 1})}, {35, "{}"}})),
      framed(sample({{1, words({16})}, {30, none}, {32, one}, {33, words({8})}})),
      framed(sample({{1, words({15})}, {30, one}, {31, words({7})}})),
      framed(sample()),
  };
  InputFile file = fileOf(parts[0] + parts[1] + parts[2] + parts[3]);
  for (const std::string& part : parts) {
    ASSERT_EQ(redprt(file), PartRead::Ok);
    EXPECT_EQ(written(currentPart), part);
  }
  EXPECT_EQ(redprt(file), PartRead::End);
  EXPECT_EQ(written(currentPart), parts[3]);
}

TEST_F(PartFile, OlderAndLaterVersionsAreReadToTheirEnd) {
  Records old =
      sample({{1, words({9})}, {5, shorts({0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 0})}});
  // This old version ends before the text tables, so the records from 20 on go; its fourth segment
  // is a line, as a text would have no entry to point at.
  old.erase(old.find(20), old.end());
  const std::string none = words({0, 4});
  const Records later = sample({{1, words({19})},
                                {30, none},
                                {32, none},
                                {34, words({0, 1})},
                                {36, words({3, 1})},
                                {38, words({2, 2})},
                                {39, "any length"}});
  // The old part comes second, so it is found just if the additional records of version 19 were
  // passed over to their exact end.
  InputFile file = fileOf(framed(later) + framed(old));

  ASSERT_EQ(redpar(file), PartRead::Ok);
  EXPECT_EQ(written(), framed(sample()));
  ASSERT_EQ(redpar(file), PartRead::Ok);
  EXPECT_EQ(sortin.segmentCount(), 4);
  EXPECT_EQ(splnew.rowCount(), 2);
  EXPECT_EQ(txtcnw.textCount + txtcnw.fontCount, 0);
  EXPECT_EQ(redpar(file), PartRead::End);
}

TEST_F(PartFile, LeftoversOfStoredFilesAreNoDamage) {
  // The loops -5 to 900 and 2 to 1 do not fit their shapes and come back as 1 to 4 and 4 to 4, the
  // whole shape. Values past those in use are ignored: 99 behind the arc centre and 9 in the
  // closing text entry.
  Records records = sample({{7, shorts({1, -5, 900, 2, 3, 1, 4, 2, 1, 0, 0, 0})},
                            {13, reals({4, 1, 0, 99, 99})},
                            {21, reals({0.5, 0.25, 15, 90, 9, 9, 9, 9})}});
  records[5].replace(2, 2, shorts({-321}));
  ASSERT_EQ(readFrom(framed(records)), PartRead::Ok);
  EXPECT_EQ(written(), framed(sample()));

  ASSERT_EQ(readFrom(framed(sample({{23, shorts({2, 1, 12, 9, 6, 9})}}))), PartRead::Ok);
  EXPECT_EQ(txtcnw.fontName(1), "STANDARD");

  ASSERT_EQ(readFrom(framed(sample({{8, words({6, 4})}}))), PartRead::Ok);
  EXPECT_EQ(sortin.shapeCount, 1);
  EXPECT_EQ(sortin.segmentCount(), 3);
}

TEST_F(PartFile, EveryCutIsDamageAndLeavesTheEmptyPart) {
  const std::string whole = framed(sample());
  for (std::size_t size = 1; size < whole.size(); ++size) {
    ASSERT_EQ(readFrom(whole.substr(0, size)), PartRead::Damaged) << size;
    ASSERT_EQ(
        sortin.shapeCount + sortin.segmentCount() + circnw.arcCount + splnew.rowCount() + txtcnw.textCount,
        0);
  }
}

TEST_F(PartFile, BadCountsAndIndexesAreDamage) {
  const std::string none = words({0, 4});
  // In the case without ends, 18 values make 3 segments while shape 2 starts at segment 4. The
  // text pool has 8 characters, so an end of 10 lies beyond the 9 that closes it. The product of
  // the two JSON sizes does not fit 32 bits.
  const std::pair<const char*, Records> cases[] = {
      {"negative count", {{12, words({-3, 4})}}},
      {"short record", {{13, reals({4, 1})}}},
      {"too many arcs", {{12, words({3 * 30001, 4})}, {13, std::string(12 * 30001, '\0')}}},
      {"too many fonts", {{26, words({17, 2})}, {27, std::string(34, '\1')}}},
      {"too many items", {{1, words({15})}, {30, words({201, 4})}, {31, std::string(804, '\0')}}},
      {"huge JSON", {{1, words({17})}, {30, none}, {32, none}, {34, words({1 << 30, 1 << 30})}, {35, "{}"}}},
      {"endless versions", {{1, words({0x7fffffff})}, {30, none}, {32, none}, {34, none}}},
      {"segments without ends", {{2, words({18, 4})}}},
      {"first segment 0", {{7, shorts({0, 1, 4, 0, 0, 0, 4, 4, 4, 0, 0, 0})}}},
      {"shapes out of order", {{7, shorts({4, 4, 4, 0, 0, 0, 1, 1, 4, 0, 0, 0})}}},
      {"shape beyond the segments", {{7, shorts({1, 1, 4, 0, 0, 0, 6, 6, 6, 0, 0, 0})}}},
      {"polyline beyond the rows", {{19, shorts({4})}}},
      {"rows without points", {{14, words({3, 4})}}},
      {"text beyond the pool", {{23, shorts({2, 1, 1, 0, 10, 0})}}},
      {"fonts out of order", {{27, shorts({4, 1})}}},
      {"arc without centre", {{12, none}, {13, ""}}},
      {"polyline without start", {{18, none}, {19, ""}}},
      {"text without entry", {{22, words({3, 2})}}},
  };
  for (const auto& [what, changes] : cases)
    EXPECT_EQ(readFrom(framed(sample(changes))), PartRead::Damaged) << what;

  std::string unequalLengths = framed(sample());
  // Byte 8 opens the closing length of the first record, after 4 bytes of length and 4 of version;
  // 5 no longer matches the 4 in front.
  unequalLengths[8] = 5;
  EXPECT_EQ(readFrom(unequalLengths), PartRead::Damaged);
  EXPECT_EQ(messages(), "");
}

TEST_F(PartFile, WhateverIsAcceptedIsSafeToFollow) {
  const std::string whole = framed(sample());
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const char byte : {'\0', '\3', '\x7f', '\xff'}) {
      std::string changed = whole;
      changed[at] = byte;
      // A changed byte may just be another valid value. A part that is accepted is then copied
      // through its own indexes, so one that points outside its tables shows up here.
      if (readFrom(changed) != PartRead::Ok) continue;
      thirdPart.clear();
      for (int shape = 1; shape <= sortin.shapeCount; ++shape) {
        thirdPart.addShape();
        for (int segment = sortin.firstSegment[shape]; segment < sortin.endSegment(shape); ++segment)
          ASSERT_TRUE(thirdPart.addSegment(sortin.segment(segment), newPart.items)) << at;
        const PointList loop = newPart.path(sortin.loopFirst[shape], sortin.loopEnd[shape]);
        ASSERT_LE(loop.size(), thirdPart.shapePath(shape).size()) << at;
      }
    }
  }
}

TEST_F(PartFile, DamageBehindSoundPartsIsReportedOnce) {
  InputFile file = fileOf(framed(sample()) + framed(sample()) + "junk");
  int parts = 0;
  EXPECT_EQ(forEachPart(file, "in.TVS", newPart, [&] { ++parts; }), Status::Failed);
  EXPECT_EQ(parts, 2);
  EXPECT_EQ(messages(), " ERROR: PART FILE IS DAMAGED: in.TVS\n");
  EXPECT_EQ(CMDL.warningFlag, 1);
}

}  // namespace
}  // namespace dorvinal::testing
