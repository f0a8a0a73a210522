/*
 * Brackets a read: finds and opens the input, reports a failure to open, sets the scale and ends
 * with one status. Both ways of opening meet in `linesOf`, which turns a file into a line source,
 * or a missing one into a warning and an empty optional. The input type code and the scale are
 * shared through `CMDL`.
 */
#include "readers/common/reader_frame.h"

#include "base/units.h"
#include "platform/files.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {

std::string inputPath(std::string_view name) {
  name = trimmed(name);
  return fileExists(name) ? std::string(name) : join(name, '.', CMDL.inputTypeCode.trimmed());
}

namespace {

std::optional<LineSource> linesOf(std::optional<InputFile> file, std::string_view shownName,
                                  const InputFormat& format) {
  if (!file) {
    warn(join(format.openFailure, trimmed(shownName)));
    return std::nullopt;
  }
  return LineSource(std::move(*file), format.lines);
}

}  // namespace

std::optional<LineSource> openInputFile(std::string_view path, std::string_view shownName,
                                        const InputFormat& format) {
  return linesOf(InputFile::open(path), shownName, format);
}

std::optional<LineSource> openInput(std::string_view name, const InputFormat& format) {
  const std::string_view given = trimmed(name);
  // Opening looks the name up as `inputPath` does, so the type is added only when nothing has the name.
  std::optional<InputFile> file = InputFile::open(given);
  // A file that exists but cannot be opened is reported as a failure, not replaced by one with the
  // extension.
  if (!file && !fileExists(given)) file = InputFile::open(join(given, '.', CMDL.inputTypeCode.trimmed()));
  return linesOf(std::move(file), name, format);
}

Status readFailure(std::string_view message) { return fail(message, Status::BadInput); }

void scaleForFileUnits(FileUnits units) {
  const bool metricFile = units == FileUnits::Millimetres;
  const bool metricRun = CMDL.metricUnits != 0;
  // Starting from the base scale keeps a second call from converting twice. With a base of 1, a
  // millimetre file in an inch run gives 25.4 and an inch file in a metric run gives 1/25.4.
  CMDL.scaleFactor = CMDL.baseScale;
  if (metricFile && !metricRun) CMDL.scaleFactor *= millimetresPerInch;
  if (!metricFile && metricRun) CMDL.scaleFactor /= millimetresPerInch;
}

Status finishInput(Status status) {
  if (status == Status::Ok) {
    ajlnar();
  } else {
    setWarningFlag();
  }
  return status;
}

}  // namespace dorvinal
