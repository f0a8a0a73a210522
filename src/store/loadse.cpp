/*
 * Brings one entity at a time into the store. `load` has three paths: an entity inside a block
 * definition is filed as it came, one for the POS output goes to `lodpos`, and the rest pass
 * through `translate` and then `fileInDrawing`. `translate` settles the attributes first, then the
 * coordinates, and then lets the rules work on the result. `fileInDrawing` picks the section by
 * the final attributes, counts duplicates and files what remains. Centres and polyline rows are
 * changed in the global item tables, not in the entity.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/bevels.h"
#include "store/blocks.h"
#include "store/classes.h"
#include "store/drawing_tables.h"
#include "store/filing.h"
#include "store/loaders.h"
#include "store/maps.h"
#include "store/positions.h"
#include "store/rules/rules.h"
#include "store/samseg.h"
#include "store/views.h"

namespace dorvinal {
namespace {

using store::Section;

/// Where an entity comes from.
enum class Source {
  Drawing,
  Store,  ///< Its position was taken from a stored entity.
  Seed,   ///< It exists only for the rules to make something of.
};

// Attributes

int lineKindOfStyle(int style) {
  // Indexed from 0: style 2 gives rapid and style 6 label, while -1 or 7 falls back to marking.
  static constexpr Table<int, 7, 0> kinds{{LineKind::contour, LineKind::marking, LineKind::rapid,
                                           LineKind::openPath, LineKind::punch, LineKind::marking,
                                           LineKind::label}};
  return style >= 0 && style < kinds.capacity ? kinds[style] : LineKind::marking;
}

// The options work one after another on the same copy, so a later one overrides an earlier one.
// `AllContours` discards whatever layer was chosen before it, and `DropTexts` comes last, so it
// still takes the texts.
Attributes withOptions(Attributes attributes, bool isText) {
  constexpr int drawnLayer = 11;
  constexpr int otherDrawnLayer = 13;
  constexpr int noteColour = 3;
  constexpr int contourColour = 10;
  constexpr int textColour = 11;

  auto& [layer, colour, style] = attributes;
  if (option(Option::LineKindFromStyle) && !CMDL.originalInputTypeCode.is("ZEP", "zep")) {
    layer = lineKindOfStyle(style);
  }
  if (option(Option::LineKindFromColour) && CMDL.inputTypeCode.is("IGS", "igs")) {
    if (isText) colour = noteColour;
    // Texts have the note colour by now, so they keep their layer. A line of colour 5 goes to
    // layer 11, which `ContoursFromLayers11And13` then turns into a contour.
    if (colour != noteColour) layer = drawnLayer;
    style = 0;
  }
  // The smallest int has no positive counterpart, so `std::abs` would overflow on it; `unset` is a
  // marker and must stay recognisable.
  if (colour != Attributes::unset && colour != std::numeric_limits<int>::min()) colour = std::abs(colour);
  if (option(Option::ContoursFromLayers11And13)) {
    layer = layer == drawnLayer || layer == otherDrawnLayer ? LineKind::contour : LineKind::extra;
  }
  if (option(Option::AllContours)) {
    layer = isText ? LineKind::extra : LineKind::contour;
    colour = isText ? textColour : contourColour;
  }
  if (option(Option::DropTexts) && isText) layer = LineKind::ignoredText;
  return attributes;
}

/// The readers of formats with named layers have looked the names up themselves.
Attributes withMaps(Attributes attributes) {
  TypeCode format = CMDL.inputTypeCode;
  std::ranges::transform(format.characters, format.characters, upcase);
  if (format.beginsWith("DXF", "DRW", "DWG")) return attributes;
  attributes.style = mapval(attributes.style, Map::Style);
  if (!format.beginsWith("ASC")) attributes.layer = mapval(attributes.layer, Map::Layer);
  attributes.colour = mapval(attributes.colour, Map::Colour);
  return attributes;
}

Attributes remapped(const Entity& entity) {
  Attributes attributes = entity.attributes;
  if (attributes.layer == LineKind::readyExtra) return {LineKind::extra, attributes.colour, attributes.style};
  attributes = withMaps(withOptions(attributes, entity.type == Geometry::Text));
  // The order matters when both exchanges are on: layer 1, colour 2, style 3 become 3, 2, 1 here
  // and 2, 3, 1 after the next line.
  if (CMDL.geometryBit2 != 0) std::swap(attributes.layer, attributes.style);
  if (option(Option::ExchangeLayerAndColour)) std::swap(attributes.layer, attributes.colour);
  return attributes;
}

// Geometry

/// Hands `visit` the centre of an arc or the rows of a polyline, and then the two ends, to read or change.
template <class Visit>
void forEachPoint(Entity& entity, Visit visit) {
  if (isArc(entity.type)) {
    Point centre = circul.centre(entity.item);
    visit(centre);
    circul.setCentre(entity.item, centre);
  } else if (entity.type == Geometry::Polyline) {
    for (int number = spline.firstRow(entity.item); number < spline.endRow(entity.item); ++number) {
      Row row = spline.row(number);
      visit(row.at);
      spline.setRow(number, row);
    }
  }
  visit(entity.begin);
  visit(entity.end);
}

/// An arc keeps its sense and changes its ends instead; the arcs of a polyline change their sense.
void mirror(Entity& entity) {
  forEachPoint(entity, [](Point& point) { point.x = -point.x; });
  // Mirroring reverses the sense. A clockwise arc from (0, 1) to (1, 0) about the origin would run
  // counter-clockwise from (0, 1) to (-1, 0); with its ends exchanged it is clockwise again.
  if (isArc(entity.type)) std::swap(entity.begin, entity.end);
  if (entity.type != Geometry::Polyline) return;
  for (int number = spline.firstRow(entity.item); number < spline.endRow(entity.item); ++number) {
    if (spline.row(number).isCentre()) spline.vertexCode[number] = toShort(-spline.vertexCode[number]);
  }
}

void toStoreCoordinates(Entity& entity) {
  if (CMDL.mirrorX != 0) mirror(entity);
  const auto& matrix = CMDL.transform;
  const bool transforms =
      std::abs(matrix[1]) + std::abs(matrix[2]) + std::abs(matrix[3]) > tolern.coincidence;
  forEachPoint(entity, [transforms](Point& point) {
    // Scaling comes first, so the matrix works on points already in store units. With a factor of
    // 2, x = 10 enters it as 5.
    point = point / CMDL.scaleFactor;
    if (transforms) point = transv(settingsTransform, point);
  });
  if (entity.type == Geometry::Polyline) afxarc(entity.item, entity.begin, entity.end);
}

void makeFullCircle(Entity& arc) {
  const Point centre = circul.centre(arc.item);
  arc.begin = arc.end = {centre.x + distance(centre, arc.begin), centre.y, arc.begin.z};
}

bool isZeroLengthLine(const Entity& entity) {
  return entity.type == Geometry::Line && coincide3d(entity.begin, entity.end);
}

/// Drops, with a message, an entity that has an infinite or undefined coordinate.
bool dropIfInvalid(Entity& entity) {
  bool finite = true;
  forEachPoint(entity, [&finite](Point point) { finite = finite && isFinite(point); });
  if (finite) return false;
  warn("LOADSE: ENTITY WITH INVALID COORDINATES DROPPED");
  store::releaseItem(entity);
  return true;
}

/// Gives an entity the attributes and the coordinates of the store; false when nothing is left to load.
bool translate(Entity& entity, Source source) {
  // Read before `remapped`, which turns `readyExtra` into `extra`; such an entity skips both the
  // coordinates and the rules.
  const bool ready = entity.attributes.layer == LineKind::readyExtra;
  entity.attributes = remapped(entity);
  if (ready) return true;

  if (source != Source::Store) toStoreCoordinates(entity);
  if (entity.type == Geometry::Text) {
    txtcom.height[entity.item] /= CMDL.scaleFactor;
    txtcom.charWidth[entity.item] /= CMDL.scaleFactor;
  }
  // Taken after the options and maps, so the test at the end sees only what the rules changed.
  const int layerBeforeRules = entity.attributes.layer;
  if (rulesApply()) parmet(entity);
  if (!store::hasItem(entity)) return false;
  if (entity.attributes.layer == LineKind::rapid && isArc(entity.type)) makeFullCircle(entity);

  // An option, a map or layer mode may have given an unused seed a class.
  return source != Source::Seed || !isZeroLengthLine(entity) || entity.attributes.layer != layerBeforeRules;
}

// Filing

std::optional<Section> sectionFor(const Entity& entity, Attributes attributes) {
  if (leadin(attributes)) return Section::LeadIn;
  if (leadot(attributes)) return Section::LeadOut;
  if (contor(attributes) || rapid(attributes, entity.type, coincide(entity.begin, entity.end))) {
    return Section::LineWork;
  }
  return extras(attributes) ? std::optional(Section::Extras) : std::nullopt;
}

/// A definition keeps its entities as they came, since each insertion loads them again.
void fileInBlock(const Entity& entity) {
  // The remapped attributes only decide whether the entity would find a section at all; it is
  // filed with the attributes it came with.
  const bool kept = sectionFor(entity, remapped(entity)) &&
                    store::file(entity, Section::BlockEntries, {toShort(blocks.currentBlock), 0});
  if (!kept) store::releaseItem(entity);
}

void fileInDrawing(Entity entity) {
  // Later stages know only clockwise arcs.
  if (entity.type == Geometry::CounterClockwiseArc) {
    // The curve stays the same: counter-clockwise from (1, 0) to (0, 1) is clockwise from (0, 1)
    // to (1, 0). `samseg` therefore gets arcs in one form.
    entity.type = Geometry::ClockwiseArc;
    std::swap(entity.begin, entity.end);
  }
  const std::optional<Section> section = sectionFor(entity, entity.attributes);
  if (!section) {
    store::releaseItem(entity);
  } else if (samseg(entity, *section)) {
    store::releaseItem(entity);
    ++CMDL.duplicateCount;
  } else if (store::file(entity, *section, store::currentInsertion()) && *section != Section::Extras &&
             contains(extdcm.view(), bevelPrefix)) {
    adbvst(bvltxt(extdcm.view()), {entity.begin, entity.end});
  }
}

void load(Entity entity, Source source) {
  if (!store::hasItem(entity)) return;
  const bool inBlock = blocks.inBlock != 0;
  if (!inBlock && CMDL.outputTypeCode.is("POS")) {
    lodpos(entity);
    return;
  }
  if (option(Option::DropZeroLength) && isZeroLengthLine(entity)) return;
  if (!inBlock && !translate(entity, source)) return;
  // Comes after `translate`, so it also catches coordinates that became infinite through scaling
  // or the transformation.
  if (dropIfInvalid(entity)) return;
  if (inBlock) {
    fileInBlock(entity);
  } else {
    fileInDrawing(entity);
  }
}

}  // namespace

void loadse(Entity entity) { load(entity, Source::Drawing); }

void loadPlaced(Entity entity) { load(entity, Source::Store); }

Point inStoreCoordinates(Point point) {
  // A line has no item, so no stored centre or row is touched.
  Entity entity{point, point, Geometry::Line, 0, {}};
  toStoreCoordinates(entity);
  return entity.begin;
}

void store::loadRuleSeeds() {
  constexpr int seedCount = 20;
  constexpr int seedStyle = 15;

  if (cmrules.active == 0) return;
  for (int colour = 1; colour <= seedCount; ++colour) {
    // Each seed is a line of no length at the origin, with a colour of its own from 1 to 20.
    // `translate` drops it again unless the rules give it a length or another layer.
    load({{}, {}, Geometry::Line, 0, {LineKind::ruleSeed, colour, seedStyle}}, Source::Seed);
  }
}

}  // namespace dorvinal
