// The conventions of drawings whose extended data describes each part.

#include "foundation/geometry/angles.h"
#include "foundation/text/text.h"
#include "parttext/gratings/automk.h"
#include "parttext/gratings/fixaln.h"
#include "parttext/gratings/match.h"
#include "parttext/gratings/turning.h"
#include "run/messages.h"
#include "store/grating_slots.h"
#include "store/gratings.h"

namespace dorvinal::gratings {
namespace {

/// The key is sheet, zone and index, unless the zone has a placeholder that says where the sheet goes.
std::string panelKey(const GratingRecords::Slots& slots) {
  constexpr std::string_view placeholder = "\\-//";
  const std::string_view zone = slots[panelSlot("ZONE")].trimmed();
  const int place = columnOf(zone, placeholder);
  return upcstr(join(cut(zone, place - 1), slots[panelSlot("SHEETNUMBER")].trimmed(),
                     place > 0 ? columnsFrom(zone, place + lens(placeholder)) : zone,
                     slots[panelSlot("INDEX")].trimmed()));
}

std::optional<int> findPanel(std::string_view key) {
  for (int record = 1; record <= pelva.count; ++record) {
    const GratingRecords::Slots& slots = pelva.records[record];
    // Records are kept in upper case, and the index alone rules out nearly all of them.
    if (key.ends_with(slots[panelSlot("INDEX")].trimmed()) && panelKey(slots) == key) return record;
  }
  return std::nullopt;
}

std::string panelEdges(int record) {
  constexpr int valueWidth = 8;
  std::string edges;
  for (int slot = panelSlot("HASLEADEDGE"); slot <= panelSlot("SPANDIRECTION"); ++slot) {
    edges += join(cut(pelva.records[record][slot].trimmed(), valueWidth), ';');
  }
  const auto [top, bottom] = pelva.edges[record];
  return join(edges, flag(top != 0), ';', flag(bottom != 0));
}

/// Parts with one mark take its records in turn.
std::optional<int> takeGrating(std::string_view mark) {
  for (int record = 1; record <= pelva.count; ++record) {
    if (pelva.taken[record] != 0 || pelva.records[record][gratingSlot("PIECEMARK")].trimmed() != mark)
      continue;
    pelva.taken[record] = 1;
    return record;
  }
  return std::nullopt;
}

/// A turn leaves a level text at about 360 degrees, which is stored as about 0.
float settleSpan() {
  constexpr float nearlyFullTurn = 359.9F;
  if (txtcnw.textCount == 0) return 0;
  if (txtcnw.angle[1] >= nearlyFullTurn) txtcnw.angle[1] -= fullTurn;
  return txtcnw.angle[1];
}

std::string gratingEdges(const GratingRecords::Slots& slots, float span) {
  return join("TRUE;TRUE;", slots[gratingSlot("LEADINGENDGAGE")].trimmed(), ';',
              slots[gratingSlot("TRAILINGENDGAGE")].trimmed(), ';', relstr(span), ';',
              column(slots[gratingSlot("ISLFTEXT")], 1), ';', column(slots[gratingSlot("ISRHTEXT")], 1), ';',
              slots[gratingSlot("LEFTEXT")].trimmed(), ';', slots[gratingSlot("RIGHTEXT")].trimmed());
}

}  // namespace

Match byPanelRecord(std::string_view label, const Field& material) {
  const Field asRead = Field(label).token(',', 1);
  Match match{.mark = pelva.count > 0 ? asRead.upper() : asRead,
              .material = lens(pelva.gratingType) > 1 ? Field(pelva.gratingType.trimmed()) : material,
              .quantity = "1",
              .edges = unknownEdges,
              .shortName = asRead};
  if (const auto record = findPanel(trimmed(match.mark))) {
    const GratingRecords::Slots& slots = pelva.records[*record];
    fixaln(clockwiseTurn(slotValue(slots[panelSlot("SPANDIRECTION")])), *record);
    match.edges = panelEdges(*record);
    match.quantity = slots[panelSlot("QUANTITY")].trimmed();
  } else {
    warn(join("ERROR:CANNOT MATCH NAME WITH EXTENDED DATA:", match.mark));
  }
  return match;
}

Match byGratingRecord(std::string_view label) {
  const auto record = takeGrating(label);
  if (!record) warn(join("ERROR:CANNOT FIND XML DATA:", label));
  levelFirstText();
  const float span = settleSpan();

  Match match = readLabel(label);
  match.material = materialOf(1);  // A drawing has one material, whichever record matched.
  match.edges = unknownEdges;
  match.rotation = "0";
  if (record) {
    match.edges = gratingEdges(pelva.records[*record], span);
    match.quantity = pelva.records[*record][gratingSlot("QUANTITY")].trimmed();
    automk(*record);
  }
  return match;
}

}  // namespace dorvinal::gratings
