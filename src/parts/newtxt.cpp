/*
 * Walks the segments of the new part, picks the texts that count as labels and reworks them as the
 * switches of the rule ask: moved, resized, shortened, hidden, or replaced by a symbol or a
 * rectangle. The characters handed back are copied before the text is changed. The kind of input
 * decides whether the first label ends the walk, all labels are joined, or a piece name is looked
 * for. The steps on a label share its current size, which fitting may shrink, so their order
 * matters.
 */
#include "parts/newtxt.h"

#include <algorithm>
#include <array>

#include "base/numbers.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "foundation/text/tokens.h"
#include "partmodel/marks.h"
#include "parts/modtxt.h"
#include "run/input_kind.h"
#include "store/classes.h"

namespace dorvinal {
namespace {

constexpr int labelWidth = 512;

struct Colour {
  static constexpr int plainFrame = 1;
  static constexpr int label = 11;
  static constexpr int shrunkFrame = 12;
};

// The kinds whose labels are special in some way.

bool findsPieceName() { return inputKindIs(32); }
bool collectsAllLabels() { return inputKindIs(65, 71); }
bool takesPunchedTexts() { return inputKindIs(46, 50, 52, 53, 61, 62, 63, 65, 66, 67, 71, 72, 73); }
bool keepsFittedSize() { return inputKindIs(53, 54, 57, 59, 69); }
bool punchesToken() { return inputKindIs(50, 52, 53, 54, 57, 59, 61, 69); }
bool coloursToken() { return inputKindIs(54, 57, 69); }

bool isCandidate(int segment, const LabelRule& rule) {
  if (sortin.geometryType[segment] != Geometry::Text) return false;
  // A punch text counts only if the rule rotates without fitting or the kind of input is listed
  // for it; for other kinds of line nsting decides.
  if (sortin.lineKind[segment] != LineKind::punch) return nsting(sortin.lineKind[segment]);
  return (rule.has(LabelRule::Rotate) && !rule.has(LabelRule::Fit)) || takesPunchedTexts();
}

// With ";" as delimiter, "A;B;C_D" gives "D" for kind 57 from CPD input but "A" from other input,
// "B" for kind 52 and "C_D" for kind 50.
Token tokenOf(std::string_view label, const LabelRule& rule) {
  const auto token = [&](int number) { return strtok(label, rule.delimiter, number); };
  const bool fromCpd = CMDL.originalInputTypeCode.is("CPD", "cpd");
  if (inputKindIs(57, 69) && fromCpd) return numtok(token(3), '_') > 1 ? strtok(token(3), '_', 2) : token(3);
  if (inputKindIs(50, 53, 61) || (inputKindIs(54) && rule.has(LabelRule::Fit)) ||
      (inputKindIs(59) && fromCpd))
    return token(3);
  return token(inputKindIs(52) ? 2 : 1);
}

/// One text of `newPart` that has been taken for a label.
class Label {
 public:
  Label(int segment, const LabelRule& rule)
      : segment_(segment),
        text_(sortin.itemIndex[segment]),
        rule_(rule),
        size_(rule.widthFactor),
        height_(rule.labelHeight) {}

  /// Treats the text as the rule says and gives the characters that it had.
  std::string take() {
    std::string label(cut(characters(), labelWidth));
    // Fitting comes first because the later steps scale with the size that it settles on. Demoting
    // comes before the cut, which then replaces the line kind "extra" by punch or annotation. The
    // token is read from the copy, as the text itself may be overwritten by then.
    if (rule_.has(LabelRule::Fit)) fit();
    if (rule_.has(LabelRule::FirstTokenOnly)) styleAsToken();
    if (rule_.has(LabelRule::Demote)) demote();
    if (rule_.has(LabelRule::FirstTokenOnly)) cutDownTo(tokenOf(label, rule_));
    if (rule_.has(LabelRule::ControlMark)) becomeSymbol();
    if (rule_.has(LabelRule::Frame)) becomeFrame();
    if (rule_.has(LabelRule::LargeHeight)) {
      setKind(LineKind::extra);
      setSize(thousandths(2000) * size_);
    }
    return label;
  }

