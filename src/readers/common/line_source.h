#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/status.h"
#include "base/text.h"
#include "platform/input_file.h"

namespace dorvinal {

/// How a format cuts its file into lines.
struct LineFormat {
  static constexpr int usualWidth = 512;

  int width = usualWidth;  ///< A longer line is cut.
  /// Given for a byte stream, which `redlin` reads: a line also ends here, and one that the end of the file
  /// cuts off is no line. Otherwise the file holds text records, and the last one needs no line end.
  std::optional<char> delimiter;
  /// What the end of a stream cuts off is a line after all, unless it is only padding and end-of-file marks.
  bool keepsLastLine = false;

  /// The width of the formats whose lines are never cut.
  static constexpr int anyWidth = std::numeric_limits<int>::max() / 2;

  static constexpr LineFormat records(int width = usualWidth) { return {width, std::nullopt}; }
  static constexpr LineFormat stream(int width, char delimiter = '\n') { return {width, delimiter}; }
  static constexpr LineFormat streamWithLastLine(int width = usualWidth) { return {width, '\n', true}; }
};

/// The lines of an input file, counted, and the messages that quote the count.
class LineSource {
 public:
  /// A place between two lines.
  struct Mark {
    std::int64_t offset = 0;
    int number = 0;
  };

  LineSource(InputFile file, LineFormat format);

  /// The next line, which lasts until the one after it is read. Nothing at the end of the file and after a
  /// read error.
  std::optional<std::string_view> next() {
    lineStart_ = mark();
    // Nearly every line of a stream is short and has nothing to drop: it is what `redlin` would give. It is
    // read here, without a call.
    if (const auto shortLine = endsAtLineFeed_ ? file_.readShortLine() : std::nullopt) {
      line_ = *shortLine;
      return counted();
    }
    return nextOfAnyFormat();
  }
  /// Passes over lines; false when the file has too few.
  [[nodiscard]] bool skip(int count);
  /// The line last read. At the end of a stream it is what followed the last complete line.
  std::string_view line() const { return line_; }
  /// Tells a read error from the end of the file.
  bool failed() const { return file_.failed(); }

  /// The number of the line last read.
  int number() const { return number_; }
  /// Shifts the numbers, for the formats whose messages count ahead or leave lines out.
  void renumber(int shift) { number_ += shift; }

  /// The place of the next line.
  Mark mark() const { return {file_.position(), number_}; }
  /// Goes on at a place of this file.
  void resume(Mark mark);
  /// Has the line last read delivered once more.
  void unread() { resume(lineStart_); }
  /// Starts again, for a further pass.
  void rewind() { resume({}); }

  /// The message with the line number behind it in six columns.
  std::string numbered(std::string_view message) const;
  /// Warns with the line number.
  void warnAt(std::string_view message) const;
  /// Warns with the line number, and shows the line in a second message.
  void warnWithLine(std::string_view message) const;
  /// Warns with the line number and gives the status of a failed read.
  Status failAt(std::string_view message) const;

 private:
  static constexpr int highestNumber = std::numeric_limits<int>::max() / 2;

  std::optional<std::string_view> nextOfAnyFormat();
  /// Counts the line last read, and gives it.
  std::string_view counted() {
    if (number_ < highestNumber) ++number_;
    return line_;
  }

  InputFile file_;
  LineFormat format_;
  /// A stream whose lines end at line feeds and are never cut as short as the short way reads them: most of
  /// its lines are read that way.
  bool endsAtLineFeed_;
  std::string spare_;
  std::string_view line_;
  Mark lineStart_;
  int number_ = 0;
};

}  // namespace dorvinal
