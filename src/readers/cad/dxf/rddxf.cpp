/*
 * Walks a DXF file section by section and turns the entities under ENTITIES and BLOCKS into calls
 * of the loaders. `redinf` reads an entity up to and including the 0 that opens the next one, so
 * `readEntities` has to start on a line with an entity name. What `redinf` leaves in `entity_`,
 * `layrs`, `polycm` and `extdcm` belongs to the entity just read and must be used before the next
 * read. A false travels up to `read`, which turns it into a failure status. For a drawing that
 * began as a DWG, a companion file may pass through the same reader first.
 */
#include "readers/cad/dxf/rddxf.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/numbers.h"
#include "foundation/text/tokens.h"
#include "platform/files.h"
#include "readers/cad/dxf/blocks.h"
#include "readers/cad/dxf/curves.h"
#include "readers/cad/dxf/gratings.h"
#include "readers/cad/dxf/groups.h"
#include "readers/cad/dxf/texts.h"
#include "readers/common/labels.h"
#include "readers/common/reader_frame.h"
#include "run/messages.h"
#include "run/options.h"
#include "store/blocks.h"
#include "store/drawing_tables.h"
#include "store/gratings.h"
#include "store/loaders.h"

namespace dorvinal {
namespace dxf {
namespace {

constexpr InputFormat format{"RDDXF:ERROR OPENING FILE ", LineFormat::stream(1024)};

enum class Type {
  Line,
  Arc,
  Circle,
  Point,
  LightPolyline,
  Polyline,
  Ellipse,
  Text,
  MultiLineText,
  Attribute,
  Block,
  BlockEnd,
  Insert,
  Spline,   ///< Part of an outline, which would be missed: it is reported.
  Ignored,  ///< Nothing that is cut.
  Unknown,
};

struct NamedType {
  std::string_view name;
  Type type;
};

constexpr auto convertedTypes = std::to_array<NamedType>({
    {"LINE", Type::Line},
    {"ARC", Type::Arc},
    {"CIRCLE", Type::Circle},
    {"LWPOLYLINE", Type::LightPolyline},
    {"POLYLINE", Type::Polyline},
    {"3DLINE", Type::Line},
    {"POINT", Type::Point},
    {"ELLIPSE", Type::Ellipse},
    {"TEXT", Type::Text},
    {"MTEXT", Type::MultiLineText},
    {"ATTRIB", Type::Attribute},
    {"BLOCK", Type::Block},
    {"ENDBLK", Type::BlockEnd},
    {"INSERT", Type::Insert},
    {"SPLINE", Type::Spline},
});

// The comparison is exact, so `line` in lower case counts as Unknown and is reported, not loaded.
Type typeOf(std::string_view name) {
  const auto found = std::ranges::find(convertedTypes, name, &NamedType::name);
  if (found != convertedTypes.end()) return found->type;
  const bool ignored =
      isAnyOf(name, {"TRACE", "SOLID", "SHAPE", "ATTDEF", "DIMENSION", "3DFACE", "VERTEX", "SEQEND", "LEADER",
                     "ACAD_PROXY_ENTITY", "MLINE", "VIEWPORT", "HATCH", "TOLERANCE", "3DSOLID", "TOLERENCE",
                     "ACAD_TABLE", "OLE2FRAME", "REGION"});
  return ignored ? Type::Ignored : Type::Unknown;
}

/// Reads one file. Every step that gives false has met the end of the file.
class DrawingReader {
 public:
  explicit DrawingReader(LineSource& lines) : lines_(lines), groups_(lines) {}

  Status read() {
    // Messages quote the line after the last one read.
    lines_.renumber(1);
    const bool complete = readSections();
    // Reset on both outcomes, so a file that ends inside a block does not leave it set.
    blocks.inBlock = 0;
    return complete ? Status::Ok : lines_.failAt("RDDXF: UNEXPECTED EOF FOUND ON INPUT DATA");
  }

  /// Loads the attributes that were gathered, as the label of the whole drawing.
  void loadGatheredAttributes() const {
    constexpr Attributes labelAttributes{LineKind::contour, 4};
    if (gathered_.empty()) return;
    // The last entity's extended data is not the label's.
    extdcm.length = 0;
    loadClosingLabel(gathered_, labelAttributes);
  }

 private:
  bool readSections() {
    while (const auto word = groups_.skipTo({"SECTION", "EOF"})) {
      if (*word == "EOF") return true;
      if (!readSection()) return false;
    }
    // The end mark needs no line end.
    return strtok(lines_.line(), ',', 1).text == "EOF";
  }

  bool readSection() {
    const auto name = readSectionName();
    if (!name) return false;
    if (*name == "TABLES") return groups_.redtab();
    if (*name != "ENTITIES" && *name != "BLOCKS") return groups_.skipTo({"ENDSEC"}).has_value();
    // Stops behind the first code 0, where `readEntities` expects a name. In an empty section that
    // name is ENDSEC, which ends the loop at once.
    const auto word = groups_.skipTo({"0", "ENDSEC"});
    return word && (*word == "ENDSEC" || readEntities());
  }

  /// Comments may come before the name; their lines are not counted.
  std::optional<std::string_view> readSectionName() {
    while (groups_.nextWord() == "999" && lines_.next()) lines_.renumber(-2);
    // The loop's last test has already consumed the group code of the name, so this line is its
    // value.
    return groups_.nextWord();
  }

