/*
 * Turns the labels of designed plies into lines of the part list, one public function to a label
 * layout. Each starts with begin, which takes the quantity and the hand from the batch line, then
 * fills the columns of the shared Listing from label tokens, attributes and batch fields. It ends
 * with list, which sets the short name and formats the line. A note from the label goes into the
 * last field of the batch line through passOn, before list is called.
 */
#include <cstdint>

#include "parttext/conventions.h"
#include "store/atribs.h"

namespace dorvinal::parttext {
namespace {

/// What the batch line says of a part before a note replaces its last field.
struct Hand {
  Field mark;
  bool mirrored;
};

Hand begin(Listing& part) {
  part.quantity = part.batch.quantity();
  return {part.batch.field(BatchFields::Mirror).first(narrowWidth), part.batch.mirrored()};
}

std::string list(Listing& part, const Hand& hand) {
  part.shortNameFromEnd();
  return part.fiveRotationAndMirror(hand.mark);
}

void passOn(Listing& part, const Field& note) {
  if (!note.isBlank()) part.batch.replaceLast(note);
}

/// Reads "ASSEMBLYID/own/mirrored" and the "PLYSET-nn/own\material/mirrored" of the code in `material`.
void readAttributes(Listing& part, bool mirrored) {
  constexpr std::string_view plySet = "PLYSET-";
  constexpr int codeWidth = 2;
  // Token 1 is the keyword, so "PLYSET-03/A\M1/B" gives revision A for the own hand and B for the
  // mirrored one.
  const int side = mirrored ? 3 : 2;
  for (int number = 1; number <= atribs.count; ++number) {
    if (atribs.key[number] > 0) continue;
    const Field attribute = cut(upkstr(number), fullWidth);
    if (attribute.beginsWith("ASSEMBLYID/")) {
      part.assembly = attribute.token('/', side);
    } else if (attribute.beginsWith(plySet) &&
               equalPadded(part.material, attribute.from(lens(plySet) + 1).first(codeWidth))) {
      part.revision = attribute.token('/', side).token('\\', 1);
      part.material = attribute.token('\\', 2);
    }
  }
}

/// The rotation that undoes an orientation such as "N45" or "P45".
Field rotationOf(const Field& orientation, bool keepsSign, const Field& otherwise) {
  // Without keepsSign "N45" gives "+45" and "P45" gives "-45"; with it the two results swap.
  const char sign = orientation.initial();
  if (sign == 'N' || sign == 'P') return orientation.replaceAt(1, (sign == 'N') == keepsSign ? '-' : '+');
  return equalPadded(orientation, "OPT") ? "0.0" : otherwise;
}

/// The two hands are dash numbers of one assembly, and a mirrored ply has the number after its original's.
void numberByHand(Listing& part, const Field& assembly, const Field& ply, bool mirrored) {
  // Both suffixes take 4 characters, so the assembly is cut to 36 and the whole fits in 40.
  const std::string_view suffix = mirrored ? "-001" : "-000";
  part.assembly = joined(assembly.first(narrowWidth - lens(suffix)), suffix);
  // The sum is done in 64 bits, so the largest int cannot overflow. A mirrored ply that is no
  // number counts as 0 and becomes "1".
  part.revision = mirrored ? std::to_string(std::int64_t{ply.integer()} + 1) : ply;
}

/// The last field of the batch line with a note in place of whatever follows its first token.
Field withNote(const Field& lastField, const Field& note) {
  Field kept = stripped(lastField);
  // A quoted field gets its closing quote back at the end: with note N, both "A;old" and "A"
  // become "A;N", quotes included. The length test below keeps a lone quote from counting as its
  // own closing one.
  const bool isQuoted = kept.initial() == '"';
  if (kept.holds(";")) {
    kept = kept.first(kept.find(";") - 1).trim();
  } else if (isQuoted && kept.length() > 1 && kept.final() == '"') {
    kept = kept.first(kept.length() - 1);
  }
  return joined(kept, ';', note, isQuoted ? "\"" : "");
}

/// An IGES ply with a name of its own; the others are named after their file.
void readNamedPly(Listing& part) {
  constexpr int pieceWidth = 50;
  part.assembly = part.batch.assembly();
  part.revision = part.token(2);
  part.name = joined(part.revision, '/', part.token(6).first(pieceWidth));
  part.material = part.token(3);
  // The text from withNote holds a semicolon and is never blank, so passOn's own test could not
  // catch a missing note here.
  if (!part.token(7).isBlank()) passOn(part, withNote(part.batch.lastField(), part.token(7)));
}

void readPlyOfFile(Listing& part, bool mirrored) {
  const Field material = part.token(3);
  part.material = material.holds(",") ? material.first(material.find(",") - 1) : material;
  if (part.kindIs(34)) {
    numberByHand(part, part.token(7), part.token(2), mirrored);
    passOn(part, part.token(4));
  } else if (part.kindIs(33, 44)) {
    part.assembly = part.batch.assembly().orElse(part.token(8));
    part.revision = part.token(8);
    passOn(part, joined(part.token(1), ';', part.token(4), ';', part.token(9), ';', part.token(10)));
  } else {
    part.assembly = part.revision = part.token(8);
    passOn(part, part.token(4));
  }
}

void readDashTokens(Listing& part) {
  const int count = part.text.count('-');
  const auto fromEnd = [&](int number) { return part.text.token('-', count - number).trim(); };
  part.name = part.revision = part.text.token('-', 1);
  // With fewer than six tokens, fromEnd(4) would not reach past the first. "A-B-C-D-E-F" gives
  // name "A-B/C-D-E", revision "A-B" and note "F"; in a longer label the tokens between the first
  // and the last five are dropped.
  if (count >= 6) {
    part.name = joined(part.revision, '-', fromEnd(4), '/', fromEnd(3), '-', fromEnd(2), '-', fromEnd(1));
    // The name needs the bare first token, so the revision is extended only after the name is
    // built.
    if (!fromEnd(4).isBlank()) part.revision = joined(part.revision, '-', fromEnd(4));
    passOn(part, fromEnd(0));
  }
  part.assembly = part.batch.assembly();
}

}  // namespace

std::string attributePly(Listing& part) {
  Hand hand = begin(part);
  const Field ply = part.token(2).first(narrowWidth);
  const auto plyToken = [&](int number) { return ply.token('_', number); };
  // readAttributes looks this code up, so it must be set before that call. A code that no
  // attribute matches stays as the material, and the batch line only fills what is still blank.
  part.material = plyToken(3);
  readAttributes(part, hand.mirrored);
  part.assembly = part.assembly.orElse(part.batch.assembly());
  part.revision = part.revision.orElse(part.batch.revision());
  part.material = part.material.orElse(part.batch.material());
  part.name = joined(part.revision.orElse("."), '/', part.token(1).token('_', 2).orElse("0"), '-',
                     plyToken(6).trim(), '-', plyToken(1).trim());

  // Inversion swaps the mark that is listed but not hand.mirrored, by which the attributes were
  // already chosen.
  const bool isInverted = plyToken(5).initial() == 'I';
  if (isInverted) hand.mark = hand.mirrored ? " " : "M";
  part.rotation = rotationOf(plyToken(2), isInverted && part.kindIs(23), part.batch.rotation());
  return list(part, hand);
}

std::string wexPly(Listing& part) {
  const Hand hand = begin(part);
  part.assembly = part.batch.assembly();
  part.revision = part.token(2);
  part.name = joined(part.revision, '/', part.token(3).first(materialWidth), '-',
                     part.token(4).first(narrowWidth), part.text.word(2).first(narrowWidth))
                  .trim();
  part.material = part.text.word(3);
  part.quantity = "1";
  part.rotation = part.text.word(4);
  passOn(part, part.token(5));
  return list(part, hand);
}

std::string designedPly(Listing& part) {
  const Hand hand = begin(part);
  part.quantity = part.token(5);
  part.rotation = part.from(Source::Cdt) ? "0" : part.token(4);
  if (part.kindIs(24) && part.from(Source::Igs)) {
    readNamedPly(part);
  } else {
    readPlyOfFile(part, hand.mirrored);
  }
  return list(part, hand);
}

std::string dashedPly(Listing& part) {
  const Hand hand = begin(part);
  if (part.kindIs(34)) {
    const Field ply = part.text.token('-', 2);
    // Both hands share this name, made before the ply is renumbered: base name "K10" and ply 7
    // give "K10/7", with "K10-000" and 7, or "K10-001" and 8 when mirrored.
    part.name = joined(part.baseName, '/', ply);
    numberByHand(part, part.baseName, ply, hand.mirrored);
  } else {
    readDashTokens(part);
  }
  part.material = part.batch.material();
  part.rotation = part.batch.rotation();
  return list(part, hand);
}

}  // namespace dorvinal::parttext
