/*
 * Builds part list lines for parts that are described mainly by a file name or path rather than by
 * their label. Each public function splits the name at its own separators, fills the columns of
 * the Listing, and lets one of the Listing's formatters make the line. Where both the name and the
 * batch line can supply a column, the order of the orElse calls decides which wins, and it differs
 * between functions. Several also write the name or a piece of it into the last batch field before
 * formatting.
 */
#include "foundation/text/file_names.h"
#include "parttext/conventions.h"

namespace dorvinal::parttext {
namespace {

/// The revision in a token that begins with digits: what follows them, or else the last of them.
Field afterLeadingDigits(const Field& token) {
  // The loop stops at the last column at the latest, so "12B" gives "B" and "123" gives "3" rather
  // than nothing.
  int start = 1;
  while (start < token.length() && isDigit(column(token, start))) ++start;
  return token.from(start);
}

/// "PLY.12" becomes "P12", and "CUT PIECE.7" becomes "C7".
Field shortenPlyMarkers(Field ply) {
  constexpr std::string_view plyMarker = "PLY.", pieceMarker = "CUT PIECE.";
  // The first letter of a marker stays and the rest goes, here columns 2 to 4. This marker counts
  // only at the start, the other one wherever it occurs last.
  if (ply.beginsWith(plyMarker)) ply = ply.without(2, lens(plyMarker) - 1);
  const int piece = ply.findLast(pieceMarker);
  return piece == 0 ? ply : ply.without(piece + 1, lens(pieceMarker) - 1);
}

}  // namespace

std::string numberedSeries(Listing& part) {
  constexpr int stemWidth = 10, highestNumber = 998;
  const Field stem = part.baseName.replace(".", '-').replace("&", '_');
  const Field description = stem.token('/', 2);
  part.assembly = stem.first(stemWidth);
  part.revision = description.word(1);
  // Skips the revision and one blank: in "3 FOAM GREY" the material starts at column 3.
  part.material = description.from(part.revision.length() + 2);
  part.quantity = "1";
  part.name = joined(part.assembly, "/P", part.nextNumber(highestNumber));
  part.shortName = part.name;
  return commaList(part.fiveColumns(), "Y,Y,Y,Y,0.0,N", part.batch.tail(BatchFields::Column12));
}

std::string numberedWithinFile(Listing& part) {
  const Field number = part.nextNumber();
  const Field whole = part.baseName.replace(".", ' ').trim();
  // Keeps the last "&" and one character after it: "AB-C&12" becomes "AB-C&1", which gives
  // revision "AB" and name "AB/C&1". The batch line still receives the whole name.
  const Field stem = whole.holds("&") ? whole.first(whole.findLast("&") + 1) : whole;
  const int dash = stem.find("-");
  part.assembly = part.batch.assembly();
  part.revision = dash > 1 ? stem.first(dash - 1) : stem;
  part.name = (dash > 1 ? stem.replaceAt(dash, '/') : stem).trim();
  if (part.runningNumber > 1) part.name = joined(part.name, '_', number);
  part.material = part.batch.material();
  part.shortName = part.name;
  part.batch.replaceLast(whole);
  return part.fourAndTail();
}

std::string underscoredFile(Listing& part) {
  const Field file = basnam(part.batch.file().first(fullWidth).replace(".", '-'));
  const auto token = [&](int number) { return file.token('_', number); };
  // A sixth token means the piece takes two tokens and the material moves up by one:
  // "K_B_12_LEFT_FOAM_X" gives piece "12-LEFT", "K_B_12_FOAM" gives "12", and both give material
  // "FOAM".
  const bool hasLongName = file.count('_') == 6;
  const Field piece = token(3).first(narrowWidth);
  part.assembly = part.batch.assembly().orElse(file.token('/', 1));
  part.revision = token(2);
  part.nameUnder(part.assembly, hasLongName ? joined(piece, '-', token(4).first(materialWidth)) : piece);
  part.name = part.name.trim();
  part.material = token(hasLongName ? 5 : 4);
  part.quantity = "1";
  part.batch.replaceLastKeepingColumns(join('"', file, '"'));
  return part.fiveAndRotation();
}

std::string referencedFile(Listing& part) {
  const Field file = basnam(part.batch.file().first(fullWidth));
  part.assembly = part.batch.assembly().orElse(file.token('/', 1));
  // Without an assembly in the batch line, the assembly was cut from the front of this same name,
  // so putting it in front again would double it.
  part.name = (part.batch.assembly().isBlank() ? file : joined(part.assembly, '/', file)).trim();
  part.quantity = "1";
  return part.fiveAndRotation();
}

std::string plyInFileName(Listing& part) {
  const int count = part.baseName.count('_');
  Field note = "0";
  part.shortName = part.baseName;
  // "R_K7P3_FOAM_N" gives assembly "K7", revision "R", piece "P3", material "FOAM" and note "N".
  // With five tokens the second is skipped; with any other count the batch line fills the columns
  // and the note stays "0".
  if (count == 4 || count == 5) {
    const Field ply = part.baseName.token('_', count - 2);
    part.assembly = ply.token('P', 1);
    part.revision = part.baseName.token('_', 1);
    part.nameUnder(part.assembly, joined('P', ply.token('P', 2)));
    part.material = part.baseName.token('_', count - 1);
    note = part.baseName.token('_', count).first(narrowWidth);
  }
  part.assembly = part.assembly.orElse(part.batch.assembly());
  part.revision = part.revision.orElse(part.batch.revision());
  part.material = part.material.orElse(part.batch.material());
  part.quantity = "1";
  part.batch.replaceLast(note);
  return part.fiveAndTail();
}

std::string plyPath(Listing& part) {
  // Upper case comes first because the ply markers are matched in capitals: "a/b/ply.12" gives
  // folder "A/B" and ply "P12".
  const Field path = part.baseName.upper();
  const int slash = path.findLast("/");
  const Field folder = slash == 0 ? Field() : path.first(slash - 1).first(narrowWidth);
  const Field ply = shortenPlyMarkers(path.from(slash + 1).first(materialWidth).trim());
  part.assembly = part.batch.assembly().orElse(folder);
  // Turns a blank revision of any length into the single blank that stands for a missing piece.
  part.revision = part.batch.revision().orElse(Field());
  part.name = folder.isBlank() ? ply : joined(folder, '/', ply);
  part.material = part.text.token(',', 1).orElse(part.batch.material());
  part.quantity = part.batch.quantity().orElse("1");
  part.shortName = ply;
  return part.fiveAndTail();
}

std::string revisionInFileName(Listing& part) {
  const Field code = part.baseName.token('_', 2).first(narrowWidth);
  part.assembly = part.assemblyOrBaseName();
  if (part.from(Source::Cpd)) {
    part.revision = part.kindIs(44) ? part.assembly : code;
    part.material = part.token(4);
    part.shortName = part.token(3);
  } else {
    // The last character of the code is the material and the rest holds the revision: "12BF" gives
    // revision "B" and material "F".
    part.revision = afterLeadingDigits(code.first(code.length() - 1));
    part.material = joined(code.final());
    part.shortName = part.text;
  }
  part.name = joined(part.revision, '/', part.shortName.trimmed());
  part.upperCaseColumns();
  part.batch.replaceLastKeepingColumns(part.baseName);
  return part.fourAndTail();
}

}  // namespace dorvinal::parttext
