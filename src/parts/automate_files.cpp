/*
 * Keeps the two files that outlive a run. Both open functions warn and give nothing on failure, so
 * an object of either class stands for a file that could be used. The position file is read whole
 * at the start and replaced whole by store, while the assembly file is held open for appending
 * from open until close.
 */
#include "parts/automate_files.h"

#include "base/numbers.h"
#include "platform/files.h"
#include "platform/input_file.h"
#include "run/environment.h"
#include "run/messages.h"
#include "setup/site_files.h"

namespace dorvinal {
namespace {

Status reportFailedWrite(std::string_view path) { return fail(join("ERROR: CAN NOT WRITE FILE: ", path)); }

/// The integer that opens a text; 1 for a blank one.
std::optional<int> storedNumber(std::string_view text) {
  // Blanks and line ends before the number are skipped, since store pads it to a fixed width.
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == text.npos) return 1;
  text.remove_prefix(start);
  return parseInt(text.substr(0, text.find_first_of(" \t\r\n,/")));
}

}  // namespace

std::optional<PositionFile> PositionFile::open() {
  constexpr int highestNumber = 999999;
  const std::string name = workPath("AUTOMATE.POS");
  const auto existing = findFile(name);
  // Write access is tested here, before any part is packed, because the number is stored only
  // after the last one.
  const bool isUsable = existing ? isWritable(*existing) : writeWholeFile(name, "");
  const auto content = isUsable ? readWholeFile(name) : std::nullopt;
  if (!content) {
    warn("WARNING: CAN NOT OPEN PART POSITION FILE: " + name);
    return {};
  }
  const auto number = storedNumber(*content);
  if (!number) {
    warn("WARNING: CAN NOT READ PART POSITION FILE: " + name);
    return {};
  }
  // The modulus makes the count start again at 1: a stored 41 gives 42, and 999999 gives 0 + 1. A
  // new, empty file counts as 1 and so gives 2.
  return PositionFile(existing.value_or(name), *number % highestNumber + 1);
}

Status PositionFile::store(int number) const {
  constexpr int width = 12;
  return writeWholeFile(path_, join(intField(number, width), crLf)) ? Status::Ok : reportFailedWrite(path_);
}

std::optional<AssemblyFile> AssemblyFile::open() {
  const std::string path = perUserPath("PRTASMBY");
  // Asked before the file is opened for appending, while it still ends as the last run left it.
  const bool lacksLineEnd = endsInMidLine(path);
  if (auto file = OutputFile::append(path)) return AssemblyFile(std::move(*file), lacksLineEnd);
  warn("WARNING: CAN NOT OPEN ASSEMBLY FILE: " + path);
  return {};
}

void AssemblyFile::add(std::string_view line) {
  // Completes an unfinished last line once, before the first new one, so a run that adds no part
  // adds no line end either.
  if (lacksLineEnd_) file_.write(crLf);
  lacksLineEnd_ = false;
  file_.writeLine(trimmed(line), crLf);
}

Status AssemblyFile::close() { return file_.close() ? Status::Ok : reportFailedWrite(file_.path()); }

}  // namespace dorvinal
