#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "platform/input_file.h"
#include "run/messages.h"

namespace dorvinal {

/// How one of the site's text files is read, and what is said when that fails.
struct SetupFormat {
  std::string_view cannotOpen;              ///< A message; the path follows it.
  std::string_view cannotRead;              ///< A message; the path follows it.
  int lineWidth = 512;                      ///< Longer lines are cut.
  bool mustExist = false;                   ///< Otherwise a missing file is created empty.
  void (*report)(std::string_view) = warn;  ///< Where the two messages go.
};

/// A setup file, read line by line. It reports its own failures.
class SetupFile {
 public:
  /// Nothing when the file can be neither opened nor created.
  static std::optional<SetupFile> open(std::string_view path, const SetupFormat& format);

  /// The next line, which lasts until the next call; nothing at the end and after a failure.
  std::optional<std::string_view> nextLine();
  /// The same for a line that has to be there: the end of the file is a read error.
  std::optional<std::string_view> requiredLine();

  /// True while a table has room for one more line. Otherwise the reading has failed with this message.
  bool hasRoom(int count, int capacity, std::string_view whenFull);

  /// `Failed` once anything has been reported.
  Status status() const { return status_; }

 private:
  SetupFile(InputFile file, std::string_view path, const SetupFormat& format);
  void stop(std::string_view message);

  InputFile file_;
  std::string path_;
  SetupFormat format_;
  Status status_ = Status::Ok;
};

}  // namespace dorvinal
