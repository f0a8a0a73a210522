/*
 * Tells from an entity's line kind which classes it belongs to. `goesByKind` is the shared gate,
 * which `leadin` and `extras` can pass round in layer mode. The tests overlap, so the order in
 * which a caller asks them matters: a complete line of the rapid kind passes both `rapid` and
 * `extras`.
 */
#include "store/classes.h"

#include "foundation/line_kinds.h"
#include "run/settings.h"

namespace dorvinal {
namespace {

bool isComplete(Attributes attributes) {
  return attributes.colour != Attributes::unset && attributes.style != Attributes::unset;
}

/// True when the line kind decides the class.
bool goesByKind(Attributes attributes) { return CMDL.layerMode == 0 && isComplete(attributes); }

}  // namespace

bool leadin(Attributes attributes) {
  // Layer mode is asked first, so there even an entity without colour or style counts as lead-in
  // work.
  return CMDL.layerMode != 0 || leadi(attributes) || (isComplete(attributes) && openly(attributes.layer));
}

bool leadot(Attributes attributes) { return goesByKind(attributes) && attributes.layer == LineKind::leadOut; }

bool contor(Attributes attributes) {
  const int kind = attributes.layer;
  return goesByKind(attributes) &&
         (kind == LineKind::toolPath || (kind >= LineKind::firstTool && kind <= LineKind::lastTool));
}

bool rapid(Attributes attributes, Geometry type, bool closed) {
  return goesByKind(attributes) && attributes.layer == LineKind::rapid &&
         (type == Geometry::Line || type == Geometry::Polyline || (isArc(type) && !closed));
}

bool extras(Attributes attributes) {
  const int kind = attributes.layer;
  // Layer mode is not consulted here, so in that mode an entity can be an extra and lead-in work
  // at once.
  return isComplete(attributes) &&
         (kind == LineKind::rapid || kind == LineKind::extra || kind == LineKind::annotation);
}

bool leadi(Attributes attributes) {
  return goesByKind(attributes) && (nsting(attributes.layer) || attributes.layer == LineKind::leadIn);
}

}  // namespace dorvinal
