/*
 * Puts a drawing file together by filtering segments, mapping their attributes and passing the
 * shapes to the writer of the file's kind. inifil chooses the kind, makes the writer, opens the
 * font where one is needed, and begins the file. Each outseg asks select first, which either
 * rejects the segment or sets the writer's layer, colour and style for the shape that follows.
 * outcls ends the file and releases the writer, so nothing may be drawn after it.
 */
#include "output/drawing.h"

#include <cstdint>
#include <cstdlib>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

/// The highest line kind that has a style of its own when line kinds are shown as styles.
constexpr int lastStyledKind = 11;

/// Types that stored files may hold and that stand for nothing to draw.
bool isSilentType(int type) { return type == 100 || type == 105 || std::abs(type) == 10; }

/// The site's filter by line kind and colour. Sites rely on each of its cases, odd as some are.
bool isFiltered(Attributes segment) {
  constexpr int keepAnnotationsOfColour9 = -9;
  constexpr int keepNoAnnotations = -100;
  constexpr Attributes keptAnnotation{.layer = LineKind::annotation, .colour = 13, .style = 1};

  const int kindFilter = CMDL.outputFilterA;
  const int colourFilter = CMDL.outputFilterB;
  const bool isAnnotation = segment.layer == LineKind::annotation;
  const bool isUncut = segment.layer == LineKind::extra || segment.style == uncutStyle;
  // Widened first, because the magnitude of the lowest int does not fit in an int.
  const bool hasColour = segment.colour == std::abs(std::int64_t{colourFilter});

  // True means left out. These two codes work even when CMDL.skipLastPart is 0; with -9,
  // annotations of colour 9 stay and those of other colours go. Other colour codes fall through to
  // the general cases.
  if (kindFilter == LineKind::annotation) {
    if (colourFilter == keepAnnotationsOfColour9) return (isAnnotation && !hasColour) || isUncut;
    if (colourFilter == keepNoAnnotations) return isAnnotation || isUncut;
  }
  if (CMDL.skipLastPart == 0) return false;
  // A kind of 3 with a colour of 5 drops whatever is of kind 3 and also whatever has colour 5.
  if (kindFilter > 0) return hasColour || segment.layer == kindFilter;
  // A negative kind drops that kind alone, and spares its segments that have the filter's colour.
  if (kindFilter == -LineKind::annotation || kindFilter == -LineKind::extra) {
    return segment.layer == -kindFilter && !hasColour;
  }
  // Annotations go when the colour filter is positive; otherwise only the exact combination in
  // keptAnnotation stays.
  if (isAnnotation) return colourFilter > 0 || segment != keptAnnotation;
  return isUncut || hasColour;
}

/// DXF has no colour 0 of its own: there it means that of the block.
int shownColour(int colour, OutputKind kind) {
  // Only the low byte is tested, so in DXF both 0 and 256 become 1, as does any colour under
  // Option::Monochrome.
  constexpr int colourByte = 0xFF;
  if (option(Option::Monochrome)) colour = 0;
  return kind == OutputKind::Dxf && (colour & colourByte) == 0 ? 1 : colour;
}

}  // namespace

std::optional<Drawing> Drawing::inifil(std::string_view path, const Box& box, Purpose purpose,
                                       std::span<const Attributes> layers) {
  OutputKind kind = outputKindOf(CMDL.outputTypeCode);
  if (purpose == Purpose::StageDump && kind == OutputKind::None) kind = OutputKind::Dxf;
  if (purpose == Purpose::StageDump && isRaster(kind)) {
    warn("INIFIL: PCL & BMP TYPE NOT ALLOWED FOR DIAGNOSTICS");
    return std::nullopt;
  }

  Drawing drawing(kind);
  // makeWriter sees the heading while its font is still null; begin gets it with the font filled
  // in. The font lives on the heap, so that pointer stays good when the drawing is moved out to
  // the caller.
  output::Heading heading{trimmed(path), kind, purpose, box, layers, nullptr};
  drawing.writer_ = makeWriter(heading);
  if (!drawing.writer_ || !drawing.openFont()) return std::nullopt;
  heading.font = drawing.font();
  if (drawing.writer_->begin(heading) != Status::Ok) return std::nullopt;

  constants.lastSegmentValue = -1;
  return drawing;
}

void Drawing::outseg(const Entity& entity, const Items& items, int number) {
  // The filter comes before the type is looked at, so an unknown type that is filtered out gives
  // no message.
  if (!select(entity.attributes)) return;
  switch (entity.type) {
    case Geometry::Line: writer_->line({entity.begin, entity.end}); return;
    case Geometry::ClockwiseArc:
    case Geometry::CounterClockwiseArc: writer_->arc(items.arc(entity)); return;
    case Geometry::Polyline: writer_->polyline(items.path(entity)); return;
    case Geometry::Text: writer_->text(Note::of(entity, items.texts)); return;
  }
  constexpr int fieldWidth = 6;
  const int type = static_cast<int>(entity.type);
  if (isSilentType(type)) return;
  note(join("UNKNOWN TYPE ", intField(type, fieldWidth), intField(number, fieldWidth)));
}

void Drawing::outseg(const Line& line, Attributes attributes) {
  if (select(attributes)) writer_->line(line);
}

void Drawing::outseg(const PointList& path, Attributes attributes) {
  if (select(attributes)) writer_->polyline(path);
}

void Drawing::outseg(const Note& note, Attributes attributes) {
  if (select(attributes)) writer_->text(note);
}

Status Drawing::outcls() {
  const Status status = writer_->end();
  // The writer goes before the font, because its heading carried a pointer to that font.
  writer_.reset();
  font_.reset();
  return status;
}

bool Drawing::openFont() {
  // Having no font is a success for kinds that need none; font() then stays null.
  if (!isPlot(kind_) && !isRaster(kind_) && CMDL.textAsStrokes == 0) return true;
  if (auto font = StrokeFont::open()) {
    font_ = std::make_unique<StrokeFont>(std::move(*font));
    return true;
  }
  warn(join("INIFIL: CAN NOT OPEN FONT FILE:", CMDL.fontFile.trimmed()));
  return false;
}

/// Tells the writer the look of the next segment; false when that segment is not to be written.
bool Drawing::select(Attributes given) {
  // This precedes the filter, which therefore sees the changed values: a kind above 11 is filtered
  // as LineKind::extra, and its own style no longer counts.
  if (CMDL.geometryBit2 != 0) {
    if (given.layer > lastStyledKind) given.layer = LineKind::extra;
    given.style = given.layer;
  }
  if (srting(given.layer) && (isPlot(kind_) || isRaster(kind_))) return false;
  if (isFiltered(given)) return false;

  const auto& layer = names_.of(given.layer, Map::Layer);
  const auto& colour = names_.of(shownColour(given.colour, kind_), Map::Colour);
  const auto& style = names_.of(given.style, Map::Style);
  writer_->select({{layer.number, colour.number, style.number}, layer.name, style.name});
  return true;
}

// At angle 0 and distance 2, the origin moves to (2, 2) for side 1, to (-2, 2) for side -1 and to
// (0, 2) for side 0.
Point fixpnt(float angle, Point point, float distance, int side) {
  const Point along = unitVector(radians(angle));
  return point + distance * (static_cast<float>(side) * along + leftNormal(along));
}

}  // namespace dorvinal
