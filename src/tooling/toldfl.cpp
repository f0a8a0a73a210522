/*
 * Loads the table of default tools and looks up tool numbers and router pens in it. `toldfl` fills
 * `toldcm`, and a `ToolLookup` indexes its rows by name when constructed, so it has to be built
 * after the files are read, as `loadToolFiles` does. `fndtol` compares the query with the library
 * only to warn; the number comes from the default rows, by material and then by nearest station.
 */
#include "tooling/toldfl.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "run/environment.h"
#include "run/options.h"
#include "setup/setup_file.h"
#include "tooling/tolint.h"

namespace dorvinal {

ToolDefaults toldcm;

namespace {

/// Ends a row's number and its station; remarks may follow.
constexpr char delim = ';';

// A text that starts with `12;` gives 12.
int numberOf(int row) { return inttok(ps2str(toldcm.idText[row]), delim, 1); }

void warnUnlessQuiet(std::string_view message) {
  if (!option(Option::Quiet)) warn(message);
}

void checkAgainstLibrary(const ToolQuery& query) {
  const auto index = toldat.find(query.name);
  if (!index) {
    warnUnlessQuiet(join("WARNING: FNDTOL: CAN NOT FIND TOOL IN LIBRARY", query.name));
  } else if (const float width = toldat.width[*index]; width != 0 && !equalt(width, query.diameter)) {
    warnUnlessQuiet(join("WARNING: FNDTOL: DIAMETER IS DIFFERNT IN TOOL LIBRARY",
                         messageField(query.diameter), messageField(width)));
  }
}

/// The first of the rows for the query's material that is nearest to its station.
std::optional<int> nearestRow(std::span<const int> rows, const ToolQuery& query,
                              bool (*matches)(std::string_view pattern, std::string_view material)) {
  // The strict comparison below keeps the earlier row on a tie: for station 5, rows at 3 and 7 are
  // equally near and the first one listed wins. The 64-bit difference cannot overflow.
  std::optional<int> nearest;
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (const int row : rows) {
    const std::int64_t difference = std::abs(std::int64_t{query.station} - toldcm.station[row]);
    if (difference < least && matches(ps2str(toldcm.materialPattern[row]), query.material)) {
      nearest = row;
      least = difference;
    }
  }
  return nearest;
}

// A row that names the material exactly wins over one that fits it as a pattern, however near the
// pattern's station is.
int defaultNumber(std::span<const int> rows, const ToolQuery& query) {
  if (const auto row = nearestRow(rows, query, equalPadded)) return numberOf(*row);
  if (const auto row = nearestRow(rows, query, wmatch)) return numberOf(*row);
  warnUnlessQuiet(join("WARNING: FNDTOL: CAN NOT FIND TOOL ", trimmed(query.name),
                       " WITH MATERIAL:", trimmed(query.material)));
  return 0;
}

}  // namespace

void toldfl(std::string_view path) {
  auto file = SetupFile::open(path, {.cannotOpen = "TOLINT: CAN NOT OPEN TOOL DEFAULT FILE:",
                                     .cannotRead = "TOLINT: ERROR READING TOOL DEFAULT FILE:"});
  if (!file) return;
  // Emptied only once the file is open, so a file that cannot be opened leaves the earlier rows in
  // place.
  toldcm.count = 0;
  while (const auto line = file->nextLine()) {
    if (!file->hasRoom(toldcm.count, toldcm.capacity, "TOLINT: EXCEEDED LIMIT OF TOOL DEFAULT DATA")) break;
    const Fields fields(*line);
    const int row = ++toldcm.count;
    toldcm.materialPattern[row] = str2ps(allspc(fields[1]));
    toldcm.toolName[row] = str2ps(allspc(fields[2]));
    toldcm.idText[row] = str2ps(fields[3]);
    toldcm.value4[row] = fields.real(4);
    toldcm.column7[row] = toShort(fields.integer(7));
    toldcm.station[row] = toShort(inttok(fields[12], delim, 1));
  }
}

// Resets the counts alone. A `ToolLookup` built earlier keeps its row numbers, so it should not be
// used once new files are loaded.
void forgetTools() { toldat.count = toldcm.count = 0; }

ToolLookup loadToolFiles() {
  tolint(setupPath("TOOLMAN.DAT"));
  toldfl(setupPath("TOOLDFLT.DAT"));
  return {};
}

ToolLookup::ToolLookup() {
  // Rows are added in file order, which is what decides ties in `nearestRow` and `chgcol`.
  for (int row = 1; row <= toldcm.count; ++row) rowsByName_[ps2str(toldcm.toolName[row])].push_back(row);
}

std::span<const int> ToolLookup::rowsOf(std::string_view name) const {
  const auto found = rowsByName_.find(trimmed(name));
  return found == rowsByName_.end() ? std::span<const int>() : found->second;
}

int ToolLookup::fndtol(const ToolQuery& query) {
  // A repeat of the last query returns at once, so its warnings are not given again.
  if (last_ && equalt(query.diameter, last_->lasdia) && last_->lastol == query.name &&
      equalPadded(last_->material, query.material) && last_->lasrat == query.station)
    return last_->lastl;

  checkAgainstLibrary(query);
  // Looked up even when the station serves as the number, so a missing default still warns.
  const int number = defaultNumber(rowsOf(query.name), query);
  last_ = {query.diameter, Text<12>(query.name), std::string(query.material), query.station,
           query.numberedByStation ? query.station : number};
  return last_->lastl;
}

// Only a tool with ROUTER in its name gets a new pen: the number of the row whose `value4` is
// nearest to the feed. With feed 100, a row of 110 beats one of 80. Without a row for the tool,
// the given pen is returned.
int ToolLookup::chgcol(float feed, int pen, int toolIndex) const {
  if (!toldat.has(toolIndex) || !contains(ps2str(toldat.nameId[toolIndex]), "ROUTER")) return pen;
  float least = 1e7F;
  for (const int row : rowsOf(toldat.toolId[toolIndex])) {
    if (const float difference = std::abs(toldcm.value4[row] - feed); difference < least) {
      least = difference;
      pen = numberOf(row);
    }
  }
  return pen;
}

}  // namespace dorvinal
