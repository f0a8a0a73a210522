/*
 * Works out the shape of one tool from its description. `describeTool` chooses the type word and
 * the raw sizes, then a `TypeRules` made for that tool runs the one rule that fits the word, and
 * `orient` settles the angle and which side is the width. The rules write straight into the tool,
 * and they hand `orient` their result through the two sizes and `baseAngle_`, so the order of
 * these steps matters.
 */
#include "tooling/tool_types.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/numbers.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/tolerances.h"
#include "run/messages.h"
#include "shapes/measures.h"

namespace dorvinal {
namespace {

/// The subfields of a description. A cutting tool has its type word where a punch has its size.
struct Subfield {
  // Subfields count from 1: "P1;RECTANGLE;10;30;0;2" is a punch of 10 by 30 with no angle and a
  // corner radius of 2.
  static constexpr int punchType = 2, size = 3, cuttingType = 3, length = 4, angle = 5, thirdDimension = 6;
  static constexpr int count1 = 7, count2 = 8, pitch1 = 9, pitch2 = 10;
};

/// The area or perimeter of a tool that has none; automatic tooling tells the classes of tools by it.
constexpr float noMeasure = -10000;

constexpr float square(float value) { return value * value; }
// Gives 0 instead of NaN for a negative radicand, as when a flat lies outside its circle.
float rootOrZero(float radicand) { return std::sqrt(std::max(radicand, 0.0F)); }

/// The rules of the tool types. While they work, `w_` is the narrow side of most shapes and `l_` the long
/// one.
class TypeRules {
 public:
  // `w_` and `l_` are references to the tool's own sizes, so each assignment or swap in a rule
  // changes the tool.
  TypeRules(Tool& tool, const Fields& description, SpecialOutlines& specials)
      : tool_(tool), w_(tool.width), l_(tool.length), description_(description), specials_(specials) {}

  void apply() {
    (this->*ruleFor(tool_.typeWord))();
    orient();
  }

 private:
  using Rule = void (TypeRules::*)();

  // SPECIAL and MULTIRAD match as openings of the word, so "SPECIAL2" is special too; the other
  // types must match whole.
  static Rule ruleFor(std::string_view word) {
    const auto is = [&](auto... words) { return isAnyOf(word, {words...}); };
    if (is("ROUND", "DRILL")) return &TypeRules::round;
    if (is("TAP", "CENTER", "RIVET", "EXTRUSION", "STAMP")) return &TypeRules::forming;
    if (is("TORCH", "PLASMA", "LASER", "ROUTER", "GAS", "MILL")) return &TypeRules::cuttingHead;
    if (is("SCRIBE", "MARKER", "RECESS", "WHEEL", "BEADING")) return &TypeRules::scribing;
    if (word.starts_with("SPECIAL") || word.starts_with("MULTIRAD")) return &TypeRules::special;

    static constexpr std::pair<std::string_view, Rule> shapes[] = {
        {"CLUSTER", &TypeRules::cluster},     {"OBROUND", &TypeRules::obround},
        {"LONGD", &TypeRules::longD},         {"SQUARE", &TypeRules::squarePunch},
        {"RECTANGLE", &TypeRules::rectangle}, {"TRAPEZOID", &TypeRules::trapezoid},
        {"BOWTIE", &TypeRules::bowTie},       {"DSHAPE", &TypeRules::singleD},
        {"DDSHAPE", &TypeRules::doubleD},     {"LOUVER", &TypeRules::louver},
        {"SRADIUS", &TypeRules::oneCorner},   {"RADIUS", &TypeRules::fourCorners}};
    for (const auto& [name, rule] : shapes) {
      if (is(name)) return rule;
    }
    return &TypeRules::unknown;
  }

  void measure(float area, float perimeter) { tool_.area = area, tool_.perimeter = perimeter; }
  // Stores the value in the tool as well as returning it. Types whose rule does not call this keep
  // a third dimension of 0.
  float readThirdDimension() { return tool_.thirdDimension = description_.real(Subfield::thirdDimension); }

  // A tool of 30 by 10 becomes 10 by 30 and notes the turn in `baseAngle_`; equal sides stay as
  // they are, with no turn.
  void putNarrowSideFirst(float turn = quarterTurn) {
    if (w_ <= l_) return;
    std::swap(w_, l_);
    baseAngle_ = turn;
  }

