#pragma once

#include <string_view>

#include "parttext/field.h"

namespace dorvinal::parttext {

/// One part's own copy of the batch line. It supplies what the label lacks, and its later fields are passed
/// on to the list line by column, so a short line gives a short list line: no missing comma is supplied.
class BatchFields {
 public:
  /// The numbers of the fields. From `Quantity` on, a field fills the list column two before it.
  enum Number {
    Assembly = 1,
    File = 2,
    Revision = 4,
    Material = 6,
    Quantity = 7,
    FirstFlag = 8,
    FourthFlag = 11,
    Rotation = 12,
    Mirror = 13,
    Column12 = 14,
    Column15 = 17,
    Column16 = 18,
    Column17 = 19
  };

  explicit BatchFields(std::string_view line) : line_(trimmed(line)), layout_(line_) {}

  /// The whole line.
  const Field& line() const { return line_; }
  /// A field without its quotes.
  Field field(int number) const { return line_.token(',', number); }
  Field assembly() const { return field(Assembly); }
  Field file() const { return field(File); }
  Field revision() const { return field(Revision); }
  Field material() const { return field(Material); }
  Field quantity() const { return field(Quantity); }
  Field rotation() const { return field(Rotation); }
  /// The mirror field begins with Y or M, in either case.
  bool mirrored() const;

  /// The fields from `first` up to, but without, `end` as they stand, each with its comma.
  Field span(int first, int end) const;
  /// The line from a field on, as it stands.
  Field tail(int first) const { return line_.from(firstColumn(first)); }
  /// What stands behind the last comma.
  Field lastField() const { return line_.from(line_.findLast(",") + 1); }

  /// Puts a text behind the last comma; in a line without one, in place of the whole line.
  void replaceLast(std::string_view text);
  /// The same, but `span` and `tail` go on using the columns that the fields had before. The two differ
  /// when the line is too short to have the fields that are asked for.
  void replaceLastKeepingColumns(std::string_view text);
  void upperCase() { line_ = line_.upper(); }

 private:
  int firstColumn(int number) const { return postok(layout_, ',', number).first; }

  Field line_;
  Field layout_;  ///< The line in which the columns of the fields are looked up.
};

}  // namespace dorvinal::parttext
