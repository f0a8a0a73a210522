/*
 * Checks how the tool library and the defaults file are read into the global tables toldat and
 * toldcm, and how tools and pens are then looked up in them. The input type code is set before the
 * files are read, since it takes part in how they are read. Tests of the library use load; tests
 * of the defaults use lookup, which writes both files and returns the object that answers the
 * queries. Expected messages are compared as a whole where silence or a single warning matters.
 */
#include "tooling/tolint.h"

#include <filesystem>

#include "foundation/text/string_pool.h"
#include "run/options.h"
#include "support/batch.h"
#include "support/tools.h"
#include "tooling/toldfl.h"

namespace dorvinal::testing {
namespace {

class ToolFiles : public Batch {
 protected:
  static void load(std::string_view type, const std::string& library) {
    write("TOOLMAN.DAT", library);
    CMDL.inputTypeCode = type;
    tolint("TOOLMAN.DAT");
  }

  static ToolLookup lookup(const std::string& library, const std::string& defaults) {
    write("TOOLMAN.DAT", library);
    write("TOOLDFLT.DAT", defaults);
    CMDL.inputTypeCode = "txt";
    return loadToolFiles();
  }

  // The start has four fields, so the eight commas put the station in the twelfth. The text after
  // the semicolon must not disturb the number.
  static std::string defaultRow(std::string_view start, int station) {
    return join(start, ",,,,,,,,", std::to_string(station), ";spare\n");
  }
};

TEST_F(ToolFiles, SidesAndAngleAreExchangedAsExistingLibrariesExpect) {
  const struct {
    const char* description;
    float width, length, angle;
  } cases[] = {
      {"T;RECTANGLE;2;1;0;0.1", 2, 1, 90}, {"T;RECTANGLE;1;2;0", 2, 1, 0},
      {"t; rectangle ;2;1;30", 1, 2, -60}, {"T;RECTANGLE;2;1;-30", 2, 1, 90},
      {"T;OBROUND;1;2;45-90", 1, 2, -45},  {"T;LOUVER;3;1;30", 3, 1, 120},
      {"T;DDSHAPE;1;2;30", 1, 2, -60},     {"T;TRAPEZOID;3;1;30;10", 1, 3, 30},
      {"T;X;DRILL;9", 0.5, 0.5, 0},        {"T;ROUND;0.25", 0.5, 0.5, 0},
      {"T;X;SCRIBE;0.1", 0.5, 0.1F, 90},
  };
  for (const auto& expected : cases) {
    // The width column holds 0.5 throughout. DRILL and ROUND take their size from it and not from
    // the 9 or 0.25 of the description, while RECTANGLE goes by its own two sides. Its 2 by 1 at
    // 30 degrees is kept as 1 by 2 at 30 - 90 = -60, the same shape in space.
    load("LIB", toolLine("T", "1", expected.description, 0.5));
    const Tool tool = toldat.tool(1);
    EXPECT_THAT((std::vector{tool.width, tool.length, tool.angle}),
                ElementsAre(expected.width, expected.length, expected.angle))
        << expected.description;
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(ToolFiles, GroupsAreDroppedAndUnknownTypesKept) {
  load("APTE",
       toolLine("G", "1", "G;GROUP") + toolLine("A 1", "2", "A;STAR;3;1") + toolLine("L", "3", "L;LASER;1"));
  // The group takes no index, so the unknown STAR becomes tool 1 and the laser tool 2.
  ASSERT_EQ(toldat.count, 2);
  EXPECT_EQ(messages(), " TOLINT: UNKNOWN TOOL TYPE:STARA 1\n");
  // The id is stored without its blank, although the message shows it as it was read.
  EXPECT_EQ(toldat.toolId[1], "A1");
  EXPECT_EQ(toldat.length[1], 3);
  EXPECT_THAT(toldat.area.first(2), ElementsAre(0, -10000));
  EXPECT_EQ(toldat.flag7[2], 'Y');
}

TEST_F(ToolFiles, TheShortReadingKeepsNothingOfAnEarlierLibrary) {
  // Fills fields that the next library does not have, such as an angle of 30 and cluster counts,
  // at the same two indexes. Anything left standing would show below.
  load("LIB", toolLine("C", "1", "C;CLUSTER;1;1;30;0;3;2;1;1") + toolLine("S", "1", "S;SQUARE;1;1;0;0.1"));
  CMDL.autoTooling = 1;
  load("NC", "R,0.5,7,2.0,3.0,4.0,,,,,,a;b;router;fine router\nP,1,8,,,,,,,,,p;round;5\n");
  // Set to 1 before the load, so the 0 comes from reading the short library.
  EXPECT_EQ(CMDL.autoTooling, 0);
  // The fourth part of the description is the name, without its blank and in capitals. The next
  // description has three parts and is kept whole.
  EXPECT_EQ(ps2str(toldat.nameId[1]), "FINEROUTER");
  EXPECT_EQ(ps2str(toldat.nameId[2]), "P;ROUND;5");
  const Tool router = toldat.tool(1);
  EXPECT_THAT((std::vector{router.width, router.length, router.area, router.perimeter, router.angle,
                           router.clusterPitch1, toldat.thirdDimension[2]}),
              ElementsAre(0.5, 2, 3, 4, 0, 0, 0));
  EXPECT_TRUE(router.typeWord.isBlank());
  EXPECT_EQ(router.clusterCount1, 0);
}

TEST_F(ToolFiles, TheLibraryIsBoundedAndSurvivesAFailedOpenButNotANewRun) {
  // Blank lines take up places too, so 2001 of them are one more than the table holds.
  load("APT", std::string(2001, '\n'));
  EXPECT_THAT(messages(), HasSubstr("TOLINT: EXCEEDED LIMIT OF TOOL DATA"));
  tolint("nowhere/T");
  EXPECT_THAT(messages(), HasSubstr("TOLINT: CAN NOT OPEN TOOL FILE:nowhere/T"));
  // A library that cannot be opened leaves the one loaded before in place.
  EXPECT_EQ(toldat.count, 2000);

  write("TOOLDFLT.DAT", "*,T1,5\n");
  toldfl("TOOLDFLT.DAT");
  run("", "", {});
  EXPECT_EQ(toldat.count, 0);
  EXPECT_EQ(toldcm.count, 0);
}

TEST_F(ToolFiles, ALongWorkDirectoryHoldsTheToolFiles) {
  // Together 121 characters before the file names, and both files still have to be found without a
  // message.
  const std::string directory = std::string(60, 'w') + "/" + std::string(60, 'd');
  std::filesystem::create_directories(directory);
  write(directory + "/TOOLMAN.DAT", toolLine("T1", "1", "T;ROUND;1"));
  write(directory + "/TOOLDFLT.DAT", "*,T1,5\n");
  CMDL.workDirectory = directory;
  CMDL.inputTypeCode = "txt";
  loadToolFiles();
  EXPECT_EQ(std::pair(toldat.count, toldcm.count), std::pair(1, 1));
  EXPECT_EQ(messages(), "");
}

TEST_F(ToolFiles, ToolsAreFoundByNameOrIdAndGiveTheirPens) {
  load("LIB", toolLine("A", "7", "FIRST;ROUND;1") + toolLine("B", "12-3;14-5", "SECOND;ROUND;1"));
  EXPECT_EQ(srctol("second  ", Reporting::Warn), 2);
  EXPECT_EQ(srctol("b", Reporting::Warn), 2);
  // A miss returns 1, the same as finding the first tool, so the index alone does not tell a
  // caller whether the search succeeded.
  EXPECT_EQ(srctol("c", Reporting::Silent), 1);
  EXPECT_EQ(CMDL.warningFlag, 0);
  EXPECT_EQ(srctol("c ", Reporting::Warn), 1);
  EXPECT_EQ(messages(), " WARNING:SRCTOL:CAN NOT FIND TOOL IN LIBRARY:C\n");

  const auto pens = [](const Tool& tool) { return std::vector{tool.pen(), tool.lastPen(), tool.hitPen()}; };
  EXPECT_THAT(pens(toldat.tool(1)), ElementsAre(7, 7, 7));
  // With the list 12-3;14-5 the first and last pens are 12 and 14, and the hit pen is 0. A single
  // number serves for all three, as tool 1 shows.
  EXPECT_THAT(pens(toldat.tool(2)), ElementsAre(12, 14, 0));
  // An index past the two loaded tools gives zeros.
  EXPECT_THAT(pens(toldat.tool(3)), ElementsAre(0, 0, 0));
}

TEST_F(ToolFiles, DefaultsPreferTheExactMaterialAndThenTheNearestStation) {
  ToolLookup defaults =
      lookup(toolLine("T1", "1", ""), defaultRow("*,T1,5,0", 1) + defaultRow("STEEL,T 1,7;x,0", 6) +
                                          defaultRow("STEEL,T1,8,0", 2) + defaultRow("AL*,T1,9,0", 4));
  // Material goes before station: the * row has exactly station 1, but the STEEL rows win, and of
  // their stations 6 and 2 the nearer gives pen 8.
  EXPECT_EQ(defaults.fndtol({1, "T1  ", "STEEL ", 1}), 8);
  // Station 4 is 2 away from both 6 and 2, and the earlier row wins. That row also shows that the
  // blank in T 1 and the text after 7; are ignored.
  EXPECT_EQ(defaults.fndtol({1, "T1", "STEEL", 4}), 7);
  EXPECT_EQ(defaults.fndtol({1, "T1", "ALU", 4}), 9) << "only the material differs from the query before";
  EXPECT_EQ(defaults.fndtol({1, "T1", "BRASS", 4}), 5);
  // With the last field set, the result is the station asked for and not a pen from the file.
  EXPECT_EQ(defaults.fndtol({1, "T1", "BRASS", 33, true}), 33);
  EXPECT_EQ(messages(), "");
}

TEST_F(ToolFiles, AFailedLookupWarnsOncePerRunOfEqualQueries) {
  ToolLookup defaults = lookup(toolLine("T1", "1", "", 0.5), defaultRow("*,T1,5,0", 1));
  // The diameters 0.25 and 0.5 differ, yet the pen is still given. Repeating the same query adds
  // no second warning.
  for (int repeat = 0; repeat < 2; ++repeat) EXPECT_EQ(defaults.fndtol({0.25, "T1", "ST", 1}), 5);
  // One failed query gives two messages, one for the library and one for the defaults. The blanks
  // after T2 and ST do not appear in them.
  EXPECT_EQ(defaults.fndtol({0.25, "T2 ", "ST ", 1}), 0);
  addOption(Option::Quiet);
  // A new query that fails as well, so its missing message is due to the option and not to the
  // repetition.
  EXPECT_EQ(defaults.fndtol({0.25, "T3", "ST", 1}), 0);
  EXPECT_EQ(messages(),
            " WARNING: FNDTOL: DIAMETER IS DIFFERNT IN TOOL LIBRARY      0.2500      0.5000\n"
            " WARNING: FNDTOL: CAN NOT FIND TOOL IN LIBRARYT2\n"
            " WARNING: FNDTOL: CAN NOT FIND TOOL T2 WITH MATERIAL:ST\n");
}

TEST_F(ToolFiles, OnlyRoutersTakeThePenOfTheNearestFeed) {
  const ToolLookup defaults =
      lookup(toolLine("R", "1", ";;ROUTER;BIG ROUTER") + toolLine("D", "2", ";;DRILL;DRILL"),
             "*,R,3,100\n*,R,4,200\n*,D,5,100\n");
  // 150 is as far from feed 100 as from 200, and the earlier row wins; 151 is nearer to 200.
  EXPECT_EQ(defaults.chgcol(150, 9, 1), 3);
  EXPECT_EQ(defaults.chgcol(151, 9, 1), 4);
  // Index 0, the drill and an index past the library keep the pen passed in, 9, although the drill
  // has a row with exactly this feed.
  for (const int other : {0, 2, 3}) EXPECT_EQ(defaults.chgcol(100, 9, other), 9);
}

}  // namespace
}  // namespace dorvinal::testing
