/*
 * Builds part list lines that carry four yes-or-no flags, for labels made of words or of tokens.
 * The public functions first take what the label says, then call completeFromBatch, which fills
 * the gaps from the batch line and returns its flags, and finally format both together. Only
 * plyTable changes the flags on the way, by a code in the label, and it hands one kind of CDT part
 * to cdtPlyOfFile.
 */
#include "foundation/text/file_names.h"
#include "parttext/conventions.h"

namespace dorvinal::parttext {
namespace {

/// Fills what the label has left blank from the batch line, and gives that line's flags.
Flags completeFromBatch(Listing& part) {
  // Material and rotation from the label win, so callers set them before this call. The quantity
  // is overwritten in any case, so one of the caller's own has to be set afterwards.
  const BatchFields& batch = part.batch;
  part.material = part.material.orElse(batch.material());
  part.quantity = batch.quantity();
  part.rotation = part.rotation.orElse(batch.rotation());
  const auto flag = [&](int offset) { return batch.field(BatchFields::FirstFlag + offset).meansYes(); };
  return {flag(0), flag(1), flag(2), flag(3)};
}

/// The flags after a label's restriction code, from 0 for none to 3 for all.
Flags restricted(const Flags& flags, int code) {
  // Codes 0 and 2 leave the fourth flag to the batch line. A blank code reads as 0 and so turns
  // the first three on, whatever the batch line says.
  switch (code) {
    case 0: return {true, true, true, flags[3]};
    case 1: return {true, false, false, false};
    case 2: return {false, true, false, flags[3]};
    case 3: return {};
    default: return flags;
  }
}

/// A CDT ply that is named after the file in the batch line and passes its label on.
std::string cdtPlyOfFile(Listing& part) {
  const Flags flags = completeFromBatch(part);
  Field material = part.token(3).first(materialWidth);
  // The bar normally has a blank before it, and that column goes whatever it holds.
  if (material.holds("|")) material = material.first(material.find("|") - 2);
  part.assembly = part.token(8).orElse(part.batch.assembly());
  part.revision = part.token(2).orElse(part.batch.revision());
  part.name = basnam(part.batch.file());
  part.material = material.orElse(part.batch.material());
  part.quantity = "1";
  part.upperCaseColumns();
  part.shortNameFromEnd();
  part.batch.replaceLastKeepingColumns(part.text);
  return part.fiveAndFourFlags(flags);
}

}  // namespace

std::string materialInParentheses(Listing& part) {
  part.assembly = part.batch.assembly();
  part.name = part.revision = part.text.word(1);
  part.material = part.text.token('(', 2).token(')', 1);
  // Checked while the material is still the label's own, before the batch line can fill a blank
  // one.
  part.checkMaterial();
  part.rotation = part.text.word(3);
  part.shortName = part.name;
  part.nextNumber();
  const Flags flags = completeFromBatch(part);
  // For this kind the base name replaces the batch line's assembly, and a name such as "12-A"
  // gives revision "A".
  if (part.kindIs(6)) {
    part.assembly = part.baseName;
    part.revision = part.name.token('-', 2);
    part.upperCaseColumns();
  }
  return part.fiveAndFourFlags(flags);
}

std::string suffixWord(Listing& part) {
  part.assembly = part.batch.assembly();
  part.revision = part.baseName;
  part.name = joined(part.baseName, '-', part.text.word(1));
  part.rotation = part.text.word(3);
  part.shortName = part.name;
  return part.fiveAndFourFlags(completeFromBatch(part));
}

std::string suffixToken(Listing& part) {
  part.assembly = part.baseName;
  part.revision = fixnam(part.token(1));
  // Avoids a doubled hyphen: with base name "K", both "3" and "-3" give "K-3".
  part.name = joined(part.baseName, part.revision.initial() == '-' ? "" : "-", part.revision);
  part.material = part.token(2);
  part.rotation = part.text.word(3);
  part.shortName = part.revision;
  if (!part.token(4).isBlank()) part.batch.replaceLast(part.token(4));
  return part.fiveAndFourFlags(completeFromBatch(part));
}

std::string plyTable(Listing& part) {
  const bool isCdt = part.from(Source::Cdt);
  if (isCdt && part.kindIs(22)) return cdtPlyOfFile(part);

  const Field ply = part.token(1);
  const bool hasCdtLayout = isCdt && part.kindIs(45);
  part.assembly = isCdt ? part.batch.assembly() : part.token(3);
  part.revision = part.token(hasCdtLayout ? 2 : 5);
  // A missing assembly is a single blank, so its length is 1 and the ply stands alone. An assembly
  // of one character is left out of the name too.
  part.name = !isCdt && part.assembly.length() > 1 ? joined(part.assembly, '/', ply) : ply;
  part.material = part.token(hasCdtLayout ? 3 : 2);
  part.rotation = part.kindIs(45) ? "0" : part.token(4);
  if (part.rotation.beginsWith("0/90")) part.rotation = "0.0";
  part.upperCaseColumns();
  // The ply was copied before the columns were put in upper case, so as a short name it keeps the
  // label's own case.
  part.shortName = part.kindIs(22) ? part.revision : ply;

  Flags flags = completeFromBatch(part);
  if (part.kindIs(22) && part.tokenCount() >= 6) flags = restricted(flags, part.token(6).integer());
  if (part.kindIs(22) && part.tokenCount() >= 7) {
    // Passes on everything from the seventh token to the end of the label, later semicolons
    // included.
    part.batch.replaceLastKeepingColumns(part.text.from(postok(part.text, ';', 7).first));
  }
  return part.fiveAndFourFlags(flags);
}

}  // namespace dorvinal::parttext