  /// Gives what follows the heading of a piece name, and blanks the heading. Any other text is set aside.
  std::optional<std::string> takePieceName() {
    constexpr std::string_view heading = "PIECE NAME:";
    const bool isName = characters().starts_with(heading);
    setKind(isName ? LineKind::punch : LineKind::annotation);
    if (!isName) return {};
    // The name is copied before the text is overwritten. The limit counts the 11 characters of the
    // heading too, so at most 501 of the name are returned, while the text keeps its full rest.
    std::string name(cut(characters(), labelWidth).substr(heading.size()));
    overwrite(std::string(heading.size(), ' ').append(characters().substr(heading.size())));
    return name;
  }

 private:
  std::string_view characters() const { return txtcnw.characters(text_); }
  /// The text keeps its length.
  void overwrite(std::string_view replacement) const {
    txtcnw.replaceCharacters(text_, padded(replacement, static_cast<int>(characters().size())));
  }
  void setKind(int kind) const { sortin.lineKind[segment_] = toShort(kind); }
  void setColour(int colour) const { sortin.colour[segment_] = toShort(colour); }
  void setSize(float size) const { txtcnw.height[text_] = txtcnw.charWidth[text_] = size; }
  bool hasOwnHeight() const { return height_ > tolern.coincidence; }

  // Later sizes derive from the rule's own, not from the previous try: a width factor of 8 with a
  // shrink factor of 1.5 gives 8, then 6, then 4. If none fits, the last size stays, at the
  // roomiest place found for it. A negative number of tries skips the loop.
  void fit() {
    for (int attempt = 1; attempt <= rule_.tries; ++attempt) {
      if (attempt > 1) {
        size_ = rule_.shrinkFactor * rule_.widthFactor / static_cast<float>(attempt);
        height_ = rule_.shrinkFactor * rule_.labelHeight / static_cast<float>(attempt);
      }
      if (moveToFreePlace(applySize())) return;
    }
  }

  /// Gives the text the size of the label, and tells how many of its heights the label is long. The search
  /// takes a band's length from the height and its width from the character width, hence the exchange.
  float applySize() const {
    constexpr float withClearance = 1.1F;
    constexpr float defaultCharacters = 10;
    if (!hasOwnHeight()) {
      setSize(thousandths(rule_.has(LabelRule::LargeHeight) ? 1000 : 500) * size_);
      return defaultCharacters;
    }
    // A label 40 long and 10 high is stored as height 40 and character width 10, so the band has
    // to be longer than 44.
    txtcnw.height[text_] = size_;
    txtcnw.charWidth[text_] = height_;
    return withClearance;
  }

  /// Moves and turns the text to where it has most room; true when that is enough.
  bool moveToFreePlace(float lengthFactor) const {
    constexpr int allDirections = 8;
    constexpr float turn = 22.5F;
    const int directions = rule_.has(LabelRule::Rotate) ? allDirections : 1;
    const float needed = txtcnw.height[text_] * lengthFactor;
    // A reference into the store, since modtxt reads the angle from there; each turn of the loop
    // therefore changes the text itself, and the best angle has to be put back afterwards.
    float& angle = txtcnw.angle[text_];

    TextPlace best{{}, 0};
    float bestAngle = angle;
    for (int direction = 0; direction < directions; ++direction, angle += turn) {
      // Only a longer band replaces the best, so among equals the earliest direction wins. Eight
      // steps of 22.5 degrees cover a half turn.
      if (const TextPlace place = modtxt(text_, lengthFactor); place.room > best.room) {
        best = place;
        bestAngle = angle;
      }
      if (best.room > needed && rule_.shrinkFactor > 1) break;
    }
    angle = bestAngle;
    if (best.room > 0) {
      for (const int end : {beginOf(segment_), endOf(segment_)})
        sortin.setPoint(end, best.origin.withZ(sortin.z[end]));
    }
    return best.room > needed;
  }

  void styleAsToken() const {
    if (!keepsFittedSize()) setSize(thousandths(250) * size_);
    if (!rule_.has(LabelRule::Demote)) setColour(rule_.tries < 0 ? -rule_.tries : Colour::label);
  }

  void demote() const {
    constexpr float invisible = 0.001F;
    const bool isWhole = !rule_.has(LabelRule::FirstTokenOnly);
    if (isWhole && rule_.tries > 1) {
      overwrite("");
      setSize(invisible);
      // This may also catch the label's own segment; setKind after the branches makes that one an
      // extra again.
      for (int segment = 1; segment <= sortin.segmentCount(); ++segment) {
        if (sortin.colour[segment] == uncutColour) sortin.lineKind[segment] = LineKind::label;
      }
    } else if (isWhole) {
      sortin.geometryType[segment_] = Geometry::Line;
      sortin.itemIndex[segment_] = 0;
    }
    setKind(LineKind::extra);
  }

