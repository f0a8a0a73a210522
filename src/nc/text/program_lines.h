#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "readers/common/line_source.h"

namespace dorvinal::textnc {

/// A WIEDERMAN statement as words: "LRA/L 10 20 5 0" gives "G03  X10Y20I5J0".
std::string wiedln(std::string_view line);

/// The lines of a program that the current pass has to look at, in the order in which the machine runs them.
class ProgramLines {
 public:
  explicit ProgramLines(LineSource& source) : source_(source) {}

  /// Goes to the start of the program, for the pass and the dialect that `nccom` has.
  void beginPass();
  /// The next line as it is written; nothing at the end of the program.
  std::optional<std::string_view> next();
  /// The words of that line, without blanks; empty when it has none or belongs to a remark of several lines.
  std::string_view words(std::string_view line);

 private:
  /// A WHITNEY program may begin with a subprogram, from (DFS to (DFE), which is run at the first (CALL.
  enum class Subprogram { None, Defining, AwaitingCall, Seeking, Running };
  enum class Verdict { Take, Skip, End };

  std::optional<std::string_view> read();
  Verdict followSubprogram(std::string_view line);
  Verdict followFinlBody(std::string_view line);

  LineSource& source_;
  std::string rewritten_, words_;
  Subprogram subprogram_ = Subprogram::None;
  bool inFinlBody_ = false;
  bool inRemark_ = false;
};

}  // namespace dorvinal::textnc
