/*
 * Fills the one shared tool library, `toldat`, from the machine's tool file and answers searches
 * in it. `tolint` empties the library, turns each line into a `Tool` through `readTool` and
 * appends it; `describeTool` works out the shape when the settings call for it. The library is a
 * set of parallel tables whose rows count from 1, and a row is valid only up to `count`. Names are
 * held as string pool numbers, so the library is of use only with the pool that gave them.
 */
#include "tooling/tolint.h"

#include "base/numbers.h"
#include "foundation/text/string_pool.h"
#include "run/settings.h"
#include "setup/setup_file.h"
#include "tooling/tool_types.h"

namespace dorvinal {

ToolLibrary toldat;

namespace {

constexpr char itemSeparator = ';';

// The part before the first "-": 12 for both "12-3" and "12".
int firstNumberOf(std::string_view item) { return inttok(item, '-', 1); }

/// True when the run needs the shapes of the tools, and not just their names and diameters.
bool needsFullReading() {
  constexpr int etchMarkKinds = -1000;
  return CMDL.autoTooling != 0 || CMDL.inputKind <= etchMarkKinds ||
         CMDL.inputTypeCode.is("661", "ASC", "asc", "260", "LIB", "lib", "600", "FIN", "fin", "WIE", "wie",
                               "PUL", "pul", "FAR", "far", "APE", "ape", "APTE", "FINL", "finl");
}

/// The tool of one line; nothing for a line that holds none.
std::optional<Tool> readTool(const Fields& fields, SpecialOutlines& specials) {
  Tool tool{.width = fields.real(2),
            .length = fields.real(4),
            .area = fields.real(5),
            .perimeter = fields.real(6),
            .toolId = Text<20>(fields[1]),
            .toolNumbers = Text<20>(fields[3])};
  // Put in upper case before it enters the pool, as `srctol` does with its key, so that names
  // match in either case.
  const std::string description = upcstr(allspc(fields[12]));
  const Fields subfields(description, itemSeparator);
  // The whole description is the name unless a branch below picks a subfield.
  tool.nameId = str2ps(description);
  if (needsFullReading()) {
    tool.nameId = str2ps(subfields[1]);
    if (!describeTool(tool, subfields, specials)) return std::nullopt;
  } else if (isAnyOf(subfields[3], {"ROUTER", "DRILL", "RECESS", "RIVET", "MILL"})) {
    tool.nameId = str2ps(subfields[4]);
  }
  // Comes after `describeTool`, which looks up outlines by the id as the line gives it.
  tool.toolId = allspc(tool.toolId);
  return tool;
}

}  // namespace

int Tool::pen() const { return firstNumberOf(strtok(toolNumbers, itemSeparator, 1)); }

int Tool::lastPen() const {
  return firstNumberOf(strtok(toolNumbers, itemSeparator, numtok(toolNumbers, itemSeparator)));
}

int Tool::hitPen() const { return inttok(toolNumbers, itemSeparator, 1); }

Tool ToolLibrary::tool(int index) const {
  if (!has(index)) return {};
  return {.width = width[index],
          .length = length[index],
          .area = area[index],
          .perimeter = perimeter[index],
          .toolId = toolId[index],
          .toolNumbers = toolNumbers[index],
          .typeWord = typeWord[index],
          .nameId = nameId[index],
          .angle = angle[index],
          .thirdDimension = thirdDimension[index],
          .clusterCount1 = clusterCount1[index],
          .clusterCount2 = clusterCount2[index],
          .clusterPitch1 = clusterPitch1[index],
          .clusterPitch2 = clusterPitch2[index]};
}

std::optional<int> ToolLibrary::find(std::string_view id) const {
  for (int index = 1; index <= count; ++index) {
    if (toolId[index] == id) return index;
  }
  return std::nullopt;
}

// Fills all columns but `flag7` and `flag8`, which `tolint` sets from the same line. The count
// rises last, once the row is filled.
int ToolLibrary::add(const Tool& tool) {
  const int index = count + 1;
  width[index] = tool.width;
  length[index] = tool.length;
  area[index] = tool.area;
  perimeter[index] = tool.perimeter;
  toolId[index] = tool.toolId;
  toolNumbers[index] = tool.toolNumbers;
  typeWord[index] = tool.typeWord;
  nameId[index] = tool.nameId;
  angle[index] = tool.angle;
  thirdDimension[index] = tool.thirdDimension;
  clusterCount1[index] = toShort(tool.clusterCount1);
  clusterCount2[index] = toShort(tool.clusterCount2);
  clusterPitch1[index] = tool.clusterPitch1;
  clusterPitch2[index] = tool.clusterPitch2;
  return count = index;
}

void tolint(std::string_view path) {
  auto file = SetupFile::open(path, {.cannotOpen = "TOLINT: CAN NOT OPEN TOOL FILE:",
                                     .cannotRead = "TOLINT: ERROR READING TOOL FILE:"});
  if (!file) return;
  // Emptied only once the file is open, so a file that cannot be opened leaves the earlier library
  // in place.
  toldat.count = 0;
  SpecialOutlines specials;
  while (const auto line = file->nextLine()) {
    // Router programs name their own tools.
    if (CMDL.inputTypeCode.is("NC")) CMDL.autoTooling = 0;
    const Fields fields(*line);
    // Must follow the change to `autoTooling` above, which `needsFullReading` consults.
    const auto tool = readTool(fields, specials);
    if (!tool) continue;
    // Checked after the skip, so lines without a tool take no room. When the library is full, the
    // tools read so far stay.
    if (!file->hasRoom(toldat.count, toldat.capacity, "TOLINT: EXCEEDED LIMIT OF TOOL DATA")) break;
    const int index = toldat.add(*tool);
    toldat.flag7[index] = column(fields[7], 1);
    toldat.flag8[index] = column(fields[8], 1);
  }
}

// Name and id are compared row by row, so a tool whose id matches in row 2 wins over one whose
// name matches in row 5.
int srctol(std::string_view name, Reporting reporting) {
  const std::string key = upcstr(name);
  const int nameId = str2ps(key);
  for (int index = 1; index <= toldat.count; ++index) {
    // A full string pool gives every new name the number 0.
    if ((nameId != 0 && toldat.nameId[index] == nameId) || toldat.toolId[index] == key) return index;
  }
  if (reporting == Reporting::Warn) warn(join("WARNING:SRCTOL:CAN NOT FIND TOOL IN LIBRARY:", trimmed(key)));
  // Also the result for an empty library, so a caller that uses it as an index should know that
  // row 1 may not exist.
  return 1;
}

}  // namespace dorvinal
