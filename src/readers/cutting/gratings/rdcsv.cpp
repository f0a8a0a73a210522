#include "readers/cutting/gratings/rdcsv.h"

#include "foundation/geometry/tolerances.h"
#include "foundation/text/string_pool.h"
#include "foundation/text/tokens.h"
#include "readers/common/polyline_builder.h"
#include "readers/common/reader_frame.h"
#include "run/input_kind.h"
#include "run/messages.h"
#include "store/gratings.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr int lineWidth = 512;
constexpr int nameWidth = 80;

/// The fields of a panel row, and the one that counts in the heading of a block.
enum Field : std::uint8_t {
  Quantity = 2,
  Mark,
  LengthFeet,
  LengthInches,
  WidthFeet,
  WidthInches,
  Inset,
  GratingType = 4
};

constexpr Attributes outlineAttributes{LineKind::secondContour, 9};
constexpr Attributes markAttributes{LineKind::secondContour, 15};
constexpr Attributes markerAttributes{LineKind::punch, 3};

constexpr TextStyle markStyle{.height = 1, .charWidth = 1, .textFlag = 1};
constexpr TextStyle typeStyle{.height = 5, .charWidth = 5, .textFlag = 1};

/// Where parts are listed by their texts, the grating type must not join a panel and pass for its mark.
Attributes typeAttributes() {
  constexpr int colour = 3;
  const bool marksAreListed = CMDL.automateMode != 0 && inputKindIs(62, 63);
  return {marksAreListed ? LineKind::annotation : LineKind::secondContour, colour};
}

float inches(const Fields& row, Field feet, Field rest) {
  constexpr float inchesPerFoot = 12;
  return row.real(feet) * inchesPerFoot + str2vl(row[rest]);
}

/// Lays the panels of a block side by side, and the blocks one above the other.
class PanelListReader {
 public:
  Status read(LineSource& lines) {
    while (const auto line = lines.next()) take(upcstr(*line));
    if (!inBlock_) return Status::Ok;
    ajlnar();
    return readFailure("RDCSV: UNEXPECTED EOF FOUND ON INPUT DATA");
  }

 private:
  static constexpr float gap = 5;
  static constexpr float leastStep = 50;

  void take(std::string_view line) {
    if (!inBlock_) {
      if (contains(line, "GRATING TYPE")) openBlock(strtok(line, ',', GratingType));
    } else if (contains(line, "TOTAL")) {
      closeBlock();
    } else if (const Fields row(line); row.integer(Quantity) > 0) {
      drawPanel(row);
    }
  }

  /// The step follows the width of the blocks, not their height, so long panels need room on top of it.
  void openBlock(std::string_view gratingType) {
    step_ = std::max(step_, corner_.x);
    const float heightWithText = tallest_ + gap + typeStyle.height;
    corner_ = {0, corner_.y + (heightWithText < step_ ? step_ : step_ + heightWithText)};
    tallest_ = 0;
    gratingType_ = cut(gratingType, nameWidth);
    inBlock_ = true;
  }

  void drawPanel(const Fields& row) {
    const Point size{inches(row, WidthFeet, WidthInches), inches(row, LengthFeet, LengthInches)};
    const Point opposite = corner_ + size;

    std::string mark(cut(row[Mark], nameWidth));
    if (const int quantity = row.integer(Quantity); quantity > 1) mark += join(" (", intstr(quantity), ')');
    const Point middle = corner_ + size / 2;
    loadText(middle, middle, mark, markStyle, markAttributes);

    const float markerX = opposite.x - str2vl(row[Inset]);
    loadLine({markerX, corner_.y}, {markerX, opposite.y}, markerAttributes);

    outline_.add(Point{corner_.x, opposite.y});
    outline_.add(opposite);
    outline_.add(Point{opposite.x, corner_.y});
    outline_.loadBetween(corner_, corner_, outlineAttributes);

    tallest_ = std::max(tallest_, size.y);
    corner_.x = opposite.x + gap;
  }

  void closeBlock() {
    const Point at{0, corner_.y + tallest_ + gap};
    loadText(at, at, gratingType_, typeStyle, typeAttributes());
    if (const auto row = xmlmat.add()) {
      xmlmat.description[*row] = str2ps(gratingType_);
      xmlmat.labelY[*row] = at.y;
    } else {
      warn("RDCSV: MATERIAL DATA LIMITS HAVE BEEN EXCEEDED");
    }
    inBlock_ = false;
  }

  Point corner_{0, -leastStep};  // The lower left corner of the next panel.
  float step_ = leastStep;
  float tallest_ = 0;
  std::string gratingType_;
  bool inBlock_ = false;
  PolylineBuilder outline_;
};

float fractionValue(std::string_view word) {
  constexpr int wordWidth = 20;
  const Fields fraction(cut(word, wordWidth), '/');
  const float denominator = fraction.real(2);
  return fraction.real(1) / (denominator > tolern.coincidence ? denominator : 1);
}

}  // namespace

Status rdcsv(std::string_view path) {
  xmlmat.count = 0;
  return runReader(path, {"RDCSV:ERROR OPENING FILE ", LineFormat::streamWithLastLine(lineWidth)},
                   [](LineSource& lines) { return PanelListReader().read(lines); });
}

int materialOfPanelAt(Point point) {
  // The rows are in the list's own coordinates, and a block's type text stands above all of its panels.
  const Point up = inStoreCoordinates({0, 1}) - inStoreCoordinates({0, 0});
  int row = 1;
  while (row < xmlmat.count && dot(point - inStoreCoordinates({0, xmlmat.labelY[row]}), up) > 0) ++row;
  return row;
}

float str2vl(std::string_view text) {
  const Fields words(text, ' ');
  return words[2].text.empty() ? fractionValue(words[1]) : words.real(1) + fractionValue(words[2]);
}

}  // namespace dorvinal
