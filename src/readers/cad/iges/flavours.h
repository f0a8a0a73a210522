#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/table.h"
#include "base/text.h"
#include "readers/cad/iges/notes.h"

// The conventions by which some sites' drawings carry the data of their parts.

namespace dorvinal::iges {

/// Which convention a file follows.
enum class Flavour {
  Plain,
  Cdt,   ///< One ply, its data in the Start section and in notes; a line or a point marks the label's place.
  Wex,   ///< Panels, one per level, each named by a note.
  Igsb,  ///< One part, its data under keys in the Start section.
  Igss,  ///< One part, its data in the first lines of the Start section.
  Ug,    ///< Plies as groups.
};

/// The flavour that the input type code selects.
Flavour flavourOfRun();

/// The input kinds whose sites vary the conventions.
struct Site {
  static constexpr int hyphenatesName = 2;  ///< A ply's name and its id are one field of the label.
  static constexpr int turnsLabels = 21;    ///< The label is short, and lies as the ply's fibres do.
  /// A ply's points, and all that has the colour of labels, are marked on it.
  static constexpr int marksLabelsAndPoints = 40;
  static constexpr int marksLabelLines = 42;  ///< A line in the colour of labels is marked on the part.
  /// A ply is called by its PART_NAME rather than by the line that names its file.
  static constexpr std::array namesPliesByPart{8, 64, 69};
};

/// The colour of labels, and of the lines and points that mark their places.
inline constexpr int labelColour = 4;

/// The text, cut to the length of a label.
std::string labelText(std::string_view text);

/// The attributes that a flavour gives an entity in place of the file's.
Attributes flavoured(Attributes attributes, Flavour flavour);

/// The labels that the flavours make of the Start section, and of the notes, lines and points that they take
/// for themselves.
class FlavourLabels {
 public:
  /// `baseName` is that of the file.
  FlavourLabels(Flavour flavour, std::string_view baseName);

  /// Takes the part's data from the records of the Start section.
  void readStartSection(const List<std::string_view>& records);
  /// Tells the level of the entity that comes next, as it is before `flavoured`.
  void setLevel(int level) { level_ = level; }

  /// True when the string of a note went into a label and is not to be loaded.
  bool takeNote(const NoteString& string);
  /// True when a line, given before its transformation, only marks the place of a label.
  bool takeLine(const Line& line, const Entry& entry);
  /// The same for a point.
  bool takePoint(Point point, const Entry& entry);
  /// Places a label that is waiting at the start of a parametric spline.
  void offerSpline(Point start, const Entry& entry);
  /// Loads the label that belongs to the whole file, if there is one.
  void finish();

 private:
  /// The label of a panel, which waits for the entity that gives it its place.
  struct PanelLabel {
    std::string text;
    TextStyle style;
  };

  std::string_view slot(int number) const { return slots_[number].trimmed(); }
  std::string slotList(std::initializer_list<int> numbers) const;
  void readPlyRecord(std::string_view record);
  bool takePlyNote(std::string_view text);
  std::string plyText() const;
  float plyAngle(float direction) const;
  void placePlyLabel(Point begin, Point end, Attributes attributes);
  Point moveToPanel(Point point, int matrix) const;

  Flavour flavour_;
  std::string_view baseName_;
  Table<Text<40>, 10> slots_{};  ///< The values of the flavour's keys.
  int level_ = 0;
  bool plyLabelPlaced_ = false;
  std::optional<PanelLabel> panelLabel_;
};

}  // namespace dorvinal::iges
