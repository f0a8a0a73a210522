#include <iterator>
#include <map>
#include <numbers>
#include <sstream>

#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

using ::testing::UnorderedElementsAre;

class StageDumps : public Batch {
 protected:
  /// A triangle with a lead-out and a round hole.
  static Outcome dump(int level, std::string_view to = "") {
    write("plate.dxf", Dxf().polyline({{0, 0}, {9, 0}, {0, 9}}).circle(2, 2, 1).layer(7).line(0, 0, -1, -2));
    return run("dxf", to, {"plate.dxf"}, [=] { CMDL.diagnosticLevel = level; });
  }

  /// "type layer colour" of each entity of a DXF file.
  static std::vector<std::string> entities(const std::string& name) {
    const std::string text = read(name);
    std::istringstream groups(text.substr(text.find("ENTITIES") + 8));
    std::vector<std::map<int, std::string>> all;
    std::string value;
    for (int code = 0; groups >> code >> value; all.back()[code] = value) {
      if (code == 0) all.emplace_back();
    }
    std::vector<std::string> result;
    for (auto& entity : all) {
      if (isAnyOf(entity[0], {"LINE", "CIRCLE", "POLYLINE"}))
        result.push_back(join(entity[0], ' ', entity[8], ' ', entity[62]));
    }
    return result;
  }

  static std::vector<std::string> chainDumps() {
    std::vector<std::string> names = files();
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("CNCT"); });
    return names;
  }
};

TEST_F(StageDumps, ShowClassesLoopsAndFathers) {
  EXPECT_EQ(dump(21).status, 0);
  EXPECT_THAT(entities("READ.DIR"), ElementsAre("CIRCLE 2 2", "POLYLINE 3 2", "LINE 1 3"));
  ASSERT_EQ(chainDumps().size(), 2);
  EXPECT_THAT(entities(chainDumps()[1]), UnorderedElementsAre("CIRCLE 0 2", "POLYLINE 0 2", "LINE 7 3"));
  // The outline, loaded first, is shape 1; the hole lies in it.
  EXPECT_THAT(entities("DEPTH.DIR"), UnorderedElementsAre("POLYLINE 2 1", "LINE 2 1", "CIRCLE 3 2"));

  std::istringstream sort(read("SORT.DIR").substr(read("SORT.DIR").find("Y LEAD OUT WORK") + 15));
  EXPECT_THAT(std::vector(std::istream_iterator<double>(sort), {}),
              ElementsAre(5, 0, 1, 1, 0, 6, -2, 2, 2, -2));
}

TEST_F(StageDumps, AreWholeFilesOfTheOutputKind) {
  EXPECT_EQ(dump(1, "cdl").status, 0);
  EXPECT_THAT(read("READ.DIR"), AllOf(HasSubstr("CIRCLE"), Not(HasSubstr("SECTION"))));
  EXPECT_FALSE(exists("SORT.DIR") || exists("DEPTH.DIR"));

  EXPECT_EQ(dump(1).status, 0);
  EXPECT_EQ(run("dxf", "", {"READ.DIR"}, [] { CMDL.optionWord = 8; }).status, 0);
  EXPECT_NEAR(tvs::workpieces("READ.TVS").at(0).netArea(), 40.5 - std::numbers::pi, 1e-3);
}

TEST_F(StageDumps, OfChainsAreNumberedBeyond99) {
  for (int count = 0; count < 50; ++count) dump(21);
  EXPECT_EQ(chainDumps().size(), 100);
  EXPECT_TRUE(exists("CNCT100.DIR"));
}

}  // namespace
}  // namespace dorvinal::testing
