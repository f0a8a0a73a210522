/*
 * Feeds a program to its reader line by line, leaving out what the dialect does not run. next()
 * rewrites WIEDERMAN statements, then lets the WHITNEY subprogram and the FINL body decide whether
 * a line is taken, skipped or ends the pass. beginPass() goes back to the top for another pass,
 * and words() strips a line of blanks and remarks.
 */
#include "nc/text/program_lines.h"

#include <algorithm>
#include <array>

#include "foundation/text/text.h"
#include "nc/text/nccom.h"

namespace dorvinal::textnc {
namespace {

/// A statement of the WIEDERMAN dialect, what replaces its opening, and the letters that replace its blanks.
struct Statement {
  std::string_view opening, words, letters;
};

constexpr auto statements = std::to_array<Statement>({
    {"LAL/", "G01 ", ""},
    {"LRA/L ", "G03  X", "YIJ"},
    {"LRA/R ", "G02  X", "YIJ"},
    {"LCI/L ", "G03  X", "YR"},
    {"LCI/R ", "G02  X", "YR"},
});

bool isEndOfFileFiller(char c) { return isPadding(c) || c == '\x1A'; }

}  // namespace

std::string wiedln(std::string_view line) {
  for (const Statement& statement : statements) {
    if (!equalPadded(line.substr(0, statement.opening.size()), statement.opening)) continue;
    std::string values(columnsFrom(line, static_cast<int>(statement.opening.size()) + 1));
    // The added blanks give every letter a place even when values are missing. "LRA/L 1 2 3 4"
    // becomes "G03  X1Y2I3J4", each letter taking the first blank left.
    values.append(statement.letters.size(), ' ');
    for (const char letter : statement.letters) values[values.find(' ')] = letter;
    return std::string(trimmed(join(statement.words, values)));
  }
  return std::string(trimmed(line));
}

// subprogram_ is not reset, because a definition found in one pass steers the next.
void ProgramLines::beginPass() {
  source_.rewind();
  inFinlBody_ = inRemark_ = false;
  if (nccom.dialectPulmax) read();
}

/// The last line needs no line end.
std::optional<std::string_view> ProgramLines::read() {
  if (const auto line = source_.next()) return line;
  if (std::ranges::all_of(source_.line(), isEndOfFileFiller)) return std::nullopt;
  return source_.line();
}

std::optional<std::string_view> ProgramLines::next() {
  while (auto line = read()) {
    // wiedln() returns a new string, so rewritten_ holds it; the view handed out lasts until the
    // next rewrite.
    if (nccom.dialectWiederman) line = rewritten_ = wiedln(*line);
    Verdict verdict = nccom.dialectWhitney ? followSubprogram(*line) : Verdict::Take;
    if (verdict == Verdict::Take && nccom.dialectFinl) verdict = followFinlBody(*line);
    if (verdict == Verdict::Take) return line;
    if (verdict == Verdict::End) break;
  }
  return std::nullopt;
}

// The first pass stops at (DFE). The next skips down to that line and takes lines from there up to
// (CALL, then rewinds, skips past (DFS and takes the subprogram's lines until (DFE) ends the pass.
ProgramLines::Verdict ProgramLines::followSubprogram(std::string_view line) {
  const bool endsDefinition = contains(line, "(DFE)");
  switch (subprogram_) {
    case Subprogram::None:
      if (!endsDefinition || !nccom.firstPassFlag) return Verdict::Take;
      subprogram_ = Subprogram::Defining;
      return Verdict::End;
    case Subprogram::Defining:
      if (!endsDefinition) return Verdict::Skip;
      subprogram_ = Subprogram::AwaitingCall;
      return Verdict::Take;
    case Subprogram::AwaitingCall:
      if (!contains(line, "(CALL")) return Verdict::Take;
      subprogram_ = Subprogram::Seeking;
      source_.rewind();
      return Verdict::Skip;
    case Subprogram::Seeking:
      if (contains(line, "(DFS")) subprogram_ = Subprogram::Running;
      return Verdict::Skip;
    case Subprogram::Running: break;
  }
  return endsDefinition ? Verdict::End : Verdict::Take;
}

ProgramLines::Verdict ProgramLines::followFinlBody(std::string_view line) {
  // The body lies between the ACCURACY line and the first ";#", and neither of the two is handed
  // out.
  if (inFinlBody_) return contains(line, ";#") ? Verdict::End : Verdict::Take;
  inFinlBody_ = contains(line, "ACCURACY");
  return Verdict::Skip;
}

std::string_view ProgramLines::words(std::string_view line) {
  words_ = allspc(line);
  const bool hasRemarks =
      nccom.dialectFlow || nccom.dialectShoda || (nccom.dialectMulti && nccom.firstPassFlag);
  // A remark may run over several lines. The line with its closing bracket still comes back empty,
  // and the one after it is read normally.
  if (inRemark_ || (hasRemarks && contains(words_, "(RES"))) {
    inRemark_ = !contains(words_, ')');
    return {};
  }
  return words_;
}

}  // namespace dorvinal::textnc
