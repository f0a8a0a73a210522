/*
 * Turns the flat patterns of a ply-table report into contour polylines and gives each outline a
 * text label. The report is read in one pass: the heading comes first, then take() sorts the lines
 * by their wording and calls for a pattern header or a run of point rows. The header sets the
 * label, its two ends and the origin on which the rows rely, so rows are read only between a
 * header and the row coded 99.
 */
#include "readers/cutting/rdbnf.h"

#include "base/numbers.h"
#include "foundation/geometry/arcs.h"
#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "readers/common/labels.h"
#include "readers/common/polyline_builder.h"
#include "readers/common/reader_frame.h"
#include "readers/common/value_list.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr int labelWidth = 128;

constexpr std::string_view endInText = "RDBNF: UNEXPECTED EOF FOUND WHEN READING TEXT AT LINE ";
constexpr std::string_view endInPattern = "RDBNF: UNEXPECTED EOF FOUND WHEN READING PATTERN DATA AT";
constexpr std::string_view endInLabelStart = "RDBNF: UNEXPECTED EOF FOUND WHEN READING LABEL START AT";
constexpr std::string_view endInLabelEnd = "RDBNF: UNEXPECTED EOF FOUND WHEN READING LABEL END AT";
constexpr std::string_view endInGeometry = "RDBNF: UNEXPECTED EOF FOUND WHEN READING GEOMETRY AT";

// The codes of the point rows. Any other one marks an inner contour.
constexpr int outlineCode = 0;
constexpr int lastRowCode = 99;

/// The report's own headings and complaints are copied to the log.
bool echoesReport() { return CMDL.diagnosticLevel == -1; }

int codeOf(std::string_view row) { return inttok(row, ' ', 3); }

class PlyTableReader {
 public:
  explicit PlyTableReader(LineSource& lines) : lines_(lines) {}

  Status read();

 private:
  Status readHeading();
  Status take(std::string_view line);
  void takeModel(std::string_view model);
  Status passComplaint();
  Status readPatternHeader();
  std::string_view patternName(std::string_view line) const;
  Status readRun();
  void loadPlyLabel() const;
  // Rows and label ends both pass through here and so shift together; with automateMode on, the
  // label starts at x = 0, y = 0.
  Point placed(Point point) const { return (point - origin_).withZ(outlineNumber_); }

  LineSource& lines_;
  std::string model_;
  bool namesBeginWithDash_ = false;
  int patternNumber_ = 0;
  int plyCount_ = 0;

  bool inPattern_ = false;
  std::string label_;
  Point labelStart_, labelEnd_, origin_;
  float outlineNumber_ = 0;  ///< Serves as z, which keeps apart the plies that lie on top of each other.
  PolylineBuilder run_;
};

Status PlyTableReader::read() {
  constexpr int countWidth = 3;

  Status status = readHeading();
  while (status == Status::Ok && lines_.next()) status = take(lines_.line());
  if (status != Status::Ok) return status;
  // A report in which no pattern reached its row 99 fails as well, even if it could be read to its
  // end.
  if (plyCount_ == 0 || lines_.failed()) return lines_.failAt(endInText);
  const std::string count = intField(plyCount_, countWidth);
  note(join("RDBNF: found ", count, " of ", count, " plies."));
  return Status::Ok;
}

Status PlyTableReader::readHeading() {
  constexpr int headingLines = 6;

  while (lines_.number() < headingLines) {
    const auto line = lines_.next();
    if (!line) return lines_.failAt(endInText);
    if (echoesReport()) note(*line);
    // The third word of the line decides. When it is "DASH", patternName() drops the first word of
    // each name.
    if (line->starts_with(" *  DASH:")) namesBeginWithDash_ = strtok(*line, ' ', 3).text == "DASH";
  }
  return Status::Ok;
}

// The order of the tests matters: complaints and headers are recognised before a line can be taken
// for a point row. Lines that fit no case are passed over.
Status PlyTableReader::take(std::string_view line) {
  if (line.starts_with("   MODEL:")) {
    takeModel(cut(strtok(line, ' ', 2), labelWidth));
  } else if (contains(line, "* WARNING *") || contains(line, "* ERROR *")) {
    return passComplaint();
  } else if (contains(line, "START OF PLY TABLE")) {
    // Patterns count from 1 again in each table, whereas outlineNumber_ goes on, so outlines of
    // different tables still differ in z.
    patternNumber_ = 0;
  } else if (line.starts_with(" FLAT PATTERN:")) {
    return readPatternHeader();
  } else if (inPattern_) {
    return readRun();
  }
  return Status::Ok;
}

