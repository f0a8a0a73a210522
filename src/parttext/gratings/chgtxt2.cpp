/*
 * Picks the grating convention by the kind of part, copies the match into the columns of the
 * Listing and formats the line.
 */
#include "parttext/gratings/chgtxt2.h"

#include "parttext/gratings/conventions.h"
#include "store/gratings.h"

namespace dorvinal {
namespace {

std::optional<gratings::Match> matchByKind(parttext::Listing& part) {
  if (part.kindIs(48)) return gratings::byPanelRecord(part.text, part.batch.material());
  // Parts of kind 62 that come from CSV fall through to the marker test below.
  if (part.kindIs(62) && !part.from(parttext::Source::Csv))
    return gratings::byQuotedPiece(part.text, part.nextNumber());
  if (part.kindIs(62, 63)) return gratings::byMarker(part.text);
  if (part.kindIs(66)) return gratings::byGratingRecord(part.text);
  if (part.kindIs(67, 72)) return gratings::centredByMarker(part.text);
  if (part.kindIs(73)) return gratings::centredByDrawnBars(part.text);
  return std::nullopt;
}

}  // namespace

std::string chgtxt2(parttext::Listing& part) {
  blankEmptyGratingTables();
  const auto match = matchByKind(part);
  // A kind without a convention, or a part without a match, gives an empty line and leaves the
  // columns untouched.
  if (!match) return {};

  part.assembly = part.assemblyOrBaseName();
  part.revision = match->mark;
  // Each dot and each blank becomes a hyphen, not just the pair: "K1/A 2.5" turns into "K1/A-2-5".
  // The revision keeps the mark as it was.
  part.name = parttext::joined(part.assembly, '/', part.revision).trim().replace(". ", '-');
  part.shortName = match->shortName.value_or(match->mark);
  part.material = match->material;
  part.quantity = match->quantity;
  part.rotation = match->rotation;
  part.batch.replaceLast(match->edges);
  return part.fiveAndRotation();
}

}  // namespace dorvinal
