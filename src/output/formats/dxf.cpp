/*
 * Writes DXF as pairs of a group code and its value. The header writes the tables and opens a
 * section that stays open while the shapes arrive, and the trailer closes it. In block mode that
 * section holds the blocks, each framed by beginPart and endPart, and the trailer adds a second
 * section that inserts them. Each shape starts with entity, which takes layer, colour and style
 * from the current look.
 */
#include "output/formats/dxf.h"

#include <cstdlib>

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "output/formats/curves.h"
#include "output/formats/fields.h"
#include "output/layers.h"
#include "run/settings.h"

// Some group codes are narrower than three columns. Readers take them either way, and sites compare files.

namespace dorvinal::output {
namespace {

constexpr int colourCount = 252;
constexpr int lastJustification = 5;

std::string real(float value) { return wideReal(value, 12, 4); }
std::string angle(float value) { return wideReal(value, 9, 4); }
std::string bulgeText(float value) { return wideReal(value, 19, 7); }

}  // namespace

Status DxfWriter::header(const Heading& heading) {
  // A stage dump has no parts, and entities outside a block would be lost in the section of the blocks.
  inBlocks_ = CMDL.dxfBlockMode != 0 && heading.purpose == Purpose::Export;
  if (heading.purpose == Purpose::Export) headerSection(heading.box);
  tablesSection(heading.layers);
  // The section opened here is closed by the trailer, so everything written between the two lands
  // in it.
  put("0", "SECTION", "  2", inBlocks_ ? "BLOCKS" : "ENTITIES");
  return Status::Ok;
}

void DxfWriter::headerSection(const Box& box) {
  put("0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", " 1", "AC1009");
  put(" 9", "$EXTMAX", " 10", real(box.xmax), " 20", real(box.ymax));
  put("  9", "$EXTMIN", " 10", real(box.xmin), " 20", real(box.ymin));
  put("  9", "$LIMMAX", " 10", real(box.xmax), " 20", real(box.ymax));
  put("  9", "$LIMMIN", " 10", real(box.xmin), " 20", real(box.ymin));
  put("  0", "ENDSEC");
}

void DxfWriter::tablesSection(std::span<const Attributes> layers) {
  put("0", "SECTION", "  2", "TABLES");
  put("  0", "TABLE", "  2", "LTYPE", " 70", "     1");
  put("  0", "LTYPE", "  2", "CONTINUOUS", " 70", "    64", "  3", "Solid line");
  put(" 72", "   65", " 73", "    0", " 40", "0.0", "  0", "ENDTAB");

  put("  0", "TABLE", "  2", "LAYER", " 70", wideInt(static_cast<int>(layers.size()), 8));
  ExportNames names;
  for (const Attributes& layer : layers) {
    const std::string_view colour = names.of(layer.colour, Map::Colour).name;
    put("  0", "LAYER", "  2", names.of(layer.layer, Map::Layer).name, " 70", "    0");
    // Colour 0 means "by block" in DXF, which a layer can't have, so 1 takes its place.
    put(" 62", colour == "0" ? "1" : colour, "  6", "CONTINUOUS");
  }
  put("  0", "ENDTAB", "  0", "ENDSEC");
}

bool DxfWriter::trailer() {
  if (inBlocks_) put("  0", "ENDSEC", "0", "SECTION", "  2", "ENTITIES");
  // The list is empty outside block mode, because beginPart returns before it adds a name.
  for (const std::string& block : inserts_) {
    put("  0", "INSERT", "  8", "1", "  6", "CONTINUOUS", "  2", block, " 10", "0.0", " 20", "0.0");
    put(" 41", "1.0", " 42", "1.0", "43", "1.0", " 50", "0.0");
  }
  put("  0", "ENDSEC", "  0", "EOF");
  return true;
}

void DxfWriter::beginPart(std::string_view name, bool inserted) {
  if (!inBlocks_) return;
  put("  0", "BLOCK", "  8", "1", "  6", "CONTINUOUS", "  2", name, " 70", "0", " 10", "0.0", " 20", "0.0");
  // A part that is not inserted is still defined as a block, but nothing places it in the drawing.
  if (inserted) inserts_.emplace_back(name);
}

void DxfWriter::endPart() {
  if (inBlocks_) put("  0", "ENDBLK");
}

void DxfWriter::line(const Line& line) {
  // The test includes z, so a line that only rises stays a LINE.
  const bool isPoint = coincide3d(line.start, line.end);
  entity(isPoint ? "POINT" : "LINE");
  point(line.start);
  if (!isPoint) secondPoint(line.end);
}

void DxfWriter::arc(const Arc& arc) {
  const LeftArc left(arc);
  const bool isCircle = coincide(arc.start, arc.end);
  entity(isCircle ? "CIRCLE" : "ARC");
  point(arc.centre);
  put(" 40", real(left.radius()));
  // A DXF arc runs counterclockwise from its first angle to its second, so both angles come from
  // LeftArc and not from the arc as given.
  if (!isCircle) put(" 50", angle(left.startDegrees()), " 51", angle(left.endDegrees()));
}

void DxfWriter::polyline(const PointList& path) {
  const bool closed = isClosed(path);
  entity("POLYLINE");
  point({});
  put(" 66", "  1", " 70", closed ? "  1" : "  0");
  // The last row of a closed path repeats the first and is left out. With the rows A, centre, B,
  // centre, A, four are written, and the second bulge bends the piece from B back to A.
  for (int row = 0; row < path.count() - (closed ? 1 : 0); ++row) {
    path[row].isCentre() ? bulge(arcAt(path, row)) : vertex(path[row].at);
  }
  entity("SEQEND");
}

void DxfWriter::text(const Note& note) {
  const TextStyle& style = note.style;
  entity("TEXT");
  point(note.begin);
  put(" 40", real(style.height), " 1", cut(note.characters, maxNoteLength));
  if (!equalt(style.angle, 0)) put(" 50", real(style.angle));
  // The group holds the width relative to the height: 0.8 wide and 1 high gives 0.8. The test for
  // zero height guards the division.
  if (!equalt(style.charWidth, style.height) && style.height != 0) {
    put(" 41", real(style.charWidth / style.height));
  }
  if (!equalt(style.textValue, 0)) put(" 51", real(style.textValue));
  if (!equalPadded(note.font, standardFont)) put(" 7", trimmed(note.font));
  if (note.isTurned()) put(" 71", " 6");  // mirrored both ways

  const int justification = note.justification();
  // The second point matters only for a justified text, and one that equals the first would give
  // no direction or place to justify to.
  if (justification == 0 || coincide(note.begin, note.end)) return;
  put(" 72", wideInt(justification > 0 && justification <= lastJustification ? justification : 0, 2));
  secondPoint(note.end);
}

/// The groups that open every entity.
void DxfWriter::entity(std::string_view type) {
  // The remainder comes before the absolute value, so even the lowest int has one. Colour 260
  // becomes 8, and -3 becomes 3.
  put("  0", type, "  8", look().layerName, " 62", intstr(std::abs(look().colour % colourCount)));
  if (CMDL.geometryBit2 != 0) put("  6", join("P_", look().styleName));
}

void DxfWriter::point(Point at) { put(" 10", real(at.x), " 20", real(at.y), " 30", real(at.z)); }

void DxfWriter::secondPoint(Point at) { put(" 11", real(at.x), " 21", real(at.y), " 31", real(at.z)); }

void DxfWriter::vertex(Point at) {
  entity("VERTEX");
  point(at);
}

/// Bends the piece that leaves the vertex just written. A circle has no bulge, so it becomes two halves.
void DxfWriter::bulge(Arc arc) {
  if (coincide(arc.start, arc.end)) {
    put(" 42", bulgeText(1));
    // A bulge is the tangent of a quarter of the sweep, so a half circle has tan 45 = 1. With
    // start (3, 0) and centre (1, 0) the added vertex is (-1, 0), and the second bulge leads back
    // to the start.
    vertex(2 * arc.centre - arc.start);
    put(" 42", bulgeText(1));
  } else {
    // The arc is a copy, so the new centre does not reach the path.
    arc.centre = fixarc(arc.start, arc.centre, arc.end);
    put(" 42", bulgeText(arcblg(arc)));
  }
}

}  // namespace dorvinal::output