  /// A tool that has an outline of its own lies as that is drawn.
  float turnUnlessDrawn() {
    // Silent because lacking an outline is an ordinary case here, whereas `special` has no other
    // source for its sizes.
    return specials_.rdspec(tool_.toolId, 0, {}, Reporting::Silent).found ? 0 : quarterTurn;
  }

  void round() {
    l_ = w_;
    measure(pi * square(w_) / 4, pi * w_);
  }

  // An area of 0 with a real perimeter tells these tools from cutting heads, which have
  // `noMeasure` for both, and from scribing tools, which have it for the perimeter alone.
  void forming() {
    l_ = w_;
    measure(0, pi * w_);
  }

  void cuttingHead() {
    l_ = w_;
    measure(noMeasure, noMeasure);
  }

  void scribing() {
    putNarrowSideFirst();
    measure(0, noMeasure);
  }

  void special() {
    tool_.typeWord = "SPECIAL";
    const Measures outline = calshp(specials_.rdspec(tool_.toolId, 0, {}, Reporting::Warn).rows);
    // Height goes to `w_` and width to `l_` because `orient` swaps the two for this type. The
    // sizes from the file are dropped.
    w_ = outline.box.height();
    l_ = outline.box.width();
    // Without its sign, since a negative area stands for a cutting head.
    measure(std::abs(outline.area), outline.perimeter);
  }

  void cluster() {
    l_ = w_;
    tool_.clusterCount1 = toShort(description_.integer(Subfield::count1));
    tool_.clusterCount2 = toShort(description_.integer(Subfield::count2));
    tool_.clusterPitch1 = description_.real(Subfield::pitch1);
    tool_.clusterPitch2 = description_.real(Subfield::pitch2);
    // The perimeter of all the holes together: diameter 10 with counts 2 and 3 gives six circles,
    // about 188.5.
    measure(0, pi * w_ * static_cast<float>(tool_.clusterCount1) * static_cast<float>(tool_.clusterCount2));
  }

  void obround() {
    putNarrowSideFirst();
    // A circle cut in half with a rectangle between: 10 by 30 gives 78.5 + 200 for the area. The
    // narrow side must come first, or `l_ - w_` would be negative.
    measure(pi * square(w_) / 4 + w_ * (l_ - w_), pi * w_ + 2 * (l_ - w_));
  }

  void longD() {
    putNarrowSideFirst();
    // Only one end is round, so 10 by 30 has a straight part of 25, a half circle and one flat
    // end.
    const float straight = l_ - w_ / 2;
    measure(pi * square(w_) / 8 + w_ * straight, pi * w_ / 2 + w_ + 2 * straight);
  }

  void squarePunch() {
    l_ = w_;
    // The sides are equal by now, so no turn arises, but a corner radius still counts.
    rectangle();
  }

  void rectangle() {
    putNarrowSideFirst();
    const float r = readThirdDimension();
    // The four corners together lose a square of side 2r less a circle of radius r: 10 by 30 with
    // radius 2 has an area of about 296.6.
    measure(w_ * l_ + pi * square(r) - 4 * square(r), 2 * (w_ + l_) - 8 * r + 2 * pi * r);
  }

  void trapezoid() {
    const float slope = std::tan(radians(readThirdDimension()));
    // The smaller size is taken as the height whichever field holds it. Base 30, height 10 and a
    // taper of 45 degrees give a slope of 1, parallel sides of 30 and 10, and an area of 200.
    const auto [height, base] = std::minmax(w_, l_);
    const float flank = height * std::sqrt(1 + square(slope));
    measure(w_ * l_ - slope * square(height), 2 * (base - slope * height + flank));
  }

  void bowTie() {
    const auto [height, base] = std::minmax(w_, l_);
    // The depth of the notch in each short side: 5 for height 10 and 45 degrees, so that 30 by 10
    // keeps an area of 250.
    const float notch = std::tan(radians(readThirdDimension())) * height / 2;
    const float flank = std::sqrt(square(height) / 4 + square(notch));
    measure(w_ * l_ - height * notch, 2 * (base + 2 * flank));
  }

  void singleD() {
    putNarrowSideFirst(turnUnlessDrawn());
    // `l_` is the diameter and `w_` the depth from the flat to the far side: 10 and 8 put the flat
    // 3 from the centre. The distance is negative when less than half the circle is left.
    cutCircle(1, w_ - l_ / 2);
  }

  void doubleD() {
    putNarrowSideFirst();
    cutCircle(2, w_ / 2);
  }

