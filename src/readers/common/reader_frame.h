#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "readers/common/line_source.h"
#include "store/entities.h"

// What every reader does around its own format. A whole reader is
//
//   Status rdxyz(std::string_view path) {
//     return runReader(path, {"RDXYZ:ERROR OPENING FILE ", LineFormat::records(512)},
//                      [](LineSource& lines) { return XyzReader(lines).read(); });
//   }
//
// and one row in the table of readers. A reader that departs from the pattern calls the steps itself.

namespace dorvinal {

/// How the files of a format are opened.
struct InputFormat {
  std::string_view openFailure;  ///< The message, which the file's name follows.
  LineFormat lines;
};

/// The name as given when there is such a file; else the name with the input type code as its extension.
std::string inputPath(std::string_view name);

/// Opens exactly this file. A failure is reported with `shownName`.
std::optional<LineSource> openInputFile(std::string_view path, std::string_view shownName,
                                        const InputFormat& format);
/// Opens the file that `inputPath` names. A failure is reported with the name as given.
std::optional<LineSource> openInput(std::string_view name, const InputFormat& format);

/// Warns and gives the status of a failed read, for the messages that quote no line.
Status readFailure(std::string_view message);

/// The units in which a file says that it is drawn.
enum class FileUnits { Inches, Millimetres };

/// Sets the run's scale to the host's, converted from the file's units when they are not those of the run.
void scaleForFileUnits(FileUnits units);

/// Ends a read: compacts the store after a complete one, sets the warning flag after any other.
Status finishInput(Status status);

/// Empties the store, opens the file, has `read` load it from a `LineSource`, and finishes.
template <class Read>
Status runReader(std::string_view name, const InputFormat& format, Read&& read) {
  initcm();
  auto lines = openInput(name, format);
  return finishInput(lines ? read(*lines) : Status::BadInput);
}

}  // namespace dorvinal
