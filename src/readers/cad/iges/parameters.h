#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/text.h"
#include "foundation/text/tokens.h"
#include "readers/cad/iges/entry.h"

namespace dorvinal::iges {

/// The parameters of one entity behind its type, taken from left to right. Missing ones read as 0.
class Parameters {
 public:
  /// `text` is what `nxigbf` has gathered for the entry. Both must outlive this object.
  Parameters(const Entry& entry, std::string& text);

  const Entry& entry() const { return entry_; }

  /// The next parameter as it stands.
  Token token() { return nextok(cursor_); }
  int integer() { return nexint(cursor_); }
  float real() { return nexrel(cursor_); }
  /// Two reals, at a given height.
  Point xy(float z = 0);
  /// Three reals.
  Point xyz();
  /// Passes over parameters that nothing uses.
  void skip(int count);

  /// A number of things that follow. One that is out of bounds, or more than the entity's records could
  /// hold, makes the entity invalid: it is reported, and the caller gives up.
  std::optional<int> count(int least = 0, int most = std::numeric_limits<int>::max());
  /// A run of integers, after a `count` and `more` beyond it.
  std::optional<List<int>> countedIntegers(int more = 0);

  /// A Hollerith string, such as "5HPLATE".
  std::string_view nextxt();
  /// Closes the parameters with a character that is no separator, as `noteText` expects.
  void markEnd();
  /// The text of a note that has announced its length. Where the Hollerith count disagrees, the text is
  /// taken from the end of the parameters.
  std::string_view noteText(int length);

 private:
  std::string_view rest() const { return columnsFrom(cursor_.line, cursor_.position); }
  std::string_view takeText(std::string_view text);

  const Entry& entry_;
  std::string& text_;
  TokenCursor cursor_;
};

}  // namespace dorvinal::iges