  /// A circle of diameter `l_` with flats at the given distance from its centre.
  void cutCircle(float flats, float distance) {
    const float halfFlat = rootOrZero(square(l_ / 2) - square(distance));
    // The arc that remains, in radians. For diameter 10 and one flat at 3, half the flat is 4 and
    // the sweep about 4.43. `atan2` keeps this right for a negative distance too.
    const float sweep = twoPi - 2 * flats * std::atan2(halfFlat, distance);
    measure(flats * distance * halfFlat + sweep * square(l_) / 8, 2 * flats * halfFlat + sweep * l_ / 2);
  }

  void louver() {
    putNarrowSideFirst();
    // Two quarter circles of radius `w_` with a rectangle between them: 10 by 40 gives 157.1 +
    // 200.
    measure(pi * square(w_) / 2 + w_ * (l_ - 2 * w_), 2 * (l_ - w_) + pi * w_);
  }

  void oneCorner() {
    // Read again because `describeTool` may have put the larger width of the tool's line here.
    w_ = description_.real(Subfield::size);
    putNarrowSideFirst(turnUnlessDrawn());
    const float r = readThirdDimension();
    // A square of side `l_` that lacks a smaller square at one corner, with the inner corner
    // rounded: 20, 10 and radius 2 leave about 300.9.
    measure(square(l_) - square(w_) + square(r) - pi * square(r) / 4,
            2 * l_ + 2 * (l_ - w_) + 2 * (w_ - r) + pi * r / 2);
  }

  void fourCorners() {
    w_ = description_.real(Subfield::size);
    putNarrowSideFirst();
    const float r = readThirdDimension();
    // The shape is a cross with rounded inner corners. Sizes 10 and 30 with radius 2 give arms 8
    // long and 10 wide around a middle of 14 by 14.
    const float armLength = w_ - r;
    const float armWidth = l_ - 2 * w_;
    measure(square(l_ - 2 * armLength) + 4 * armLength * armWidth - pi * square(r),
            2 * pi * r + 4 * armWidth + 8 * armLength);
  }

  // The tool still enters the library, with equal sides and no measures.
  void unknown() {
    warn(join("TOLINT: UNKNOWN TOOL TYPE:", tool_.typeWord.trimmed(), tool_.toolId.view()));
    l_ = w_;
    measure(0, 0);
  }

  /// Existing libraries are written for these exchanges, odd as they are: a given angle replaces the base
  /// angle of a symmetric tool. The angle may be a range "a-b", so "-30" counts as none.
  void orient() {
    static constexpr std::string_view asymmetric[] = {"RADIUS", "SRADIUS",   "SPECIAL", "MULTIRAD",
                                                      "LONGD",  "TRAPEZOID", "LOUVER",  "DSHAPE"};
    const auto opensTypeWord = [&](std::string_view word) { return tool_.typeWord.view().starts_with(word); };
    const float given = reltok(description_[Subfield::angle], '-', 1);
    if (std::abs(given) > tolern.coincidence && std::ranges::none_of(asymmetric, opensTypeWord)) {
      // The sides stay narrow first: 10 by 30 with a given angle of 45 ends as width 10 at -45
      // degrees.
      tool_.angle = given - quarterTurn;
    } else {
      tool_.angle = baseAngle_ + given;
      // The long side becomes the width: rectangles of 10 by 30 and 30 by 10 both end as 30 by 10,
      // at 0 and 90 degrees.
      std::swap(w_, l_);
    }
  }

  Tool& tool_;
  float& w_;
  float& l_;
  const Fields& description_;
  SpecialOutlines& specials_;
  float baseAngle_ = 0;
};

}  // namespace

bool describeTool(Tool& tool, const Fields& description, SpecialOutlines& specials) {
  const std::string_view cuttingType = description[Subfield::cuttingType];
  // Tested first, since for these tools the third subfield is a word and no size. Their width
  // stays that of the line.
  if (isAnyOf(cuttingType,
              {"ROUTER", "DRILL", "RECESS", "RIVET", "MILL", "PLASMA", "SCRIBE", "GAS", "TAP"})) {
    tool.typeWord = cuttingType;
  } else {
    tool.typeWord = description[Subfield::punchType];
    // The larger of the two widths counts, so a description without a size keeps the line's.
    tool.width = std::max(tool.width, description.real(Subfield::size));
  }
  // Left before the rules run, which would warn of an unknown type.
  if (tool.typeWord == "GROUP") return false;
  tool.length = description.real(Subfield::length);
  TypeRules(tool, description, specials).apply();
  return true;
}

}  // namespace dorvinal
