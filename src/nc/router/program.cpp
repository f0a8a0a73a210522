/*
 * Reads a whole program into one string, divides it into subprograms and a main part, and hands
 * out the lines in running order. The constructor must finish the units before the first call of
 * next. From then on a stack of levels holds the position in every unit being run: followCall
 * pushes a level, and next drops those that have ended.
 */
#include "nc/router/program.h"

#include <numeric>

#include "foundation/tables/searches.h"
#include "foundation/tables/sorts.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "run/messages.h"

namespace dorvinal {

Table<Text<40>, 2000> snam;

namespace router {
namespace {

constexpr int recordWidth = 80;
constexpr std::string_view mainName = "MAIN";

/// A few units that each call the next one twice would run for ever. This many lines overfill the store.
constexpr int mostCalledLines = 1'000'000;

/// The name in "(DP,NAME)" or "(CP,NAME)", if the line has the marker.
std::optional<std::string_view> unitName(std::string_view line, std::string_view marker) {
  // Columns count from 1, with 0 for not found. In "(CP,HOLES)" the marker is at 1, so the name
  // begins in column 5 and ends before the bracket.
  const int at = columnOf(line, marker);
  if (at == 0) return std::nullopt;
  const std::string_view rest = columnsFrom(line, at + lens(marker) + 1);
  return cut(strtok(rest.substr(0, rest.find(')')), ',', 1), snam[1].width);
}

// From "(D=2500/1285:R=90:N=Y)" with list column 4 come "2500/1285", 90 and true. The list ends at
// the first colon, or at the bracket if there is none.
DrillLine readDrillLine(std::string_view line, int listColumn) {
  const std::string_view throughList = line.substr(0, line.find(contains(line, ':') ? ':' : ')'));
  const auto setting = [line](int field) { return strtok(strtok(strtok(line, ':', field), ')', 1), '=', 2); };
  return {std::string(columnsFrom(throughList, listColumn)), setting(2).real(),
          upcase(column(setting(3), 1)) == 'Y'};
}

}  // namespace

Program::Program(LineSource& lines, const Flavour& flavour) {
  while (const auto line = lines.next()) {
    // Kept before the cut to 80 columns, because the marker stands in columns 85 to 89.
    if (lineCount() == 0) heading_ = *line;
    const std::string_view record = cut(*line, recordWidth);
    // The operator's messages name the drills, in words.
    if (flavour.is(Bfz) && contains(record, "MSG")) {
      text_ += trimmed(record);
    } else {
      text_ += allspc(record);
    }
    // ends_ begins with a 0, so line n reaches from ends_[n - 1] to ends_[n], the first line
    // included.
    const std::size_t start = ends_.back();
    ends_.push_back(text_.size());
    if (!flavour.is(Thermwd | Mcd)) scanMarkers(std::string_view(text_).substr(start));
  }
  std::ranges::transform(text_, text_.begin(), upcase);
  finishUnits();
}

void Program::scanMarkers(std::string_view line) {
  constexpr std::string_view drillMarker = "(D=";

  if (const auto name = unitName(line, "(DP")) openSubprogram(*name);
  // The line has already been counted, so lineCount is its own number.
  if (contains(line, "(EP") || contains(line, "(TN")) beforeMain_ = lineCount();
  if (const int at = columnOf(line, drillMarker); at > 0)
    drillLine_ = readDrillLine(line, at + lens(drillMarker));
}

void Program::openSubprogram(std::string_view name) {
  if (unitsLeftOut_) return;
  if (!units_.empty()) units_.back().last = lineCount() - 1;
  // One place in the table is kept for "MAIN".
  unitsLeftOut_ = units_.count() + 1 == snam.capacity;
  if (unitsLeftOut_) return warn("RDNC:SUBROUTINE TABLE IS FULL.");
  units_.push_back({.first = lineCount()});
  // Calls are read in upper case.
  snam[units_.count()] = upcstr(name);
}

void Program::finishUnits() {
  // If units were left out, the last one kept has already been ended where the first omitted one
  // began.
  if (!units_.empty() && !unitsLeftOut_) units_.back().last = beforeMain_ - 1;
  // The main part is active from the outset, so a call to "MAIN" is reported as recursive.
  units_.push_back({beforeMain_ + 1, lineCount(), true});
  snam[units_.count()] = mainName;
  stack_.push_back({units_.count() - 1, units_.back().first});

  byName_.resize(units_.size());
  // The entries count from 1, as snam does, whereas units_ counts from 0; call subtracts the
  // difference.
  std::iota(byName_.begin(), byName_.end(), std::int16_t{1});
  crsort(snam.first(units_.count()), byName_);
}

std::optional<std::string_view> Program::next() {
  for (; !stack_.empty(); stack_.pop_back()) {
    auto& [unit, nextLine] = stack_.back();
    if (nextLine <= units_[unit].last) {
      // Advanced before the line is run, so a return from a call goes on at the line after it.
      const int line = nextLine++;
      return std::string_view(text_).substr(ends_[line - 1], ends_[line] - ends_[line - 1]);
    }
    // Once it has ended, the unit may be called again.
    units_[unit].active = false;
  }
  return std::nullopt;
}

void Program::followCall(std::string_view line) {
  if (const auto name = unitName(line, "(CP"); name && calledLines_ <= mostCalledLines) call(*name);
}

void Program::call(std::string_view name) {
  const Place place = cbnsrc(name, snam.first(units_.count()), byName_);
  if (!place.found) return warn(join("WARNING:SUBROUTINE NOT FOUND:", name));
  const int number = byName_[place.position - 1] - 1;
  Unit& unit = units_[number];
  if (unit.active) return note(join("WARNING:RECURSIVE SUBROUTINES FOUND:", name));

  // An empty unit counts as 0 lines. The upper bound keeps the sum far from overflow and still
  // takes it past the limit.
  calledLines_ += std::clamp(unit.last - unit.first + 1, 0, mostCalledLines + 1);
  if (calledLines_ > mostCalledLines) return warn(join("RDNC:TOO MANY SUBROUTINE CALLS, STOPPED AT:", name));
  unit.active = true;
  stack_.push_back({number, unit.first});
}

}  // namespace router
}  // namespace dorvinal
