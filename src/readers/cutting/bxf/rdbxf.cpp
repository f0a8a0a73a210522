/*
 * Loads the entities of a file of nested blocks. Sections, bodies and sub-bodies each have a
 * method that takes items up to its closing brace, with the current one in `item_`. Sub-bodies
 * leave their results in members and in `polycm`, and the entity is loaded when its body closes.
 * Technologies are sorted into lists as they are declared, so a contour is matched only against
 * those that come before it in the file. `cutOff_` ends the loops at all levels when the file
 * stops inside a block.
 */
#include "readers/cutting/bxf/rdbxf.h"

#include <algorithm>

#include "base/numbers.h"
#include "foundation/text/tokens.h"
#include "readers/common/reader_frame.h"
#include "readers/common/swept_arc.h"
#include "readers/cutting/bxf/items.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/drawing_tables.h"
#include "store/loaders.h"

namespace dorvinal::bxf {
namespace {

constexpr int nameWidth = 20;
/// The lead-in technology of a polyline that has no lead-in.
constexpr int noLeadIn = -90;

/// Only polylines are cut; everything else is there to be looked at.
constexpr Attributes sketch{LineKind::annotation, 15, 15};

// The grammar: sections hold bodies, and bodies hold sub-bodies.

bool isSection(std::string_view key) { return isAnyOf(key, {"HEADER", "TABLES", "ENTITIES", "LINKS"}); }

// The last line takes any section that is not handled above it for LINKS, which holds because
// `read` passes on only the names that `isSection` accepts.
bool isBodyOf(std::string_view section, std::string_view key) {
  if (section == "ENTITIES") return isAnyOf(key, {"POLYLINE", "DIMENSION", "CIRCLE", "LINE", "ARC"});
  if (section == "TABLES") return key == "TECHNOLOGY";
  return key == (section == "HEADER" ? "FIELDS" : "DIRECTLINK");
}

bool isSubBodyOf(std::string_view body, std::string_view key) {
  if (body == "POLYLINE") return isAnyOf(key, {"VERTEX", "LEADIN", "LEADOUT", "TECHPROP"});
  return body == "TECHNOLOGY" && key == "TECHSET";
}

class LaserReader {
 public:
  explicit LaserReader(LineSource& lines) : lines_(lines) {}

  Status read();

 private:
  bool nextItem();
  bool nextInBlock();
  void readSection(const std::string& section);
  void skipBody();
  void readBody(const std::string& body);
  void readSubBody(const std::string& subBody);

  void declareTechnology();
  void addVertex();
  void loadBody(std::string_view body);
  void loadContour() const;
  Attributes contourAttributes(bool enclosesArea) const;
  void loadBodyArc() const;

  LineSource& lines_;
  std::string line_;
  Item item_;
  bool cutOff_ = false;  ///< The file has ended inside a block.

