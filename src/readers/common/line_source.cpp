/*
 * Delivers the lines of a file under a running number, cutting them as the format says. A stream
 * goes through `redlin` and text records through `readLine`; both paths leave the line in `line_`
 * before the end is judged. The messages take their number from the same count, so `resume` has to
 * restore it with the offset.
 */
#include "readers/common/line_source.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/numbers.h"
#include "base/text.h"
#include "foundation/text/redlin.h"
#include "run/messages.h"

namespace dorvinal {
namespace {

constexpr int numberWidth = 6;

bool isFiller(std::string_view text) {
  constexpr char endOfFileMark = '\x1A';
  // Empty text counts as filler too, so a stream that ends right after a delimiter yields no extra
  // line.
  return std::ranges::all_of(text, [](char c) { return isPadding(c) || c == endOfFileMark; });
}

}  // namespace

// The input type stays the same while its file is read.
LineSource::LineSource(InputFile file, LineFormat format)
    : file_(std::move(file)),
      format_(format),
      endsAtLineFeed_(format.delimiter && (*format.delimiter == '\n' || *format.delimiter == '\r') &&
                      lineFeedsEndLines() && std::cmp_greater(format.width, InputFile::longestShortLine)) {}

std::optional<std::string_view> LineSource::nextOfAnyFormat() {
  if (format_.delimiter) {
    const StreamLine read = redlin(file_, format_.width, *format_.delimiter, spare_);
    line_ = read.text;
    // Even with `keepsLastLine`, a remainder left by a read error is not delivered.
    if (read.endOfFile && (!format_.keepsLastLine || failed() || isFiller(line_))) return std::nullopt;
  } else {
    const auto record = file_.readLine();
    line_ = cut(record.value_or(""), format_.width);
    if (!record) return std::nullopt;
  }
  return counted();
}

bool LineSource::skip(int count) {
  // A count of zero or less passes over nothing and succeeds.
  for (; count > 0; --count) {
    if (!next()) return false;
  }
  return true;
}

void LineSource::resume(Mark mark) {
  file_.seek(mark.offset);
  number_ = mark.number;
  // Drops the old view, so `line` is empty until the next read.
  line_ = {};
}

std::string LineSource::numbered(std::string_view message) const {
  return join(message, intField(number_, numberWidth));
}

void LineSource::warnAt(std::string_view message) const { warn(numbered(message)); }

void LineSource::warnWithLine(std::string_view message) const {
  warnAt(message);
  note(line_);
}

Status LineSource::failAt(std::string_view message) const {
  return fail(numbered(message), Status::BadInput);
}

}  // namespace dorvinal
