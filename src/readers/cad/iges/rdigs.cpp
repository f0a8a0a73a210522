/*
 * Loads an IGES file in several walks over its directory, which is read whole beforehand. An entry
 * first gets its final attributes in styled or resolved, then its parameters are gathered, and
 * load passes them to the loader for its type. Matrices and level names come first, then curve
 * structures, because the later walks draw on them. A UG drawing is then loaded under the numbers
 * of its groups, with the labels last; in the other flavours labels_ may keep notes, lines and
 * points for itself before they are loaded.
 */
#include "readers/cad/iges/rdigs.h"

#include <algorithm>
#include <span>
#include <utility>

#include "foundation/text/file_names.h"
#include "platform/input_file.h"
#include "readers/cad/iges/bspline.h"
#include "readers/cad/iges/curves.h"
#include "readers/cad/iges/definitions.h"
#include "readers/cad/iges/flavours.h"
#include "readers/cad/iges/groups.h"
#include "readers/cad/iges/sections.h"
#include "readers/common/reader_frame.h"
#include "run/input_kind.h"
#include "store/atribs.h"
#include "store/blocks.h"
#include "store/loaders.h"
#include "store/views.h"

namespace dorvinal::iges {
namespace {

/// True for the types that hold nothing to cut.
bool isPassedOver(Type type) {
  // Structures and definitions, which the earlier passes have read.
  constexpr Type readEarlier[] = {Type::CompositeCurve, Type::Matrix,        Type::CurveOnSurface,
                                  Type::TrimmedSurface, Type::Associativity, Type::Property};
  constexpr Type surfaces[] = {Type::Plane, Type::BSplineSurface};
  constexpr Type dimensions[] = {
      Type::AngularDimension, Type::DiameterDimension, Type::LinearDimension, Type::OrdinateDimension,
      Type::RadiusDimension,  Type::GeneralLabel,      Type::Leader,          Type::GeneralSymbol};
  constexpr Type subfiguresAndViews[] = {Type::SubfigureDefinition, Type::SubfigureInstance, Type::Drawing,
                                         Type::View};
  const auto isAmong = [type](std::span<const Type> types) {
    return std::ranges::find(types, type) != types.end();
  };
  return isAmong(readEarlier) || isAmong(surfaces) || isAmong(dimensions) || isAmong(subfiguresAndViews);
}

/// True for what a UG drawing hides, or draws only as a centre line.
bool isHidden(const Entry& entry) {
  constexpr int centreLineFont = 4;
  return entry.blanked || entry.attributes.style == centreLineFont;
}

/// Entities point to each other in either direction, so the directory is walked several times: for the
/// definitions, for the structures, and then for the geometry.
class Reader {
 public:
  // The file's bytes and the base name are only viewed, so both must outlive the reader.
  Reader(std::string_view bytes, std::string_view baseName)
      : sections_(bytes), baseName_(baseName), labels_(flavour_, baseName) {}

  Status read();

 private:
  bool readSections();
  Entry styled(Entry entry);
  Entry resolved(Entry entry);
  Parameters parametersOf(const Entry& entry);

  void readDefinitions();
  void readStructures();
  void readGroups();
  void loadGroups();
  bool isAttributeNote(const Entry& entry, int group) const;

  void load(const Entry& entry);
  void loadStraightLine(Parameters& parameters);
  void loadPoint(Parameters& parameters);
  void loadSpline(Parameters& parameters);
  void loadNote(Parameters& parameters);

