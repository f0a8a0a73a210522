#pragma once

#include <array>
#include <string>
#include <string_view>

#include "parttext/batch_fields.h"
#include "parttext/field.h"

namespace dorvinal::parttext {

/// The input types whose labels some convention reads in a way of their own.
enum class Source { Other, Apt, Cat, Cdt, Cpd, Csv, Dxf, Ger, Ggn, Ggt, Igs, Iso, Opt, Ug, Wex };

/// List columns 6 to 9.
using Flags = std::array<bool, 4>;

/// A flag as a word, always four characters wide.
constexpr std::string_view yesOrNo(bool flag) { return flag ? "Yes " : "No  "; }

/// Everything that a convention reads and fills in for one part.
struct Listing {
  /// Takes the input kind, the input type and the batch line from the settings.
  Listing(std::string_view label, std::string_view fileName, Text<16>& storedName, int& number);

  int kind;  ///< The input kind without its sign.
  Source source;
  Field text;      ///< The label.
  Field baseName;  ///< Of the input file.
  BatchFields batch;

  Bounded<narrowWidth> assembly;    ///< List column 1.
  Bounded<fullWidth> revision;      ///< Column 2: a revision, a sub-assembly or a ply.
  Bounded<fullWidth> name;          ///< Column 3, and the name of the part's file; at first `baseName`.
  Bounded<materialWidth> material;  ///< Column 4.
  Bounded<narrowWidth> quantity;    ///< Column 5.
  Bounded<narrowWidth> rotation;    ///< Column 10; at first that of the batch line.
  std::string unlistedNameEnd;      ///< Follows `name` in the name of the part's file only.
  Text<16>& shortName;              ///< The name inside the part file.
  int& runningNumber;

  template <class... Kinds>
  bool kindIs(Kinds... kinds) const {
    return ((kind == kinds) || ...);
  }
  bool from(Source type) const { return source == type; }

  /// A token of the label between semicolons, as most conventions have them.
  Field token(int number) const { return text.token(';', number); }
  int tokenCount() const { return text.count(';'); }
  /// The label is the one that part output gives a part that has none.
  bool hasNoText() const { return text.beginsWith("NO-TEXT"); }

  /// Advances the running number, which starts again at 1 after `highest`, and gives it as text.
  Field nextNumber(int highest = 999999);
  /// The assembly of the batch line or, without one, the base name.
  Field assemblyOrBaseName() const { return batch.assembly().orElse(baseName); }
  /// Names the part "folder/piece", with the piece as its short name.
  void nameUnder(const Field& folder, const Field& piece);
  /// Makes the end of the name the short name.
  void shortNameFromEnd() { shortName = name.trim().last(shortName.width); }
  /// Puts columns 1 to 4 in upper case.
  void upperCaseColumns();
  /// Warns when the label has given no material.
  void checkMaterial() const;
  /// Appends "-SIM" to the name when the batch line mirrors the part.
  void markMirroredName();

  // The forms of the list line. Those that begin with four columns pass on the batch line's quantity.

  /// Columns 1 to 4.
  std::string fourColumns() const { return commaList(assembly, revision, name, material); }
  /// Columns 1 to 5.
  std::string fiveColumns() const { return commaList(fourColumns(), quantity); }
  /// Four columns and the rest of the batch line.
  std::string fourAndTail() const { return commaList(fourColumns(), batch.tail(BatchFields::Quantity)); }
  /// Five columns and the rest of the batch line.
  std::string fiveAndTail() const { return commaList(fiveColumns(), batch.tail(BatchFields::FirstFlag)); }
  /// Four columns and the rest of the batch line, with `rotation` in its place.
  std::string fourAndRotation() const;
  /// Five columns and the rest of the batch line, with `rotation` in its place.
  std::string fiveAndRotation() const;
  /// The same with a mirror column of its own.
  std::string fiveRotationAndMirror(const Field& mirror) const;
  /// Five columns, three flags and the rest of the batch line. A restricted part has only the second flag.
  std::string fiveAndThreeFlags(bool restricted) const;
  /// Five columns, four flags, `rotation` and the rest of the batch line.
  std::string fiveAndFourFlags(const Flags& flags) const;
};

}  // namespace dorvinal::parttext
