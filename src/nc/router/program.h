#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/table.h"
#include "base/text.h"
#include "nc/router/flavour.h"
#include "readers/common/line_source.h"

namespace dorvinal {

/// The names of the units of the router program that was read last: its subprograms, then "MAIN".
extern "C" Table<Text<40>, 2000> snam;

namespace router {

/// What the line "(D=2500/1285:R=90:N=Y)" says about the part.
struct DrillLine {
  std::string toolList;
  float rotation = 0;
  bool nests = false;
};

/// A program, held in memory and run line by line through its calls and returns.
class Program {
 public:
  /// Copies a file as far as it can be read, and sets out at the start of its main part.
  Program(LineSource& lines, const Flavour& flavour);

  /// The first line as it was written. It carries the marker and the part's names.
  std::string_view heading() const { return heading_; }
  /// The last drill line, if there is any.
  const std::optional<DrillLine>& drillLine() const { return drillLine_; }

  /// The next line to be run; nothing when the main part has ended.
  std::optional<std::string_view> next();
  /// Goes on in a subprogram if the line calls one. A unit that is missing or already active is reported.
  void followCall(std::string_view line);

 private:
  /// A stretch of lines, counted from 1.
  struct Unit {
    int first = 0, last = 0;
    bool active = false;
  };
  /// A unit that is being run.
  struct Level {
    int unit, nextLine;
  };

  int lineCount() const { return ends_.count() - 1; }
  void scanMarkers(std::string_view line);
  void openSubprogram(std::string_view name);
  void finishUnits();
  void call(std::string_view name);

  std::string heading_;
  std::string text_;           // all lines, back to back
  List<std::size_t> ends_{0};  // of each line in `text_`
  std::optional<DrillLine> drillLine_;
  int beforeMain_ = 2;  // the line of the last (EP or (TN; without one the main part starts at line 3
  List<Unit> units_;
  bool unitsLeftOut_ = false;
  List<std::int16_t> byName_;
  List<Level> stack_;
  int calledLines_ = 0;
};

}  // namespace router
}  // namespace dorvinal
