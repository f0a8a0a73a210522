/*
 * Turns the program's arguments into a `Command` in one pass from left to right, throwing
 * `UsageError` at the first that does not suit. Each option's value goes through a checker of its
 * own before it is kept. The rules that need all the arguments come after the loop: there must be
 * a file, and without `--from` the files' common extension becomes the type code.
 */
#include "command.h"

#include <memory>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"

namespace dorvinal::host {

const std::string_view helpText =
    R"(usage: dorvinal [--from CODE] [--to CODE] [--work-dir DIR] [--set FIELD=VALUE]... FILE...

Imports drawings, plots and NC programs into part files (.TVS), and exports part files.

  --from CODE        the type of the files: dxf, igs, hpg, tvs ...; by default their extension
  --to CODE          the type to export each part file as; by default nothing is exported
  --work-dir DIR     holds the setup files, and gets the part files, the exports and the logs;
                     it is created when missing; by default the current directory
  --set FIELD=VALUE  writes any field of the settings record CMDL by name; the entries of a table
                     are separated by commas: --set smoothingLimits=5,30
  --help             prints this text

Each FILE is one line of the batch list, so "," and ";" in it begin further columns.
The settings start as the engine's Run gives them, with the metric tolerances;
--set metricUnits=0 selects those for inches.
Plots and pictures use the work directory's SIMPLE.KFT, or else the one beside this program.
The run's messages and the files written are printed. An export that would replace its own
input is refused.

Exit status: 0 on success, also with warnings; 1 when the run failed; 2 for bad usage.
)";

namespace {

bool fitsTypeCode(std::string_view code) { return !isBlank(code) && code.size() <= sizeof(TypeCode); }

std::string typeCode(std::string_view value) {
  if (!fitsTypeCode(value)) throw UsageError(join('"', value, "\" is no type code of up to four characters"));
  return std::string(value);
}

std::string workDirectory(std::string_view value) {
  if (isBlank(value) || value.size() > sizeof(CMDL.workDirectory)) {
    throw UsageError("the work directory needs a name of 1 to 260 characters");
  }
  return std::string(value);
}

Assignment assignment(std::string_view text) {
  // The first "=" divides, so `ruleFile=a=b` gives the field ruleFile the value `a=b`.
  const std::size_t equals = text.find('=');
  if (equals == text.npos) throw UsageError(join("--set needs FIELD=VALUE, not \"", text, '"'));
  const std::string_view name = text.substr(0, equals), value = text.substr(equals + 1);
  const Field* field = findField(name);
  if (field == nullptr) throw UsageError(join("CMDL has no field \"", name, '"'));
  // The value is tried on a scratch record, so unsuitable text is reported here while `CMDL` stays
  // as it is. The text itself is kept, and is assigned again when the settings are applied.
  if (!field->assign(*std::make_unique<Settings>(), value)) {
    throw UsageError(join('"', value, "\" does not suit the field ", name));
  }
  return {field, std::string(value)};
}

std::string batchLine(std::string_view text) {
  if (isBlank(text) || contains(text, '\n') || text.size() > sizeof(CMDL.batchLine)) {
    throw UsageError("a FILE is one line of 1 to 1024 characters");
  }
  return std::string(text);
}

std::string_view extensionOf(std::string_view line) {
  const std::string_view name = strtok(strtok(line, ',', 1), ';', 1);
  // The last point counts only when no slash or backslash follows it: `plots/a.dxf` gives dxf,
  // `old.d/part` gives nothing.
  const std::size_t point = name.find_last_of("./\\");
  return point != name.npos && name[point] == '.' ? name.substr(point + 1) : "";
}

/// The extension that all the files have. Codes are spelt in one letter case, so ".Dxf" gives DXF.
std::string commonExtension(const std::vector<std::string>& lines) {
  const std::string_view extension = extensionOf(lines.front());
  // The first line is compared with itself too, which is how its own extension gets tested for
  // fit.
  for (const std::string& line : lines) {
    const std::string_view own = extensionOf(line);
    if (!fitsTypeCode(own)) throw UsageError(join("the type of \"", line, "\" is unknown: give --from"));
    if (upcstr(own) != upcstr(extension))
      throw UsageError("the files differ in their extensions: give --from");
  }
  // The first file decides the spelling: `a.dxf b.DXF` gives dxf, `b.DXF a.dxf` gives DXF.
  const bool hasCapital = std::ranges::any_of(extension, [](char c) { return c >= 'A' && c <= 'Z'; });
  return hasCapital ? upcstr(extension) : std::string(extension);
}

}  // namespace

Command parseCommand(std::span<char* const> arguments) {
  Command command;
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string_view word = *next++;
    // Takes the argument after the option, whatever it looks like: `--work-dir --help` names a
    // directory. It moves `next` on, so the loop does not meet that argument again.
    const auto value = [&]() -> std::string_view {
      if (next == arguments.end()) throw UsageError(join(word, " needs a value"));
      return *next++;
    };
    // What was read so far is dropped, but a bad argument ahead of `--help` has already thrown.
    if (word == "--help") return {.help = true};
    if (word == "--from") {
      command.from = typeCode(value());
    } else if (word == "--to") {
      command.to = typeCode(value());
    } else if (word == "--work-dir") {
      command.workDirectory = workDirectory(value());
    } else if (word == "--set") {
      command.assignments.push_back(assignment(value()));
    } else if (word.starts_with('-')) {
      // A file whose name begins with "-" has to be given with a path, such as `./-a.dxf`.
      throw UsageError(join("unknown option ", word));
    } else {
      command.lines.push_back(batchLine(word));
    }
  }
  // Has to precede the guess below, which reads the first line.
  if (command.lines.empty()) throw UsageError("no FILE was given");
  if (command.from.empty()) command.from = commonExtension(command.lines);
  return command;
}

}  // namespace dorvinal::host
