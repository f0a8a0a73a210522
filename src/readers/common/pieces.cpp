#include "readers/common/pieces.h"

#include <algorithm>
#include <utility>

#include "foundation/text/file_names.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

/// Outlasts the calls, so that they need not count their way through the file again and again. With a rule
/// file each piece is read twice, so its own start is kept beside that of the next.
struct Bookmarks {
  std::string path;
  LineSource::Mark current, next;
} bookmarks;

}  // namespace

bool inputHasSeveralPieces() { return CMDL.inputTypeCode.is("CGSE", "cgse", "GGTE", "ggte", "GGNE", "ggne"); }

Piece::Piece(std::string_view path)
    : path_(trimmed(path)),
      firstRecord_(std::max(std::exchange(CMDL.endOfData, 1), 1)),
      oneOfSeveral_(inputHasSeveralPieces()) {
  if (oneOfSeveral_) CMDL.readerPartName = basnam(path_);
  if (firstRecord_ == 1 || bookmarks.path != path_) bookmarks = {path_, {}, {}};
}

bool Piece::seekStart(LineSource& lines) const {
  const int earlierRecords = firstRecord_ - 1;
  if (earlierRecords == 0) return true;
  if (bookmarks.next.number == earlierRecords) bookmarks.current = bookmarks.next;
  if (bookmarks.current.number != earlierRecords) return lines.skip(earlierRecords);
  lines.resume(bookmarks.current);
  return true;
}

void Piece::name(std::string_view title, std::string_view partName) {
  warn(join("EXPANDING:", title));
  if (!isBlank(partName)) CMDL.readerPartName = partName;
  named_ = true;
}

void Piece::endBefore(LineSource::Mark next) const {
  CMDL.endOfData = next.number + 1;
  if (bookmarks.path == path_) bookmarks.next = next;
}

}  // namespace dorvinal
