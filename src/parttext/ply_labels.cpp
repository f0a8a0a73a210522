#include <utility>

#include "foundation/text/text.h"
#include "partmodel/part_model.h"
#include "parttext/conventions.h"
#include "run/messages.h"

namespace dorvinal::parttext {
namespace {

/// Puts the label in upper case and takes out the characters that would be wildcards in a name.
void removeWildcards(Listing& part) { part.text = part.text.upper().replace("*?%", '_'); }

/// A slash in a token would read as a folder in the part's name.
void removeSlashes(Listing& part) { part.text = part.text.replace("/", '-'); }

/// Takes the material, which may hold slashes as in "0/90", and then removes them from the label.
void takeMaterial(Listing& part, int token) {
  part.material = part.token(token);
  removeSlashes(part);
}

Field withoutPrefix(const Field& text, const Field& prefix) {
  return text.beginsWith(prefix) ? text.from(prefix.length() + 1) : text;
}

/// A part number without the revision letter at its end.
Field withoutLetter(const Field& number) {
  const char last = upcase(number.final());
  return last >= 'A' && last <= 'Z' ? number.first(number.length() - 1) : number;
}

/// A part number without its last two dash numbers, if it has that many.
Field withoutDashNumbers(const Field& number) {
  const int count = number.count('-');
  return count > 2 ? number.first(postok(number, '-', count - 1).first - 2) : number;
}

/// "AB-12-07" becomes "AB-12-7".
Field withoutLeadingZero(const Field& number) {
  const int digit = number.findLast("-") + 1;
  return digit > 1 && digit < number.length() && column(number, digit) == '0' ? number.without(digit)
                                                                              : number;
}

/// Names a ply under its part number, which is listed without its letter.
void nameLettered(Listing& part, const Field& partNumber, const Field& ply) {
  part.nameUnder(partNumber, ply);
  part.revision = withoutLetter(partNumber);
  part.quantity = "1";
}

/// Gives all that is cut the colour 1, and returns the colour that the last of it had.
int takeColour(PartShapes& shapes) {
  int colour = 1;
  for (int segment = 1; segment <= shapes.segmentCount(); ++segment) {
    if (shapes.geometryType[segment] == Geometry::Text || shapes.lineKind[segment] == LineKind::label)
      continue;
    colour = std::exchange(shapes.colour[segment], 1);
  }
  return colour;
}

/// The name of a CPD ply, with "_" for its first point.
Field cpdPlyName(const Listing& part) {
  const Field ply = part.token(3);
  return ply.replaceAt(ply.find("."), '_');
}

/// What follows the strongest separator that a sequence name holds.
Field sequenceNumber(const Field& sequence) {
  for (const char separator : {'.', '_', '-'}) {
    if (contains(sequence, separator)) return sequence.token(separator, 2);
  }
  return sequence.word(2);
}

}  // namespace

std::string bevelledPly(Listing& part) {
  constexpr int folderWidth = 3;
  removeWildcards(part);
  const Field ply = part.token(1);
  part.revision = ply;
  part.name = ply.length() >= folderWidth ? joined(ply.first(folderWidth), '/', ply) : ply;
  part.material = joined(part.token(2).first(narrowWidth), '_', part.token(3));
  part.quantity = "1";
  part.shortName = ply;
  if (part.token(5).initial() == '1') part.batch.replaceLastKeepingColumns("BEVEL");
  return part.fiveAndThreeFlags(part.token(4).initial() == '1');
}

std::string cdtPly(Listing& part) {
  removeWildcards(part);
  takeMaterial(part, 3);
  const Field step = part.token(10).first(narrowWidth);
  part.assembly = part.token(part.kindIs(59) ? 7 : 8);
  part.revision = part.kindIs(57) ? joined(part.token(9), step) : step;
  part.name = joined(part.assembly, '/', part.token(part.kindIs(57) ? 1 : 2));
  part.quantity = "1";
  part.shortName = part.token(2);
  part.batch.replaceLast(part.token(4).first(narrowWidth));
  return part.fiveAndTail();
}

std::string cpdPlyWithoutPrefix(Listing& part) {
  removeWildcards(part);
  removeSlashes(part);
  part.assembly = part.token(1);
  const Field ply = part.token(3);
  const auto own = [&](const Field& piece) { return withoutPrefix(piece, part.assembly); };
  part.nameUnder(part.assembly, ply.holds("_") ? joined(own(ply.token('_', 1).first(materialWidth)), '_',
                                                        own(ply.token('_', 2)))
                                               : own(ply));
  part.revision = part.token(2);
  constexpr std::string_view sequence = "SEQ";
  if (part.kindIs(69) && part.revision.holds(sequence)) {
    part.revision =
        part.revision.from(part.revision.find(sequence) + lens(sequence)).first(narrowWidth).trim();
  }
  part.material = part.token(4);
  part.quantity = "1";
  part.batch.replaceLast(part.token(5));
  return part.fiveAndTail();
}

std::string cpdPlyWithFixedColumns(Listing& part) {
  constexpr int longestName = 24;
  const Field ply = cpdPlyName(part);
  part.assembly = part.token(1);
  part.revision = part.kindIs(16) ? ply : part.token(2);
  part.name = joined(part.assembly, '/', ply).replace(part.kindIs(16) ? ". " : "._ ", '-');
  if (part.kindIs(16) && part.name.length() > longestName) {
    warn("WARNING: ASSEMBLY AND SUB-ASSEMBLY NAMES COMBINE TO MORE THAN 24 CHARS PART NAME");
    note(join("       : ", part.assembly, ' ', part.revision));
  }
  part.material = part.token(4);
  part.quantity = "1";
  part.rotation = part.tokenCount() > 5 ? part.token(6) : "0.0";
  part.shortName = part.name.last(part.shortName.width);
  return commaList(part.fiveColumns(), "No  ,Yes ,No  ,Yes ", part.rotation, "No, , , ",
                   part.batch.field(BatchFields::Column15).first(narrowWidth),
                   part.batch.field(BatchFields::Column16).first(narrowWidth), ">,0, , , ", part.token(5));
}

std::string cpdPlyOfSequence(Listing& part) {
  // A part without a label uses up a number, as with the other input types, although it is not named by it.
  if (part.hasNoText()) part.nextNumber();
  const Field ply = cpdPlyName(part);
  part.assembly = part.token(1);
  part.revision = part.kindIs(24) ? part.token(2) : sequenceNumber(part.token(2));
  part.name = joined(part.assembly, part.kindIs(2) ? '-' : '/', ply).replace(". ", '-');
  part.material = part.token(4).replace(",", ' ');
  part.quantity = "1";
  if (part.tokenCount() > 5) part.rotation = part.token(6);
  part.shortName = ply;
  part.batch.replaceLastKeepingColumns(part.token(5));
  if (part.kindIs(56)) part.markMirroredName();
  return part.fiveAndRotation();
}

std::string colouredPly(Listing& part) {
  removeWildcards(part);
  removeSlashes(part);
  nameLettered(part, part.baseName, part.token(1));
  part.assembly = withoutDashNumbers(part.revision.first(narrowWidth));
  part.material = intstr(takeColour(newPart.shapes));
  return part.fiveAndTail();
}

std::string letteredCpdPly(Listing& part) {
  removeWildcards(part);
  takeMaterial(part, 4);
  nameLettered(part, part.token(1), part.token(3));
  part.assembly = withoutDashNumbers(part.token(1).first(narrowWidth));
  return part.fiveAndTail();
}

std::string letteredDrawnPly(Listing& part) {
  part.text = part.text.upper();
  takeMaterial(part, 3);
  nameLettered(part, part.token(1), part.token(2));
  part.assembly = part.baseName.first(narrowWidth).trim();
  return part.fiveAndTail();
}

std::string letteredCdtPly(Listing& part) {
  removeWildcards(part);
  takeMaterial(part, 3);
  nameLettered(part, part.token(7), part.token(2));
  part.assembly = part.token(8);
  return part.fiveAndTail();
}

std::string optPly(Listing& part) {
  removeWildcards(part);
  takeMaterial(part, 4);
  const bool isLettered = part.kindIs(52);
  const Field ply = part.token(isLettered ? 2 : 1);
  Field number = part.token(isLettered ? 1 : 4).first(narrowWidth);
  if (!isLettered && number.initial() == '9' && number.holds("-"))
    number = number.first(number.find("-") - 1);
  number = withoutLeadingZero(number);

  part.nameUnder(number, ply);
  part.assembly = withoutDashNumbers(number);
  part.revision = isLettered ? withoutLetter(number) : ply;
  part.quantity = "1";
  constexpr int restrictingBits = 2 | 1024;
  const int flagsWord = part.token(5).integer();
  return part.fiveAndThreeFlags(flagsWord >= 0 && (flagsWord & restrictingBits) != 0);
}

}  // namespace dorvinal::parttext
