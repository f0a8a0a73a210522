/*
 * Turns the groups of TEXT, MTEXT and ATTRIB entities into loaded texts. The first two work out a
 * position and a style and share `loadNote`, which also picks out grating types and materials; an
 * attribute gets its layer from its tag instead. Angles arrive in radians and leave in degrees.
 */
#include "readers/cad/dxf/texts.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "readers/cad/dxf/gratings.h"
#include "store/loaders.h"

namespace dorvinal::dxf {
namespace {

constexpr int upsideDownAndBackwards = 6;
constexpr int attachedTopLeft = 1;

constexpr int attributeColour = 1;
constexpr Attributes pieceMarkCorner{LineKind::punch, 15, 15};

// `\W0.8;B12` gives `B12`.
std::string_view withoutWidthCode(std::string_view text) {
  return text.starts_with("\\W") && contains(text, ';') ? strtok(text, ';', 2).text : text;
}

/// Knows only the codes that open a text, each ended by ";", and braces around the whole.
std::string_view withoutFormatCodes(std::string_view text) {
  // `{\H2.5;B12}` loses its braces and then keeps its last token, `B12`.
  if (contains(text, '{') && text.ends_with('}')) {
    text = columns(text, 2, lens(text) - 1);
    text = strtok(text, ';', numtok(text, ';'));
  }
  if (text.starts_with('\\') && numtok(text, ';') == 2) text = strtok(text, ';', 2);
  return withoutWidthCode(text);
}

// A height of 10 with a width factor of 0.8 gives characters 8 wide.
TextStyle styleOf(const Groups& text) {
  return {text.size, text.size * text.value41, degrees(text.angle1), degrees(text.angle2), text.value72};
}

void loadNote(const Groups& text, Point at, const TextStyle& style) {
  // The grating type is sought in the raw text, the material only in what is left without codes.
  const std::string_view characters = withoutFormatCodes(noteGratingType(text.text.trimmed()));
  if (isBlank(characters)) return;
  Attributes attributes = text.attributes;
  attributes.layer = noteGratingMaterial(characters, at, attributes);
  loadText(at, at, characters, style, attributes, text.style);
}

/// Two lines that frame the first character of a piece mark.
void loadPieceMarkCorner(const Groups& attribute, Point at) {
  // For a height of 10, a factor of 0.8 and no angle, the lines run from 4 above the point down to
  // it, and from it 8 to the right.
  const Point along = attribute.size * attribute.value41 * unitVector(attribute.angle1);
  loadLine((at + leftNormal(along) / 2).withZ(attribute.second.z), at, pieceMarkCorner);
  loadLine(at, (at + along).withZ(attribute.second.z), pieceMarkCorner);
}

}  // namespace

void loadSingleLineText(const Groups& text) {
  TextStyle style = styleOf(text);
  // Mirrored both ways, a text looks turned by half: 270 degrees become 450, then 90.
  if (text.value71 == upsideDownAndBackwards) style.angle += halfTurn;
  if (style.angle >= fullTurn) style.angle -= fullTurn;
  loadNote(text, text.fromFront(text.first), style);
}

void loadMultiLineText(const Groups& text) {
  Point at = text.fromFront(text.first);
  const Point direction = text.fromFront(text.second);
  // A direction at the origin means that none was given, so the plain angle counts.
  const float angle = coincide(direction, {}) ? text.angle1 : std::atan2(direction.y, direction.x);
  TextStyle style = styleOf(text);
  // Group 41 of an MTEXT is the width of its frame, not a factor for the characters.
  style.charWidth = text.size;
  style.angle = degrees(angle);
  if (text.value71 == attachedTopLeft) {
    // The point marks the top of the text, so it moves down by one text height.
    at += text.size * rightNormal(unitVector(angle));
    style.textFlag = 0;
  }
  loadNote(text, at, style);
}

void loadAttribute(std::string_view tag, const Groups& attribute) {
  Point at = attribute.fromFront(attribute.first);
  Attributes attributes{LineKind::contour, attributeColour};
  if (tag.starts_with("END")) {
    attributes.layer = LineKind::annotation;
    at = attribute.fromFront(attribute.second).withZ(at.z);
  } else if (tag.starts_with("PCMK")) {
    // Drawn before the test for blank text, so an empty piece mark still gets its corner.
    loadPieceMarkCorner(attribute, at);
  } else if (tag == "MARK") {
    attributes.layer = LineKind::punch;
  } else {
    return;
  }
  if (attribute.text.isBlank()) return;
  loadText(at, at, withoutWidthCode(attribute.text.trimmed()), styleOf(attribute), attributes,
           attribute.style);
}

}  // namespace dorvinal::dxf
