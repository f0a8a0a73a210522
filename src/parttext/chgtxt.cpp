/*
 * Chooses the function that reads a part's label and runs it. A constant table pairs sets of input
 * kinds, with or without a source, with a convention, and `conventionOf` scans it from the top for
 * the part at hand. `chgtxt` wraps the caller's names and running number in one `Listing`, which
 * the chosen convention changes as it builds the list line. The part name is therefore put
 * together only after that call.
 */
#include "parttext/chgtxt.h"

#include <optional>

#include "parttext/conventions.h"
#include "parttext/gratings/chgtxt2.h"
#include "run/input_kind.h"
#include "run/messages.h"
#include "run/settings.h"

namespace dorvinal {
namespace parttext {
namespace {

using Convention = std::string (*)(Listing&);

// One row of the table; it fits when the part's kind is in `kinds` and its source agrees with
// `source`, if one is given.
struct Choice {
  InputKinds kinds;
  std::optional<Source> source;
  Convention convention;
};

// Stays empty, so that `value_or` in `conventionOf` compares the part's source with itself.
constexpr std::optional<Source> any;

/// The first row that fits decides; without one, the default convention applies.
constexpr Choice choices[] = {
    {{1, 6, 16}, Source::Cpd, cpdPlyWithFixedColumns},
    {{2, 24, 46, 50, 53, 56, 58, 59, 61}, Source::Cpd, cpdPlyOfSequence},
    {{17, 18, 21, 22, 45, 51}, Source::Cpd, defaultTokens},
    {{44}, Source::Cpd, revisionInFileName},
    {{57, 69}, Source::Cpd, cpdPlyWithoutPrefix},

    {{1, 6}, any, materialInParentheses},
    {{2, 19, 29}, any, dashedName},
    {{3, 8, 9, 35, 36, 40, 64, 65, 71}, any, cutterPiece},
    {{4}, any, firstWord},
    {{5}, any, tokensWithoutRotation},
    {{7}, any, equations},
    {{10}, any, assemblyRevisionAndTokens},
    {{11}, any, revisionAndTokens},
    {{13}, any, tokensUnderDirectory},
    {{14}, any, semicolonTokens},
    {{15}, Source::Cdt, checkedPly},
    {{15}, any, subAssemblyTokens},
    {{16}, any, subAssemblyWithGrain},
    {{17}, any, suffixWord},
    {{18, 52}, Source::Opt, optPly},
    {{18}, any, suffixToken},
    {{20, 23, 24, 33, 34, 44}, Source::Ug, attributePly},
    {{20, 23, 24, 33, 34, 44}, Source::Wex, wexPly},
    {{20, 23, 24, 33, 34, 44}, Source::Igs, designedPly},
    {{20, 23, 24, 33, 34, 44}, Source::Cdt, designedPly},
    {{20, 23, 24, 33, 34, 44}, any, dashedPly},
    {{21, 22, 45}, any, plyTable},
    {{31}, any, nestingMaterial},
    {{32}, any, assemblyAndRevisionWords},
    {{37}, any, shortKeys},
    {{38}, any, longKeys},
    {{39}, any, summarisedPiece},
    {{41}, any, sequencedPly},
    {{42}, any, handedPly},
    {{43}, any, fourTokens},
    {{46, 50, 53, 58, 61}, any, underscoredName},
    {{47}, any, nameAndQuantity},
    {{48, 62, 63, 66, 67, 72, 73}, any, chgtxt2},
    {{49}, Source::Cdt, sequencedPly},
    {{49}, any, labelUnderFile},
    {{52}, Source::Igs, colouredPly},
    {{52}, Source::Cpd, letteredCpdPly},
    {{52}, Source::Dxf, letteredDrawnPly},
    {{52}, Source::Ggt, letteredDrawnPly},
    {{52}, Source::Cdt, letteredCdtPly},
    {{54}, any, revisionInFileName},
    {{55}, any, numberedWithinFile},
    {{57, 59, 69}, Source::Cdt, cdtPly},
    {{57, 69}, any, plyInFileName},
    {{59}, Source::Dxf, plyPath},
    {{51, 56, 59}, any, dottedTokens},
    {{60}, any, bevelledPly},
    {{68}, any, underscoredFile},
    {{70}, any, referencedFile},
    {{100}, any, plyWithGrain},
    {{101}, any, numberedSeries},
};

// A row with a source must stand above the `any` row for the same kind, or it is never reached.
// Kind 59 from DXF passes the CPD and CDT rows and takes `plyPath`; from IGS it goes on to
// `dottedTokens`. Kind 52 has no `any` row, so a source without a row of its own gets the default.
Convention conventionOf(const Listing& part) {
  for (const Choice& choice : choices) {
    if (choice.kinds.has(part.kind) && part.from(choice.source.value_or(part.source)))
      return choice.convention;
  }
  return defaultTokens;
}

}  // namespace
}  // namespace parttext

std::string chgtxt(std::string_view partText, std::string& partName, Text<16>& shortName,
                   int& runningNumber) {
  printLine(join("CHGTXT:NXBLIN=", CMDL.batchLine.trimmed()));
  parttext::Listing part(partText, partName, shortName, runningNumber);
  const std::string line = parttext::conventionOf(part)(part);
  partName = trimmed(join(part.name, part.unlistedNameEnd));
  // Cutting comes before trimming, so blanks that the cut leaves at the end go too.
  return std::string(trimmed(cut(line, parttext::fullWidth)));
}

}  // namespace dorvinal
