#include "foundation/text/redlin.h"

#include "run/settings.h"

namespace dorvinal {

StreamLine redlin(InputFile& file, int width, char delimiter, std::string& spare) {
  const std::string_view type = CMDL.inputTypeCode;
  const bool lineFeedsEndLines = type != "ger " && type != "GER ";
  if (delimiter == '\r') delimiter = '\n';

  InputFile::Piece piece = file.readUntil(delimiter, lineFeedsEndLines ? '\n' : delimiter);
  std::string_view line = piece.text;
  if (line.ends_with('\r')) line.remove_suffix(1);

  if (!lineFeedsEndLines || contains(line, '\r')) {
    const bool endsAtSkippedByte = !lineFeedsEndLines && delimiter == '\n';
    spare = line;
    while (endsAtSkippedByte && piece.delimited) {
      piece = file.readUntil(delimiter, delimiter);
      spare += piece.text;
    }
    std::erase_if(spare, [](char c) { return c == '\r' || c == '\n'; });
    line = spare;
  }
  return {cut(line, width), !piece.delimited};
}

}  // namespace dorvinal
