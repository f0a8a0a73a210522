#include "foundation/text/redlin.h"

#include "run/settings.h"

namespace dorvinal {

StreamLine redlin(InputFile& file, int width, char delimiter, std::string& spare) {
  const bool lineFeedsEndLines = !CMDL.inputTypeCode.is("ger", "GER");
  if (delimiter == '\r') delimiter = '\n';

  InputFile::Piece piece = file.readUntil(delimiter, lineFeedsEndLines ? '\n' : delimiter);
  std::string_view line = piece.text;
  if (line.ends_with('\r')) line.remove_suffix(1);

  const auto isSkipped = [](char c) { return c == '\r' || c == '\n'; };
  const bool endsAtSkippedByte = !lineFeedsEndLines && delimiter == '\n';
  if (endsAtSkippedByte || std::ranges::any_of(line, isSkipped)) {
    spare = line;
    while (endsAtSkippedByte && piece.delimited) {
      piece = file.readUntil(delimiter, delimiter);
      spare += piece.text;
    }
    std::erase_if(spare, isSkipped);
    line = spare;
  }
  return {cut(line, width), !piece.delimited};
}

}  // namespace dorvinal