void PlyTableReader::takeModel(std::string_view model) {
  // Names of one character or none are ignored. A second, different name only brings a warning,
  // and labels keep the first.
  if (model.size() <= 1 || model == model_) return;
  if (!model_.empty())
    return warn(join("RDBNF: found different MODEL: ", model, " with original MODEL: ", model_));
  model_ = model;
  note(join("RDBNF: found MODEL: ", model_));
}

Status PlyTableReader::passComplaint() {
  if (echoesReport()) warn(lines_.line());
  while (const auto line = lines_.next()) {
    if (echoesReport()) warn(*line);
    if (line->starts_with("**********")) return Status::Ok;
  }
  return lines_.failAt(endInPattern);
}

Status PlyTableReader::readPatternHeader() {
  ++patternNumber_;
  if (!lines_.next()) return lines_.failAt(endInPattern);
  // With model "M1", the line "-3 SKIN" and the table's second pattern, this gives "M1-3 SKIN 2",
  // or "M1 SKIN 2" when names begin with a dash number.
  label_ = join(model_, patternName(cut(lines_.line(), labelWidth)), ' ', intstr(patternNumber_));
  if (!lines_.skip(2)) return lines_.failAt(endInLabelStart);
  labelStart_ = pointInWords(lines_.line(), 2);
  if (!lines_.skip(2)) return lines_.failAt(endInLabelEnd);
  labelEnd_ = pointInWords(lines_.line(), 2);
  if (!lines_.skip(2)) return lines_.failAt(endInPattern);
  origin_ = CMDL.automateMode != 0 ? labelStart_ : Point{};
  inPattern_ = true;
  return Status::Ok;
}

/// A name is joined to the model without a blank, unless its dash number is dropped.
std::string_view PlyTableReader::patternName(std::string_view line) const {
  const TokenColumns word = postok(line, ' ', namesBeginWithDash_ ? 2 : 1);
  if (word.last < word.first) return {};
  // Starting one column before the second word takes in the blank that parts it from the model.
  return columnsFrom(line, namesBeginWithDash_ ? word.first - 1 : word.first);
}

/// Reads the rows that share the code of the current one, and the pattern's last row if it comes next.
Status PlyTableReader::readRun() {
  // Rows coded 0, 0, 0, 1, 1, 99 make two runs. The first 1 is put back and begins the second run,
  // which also takes the point of row 99. Both runs share one z, since only a run of code 0 raises
  // outlineNumber_.
  const int code = codeOf(lines_.line());
  if (code == outlineCode) ++outlineNumber_;
  // The first point is kept out of run_ and handed to loadBetween() as the start, so a run of a
  // single row loads no polyline.
  const Point begin = placed(pointInWords(lines_.line()));
  Point end = begin;
  while (inPattern_) {
    const auto row = lines_.next();
    if (!row) return lines_.failAt(endInGeometry);
    const int rowCode = codeOf(*row);
    if (rowCode == lastRowCode) {
      ++plyCount_;
      inPattern_ = false;
    } else if (rowCode != code) {
      lines_.unread();
      break;
    }
    end = placed(pointInWords(*row));
    run_.add(end);
  }
  // Part files have always held the end of such a polyline among its rows as well.
  if (!run_.empty()) run_.loadBetween(begin, end, {LineKind::contour, 0, 0});
  if (code == outlineCode) loadPlyLabel();
  return Status::Ok;
}

void PlyTableReader::loadPlyLabel() const {
  constexpr float height = 0.125F;
  constexpr Attributes attributes{LineKind::contour, 10, 1};

  const float angle = textAngle(gtunvc(labelStart_, labelEnd_).unit);
  loadText(placed(labelStart_), placed(labelEnd_), cut(label_, labelWidth), {height, height, angle},
           attributes);
}

}  // namespace

Status rdbnf(std::string_view path) {
  return runReader(path, {"RDBNF:ERROR OPENING FILE ", LineFormat::streamWithLastLine()},
                   [](LineSource& lines) { return PlyTableReader(lines).read(); });
}

// The label keeps its own z; the proposed one is dropped.
bool chklab(Point& label, Point proposed) {
  label = proposed.withZ(label.z);
  return true;
}

}  // namespace dorvinal
