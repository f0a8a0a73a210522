#include "foundation/text/text.h"

#include <limits>

#include "foundation/text/file_names.h"
#include "foundation/text/redlin.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "support/batch.h"

namespace dorvinal::testing {
namespace {

using TextRoutines = InDirectory;

TEST_F(TextRoutines, SqueezeCompareAndMatch) {
  EXPECT_EQ(allspc(" A @B!C "), "AB!C");
  CMDL.inputTypeCode = "661";
  EXPECT_EQ(allspc(" A @B!C "), "ABC");
  EXPECT_EQ(repchr("a b  ", ' ', '_'), "a_b  ");
  EXPECT_EQ(rindex("A/B/C", "/"), 4);

  EXPECT_EQ(strequ("AB", "ABC"), -4);
  EXPECT_EQ(strequ("ABCD", "ABC"), 4);
  EXPECT_EQ(strequ("AB\xE4", "ABC"), 3);
  EXPECT_EQ(strequ("AB  ", "AB"), 0);

  const std::tuple<const char*, const char*, bool> patterns[] = {
      {"*", "", true},           {"A*", "A", true},      {"AB*BA", "ABA", false}, {"*X**Y*", "AXBYC", true},
      {"*Y*X*", "AXBYC", false}, {"A*B*B", "AB", false}, {"ABC", "ABC", false}};
  for (const auto& [pattern, text, matches] : patterns) EXPECT_EQ(wmatch(pattern, text), matches) << pattern;

  constexpr std::string_view table[] = {"A", "B  ", "B"};
  EXPECT_EQ(in("B", table), 2);
  EXPECT_EQ(in("C", table), 0);
}

TEST_F(TextRoutines, WriteNumbersWithinTheirLine) {
  const std::pair<float, std::string> reals[] = {
      {-0.00004F, "0."},
      {0.00005F, "0."},
      {0.00006F, "0.0001"},
      {100, "100."},
      {-3.25F, "-3.25"},
      {1e16F, std::string(20, '*')},
      {std::numeric_limits<float>::quiet_NaN(), std::string(20, '*')}};
  for (const auto& [value, text] : reals) EXPECT_EQ(relstr(value), text);

  std::string line;
  addint(-7, line, 6);
  addrel(2.125F, line, 6);
  EXPECT_EQ(line, "-7 2.1");
  EXPECT_EQ(ar2str("abcd", 4), "abcd");
}

TEST_F(TextRoutines, TokensAreTheSameByNumberAndBySplit) {
  const struct {
    const char* line;
    char separator;
    int number;
    const char* text;
    int length;
  } cases[] = {{"A, B ,,C", ',', 2, "B", 1},    {"A, B ,,C", ',', 3, "", 1},
               {"A,B,", ',', 3, "", 1},         {"A,B", ',', 0, "", 1},
               {"\"A,B\",C", ',', 1, "\"A", 2}, {"\"\",X", ',', 1, "", 0},
               {"\",X", ',', 1, "", -1},        {"x; \"a b\"", ';', 2, "a b", 3},
               {"  A  B\tCD", ' ', 3, "CD", 2}, {"  A  B\tC", ' ', 4, "", 1}};
  for (const auto& [line, separator, number, text, length] : cases) {
    for (const Token token : {strtok(line, separator, number), Fields(line, separator)[number]}) {
      EXPECT_EQ(token.text, text) << line;
      EXPECT_EQ(token.length, length) << line;
    }
  }
  EXPECT_EQ(numtok("A,B, ", ','), 3);
  EXPECT_EQ(numtok("A B  C", ' '), 4);
  EXPECT_EQ(postok("A,B", ',', 5).first, 5);
  EXPECT_EQ(postok("A,B", ',', 5).last, 3);
}

TEST_F(TextRoutines, TokensReadAsNumbersOrAsZero) {
  const std::tuple<const char*, int, float> cases[] = {
      {"1 2", 12, 12},  {"1.5", 0, 1.5F},   {"\"7\"", 7, 7},    {"3d0", 0, 3}, {"1.5 2", 0, 1.5F},
      {"1.5abc", 0, 0}, {"2*1.5", 0, 1.5F}, {"+.5/2", 0, 0.5F}, {"1e39", 0, 0}};
  for (const auto& [text, integer, real] : cases) {
    EXPECT_EQ(inttok(text, ';', 1), integer) << text;
    EXPECT_EQ(reltok(text, ';', 1), real) << text;
    TokenCursor cursor{text, ';'};
    EXPECT_EQ(nexrel(cursor), real) << text;
  }

  TokenCursor cursor{"4,,B"};
  EXPECT_EQ(nexint(cursor), 4);
  EXPECT_EQ(nextok(cursor).text, "");
  EXPECT_EQ(nextok(cursor).text, "B");
  EXPECT_EQ(cursor.position, 6);
  EXPECT_EQ(advtok(cursor).last, 4);
}

TEST_F(TextRoutines, SplitPathsAtSlashesAndColons) {
  const struct {
    const char *path, *base, *lastDirectory, *directory, *partFile;
  } cases[] = {{"a/b.old/c.d.dxf", "c.d", "b", "a/b.old/", "c.d.TVS"},
               {"x.y/.hidden", ".hidden", "x", "x.y/", ".hidden.TVS"},
               {"dir/", ".", ".", "dir/", ".TVS"},
               {"/c", "c", ".", "/", "c.TVS"},
               {"c.dxf", "c", ".", ".", "c.TVS"},
               {"C:\\work\\part.dxf", "\\work\\part", "C", "C:", "\\work\\part.TVS"}};
  for (const auto& [path, base, lastDirectory, directory, partFile] : cases) {
    EXPECT_EQ(basnam(path), base);
    EXPECT_EQ(drnam(path), lastDirectory);
    EXPECT_EQ(dirnam(path), directory);
    EXPECT_EQ(newnam(path, "TVS "), partFile);
  }
}

TEST_F(TextRoutines, SearchNamesInOrderAndKeepTheirSpelling) {
  CMDL.workDirectory = "work";
  CMDL.searchDirectories[1] = "more";
  CMDL.searchDirectoryCount = 1;
  EXPECT_EQ(srchnm("tab", "DXF "), "tab");
  write("more/tab.dxf", "");
  EXPECT_EQ(srchnm("tab", "DXF "), "more/tab.DXF");
  write("work/tab", "");
  EXPECT_EQ(srchnm("tab", "DXF "), "work/tab");
  CMDL.searchDirectoryCount = -1;
  EXPECT_EQ(srchnm("tab", "DXF "), "tab");
  write("tab.dxf", "");
  EXPECT_EQ(srchnm("tab", "DXF "), "tab.DXF");
}

TEST_F(TextRoutines, StreamLinesEndAtTheDelimiterAndButForGerAtLineFeeds) {
  write("stream", "A\rB\r\nlonger;C");
  const auto lines = [] {
    auto file = InputFile::open("stream").value();
    std::string spare;
    std::string all;
    for (StreamLine line{}; !line.endOfFile; all += join(line.text, '|')) line = redlin(file, 4, ';', spare);
    return all;
  };
  EXPECT_EQ(lines(), "AB|long|C|");
  CMDL.inputTypeCode = "ger";
  EXPECT_EQ(lines(), "ABlo|C|");
}

TEST_F(TextRoutines, ThePoolHoldsEachTextOnce) {
  comstr.clear();
  EXPECT_EQ(sbnsrc("B"), -1);
  EXPECT_EQ(str2ps("B"), 1);
  EXPECT_EQ(str2ps("ABCDEFGHIJ"), 2);
  EXPECT_EQ(str2ps("B \t"), 1);
  EXPECT_EQ(str2ps(" "), 3);
  EXPECT_THAT(comstr.order.first(3), ElementsAre(3, 2, 1));
  // A search gives the place in that order, or minus the place where the text would go.
  EXPECT_EQ(sbnsrc("B"), 3);
  EXPECT_EQ(sbnsrc("AB"), -2);
  EXPECT_EQ(sbnsrc("C"), -4);
  EXPECT_EQ(ps2str(2, 4), "GHIJ");
  EXPECT_EQ(ps2str(4), "");
}

TEST_F(TextRoutines, AFullPoolWarnsAndKeepsItsTexts) {
  str2ps(std::string(599'997, 'x'));
  EXPECT_EQ(ps2str(str2ps("abcde")), "ab");
  EXPECT_EQ(messages(), " WARNING: EXCEEDED CHARACTER STACK:      600000\n");

  comstr.clear();
  for (int number = 1; number <= 49'999; ++number) str2ps(intstr(100'000 + number));
  EXPECT_EQ(str2ps("one more"), 0);
  EXPECT_EQ(str2ps("149999"), 49'999);
  EXPECT_THAT(messages(), HasSubstr("WARNING: EXCEEDED STRING STACK:"));
  EXPECT_EQ(CMDL.warningFlag, 1);
}

}  // namespace
}  // namespace dorvinal::testing