  bool readEntities() {
    while (const auto name = groups_.nextWord()) {
      if (*name == "ENDSEC") return true;
      if (!readEntity(typeOf(*name))) break;
    }
    return false;
  }

  bool readEntity(Type type) {
    // Kept now because `redinf` moves the line source on, and `reportEntity` quotes this line
    // afterwards.
    if (type == Type::Spline || type == Type::Unknown) nameLine_ = trimmed(lines_.line());
    // Must be set before `redinf`, which keeps the largest width while this is not 0: widths of
    // 0.5 and then 0.25 leave 0.5. For other types the last value wins.
    polycm.widthMaximum = type == Type::Polyline || type == Type::LightPolyline ? 1 : 0;
    if (!groups_.redinf(entity_)) return false;
    // Comes before the test for discarded blocks, so grating data inside such a block is still
    // recorded.
    if (extdcm.length > 0 && !insertsCarryGratings()) lodext();
    // BLOCK and ENDBLK pass even while discarding, because they open and close the definitions.
    // The groups of a dropped entity are already read, so the loop still stands at the next name.
    if (blockTable_.discarding() && type != Type::Block && type != Type::BlockEnd) return true;
    return convert(type);
  }

  // Only a polyline can give false here: `ldspld` gets the group reader too and may meet the end
  // of the file.
  bool convert(Type type) {
    switch (type) {
      case Type::Line: loadLine(entity_.first, entity_.second, entity_.attributes); break;
      case Type::Arc: loadCircularArc(entity_); break;
      case Type::Circle:
        loadCircle(entity_.fromFront(entity_.first), entity_.size, entity_.attributes);
        break;
      case Type::Point: loadPoint(); break;
      case Type::LightPolyline: loadLightPolyline(entity_); break;
      case Type::Polyline: return ldspld(entity_, groups_);
      case Type::Ellipse: loadEllipse(entity_); break;
      case Type::Text: loadSingleLineText(entity_); break;
      case Type::MultiLineText: loadMultiLineText(entity_); break;
      case Type::Attribute: takeAttribute(); break;
      case Type::Block: blockTable_.define(currentName(), entity_); break;
      case Type::BlockEnd: blockTable_.endDefinition(); break;
      case Type::Insert: blockTable_.insert(currentName(), entity_, lines_); break;
      case Type::Spline:
        if (blocks.inBlock == 0) reportEntity("RDDXF: WARNING SPLINE ELEMENT AT LINE");
        break;
      case Type::Unknown: reportEntity("RDDXF: UNKNOWN DXF TYPE AT LINE"); break;
      case Type::Ignored: break;
    }
    return true;
  }

  // The value of group 2. `redinf` clears it when it begins an entity, so use it before the next
  // read.
  static std::string_view currentName() { return layrs.currentName.trimmed(); }

  // A point is stored as a line whose two ends coincide.
  void loadPoint() const {
    Attributes attributes = entity_.attributes;
    // A negative layer has no class, so the loader drops the point. Layer 0 keeps it.
    if (CMDL.dropZeroLength != 0) attributes.layer = truncated(-static_cast<double>(attributes.layer));
    loadLine(entity_.first, entity_.first, attributes);
  }

  // With the option set, a tag QTY with the text 4 adds `QTY:4;` to the gathered label, and
  // whatever goes beyond the longest label is cut off. Otherwise the attribute is loaded at once.
  void takeAttribute() {
    constexpr int longestLabel = 512;
    if (!option(Option::GatherAttributes)) return loadAttribute(currentName(), entity_);
    gathered_ = cut(join(gathered_, currentName(), ':', entity_.text.trimmed(), ';'), longestLabel);
  }

  // `nameLine_` is refreshed for Spline and Unknown alone; for another type this would quote an
  // older name.
  void reportEntity(std::string_view message) const {
    lines_.warnAt(message);
    warn(nameLine_);
  }

  LineSource& lines_;
  GroupReader groups_;
  BlockTable blockTable_;
  Groups entity_;
  std::string nameLine_;
  std::string gathered_;
};

/// The converter that makes a DXF drawing from a DWG one may leave a second file beside it. That is read
/// first, for its grating records alone.
Status readCompanion(std::string_view path) {
  if (!CMDL.originalInputTypeCode.beginsWith("DWG")) return Status::Ok;
  const std::string_view code = CMDL.inputTypeCode.trimmed();
  // The last character of the type code gives way to a 2, so the code DXF leads to the extension
  // DX2.
  const std::string companion = join(trimmed(path), '.', cut(code, lens(code) - 1), '2');
  // A missing companion is normal. One that exists but cannot be opened, or ends too early, stops
  // the whole import, since `rddxf` returns its status.
  if (!fileExists(companion)) return Status::Ok;
  initcm();
  auto lines = openInputFile(companion, path, format);
  // Calls `read` and not `readDrawing`, so attributes gathered from the companion do not become a
  // label.
  return lines ? DrawingReader(*lines).read() : Status::BadInput;
}

Status readDrawing(LineSource& lines) {
  DrawingReader reader(lines);
  const Status status = reader.read();
  if (status == Status::Ok) reader.loadGatheredAttributes();
  return status;
}

}  // namespace
}  // namespace dxf

Status rddxf(std::string_view path) {
  // Cleared before the companion and not again between the two reads, which would lose the records
  // it adds.
  pelva.gratingType = "";
  pelva.count = 0;
  if (const Status status = dxf::readCompanion(path); status != Status::Ok) return status;
  return runReader(path, dxf::format, dxf::readDrawing);
}

}  // namespace dorvinal
