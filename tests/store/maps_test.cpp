/*
 * Checks name-to-number maps in both directions with real map files. A test writes LAYER.MAP, lets
 * redmap read it, then asks mapval for numbers and valmap for names; one loads a line to see its
 * attributes mapped. Maps and CMDL are shared state, so settings come before the call that uses
 * them.
 */
#include "store/maps.h"

#include "run/host.h"
#include "store/entities.h"
#include "store/loaders.h"
#include "support/batch.h"

namespace dorvinal::testing {
namespace {

class MapFiles : public InDirectory {
 protected:
  MapFiles() { DVDATA.hostDirectory = "."; }

  static void readLayerMap(std::string_view rows) {
    write("LAYER.MAP", rows);
    redmap();
  }
};

TEST_F(MapFiles, NamesAndNumbersFindEachOther) {
  // CUTOUT gives 7 although CUT* stands before it. " A B " loses its blanks and so matches AB*,
  // giving 5 and not 4. The * behind 12 is no number, so 12 stands for itself, yet it makes
  // valmap(99) answer "12".
  readLayerMap("CUT*,101\r\nCUTOUT,7\n12,*\n\"A B\",4\nAB*,5\nETCH,x\nLAST,3");
  const std::pair<const char*, int> cases[] = {{"CUTOUT", 7}, {"CUTTER", 101}, {"cutter", 0}, {"12", 12},
                                               {" A B ", 5},  {"ETCH", 0},     {"LAST", 3},   {"66", 66}};
  for (const auto& [name, value] : cases) EXPECT_EQ(mapval(name, Map::Layer), value) << name;
  EXPECT_FALSE(mappedValue("12", Map::Layer));
  EXPECT_EQ(mappedValue("ETCH", Map::Layer), 0);

  EXPECT_EQ(valmap(7, Map::Layer), "CUTOUT");
  EXPECT_EQ(valmap(-9000, Map::Layer), "SHAPE");
  EXPECT_EQ(valmap(99, Map::Layer), "12");
  EXPECT_EQ(valmap(99, Map::Colour), "99");
  EXPECT_THAT(messages(), IsEmpty());

  readLayerMap("CUTOUT,8");
  EXPECT_EQ(mapval("CUTOUT", Map::Layer), 8);
  CMDL.mapExtension = ".";
  redmap();
  EXPECT_EQ(mapval("CUTOUT", Map::Layer), 0);
}

TEST_F(MapFiles, LoaderMapsNumbersUnlessTheReaderHasMappedNames) {
  write("COLOR.MAP", "1,9");
  readLayerMap("20,4");
  const std::pair<const char*, Attributes> cases[] = {
      {"IGS", {4, 9, 2}}, {"asc", {20, 9, 2}}, {"dxf", {20, 1, 2}}};
  CMDL.layerMode = 1;
  for (const auto& [format, stored] : cases) {
    CMDL.inputTypeCode = format;
    initcm();
    loadLine({}, {1, 1}, {20, 1, 2});
    EXPECT_EQ(adlnwk.attributes(slotCapacity), stored) << format;
  }
}

TEST_F(MapFiles, NewNamesKeepTheirNumbersUntilTheMapIsFull) {
  CMDL.layerMode = CMDL.threeDMode = 1;
  readLayerMap("CUT,1");
  std::vector<int> values;
  for (const char* name : {"PLY 1", "P2", "PLY 1", "0", "P2"}) values.push_back(mapval(name, Map::Layer));
  EXPECT_THAT(values, ElementsAre(-2, -3, -2, 0, -3));
  EXPECT_EQ(valmap(-2, Map::Layer), "PLY 1");

  // Blank rows take up room too: 501 of them overfill the map, and P1 then gets 0 instead of a new
  // negative number.
  readLayerMap(std::string(501, '\n'));
  EXPECT_EQ(mapval("P1", Map::Layer), 0);
  EXPECT_THAT(messages(), HasSubstr("REDMAP: MAP LIMITS HAVE BEEN EXCEEDED"));
  EXPECT_THAT(messages(), HasSubstr("MAPVAL: MAP LIMITS HAVE BEEN EXCEEDED"));
}

}  // namespace
}  // namespace dorvinal::testing