  void cutDownTo(const Token& token) const {
    const int length = std::max(token.length, 0);
    if (!punchesToken()) {
      // The kinds that come here have token number 1 chosen by tokenOf, so its length is enough to
      // cut the text.
      overwrite(cut(characters(), length));
      return setKind(LineKind::annotation);
    }
    std::string punched = padded(token, length);
    // "AB 1.5" becomes "AB-1-5". This is done before overwrite pads the text to its old length, so
    // that the padding gets no hyphens.
    std::ranges::replace_if(punched, [](char c) { return c == ' ' || c == '.'; }, '-');
    overwrite(punched);
    setKind(LineKind::punch);
    if (coloursToken()) setColour(Colour::label);

    const bool isFitted = rule_.has(LabelRule::Fit);
    // Ends the exchange made by applySize: a label stored as 40 by 10 gets 10 for both height and
    // character width.
    if (inputKindIs(59) || (isFitted && inputKindIs(57, 69))) setSize(txtcnw.charWidth[text_]);
    if (isFitted && inputKindIs(54)) setSize(0.5F);
  }

  void becomeSymbol() const {
    constexpr std::string_view symbol = "\x16\x10";
    // A text of a single character has to grow to hold the symbol, so this replacement can fail
    // for lack of room.
    const int length = static_cast<int>(std::max(characters().size(), symbol.size()));
    if (!txtcnw.replaceCharacters(text_, padded(symbol, length))) reportPartLimits("NEWTXT");
    setColour(Colour::label);
    setKind(LineKind::extra);
    setSize(1);
  }

  void becomeFrame() {
    // Has to be worked out before the next line restores the full size. Such a frame is drawn at
    // the rule's size, and just its colour tells that a smaller one was needed.
    const bool hasShrunk = rule_.widthFactor > size_ + tolern.coincidence;
    if (rule_.shrinkFactor > 1) size_ = rule_.widthFactor, height_ = rule_.labelHeight;

    Entity frame = sortin.segment(segment_);
    const Point corner = frame.begin.withZ(0);
    const Point unit = unitVector(radians(txtcnw.angle[text_]));
    const Point along = (hasOwnHeight() ? size_ : thousandths(3000) * size_) * unit;
    const Point up = (hasOwnHeight() ? height_ : thousandths(500) * size_) * leftNormal(unit);
    // The three other corners are the inner rows; the segment itself begins and ends at the first
    // corner, which closes the rectangle.
    const auto polyline =
        splnew.add(std::array{Row{corner + along}, Row{corner + along + up}, Row{corner + up}});
    if (!polyline) return reportPartLimits("NEWTXT");

    frame.end = corner.withZ(frame.end.z);
    frame.type = Geometry::Polyline;
    frame.item = *polyline;
    sortin.setSegment(segment_, frame);
    // These follow setSegment because the frame is a copy that still carries the attributes of the
    // text. The last colour set wins: kind 9 gets the label colour even if the frame has shrunk.
    setKind(LineKind::label);
    if (hasShrunk) setColour(Colour::shrunkFrame);
    if (inputKindIs(9)) setColour(Colour::label);
    if (inputKindIs(46)) setColour(Colour::plainFrame);
  }

  int segment_;
  int text_;
  const LabelRule& rule_;
  // The size in use: it starts as the rule's, fit may reduce it, and becomeFrame may put it back.
  float size_;
  float height_;
};

/// A list that holds no more than the ";" of a blank label starts afresh.
std::string withLabel(std::string_view list, std::string_view label) {
  // The cut is made at the end, so a full list keeps its earlier labels and loses the later ones.
  return std::string(cut(join(lens(list) > 1 ? trimmed(list) : "", trimmed(label), ';'), labelWidth));
}

}  // namespace

std::optional<std::string> newtxt(const LabelRule& rule) {
  std::optional<std::string> found;
  for (int segment = 1; segment <= sortin.segmentCount(); ++segment) {
    if (!isCandidate(segment, rule)) continue;
    Label label(segment, rule);
    if (findsPieceName()) {
      // The walk goes on after a match, so the last piece name found is the one returned.
      if (auto name = label.takePieceName()) found = std::move(name);
    } else if (collectsAllLabels()) {
      found = withLabel(found.value_or(""), label.take());
    } else {
      return label.take();
    }
  }
  return found;
}

}  // namespace dorvinal
