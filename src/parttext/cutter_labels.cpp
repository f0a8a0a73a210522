/*
 * Turns the labels of cut pieces into columns, names and a list line, by two separate routes. In
 * `cutterPiece`, `namePiece` picks one naming rule by kind and source, `completePiece` then
 * settles rotation, material and quantity and fills gaps from the batch line, and the short name
 * follows from the finished columns. `summarisedPiece` instead splits the label into a `Summary`,
 * adjusts it for CPD and GGT, and passes it on behind the last comma of the batch line. Both
 * routes share one `Listing`, so a later step reads or replaces what an earlier one set.
 */
#include <algorithm>
#include <optional>

#include "foundation/text/text.h"
#include "parttext/conventions.h"

namespace dorvinal::parttext {
namespace {

/// What CAT and UG labels keep of their assembly.
constexpr int shortAssemblyWidth = 20;

/// Token 6 of the label numbers the piece, and token 4 is its rotation.
bool isNumberedPiece(const Listing& part) {
  return part.from(Source::Ug) || (part.from(Source::Igs) && part.kindIs(9));
}

/// The kinds whose labels follow the layout of the input type rather than the common one.
bool hasOwnLayout(const Listing& part) { return part.kindIs(8, 35, 64, 65, 71); }

// This is only a first value: the rules for order numbers, comma tokens and whole labels replace
// it, and a blank one gives way to the batch line in `completePiece`.
Field pieceAssembly(const Listing& part) {
  const bool isEighth = part.kindIs(65) && !part.from(Source::Iso);
  const Field assembly = part.kindIs(71) ? part.baseName : part.token(isEighth ? 8 : 1);
  return part.from(Source::Cat) ? assembly.first(shortAssemblyWidth) : assembly;
}

/// The value of a token that may be written "KEY:value".
Field valueBehind(std::string_view key, const Field& token) {
  // "QTY:4" gives "4", and a plain "4" is returned as it is. With a key, the cut comes first, so
  // key and value together have to fit the narrow width.
  return token.holds(key) ? token.first(narrowWidth).token(':', 2) : token;
}

void nameByOrder(Listing& part) {
  const Field sequence = part.token(9).first(narrowWidth);
  part.assembly = joined(part.text.token('-', 1), '-', part.token(8));
  // The two tokens change places: a base name "A_B_C" gives "C-B".
  part.revision = joined(part.baseName.token('_', 3).first(narrowWidth), '-',
                         part.baseName.token('_', 2).first(materialWidth));
  part.name = part.token(1).first(narrowWidth).from(5);
  // The short name and the batch line below take token 10. Later `completePiece` sets the material
  // column from token 3, except for APT.
  part.material = part.token(10);
  part.shortName = join(part.name, ' ', sequence, ' ', part.material);
  part.batch.replaceLast(join(sequence, ';', part.material));
}

// `completePiece` appends token 6 to the revision as well, so "B" and "12" are listed as "B;12".
void nameByNumber(Listing& part) {
  part.name = joined(part.assembly.first(shortAssemblyWidth), part.token(6).first(narrowWidth));
  if (!hasOwnLayout(part)) part.revision = part.token(2);
}

// For APT, `completePiece` replaces this material only when it is blank, or with token 3 for no
// kind at all.
void readCommaTokens(Listing& part) {
  part.assembly = part.text.token(',', 1);
  part.revision = part.text.token(',', 2);
  part.material = part.text.token(',', 3);
}

/// The label is all the texts of the part, each followed by ";", and only the last four count.
void nameByLastTexts(Listing& part) {
  // Counts back from the token count: at 5, tokens 4, 3, 2 and 1 give revision, name, material and
  // quantity. Below 5 there is no token left for the quantity, which becomes 1.
  const auto fromEnd = [&](int number) { return part.token(part.tokenCount() - number); };
  part.revision = fromEnd(1);
  part.nameUnder(part.revision, fromEnd(2).first(materialWidth));
  part.name = part.name.replace(".", '_');
  part.material = valueBehind("CODE:", fromEnd(3).first(materialWidth));
  part.quantity = part.tokenCount() < 5 ? "1" : valueBehind("QTY:", fromEnd(4).first(narrowWidth));
}

void nameUnderAssembly(Listing& part) {
  part.revision = part.from(Source::Iso) ? part.batch.revision() : part.token(7);
  // Needed here only to form the name, as `completePiece` sets the column anew from token 3 or the
  // batch line.
  part.material = part.token(2);
  part.nameUnder(part.assembly, part.material);
  part.name = part.name.replace(".", '_');
}

void nameByWholeLabel(Listing& part) {
  part.assembly = part.baseName;
  part.revision = part.batch.revision();
  // Revision "B" and label "P1.2" give "B/P1.2", which the next line turns into "B-P1_2".
  part.name = part.revision.isBlank() ? part.text : joined(part.revision, '/', part.text);
  part.name = part.name.replace("/", '-').replace(".", '_');
}

/// Names the piece after the "_" tokens of the base name, and gives the start of its short name.
Field nameByFile(Listing& part) {
  const bool isCdt = part.from(Source::Cdt);
  const Field own = part.token(isCdt ? 10 : 2);
  const Field revision = joined(own, ';', part.baseName.token('_', 3));
  // What is appended beyond the narrow width is listed as blanks.
  part.revision = padded(revision.first(std::max(own.length(), narrowWidth)), revision.length());

  Field piece = part.token(isCdt ? 2 : 5);
  if (!isCdt) {
    part.name = joined(part.baseName.token('_', 4), piece);
  } else if (part.kindIs(64)) {
    // Replaces the revision put together above, which stands for the other kinds.
    part.revision = part.token(8);
    part.name = joined(part.revision, '/', piece);
  } else {
    const int dash = piece.findLast("-");
    // A dash in the first two columns or at the very end stays: "A-3" and "AB3-" are left alone,
    // while "AB-3" is changed.
    if (dash > 2 && dash < piece.length()) piece = piece.without(dash);
    part.name = joined(part.baseName.token('_', 4), '-', part.token(8), '-', piece);
  }
  part.name = part.name.upper().replace(".", '_');
  // The piece is given back without the upper case and underscores of the name; `cutterPiece` uses
  // it for kinds 8 and 35 only.
  return piece.first(narrowWidth);
}

/// Names the piece by the first rule that fits. One of them gives a start for the short name.
std::optional<Field> namePiece(Listing& part) {
  // The order of the tests counts. Kind 36 comes before the numbered pieces, so a UG part of that
  // kind is named by its order, and kinds 65 and 71 from CAT never get to `nameByFile`.
  part.assembly = pieceAssembly(part);
  if (part.kindIs(36)) {
    nameByOrder(part);
  } else if (isNumberedPiece(part)) {
    nameByNumber(part);
  } else if (part.from(Source::Apt) && hasOwnLayout(part)) {
    readCommaTokens(part);
  } else if (part.kindIs(71)) {
    nameByLastTexts(part);
  } else if (part.kindIs(65)) {
    nameUnderAssembly(part);
  } else if (part.kindIs(64) && part.from(Source::Dxf)) {
    nameByWholeLabel(part);
  } else if (part.from(Source::Cat) || hasOwnLayout(part)) {
    return nameByFile(part);
  } else {
    if (part.from(Source::Ger)) part.name = part.token(4);
    part.revision = part.token(2);
  }
  return std::nullopt;
}

void completePiece(Listing& part) {
  const BatchFields& batch = part.batch;
  // Must precede the fallback below: the semicolon keeps the revision from being blank, so a
  // numbered piece does not take the one in the batch line.
  if (isNumberedPiece(part)) part.revision = joined(part.revision, ';', part.token(6).first(narrowWidth));
  part.assembly = part.assembly.orElse(batch.assembly());
  part.revision = part.revision.orElse(batch.revision());

  const Field rotation = isNumberedPiece(part) || part.from(Source::Cat) ? part.token(4) : batch.rotation();
  // Kind 9 turns the other way: 90 becomes -90.
  part.rotation = part.kindIs(9) ? relstr(-rotation.real()) : rotation;

  // APT and kind 71 have already read their material by their own rules. Kind 65 from ISO takes
  // the batch line's even when token 3 is filled.
  if (!part.from(Source::Apt) && !part.kindIs(71)) part.material = part.token(3);
  if (part.material.isBlank() || (part.kindIs(65) && part.from(Source::Iso)))
    part.material = batch.material();
  if (!part.kindIs(71)) part.quantity = part.from(Source::Cat) ? "1" : part.token(5);
  part.quantity = part.quantity.orElse(batch.quantity());
}

/// What a summarised piece passes on in the last column.
struct Summary {
  Bounded<narrowWidth> order;
  Bounded<materialWidth> piece;
  Bounded<narrowWidth> third, fourth, fifth;