  // The order of the members matters: flavour_ is needed to build labels_, and groups_ refers to
  // structures_.
  Flavour flavour_ = flavourOfRun();
  Sections sections_;
  std::string_view baseName_;
  List<Entry> directory_;
  std::string parameterText_;
  Levels levels_;
  Colours colours_;
  CurveStructures structures_;
  Groups groups_{structures_};
  FlavourLabels labels_;
};

Status Reader::read() {
  // Unusable section sizes are reported as an unexpected end too.
  if (!readSections()) return sections_.unexpectedEnd();
  readDefinitions();
  readStructures();
  if (flavour_ == Flavour::Ug) {
    readGroups();
    loadGroups();
  } else {
    // Each entity is loaded before the next is resolved, because resolved leaves its level in
    // labels_ and load gathers into the shared text.
    for (const Entry& listed : directory_) load(resolved(listed));
    labels_.finish();
  }
  return Status::Ok;
}

bool Reader::readSections() {
  // The sizes have to come first: the places of the other sections are computed from the counts
  // found here.
  if (!sections_.readSizes()) return false;
  const auto globals = sections_.globalParameters();
  if (!globals) return false;
  scaleToUnits(*globals);

  const auto startRecords = sections_.startRecords();
  if (!startRecords) return false;
  labels_.readStartSection(*startRecords);

  auto directory = sections_.directory();
  if (directory) directory_ = std::move(*directory);
  return directory.has_value();
}

/// The entry with the attributes that colour definitions, the flavour and the names of levels give it.
Entry Reader::styled(Entry entry) {
  Attributes& attributes = entry.attributes;
  attributes.colour = colours_.resolved(attributes.colour);
  // The level is handed on before flavoured can replace it, and the level names are applied last,
  // to the layer that flavoured returned.
  labels_.setLevel(attributes.layer);
  attributes = flavoured(attributes, flavour_);
  if (CMDL.layerMode != 0 && CMDL.threeDMode != 0 && entry.listedType != Type::Property) {
    attributes.layer = levels_.mapped(attributes.layer);
  }
  return entry;
}

/// The same, starting from the attributes of the composite curve that holds it.
Entry Reader::resolved(Entry entry) {
  // adopt comes first so that attributes taken over from a composite curve pass through the same
  // steps as the entry's own.
  structures_.adopt(entry);
  return styled(entry);
}

/// They last until the next entity's are gathered.
Parameters Reader::parametersOf(const Entry& entry) {
  sections_.nxigbf(entry, parameterText_);
  return {entry, parameterText_};
}

void Reader::readDefinitions() {
  for (const Entry& listed : directory_) {
    if (listed.type != Type::Matrix && listed.type != Type::Property) continue;
    // styled is enough here, since the composite curves that resolved draws on are read later. The
    // copy needs a name, because the parameters keep a reference to the entry.
    const Entry entry = styled(listed);
    Parameters parameters = parametersOf(entry);
    if (entry.type == Type::Matrix) {
      readMatrix(parameters);
    } else {
      levels_.readProperty(parameters);
    }
  }
}

void Reader::readStructures() {
  for (const Entry& listed : directory_) {
    if (!CurveStructures::isStructure(listed.type)) continue;
    const Entry entry = styled(listed);
    Parameters parameters = parametersOf(entry);
    structures_.read(parameters);
  }
}

void Reader::readGroups() {
  for (const Entry& listed : directory_) {
    const Entry entry = resolved(listed);
    if (!Groups::isGroup(entry) || isHidden(entry)) continue;
    Parameters parameters = parametersOf(entry);
    groups_.read(parameters);
  }
  groups_.finish();
}

void Reader::loadGroups() {
  for (const Entry& listed : directory_) {
    const Entry entry = resolved(listed);
    if (isHidden(entry)) continue;
    // transv picks the cell by the current block, so the block must be set before the entity is
    // loaded.
    blocks.currentBlock = groups_.groupToLoad(entry);
    if (Groups::isGroup(entry)) {
      // Hidden entities are skipped here as in readGroups, so the group entities come in the same
      // order.
      groups_.linkNext(entry);
    } else if (isAttributeNote(entry, blocks.currentBlock)) {
      Parameters parameters = parametersOf(entry);
      // The strings of one note share a key, the negated sequence number, and are stored in their
      // order, so that a value can follow its name.
      for (const NoteString& string : readNote(parameters)) pakstr(string.text, -entry.sequence);
    } else if (blocks.currentBlock > 0) {
      load(entry);
    }
  }
  blocks.currentBlock = 0;
  // The whole directory must have been walked by now, since the labels need the strings of the
  // notes and the counts of points.
  groups_.loadLabels(baseName_);
}

/// True for a note that describes a group: in a drawing of several surfaces any that no group loads, and one
/// that a level name has put among the annotations. The file's own levels count for nothing in this flavour.
bool Reader::isAttributeNote(const Entry& entry, int group) const {
  if (entry.type != Type::Note) return false;
  // An ungrouped note in a drawing with one surface or none is no attribute and, being in block 0,
  // is left out.
  if (group == 0) return structures_.surfaceCount() > 1;
  return entry.attributes.layer == LineKind::annotation;
}

void Reader::load(const Entry& entry) {
  if (isPassedOver(entry.type)) return;
  Parameters parameters = parametersOf(entry);
  switch (entry.type) {
    case Type::CircularArc: return loadCircularArc(parameters);
    case Type::ConicArc: return loadConicArc(parameters);
    case Type::CopiousData: return loadCopiousData(parameters);
    case Type::Line: return loadStraightLine(parameters);
    case Type::ParametricSpline: return loadSpline(parameters);
    case Type::Point: return loadPoint(parameters);
    case Type::BSpline: return loadBSpline(parameters);
    case Type::Note: return loadNote(parameters);
    case Type::ColourDefinition: return colours_.read(parameters);
    default: return reportUnknown(entry);
  }
}

void Reader::loadStraightLine(Parameters& parameters) {
  constexpr int markedLineColour = 21;

  const Entry& entry = parameters.entry();
  const Line line{parameters.xyz(), parameters.xyz()};
  const bool marked = entry.attributes.colour == labelColour && inputKindIs(Site::marksLabelLines);
  // A marked line of a Cdt file is not offered to labels_ but loaded as a marking. In the other
  // flavours labels_ has the first say, and a line it takes is not loaded.
  if (!(marked && flavour_ == Flavour::Cdt) && labels_.takeLine(line, entry)) return;

  const Attributes marking{LineKind::marking, markedLineColour, entry.attributes.style};
  const Point begin = transv(entry.matrix, line.start);
  loadLine(begin, transv(entry.matrix, line.end), marked ? marking : entry.attributes);
}

void Reader::loadPoint(Parameters& parameters) {
  constexpr int plyPointColour = 10;

  const Entry& entry = parameters.entry();
  const Point point = parameters.xyz();
  if (labels_.takePoint(point, entry)) return;

  Attributes attributes = entry.attributes;
  if (flavour_ == Flavour::Cdt) {
    attributes.colour = plyPointColour;
    if (CMDL.inputKind == Site::marksLabelsAndPoints) attributes.layer = LineKind::marking;
  }
  const Point at = transv(entry.matrix, point);
  // A point is stored as a line of no length.
  loadLine(at, at, attributes);
}

void Reader::loadSpline(Parameters& parameters) {
  const auto segments = readParametricSpline(parameters);
  if (!segments) return;
  // The constant term of the first segment is the point where the curve begins. An invalid spline
  // has returned earlier, so it gives no label its place.
  labels_.offerSpline(segments->front().a, parameters.entry());
  loadParametricSpline(*segments, parameters.entry());
}

void Reader::loadNote(Parameters& parameters) {
  for (const NoteString& string : readNote(parameters)) {
    // Each string is asked about on its own, so one note can go partly into a label and partly be
    // loaded.
    if (!labels_.takeNote(string)) loadNoteString(string, parameters.entry());
  }
}

}  // namespace
}  // namespace dorvinal::iges

namespace dorvinal {

Status rdigs(std::string_view path) {
  constexpr int longestPath = 512;

  // Only the UG path sets the block later on, so the other flavours rely on this 0.
  blocks.currentBlock = 0;
  initcm();
  const std::string found = inputPath(cut(path, longestPath));
  const std::optional<std::string> bytes = readWholeFile(found);
  if (!bytes) return readFailure(join("RDIGS:ERROR OPENING FILE ", found));
  return finishInput(iges::Reader(*bytes, basnam(found)).read());
}

}  // namespace dorvinal
