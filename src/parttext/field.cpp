/*
 * Holds the Field operations that build changed copies of a text; the field itself is never
 * altered.
 */
#include "parttext/field.h"

#include <algorithm>

#include "foundation/text/text.h"

namespace dorvinal::parttext {

int Field::findLast(std::string_view part) const { return rindex(text_, part); }

Field Field::without(int firstColumn, int count) const {
  // Columns count from 1: taking 2 characters from column 3 of "ABCDEF" leaves "ABEF".
  return joined(first(firstColumn - 1), from(firstColumn + count));
}

Field Field::upper() const { return upcstr(text_); }

Field Field::replace(std::string_view characters, char by) const {
  std::string result = text_;
  const auto isReplaced = [=](char c) { return contains(characters, c); };
  // Stopping at lens spares the padding at the end, even when a blank is among the characters to
  // replace.
  std::replace_if(result.begin(), result.begin() + lens(result), isReplaced, by);
  return result;
}

Field Field::replaceAt(int number, char by) const {
  return number < 1 || number > length() ? *this : joined(first(number - 1), by, from(number + 1));
}

Field fixnam(const Field& name) { return name.replace("*.?", '_'); }

Field repstr(const Field& text, char old, char by) { return text.replace({&old, 1}, by); }

}  // namespace dorvinal::parttext
