#include "foundation/text/redlin.h"

#include "run/settings.h"

namespace dorvinal {
namespace {

/// Joins the pieces of a line that has carriage returns inside it, or whose line feeds do not end it, and
/// drops its line ends.
[[gnu::cold, gnu::noinline]] std::string_view pieced(InputFile& file, InputFile::Piece& piece,
                                                     std::string_view line, char delimiter,
                                                     bool lineFeedsEndLines, std::string& spare) {
  const bool endsAtSkippedByte = !lineFeedsEndLines && delimiter == '\n';
  spare = line;
  while (endsAtSkippedByte && piece.delimited) {
    piece = file.readUntil(delimiter, delimiter);
    spare += piece.text;
  }
  std::erase_if(spare, [](char c) { return c == '\r' || c == '\n'; });
  return spare;
}

/// A line that ends at a line feed, as nearly every one does.
StreamLine lineToLineFeed(InputFile& file, int width, std::string& spare) {
  InputFile::Piece piece = file.readUntil('\n', '\n');
  std::string_view line = piece.text;
  if (line.ends_with('\r')) line.remove_suffix(1);
  // Most files hold no carriage returns at all, and their lines need not be searched for one.
  if (file.bufferHasCarriageReturn() && contains(line, '\r'))
    line = pieced(file, piece, line, '\n', true, spare);
  return {cut(line, width), !piece.delimited};
}

}  // namespace

bool lineFeedsEndLines() {
  const std::string_view type = CMDL.inputTypeCode;
  return type != "ger " && type != "GER ";
}

StreamLine redlin(InputFile& file, int width, char delimiter, std::string& spare) {
  const bool lineFeedsEndLines = dorvinal::lineFeedsEndLines();
  if (delimiter == '\r') delimiter = '\n';
  if (lineFeedsEndLines && delimiter == '\n') return lineToLineFeed(file, width, spare);

  InputFile::Piece piece = file.readUntil(delimiter, lineFeedsEndLines ? '\n' : delimiter);
  std::string_view line = piece.text;
  if (line.ends_with('\r')) line.remove_suffix(1);
  // Nearly every line ends at a line feed and holds no other line end; it is read in place. Most files
  // hold no carriage returns at all, and their lines need not be searched for one.
  if (!lineFeedsEndLines || (file.bufferHasCarriageReturn() && contains(line, '\r'))) {
    line = pieced(file, piece, line, delimiter, lineFeedsEndLines, spare);
  }
  return {cut(line, width), !piece.delimited};
}

}  // namespace dorvinal