  std::string text() const { return join(order, ';', piece, ';', third, ';', fourth, ';', fifth); }
};

Summary summaryOfWords(const Listing& part) {
  constexpr int fourthWidth = 5;
  const Field words = part.token(3);
  Summary summary;
  summary.order = part.token(1);
  summary.piece = words.word(1);
  summary.third = words.word(2);
  summary.fourth = words.word(3);
  summary.fifth = words.word(4);
  // The last two words run together when the first of them fills its columns.
  if (summary.fourth.length() > fourthWidth) {
    // The fifth word has to be joined before the fourth is cut: "ABCDEF" and "X" become "ABCDE"
    // and "F X".
    summary.fifth = joined(summary.fourth.from(fourthWidth + 1), ' ', summary.fifth);
    summary.fourth = summary.fourth.first(fourthWidth);
  }
  return summary;
}

/// The width of the assembly number that an order begins with.
constexpr int orderAssemblyWidth = 11;

// Order "12345P7" with piece "P7" gives "12345". When the order does not contain the piece, its
// first 11 characters count, and a shorter order loses its last one: "AB123" gives "AB12".
Field assemblyOfOrder(const Summary& summary) {
  const Field& order = summary.order;
  if (order.holds(summary.piece)) return order.first(order.find(summary.piece) - 1);
  return order.first(order.length() >= orderAssemblyWidth ? orderAssemblyWidth : order.length() - 1);
}

}  // namespace

std::string cutterPiece(Listing& part) {
  const std::optional<Field> prefix = namePiece(part);
  completePiece(part);

  const bool keepsShortName = part.kindIs(36, 71) || (part.kindIs(65) && !part.from(Source::Apt));
  if (prefix && part.kindIs(8, 35)) {
    part.shortName = join(*prefix, '-', part.material);
  } else if (!keepsShortName) {
    part.shortName = part.name;
  }
  // Comes after `completePiece`, which still has to read the fields of the batch line as they
  // came. Kind 36 has already put its own text there.
  if (part.from(Source::Cdt) && !part.kindIs(36)) part.batch.replaceLastKeepingColumns(part.token(4));
  return part.fiveAndRotation();
}

std::string summarisedPiece(Listing& part) {
  Summary summary = summaryOfWords(part);
  // A copy, because the CPD branch overwrites `summary.order` but still needs the text around the
  // dash.
  const Field order = summary.order;
  std::optional<Field> revision;
  part.assembly = assemblyOfOrder(summary);
  part.material = part.token(2);

  if (part.from(Source::Cpd)) {
    if (part.token(3).holds("P")) summary.piece = part.token(3).from(part.token(3).findLast("P"));
    // "4711-B" is split into assembly "4711" and revision "B". Without a dash the assembly found
    // above stays and the revision comes from the batch line.
    if (const int dash = order.findLast("-"); dash > 0) {
      part.assembly = order.first(dash - 1);
      revision = order.from(dash + 1);
    }
    part.material = part.token(4);
    summary.order = part.assembly;
    summary.third = part.token(2);
    summary.fourth = part.token(5);
    summary.fifth = "-";
  } else if (part.from(Source::Ggt)) {
    constexpr int firstRevisionColumn = 13, lastRevisionColumn = 15;
    part.assembly = padded(part.token(9), orderAssemblyWidth);
    // The padding makes columns 13 to 15 exist in a short token. "12345678901-ABC" gives assembly
    // "12345678901" and revision "ABC"; column 12 is dropped.
    revision = Field(padded(part.token(9), lastRevisionColumn)).from(firstRevisionColumn);
    summary.third = part.token(4);
    summary.fourth = part.token(5);
    summary.fifth = part.token(6);
  }

  part.name = joined(part.assembly, '/', summary.piece);
  part.shortName = summary.piece.upper();
  part.batch.replaceLast(summary.text());
  // A revision set above wins even when it is blank, since only an unset one falls back.
  part.revision = revision.value_or(part.batch.revision());
  part.rotation = part.from(Source::Ggt) ? "0.0" : part.batch.rotation();
  // Puts the list line in upper case, but leaves `part.name` as it was joined.
  return upcstr(part.fourAndRotation());
}

}  // namespace dorvinal::parttext
