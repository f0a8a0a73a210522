#pragma once

#include <string>
#include <string_view>

#include "readers/common/line_source.h"

// A multi-part file is imported one piece per call. Between the calls `CMDL.endOfData` holds the number of
// the record with which the next piece begins, or 1 when the file is exhausted.

namespace dorvinal {

/// True for the input type codes whose files are imported piece by piece.
bool inputHasSeveralPieces();

/// The share of a file that one call of its reader takes. However the call ends, the file counts as
/// exhausted unless `endBefore` says otherwise.
class Piece {
 public:
  /// A piece of a multi-part file is called after the file until it gets a name of its own.
  explicit Piece(std::string_view path);

  /// False when the call reads the whole file.
  bool isOneOfSeveral() const { return oneOfSeveral_; }
  /// True once `name` has been called.
  bool isNamed() const { return named_; }

  /// Passes over the records of the earlier pieces; false when the file has too few.
  [[nodiscard]] bool seekStart(LineSource& lines) const;
  /// Announces the piece by its title, and names its part file. A blank name leaves that of the input.
  void name(std::string_view title, std::string_view partName);
  /// Has the next call start at a place of the file.
  void endBefore(LineSource::Mark next) const;

 private:
  std::string path_;
  int firstRecord_;
  bool oneOfSeveral_;
  bool named_ = false;
};

}  // namespace dorvinal
