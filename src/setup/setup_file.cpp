/*
 * Reads a setup file line by line for the table loaders and reports what goes wrong. After a
 * successful open, failures end in `stop`, which reports once and sets the status; from then on
 * `nextLine` gives nothing, so a loader's loop ends by itself.
 */
#include "setup/setup_file.h"

#include <utility>

#include "platform/output_file.h"

namespace dorvinal {
namespace {

/// Appending nothing can never harm a file that exists but could not be opened for reading.
bool createEmpty(std::string_view path) {
  auto file = OutputFile::append(path);
  return file && file->close();
}

}  // namespace

SetupFile::SetupFile(InputFile file, std::string_view path, const SetupFormat& format)
    : file_(std::move(file)), path_(path), format_(format) {}

std::optional<SetupFile> SetupFile::open(std::string_view path, const SetupFormat& format) {
  path = trimmed(path);
  auto file = InputFile::open(path);
  // The new file is opened again for reading, so an optional file that was missing reads as one
  // without lines.
  if (!file && !format.mustExist && createEmpty(path)) file = InputFile::open(path);
  if (!file) {
    format.report(join(format.cannotOpen, path));
    return std::nullopt;
  }
  return SetupFile(std::move(*file), path, format);
}

std::optional<std::string_view> SetupFile::nextLine() {
  if (status_ != Status::Ok) return std::nullopt;
  if (const auto line = file_.readLine()) return cut(*line, format_.lineWidth);
  if (file_.failed()) stop(join(format_.cannotRead, path_));
  return std::nullopt;
}

std::optional<std::string_view> SetupFile::requiredLine() {
  const auto line = nextLine();
  // A read error has already been reported by `nextLine`; the status check keeps it from being
  // reported twice.
  if (!line && status_ == Status::Ok) stop(join(format_.cannotRead, path_));
  return line;
}

bool SetupFile::hasRoom(int count, int capacity, std::string_view whenFull) {
  // The count excludes the line in hand: with a capacity of 500, 499 passes and 500 stops.
  if (count < capacity) return true;
  stop(whenFull);
  return false;
}

void SetupFile::stop(std::string_view message) {
  format_.report(message);
  status_ = Status::Failed;
}

}  // namespace dorvinal
