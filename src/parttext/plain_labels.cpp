#include <algorithm>
#include <cmath>

#include "foundation/text/text.h"
#include "partmodel/part_model.h"
#include "parttext/conventions.h"
#include "setup/dflint.h"

namespace dorvinal::parttext {
namespace {

std::string listByName(Listing& part) {
  part.shortName = part.name;
  return part.fourAndRotation();
}

struct Keys {
  std::string_view revision, material, name;
};

void readKeys(Listing& part, const Keys& keys) {
  for (int number = 1; number <= part.tokenCount(); ++number) {
    const Field pair = part.token(number).first(narrowWidth);
    const Field key = pair.token(':', 1), value = pair.token(':', 2);
    if (equalPadded(key, keys.revision)) part.revision = value;
    if (equalPadded(key, keys.material)) part.material = value;
    if (equalPadded(key, keys.name)) part.name = value;
  }
}

/// The value that the batch line gives a material, as in "STEEL=2.5".
float valueOf(const Field& material, const Field& batchLine) {
  const int start = material.isBlank() ? 0 : batchLine.find(material);
  return start == 0 ? 0 : batchLine.from(start).token(',', 1).token('=', 2).real();
}

/// The code of the first nesting default that is nearest to the value and less than 1 away.
Field nearestMaterial(float value, Field material) {
  float nearest = 1;
  for (int record = 1; record <= defalt.count; ++record) {
    const float distance = std::abs(defalt.value2[record] - value);
    if (distance < nearest) nearest = distance, material = defalt.id[record].trimmed();
  }
  return material;
}

/// Writes over the start of the part's first text, which grows if it has to.
void overwriteLabel(const Field& start) {
  Texts& texts = newPart.items.texts;
  if (texts.textCount < 1) return;
  texts.replaceCharacters(1, join(start, columnsFrom(texts.characters(1), start.length() + 1)));
}

/// What stands before the third token between dashes: with the second dash, or without one with a blank.
Field beforeThirdDashToken(const Field& name) { return padded(name, postok(name, '-', 3).first - 1); }

}  // namespace

std::string firstWord(Listing& part) {
  part.assembly = part.batch.assembly();
  part.revision = part.batch.revision();
  part.name = part.text.word(1);
  part.material = part.batch.material();
  return listByName(part);
}

std::string assemblyAndRevisionWords(Listing& part) {
  part.assembly = part.text.word(1);
  part.revision = part.text.word(2);
  part.name = part.text.token(',', 1);
  part.material = part.batch.material();
  return listByName(part);
}

std::string shortKeys(Listing& part) {
  readKeys(part, {.revision = "RV", .material = "RW", .name = "PN"});
  part.assembly = part.batch.assembly();
  return listByName(part);
}

std::string longKeys(Listing& part) {
  readKeys(part, {.revision = "REV", .material = "MATERIAL", .name = "PART"});
  part.assembly = part.name;
  return listByName(part);
}

std::string equations(Listing& part) {
  part.material = part.text.token(',', 1);
  part.assembly = part.text.token(',', 2).token('=', 2);
  part.name = part.text.token(',', 3).token('=', 2);
  part.revision = part.text.token(',', 4).word(2);
  part.shortName = join(part.assembly, '-', part.revision);
  return part.fourAndRotation();
}

std::string nameAndQuantity(Listing& part) {
  part.assembly = part.batch.assembly();
  part.revision = part.batch.revision();
  part.name = joined(part.assembly, '/', part.text.token(',', 1));
  part.material = part.batch.material();
  part.quantity = intstr(std::max(part.text.token(',', 2).integer(), 1));
  part.shortName = part.name.last(part.shortName.width);
  return part.fiveAndRotation();
}

std::string fourTokens(Listing& part) {
  part.name = part.token(1);
  part.material = part.token(2);
  part.assembly = part.token(3);
  part.revision = part.token(4);
  return listByName(part);
}

std::string nestingMaterial(Listing& part) {
  part.material = part.text.token(',', 3);
  const float value = valueOf(part.material, part.batch.line());
  part.material = nearestMaterial(value, part.material);
  part.quantity = part.text.token(',', 1);
  part.assembly = part.batch.assembly().lastToken('\\');
  part.name = joined(part.assembly, part.text.token(',', 2).first(narrowWidth));
  part.shortName = part.name;
  overwriteLabel(part.name.replace("-", ' '));
  return join(part.fiveColumns(), ",Yes,Yes,Yes,Yes,0,No,,,,45,5,>,0,,,,", part.batch.file().lastToken('/'),
              '=', relstr(value));
}

std::string dottedTokens(Listing& part) {
  part.batch.upperCase();
  part.text = part.text.upper().replace(part.kindIs(56) ? " \\." : " \\", '_');
  const bool hasTokens = part.text.holds(".");
  const auto token = [&](int number) { return part.text.token('.', number); };

  part.assembly = part.batch.assembly().orElse(hasTokens ? token(1) : Field()).orElse(part.baseName);
  part.material = token(2).orElse(part.batch.material());
  part.revision = token(3).orElse(part.text);
  part.quantity = token(4).orElse(part.batch.quantity());
  Field piece = hasTokens ? token(5) : part.text;
  if (!hasTokens && part.hasNoText()) piece = part.nextNumber();
  part.name = joined(part.assembly, '/', piece).trim().replace(".", '-');
  if (part.kindIs(56)) part.markMirroredName();
  return part.fiveAndTail();
}

std::string dashedName(Listing& part) {
  part.name = part.hasNoText() ? part.nextNumber() : part.token(1);
  part.material = part.token(2).orElse(part.batch.material());
  part.quantity = part.token(4).orElse(part.batch.quantity());
  if (part.kindIs(2)) {
    constexpr int assemblyWidth = 7, revisionWidth = 3;
    part.name = part.name.replace(". ", '-');
    part.assembly = part.name.token('-', 2).orElse(part.batch.assembly()).first(assemblyWidth);
    part.revision = part.name.token('-', 3).orElse(part.batch.revision()).first(revisionWidth);
    part.material = part.material.replace(" ,", '-');
  } else {
    part.assembly = (part.kindIs(29) ? part.baseName : Field()).orElse(part.batch.assembly());
    part.revision = beforeThirdDashToken(part.name).orElse(part.batch.revision());
  }

  if (part.from(Source::Cat)) part.name = joined(part.assembly, '/', part.name).trim();
  part.shortName = part.name;
  if (part.kindIs(29)) {
    part.name = joined(part.assembly, '/', part.name).trim();
    part.revision = part.assembly;
    part.assembly = part.batch.assembly();
  }
  return part.fiveAndRotation();
}

std::string underscoredName(Listing& part) {
  Field piece = part.text.token('_', 1), note = part.text.token('_', 2);
  // A letter that ends the note is a variant of the piece.
  if (!isDigit(note.final())) {
    piece = joined(piece, note.final());
    note = note.first(note.length() - 1);
  }
  part.assembly = part.assemblyOrBaseName();
  part.revision = part.kindIs(46) ? part.batch.revision() : piece;
  part.nameUnder(part.assembly, piece);
  part.name = part.name.trim().replace(". ", '-');
  part.material = part.batch.material();
  part.batch.replaceLastKeepingColumns(note);
  return part.fourAndTail();
}

}  // namespace dorvinal::parttext
