/*
 * Turns the label, sticker and name codes of a program into text and box entities. A line goes
 * through take() before it is obeyed, and lineObeyed() follows once the position of the line is
 * known. The destination comment has to be read first, because the machine number it gives selects
 * the fonts, sizes and layout. Text defined by one line may be printed by a later one, so text,
 * height and font stay in the object between calls, as do the names collected for the current
 * block. Some of the printing methods move the caller's start point.
 */
#include "nc/text/markings.h"

#include <array>
#include <utility>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "nc/text/nccom.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/coment.h"
#include "store/loaders.h"

namespace dorvinal::textnc {
namespace {

// The machines that mark in a way of their own.
constexpr int us40 = 6322;
constexpr int us30WithLabels = 6410;
constexpr int us40WithInkJet = 6489;

constexpr std::string_view simpleFont = "SIMPLE";
constexpr float usualHeight = 0.25F;
constexpr float smallHeight = 0.125F;

// The size codes that ask for small text. The first counts only in a comment of four fields.
constexpr int smallSize = 2;
constexpr int alwaysSmallSize = 10;
// Also tells an ink jet label with a level field from one without.
constexpr int fieldsWithSize = 4;

constexpr Attributes labelAttributes{LineKind::contour, 11, 1};
constexpr Attributes assemblyLabelAttributes{LineKind::annotation, 12, 1};
// Differs from the ordinary label only in its kind, which is extra instead of contour.
constexpr Attributes looseLabelAttributes{LineKind::extra, 11, 1};
constexpr Attributes nameAttributes{LineKind::secondContour, 0, 1};

/// A size in inches as the program's coordinates measure it.
float scaled(float inches) {
  // With the millimetre scale in force, 0.25 becomes 6.35.
  return nccom.unitsCode == GCode::millimetreScale ? inches * millimetresPerInch : inches;
}

std::string_view commentOf(std::string_view line) {
  const int open = columnOf(line, "(");
  // Columns count from 1, and 0 means not found. In M18(90,2,AB) the brackets are in columns 4 and
  // 12, so columns 5 to 11 give 90,2,AB.
  return open == 0 ? std::string_view() : columns(line, open + 1, columnOf(line, ")") - 1);
}

/// The column of the first spelling of a code, or else of the second; 0 for neither.
int columnOfCode(std::string_view line, std::string_view first, std::string_view second) {
  return columnOf(line, contains(line, first) ? first : second);
}

// The callers count back from the last field, so the number can fall to 0 or below when fields are
// absent; that gives an empty text instead of a bad index.
std::string_view field(std::string_view comment, char separator, int number) {
  return number >= 1 ? strtok(comment, separator, number).text : std::string_view();
}

Point directionOf(float angle) { return unitVector(radians(angle)); }

void loadMark(Point at, std::string_view text, const TextStyle& style, Attributes attributes,
              std::string_view font) {
  // Start and end are the same point here; loadLabel() instead works out an end.
  if (!isBlank(text)) loadText(at, at, text, style, attributes, font);
}

void loadName(Point at, std::string_view name) {
  const float size = scaled(smallHeight);
  loadMark(at, name, {size, size}, nameAttributes, standardFont);
}

/// The four sizes of the ink jet: 2.5, 3.5, 4.5 and 8 millimetres high.
TextStyle inkJetSize(int level) {
  constexpr auto sizes = std::to_array<TextStyle>({{0.098425195F, 0.11811024F},
                                                   {0.13779528F, 0.11811024F},
                                                   {0.17716536F, 0.15748031F},
                                                   {0.31496063F, 0.21653543F}});
  // Levels count from 0, so 1 is the size 3.5 millimetres high. A level outside the table,
  // negative ones included, gets the largest size.
  return level >= 0 && std::cmp_less(level, sizes.size()) ? sizes[level] : sizes.back();
}

/// A label whose entity ends where a text of the nominal height would.
void loadLabel(Point at, std::string_view text, const TextStyle& style, float nominalHeight,
               std::string_view font) {
  if (text.empty()) return;
  const Point end = at + static_cast<float>(text.size()) * nominalHeight * directionOf(style.angle) / 2;
  // The end lies half a nominal height further for each character: eight characters at 0.25 end
  // one unit along the text. The nominal height counts even when the style is lower or narrower.
  loadText(at, end, text, style,
           contains(text, "SUB_ASSEMBLY_NO") ? assemblyLabelAttributes : labelAttributes, font);
}

}  // namespace

// Other types leave the machine number alone. Once the destination is recognised the answer is
// true, even for a number that has no special treatment.
bool Markings::readDestination(std::string_view words) {
  if (!nccom.typeGfm || !contains(words, "DESTINATION=")) return false;
  const std::string_view number = columnsFrom(words, columnOf(words, "#") + 1);
  machine_ = inttok(number, '-', 1);
  // Compares the leading digits as text, so a number with something attached to it still selects
  // the machine.
  if (number.starts_with("6322")) {
    machine_ = us40;
    note("GFM US-40 #6322 - Ostrel Vanby");
  } else if (number.starts_with("6410")) {
    machine_ = us30WithLabels;
    note("GFM US-30 #6410 - Carrow Heath");
  } else if (machine_ == us40WithInkJet) {
    note("US-40 #6489 - Brandeck CLC Inkjet");
  }
  return true;
}

// True means that the line has been dealt with here. The tests run in order, so a line with LOAD
// in it only sets the load name, even if it also holds a label code.
bool Markings::take(std::string_view line, Point& start) {
  constexpr int loadNameWord = 5;
  constexpr int loadNameWidth = 40;
  constexpr int codeLength = 3;

  if (contains(line, "PARTNO")) return true;
  if (contains(line, "LOAD")) {
    loadName_ = cut(strtok(line, ' ', loadNameWord), loadNameWidth);
    return true;
  }
  // The code has to stand before the bracket, so M7 inside the comment text does not print.
  // Without a comment the bracket's column is 0 and the test fails as well.
  if (const int code = columnOfCode(line, "M07", "M7");
      nccom.typeGfms && code > 0 && code < columnOf(line, "(")) {
    print(commentOf(line), start);
    return true;
  }
  if (const int code = columnOfCode(line, "M18", "M20"); code > 0) {
    define(line, columnsFrom(line, code + codeLength), start);
    return true;
  }
  // These codes close a block but give false, because the rest of the line still has to be obeyed.
  if (contains(line, "M13") || contains(line, "M10")) endBlock(contains(line, "M13"), start.z);
  return false;
}

void Markings::lineObeyed() {
  // The flag is cleared on reading, so only the line that opened the block sets its position;
  // later moves do not shift the name.
  if (std::exchange(blockOpens_, false)) blockPosition_ = nccom.position();
}

// The collected names are placed where the block opened, but at the present height. After M10 no
// position is set, so names gathered before the next M13 are dropped when that block begins.
void Markings::endBlock(bool opensNext, float z) {
  if (blockPosition_) loadName(blockPosition_->withZ(z), block_);
  block_ = loadName_;
  blockPosition_.reset();
  blockOpens_ = opensNext;
}

/// M07(angle) prints what was defined before.
void Markings::print(std::string_view comment, Point& start) {
  const float angle = reltok(comment, ',', 1);
  if (machine_ == us30WithLabels) return printInBox(angle, start);
  // The shift goes into the caller's point: at angle 0 and height 0.25 it ends up 0.25 lower.
  start += height_ * rightNormal(directionOf(angle));
  loadMark(start, text_, {height_, height_ / 2, angle}, labelAttributes, font_);
}

/// A sticker of three inches by one, which ends at the tool, with two lines of text.
void Markings::printInBox(float angle, Point& start) const {
  constexpr Point unitOffset{0.05F, -0.02F};
  constexpr Point cornerOffset{-0.08F, 0.04F};
  constexpr Point extraTextOffset{-2.75F, 0.7F};
  constexpr Point textOffset{-2.75F, 0.5F};
  constexpr float boxLength = 3;
  constexpr float charWidth = 0.077F;
  constexpr Attributes box{LineKind::label, 4};
  constexpr Attributes badBox{LineKind::label, 12};
  constexpr Attributes inBox{LineKind::punch, 2};

  // A bad angle still draws the sticker, only with another pen, so that it shows up.
  const bool badAngle = angle < -180 || angle > 0;
  if (badAngle) note("BAD ANGLE FOR LABEL");
  const Point along = directionOf(angle);
  start += unitOffset;
  // With the tool at 0,0 and angle 0 this corner is at -0.03,0.02 and the far one at -3.03,0.02.
  // The main text then starts at -2.78,0.52 and the extra text 0.2 above it.
  const Point corner = start + turned(cornerOffset, along);
  const Point farCorner = corner - boxLength * along;
  Point previous = farCorner + leftNormal(along);
  // The list copies `previous` before the loop changes it, so its last entry is still the starting
  // corner and the fourth line closes the box.
  for (const Point next : {corner + leftNormal(along), corner, farCorner, previous})
    loadLine(std::exchange(previous, next), next, badAngle ? badBox : box);

  const TextStyle style{height_, charWidth, angle};
  loadMark(corner + turned(extraTextOffset, along), extraText_, style, inBox, font_);
  loadMark(corner + turned(textOffset, along), text_, style, inBox, font_);
}

/// M18 and M20 define a label, and on most machines print it too.
void Markings::define(std::string_view line, std::string_view afterCode, Point& start) {
  constexpr int blockWidth = 128;
  // Counts the fields of the whole line and comes before the type tests, so a label with three
  // fields is printed at once on every type.
  if (numtok(line, ',') == 3) {
    printAtOnce(commentOf(line), start);
  } else if (nccom.typeGfms) {
    // The type gfms also matches the pattern of typeGfm, so it has to be asked about first;
    // otherwise its labels would be printed now instead of waiting for M07.
    defineQuoted(commentOf(line));
  } else if (nccom.typeGfm) {
    printFields(commentOf(line), start);
  } else {
    // The load name counts towards the 128 characters: one of 40 leaves 88 for the labels.
    block_ += cut(join(',', field(afterCode, ',', 1)), blockWidth - static_cast<int>(block_.size()));
  }
}

/// (angle,size,text)
void Markings::printAtOnce(std::string_view comment, Point& start) {
  constexpr float us40CharWidth = 0.143F;
  text_ = trimmed(field(comment, ',', 3));
  if (text_.empty()) return;
  height_ = machine_ == us40 ? usualHeight : scaled(usualHeight);
  font_ = machine_ == us40 ? simpleFont : standardFont;
  TextStyle style{height_, machine_ == us40 ? us40CharWidth : height_, reltok(comment, ',', 1)};
  if (CMDL.inputTypeCode.beginsWith("gfm3", "GFM3")) {
    // This unit prints upside down, so the text ends at the tool.
    style.angle += 180;
    // Four characters at height 0.25 and angle 0 move the start by 1 and -0.25; turned by 180
    // degrees, the text runs back towards the tool.
    start += height_ * turned({-static_cast<float>(text_.size()), 1}, directionOf(style.angle));
  }
  loadMark(start, text_, style, looseLabelAttributes, font_);
}

/// (angle,size,"extra text","text")
void Markings::defineQuoted(std::string_view comment) {
  constexpr float us30Height = 0.12F;
  constexpr float us40Height = 0.28125F;
  const int parts = numtok(comment, '"');
  // Without a quoted text the earlier definition stays, and M07 prints that again.
  if (parts < 2) return;
  // The texts are counted from the end. With three parts the number is 0, and field() then gives
  // an empty extra text.
  if (machine_ == us30WithLabels) extraText_ = field(comment, '"', parts - 3);
  text_ = allspc(field(comment, '"', parts - 1));

  const auto use = [this](float height, std::string_view font) { height_ = scaled(height), font_ = font; };
  if (parts == fieldsWithSize && inttok(comment, ',', 2) == smallSize) {
    use(smallHeight, standardFont);
  } else if (machine_ == us30WithLabels) {
    use(us30Height, simpleFont);
  } else if (machine_ == us40) {
    use(us40Height, simpleFont);
  } else {
    use(usualHeight, standardFont);
  }
}

/// (angle,size,text,second text); only a small label has the second.
void Markings::printFields(std::string_view comment, Point& start) {
  constexpr float gfmlHeight = 0.3F;
  const int fields = numtok(comment, ',');
  const float angle = reltok(comment, ',', 1);
  const int size = inttok(comment, ',', 2);
  const bool small = size == alwaysSmallSize || (size == smallSize && fields == fieldsWithSize);
  const bool inkJet = machine_ == us40WithInkJet;
  const TextStyle level = inkJetSize(inttok(comment, ',', 3));
  const Point along = directionOf(angle);

  // In the ink jet's small label the field before the last is the level.
  const bool hasText = !(inkJet && size == alwaysSmallSize && fields == fieldsWithSize);
  // On the ink jet (0,10,1,AB) has level 1 in its third field, so the first text stays empty and
  // AB is loaded below as the second, 3.5 millimetres high.
  text_ = hasText ? allspc(field(comment, ',', fields - 1)) : "";
  font_ = small && inkJet ? simpleFont : standardFont;
  if (small && inkJet) {
    height_ = scaled(level.height);
  } else if (nccom.typeGfml) {
    height_ = scaled(gfmlHeight);
    // Only the second term turns with the label. At angle 0 and height 0.3 the start moves by 0.42
    // and -0.075.
    start += height_ * (Point{1.4F, -0.9F} + 0.65F * leftNormal(along));
  } else {
    height_ = scaled(small ? smallHeight : usualHeight);
    if (!inkJet) start += height_ * rightNormal(along);
  }

  // For a small label on this type the height 0.3 gives letters 0.24 high and 0.075 wide.
  const TextStyle narrow{0.8F * height_, height_ / 4, angle};
  const TextStyle usual{height_, height_ / 2, angle};
  loadLabel(start, text_, small && nccom.typeGfml ? narrow : usual, height_, font_);
  if (!small) return;
  const TextStyle second = inkJet ? TextStyle{height_, scaled(level.charWidth), angle}
                                  : TextStyle{height_ / 2, height_ / 2, angle};
  loadLabel(start, allspc(field(comment, ',', fields)), second, height_, font_);
}

void loadNameComment(Point at) {
  // The flag is cleared only after the name is loaded, so one N comment gives one name, and a
  // comment with another key keeps its flag for other code.
  if (!nccom.commentSeen || nccom.lastCommentKey != "N") return;
  loadName(at, getcom("N"));
  nccom.commentSeen = 0;
}

}  // namespace dorvinal::textnc
