/*
 * Joins records into one statement and splits that at its first slash into word and values. A
 * Statement only views the text, which must outlive it.
 */
#include "nc/apt/redapt.h"

#include <algorithm>

#include "foundation/text/text.h"

namespace dorvinal::apt {
namespace {

constexpr std::size_t longestStatement = 512;

bool keepsBlanks(std::string_view firstRecord) {
  return firstRecord.starts_with("PPRINT") || firstRecord.starts_with("PRINT") ||
         firstRecord.starts_with("PARTNO") || firstRecord.starts_with('$');
}

}  // namespace

Statement::Statement(std::string_view whole) : text(whole), word(trimmed(whole.substr(0, whole.find('/')))) {
  if (const int slash = columnOf(whole, "/"); slash > 0) arguments = {columnsFrom(whole, slash + 1)};
}

bool redapt(LineSource& records, std::string& statement) {
  statement.clear();
  auto record = records.next();
  // The first record decides for all that continue it.
  const bool verbatim = record && keepsBlanks(*record);
  for (; record; record = records.next()) {
    if (verbatim) {
      statement += trimmed(*record);
    } else {
      statement += allspc(*record);
    }
    // "GOTO/1,2,$" and "3" join to "GOTO/1,2,3"; a comment, which opens with "$", never continues.
    if (!statement.ends_with('$') || statement.starts_with('$')) break;
    statement.pop_back();
  }
  statement.resize(std::min(statement.size(), longestStatement));
  std::ranges::transform(statement, statement.begin(), upcase);
  return record.has_value();
}

}  // namespace dorvinal::apt