  ValueStack body_, subBody_;
  List<int> engraving_, microbridges_, pulsedLeadIns_, cutting_;
  int leadIn_ = noLeadIn;
  bool tooManyVertices_ = false;
};

Status LaserReader::read() {
  while (!cutOff_ && nextItem()) {
    if (!isSection(item_.key)) {
      warn(join("RDBXF:WARNING UNKNOWN SECTION:", line_, item_.key));
      continue;
    }
    // The section is read all the same: the lines that follow belong to it until a closing brace.
    if (!item_.opens()) warn(join("RDBXF:WARNING BAD SECTION SYNTAX:", line_));
    // The name is passed as a copy, because `nextItem` overwrites `item_` while the callee still
    // compares with it. The same holds for bodies and sub-bodies.
    readSection(std::string(item_.key));
  }
  // An end of the file between two sections completes the read. An end inside a block, or a
  // failure of the line source, does not.
  if (!cutOff_ && !lines_.failed()) return Status::Ok;
  lines_.renumber(1);  // the message names the line that is missing
  return lines_.failAt("RDBXF: UNEXPECTED EOF FOUND ON INPUT DATA");
}

/// Passes over comments and blank lines; false at the end of the file.
bool LaserReader::nextItem() {
  while (const auto line = lines_.next()) {
    line_ = *line;
    // `twotok` splits at blanks only, so a tab between key and value would otherwise become part
    // of the key.
    std::ranges::replace(line_, '\t', ' ');
    item_ = twotok(line_);
    if (!item_.key.empty() && !item_.key.starts_with('#')) return true;
  }
  return false;
}

/// False at the closing brace, and when the file has none.
bool LaserReader::nextInBlock() {
  // Once the file has ended inside a block no further line is asked for, and each enclosing loop
  // stops at its next test.
  cutOff_ = cutOff_ || !nextItem();
  return !cutOff_ && !item_.closes();
}

void LaserReader::readSection(const std::string& section) {
  while (nextInBlock()) {
    if (isBodyOf(section, item_.key)) {
      readBody(std::string(item_.key));
    } else {
      warn(join("RDBXF:WARNING UNKNOWN BODY:", line_, " IN SECTION:", padded(section, nameWidth)));
      // An unknown item without a brace is a single line, so there is nothing more to skip.
      if (item_.opens()) skipBody();
    }
  }
}

void LaserReader::skipBody() {
  // Counts open blocks, starting with the one whose opening line was just read. With one block
  // nested in it the depth goes 1, 2, 1, 0.
  for (int depth = 1; depth > 0 && !cutOff_;) {
    if (!nextInBlock()) {
      --depth;
    } else if (item_.opens()) {
      ++depth;
    }
  }
}

void LaserReader::readBody(const std::string& body) {
  body_.clear();
  // Without this reset a polyline that has no lead-in would take its attributes from the lead-in
  // of an earlier one.
  leadIn_ = noLeadIn;
  if (body == "POLYLINE") {
    polycm.count = polycm.expectedCount = 0;
    polycm.elevation = 0;
    tooManyVertices_ = false;
  }
  while (nextInBlock()) {
    if (isSubBodyOf(body, item_.key)) {
      readSubBody(std::string(item_.key));
    } else if (item_.opens()) {
      warn(join("RDBXF:WARNING UNKNOWN SUBODY:", line_, " IN BODY:", padded(body, nameWidth)));
      // The empty name matches no sub-body, so the items are consumed without effect and do not
      // get into `body_`.
      readSubBody({});
    } else {
      body_.push(item_);
    }
  }
  // A body that the file cuts short is not loaded, since items or vertices may be lacking.
  if (!cutOff_) loadBody(body);
}

void LaserReader::readSubBody(const std::string& subBody) {
  subBody_.clear();
  while (nextInBlock()) subBody_.push(item_);
  if (cutOff_) return;
  if (subBody == "VERTEX") addVertex();
  if (subBody == "LEADIN") leadIn_ = subBody_.integer("TECHID");
  // A set without an ID is passed over, as its identifier would have to come from an empty value.
  if (subBody == "TECHSET" && subBody_.stkpos("ID") != 0) declareTechnology();
}

void LaserReader::declareTechnology() {
  constexpr int numberWidth = 12;

  const int identifier = subBody_.integer("ID");
  const std::string_view set = subBody_.text("SET");
  // Each set goes into the first list that matches, so the order of the tests counts: one that
  // names both ENGRAVE and CUT is engraving only.
  if (contains(set, "ENGRAVE")) {
    // Both lines have always said "BEFORE".
    const auto trace = [&] {
      printLine(
          join(" BEFORE", intField(engraving_.count(), numberWidth), intField(identifier, numberWidth)));
    };
    trace();
    addstk(engraving_, identifier);
    trace();
  } else if (contains(set, "MICROBRIDGE")) {
    addstk(microbridges_, identifier);
  } else if (contains(set, "LEADINPULSATE")) {
    addstk(pulsedLeadIns_, identifier);
  } else if (contains(set, "CUT")) {
    addstk(cutting_, identifier);
  }
}

void LaserReader::addVertex() {
  // A vertex beyond the capacity is only noted here. The rest of the body is still read, so that
  // the reader stays in step with the braces, and `loadContour` then refuses the whole polyline.
  if (polycm.count == PolylineBuffer::capacity) {
    tooManyVertices_ = true;
    return;
  }
  // The count is raised before it serves as the index, so vertices are numbered from 1 and the
  // last one that fits has the index `capacity`.
  const int vertex = polycm.expectedCount = ++polycm.count;
  const Point at = subBody_.point("PTB");
  polycm.x[vertex] = at.x;
  polycm.y[vertex] = at.y;
  // The third word is the bulge: "PTB 1 2 0.5" gives x 1, y 2 and bulge 0.5.
  polycm.bulge[vertex] = reltok(subBody_.text("PTB"), ' ', 3);
}

void LaserReader::loadBody(std::string_view body) {
  if (body == "POLYLINE") {
    loadContour();
  } else if (body == "LINE") {
    loadLine(body_.point("P1"), body_.point("P2"), sketch);
  } else if (body == "DIMENSION") {
    // A dimension is shown as a single line from REF2. Its other end is DIMREF for a rotated
    // dimension and REF1 for the other types.
    loadLine(body_.point("REF2"), body_.point(body_.text("TYPE").starts_with("ROTATED") ? "DIMREF" : "REF1"),
             sketch);
  } else if (body == "CIRCLE") {
    loadCircle(body_.point("CEN"), body_.real("RAD"), sketch);
  } else if (body == "ARC") {
    loadBodyArc();
  }
}

void LaserReader::loadContour() const {
  // The part that fits would be a wrong outline.
  if (tooManyVertices_) return warn("RDBXF: POLYLINE VERTEX LIMITS HAVE BEEN EXCEEDED");
  if (polycm.count == 0) return;
  const bool closed = body_.text("CLOSED").starts_with("TRUE");
  if (std::optional<Entity> contour = ldspl(closed)) {
    // The attributes wait for the entity because `ldspl` may return another type than a polyline.
    // Such a result gets the attributes of an open path even when the file calls it closed.
    contour->attributes = contourAttributes(closed && contour->type == Geometry::Polyline);
    loadse(*contour);
  }
}

Attributes LaserReader::contourAttributes(bool enclosesArea) const {
  constexpr Attributes engraved{LineKind::punch, 40, 1};
  constexpr Attributes pulsedLoop{LineKind::secondContour, 10, 0}, pulsedPath{LineKind::punch, 10, 0};
  constexpr Attributes plainLoop{LineKind::contour, 1, 0}, plainPath{LineKind::punch, 10, 1};

  const int technology = body_.integer("TECHID");
  // Either the contour's own technology or that of its lead-in is enough. A contour without a
  // lead-in looks up `noLeadIn`, which matches only if a technology was declared with that very
  // number.
  const auto uses = [&](const List<int>& list) { return instk(technology, list) || instk(leadIn_, list); };
  // Engraving is tested first, so it wins over a pulsed lead-in, and it has the same attributes
  // for open and closed contours.
  if (uses(engraving_)) return engraved;
  if (uses(pulsedLeadIns_)) return enclosesArea ? pulsedLoop : pulsedPath;
  return enclosesArea ? plainLoop : plainPath;
}

/// The arc runs from the first angle straight to the second, so clockwise when that is not larger.
void LaserReader::loadBodyArc() const {
  const Circle circle{body_.point("CEN"), body_.real("RAD")};
  const float from = radians(body_.real("A1"));
  const float to = radians(body_.real("A2"));
  // From 350 to 10 degrees this runs clockwise through 340 degrees, whereas `SweptArc::between`
  // would add a turn and sweep 20 counter-clockwise. The angles are therefore compared as given,
  // with no turn added.
  const Sense sense = to > from ? Sense::CounterClockwise : Sense::Clockwise;
  loadArc({pointAt(circle, from), circle.centre, pointAt(circle, to), sense}, sketch);
}

}  // namespace
}  // namespace dorvinal::bxf

namespace dorvinal {

Status rdbxf(std::string_view path) {
  // The option is set before the file is opened, so it stays set even when the read fails.
  addOption(Option::NoChaining);
  return runReader(path, {"RDBXF:ERROR OPENING FILE ", LineFormat::streamWithLastLine()},
                   [](LineSource& lines) { return bxf::LaserReader(lines).read(); });
}

}  // namespace dorvinal
