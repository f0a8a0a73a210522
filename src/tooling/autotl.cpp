#include "tooling/autotl.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "foundation/geometry/tolerances.h"
#include "foundation/line_kinds.h"
#include "run/messages.h"
#include "run/options.h"
#include "shapes/conlis.h"
#include "tooling/tolint.h"

namespace dorvinal {
namespace {

/// `CMDL.autoToolingMode`: by what a shape that no punch matches gets its cutting head. Any other value
/// gives it the default head.
enum class Mode {
  NarrowSide = 0,
  LongSide = 1,
  Perimeter = 2,
  Area = 3,
  AnnotateOpenShapes = 6,  ///< By the narrow side; open shapes are never cut, and plain cuts keep their pens.
};

Mode mode() { return static_cast<Mode>(CMDL.autoToolingMode); }

constexpr int noTool = 0;

// The line kinds that the choice gives out.
constexpr int scribed = LineKind::punch;
constexpr int punched = LineKind::marking;  ///< Also for the small holes that a cutting head makes.

/// How closely a punch has to match, in drawing units of any kind.
struct Closeness {
  float size, perimeter;
};

constexpr Closeness matchSteps[] = {
    {0.001F, 0.01F}, {0.002F, 0.02F}, {0.004F, 0.04F}, {0.008F, 0.08F}, {0.016F, 0.16F}};
constexpr Closeness loosest = matchSteps[std::size(matchSteps) - 1];

/// What the choice of a tool looks at.
struct ShapeSize {
  float narrowSide, longSide, perimeter, area;
};

ShapeSize sizeOf(int shape) {
  return {conlis.width[shape], conlis.length[shape], conlis.perimeter[shape], std::abs(conlis.area[shape])};
}

float boxArea(int shape) {
  const Extents& box = conlis.box[shape];
  return (box.xmax - box.xmin) * (box.ymax - box.ymin);
}

bool isOpen(int shape) {
  return !coincide(entryPoint(conlis.firstEntry(shape)), exitPoint(conlis.lastEntry(shape)),
                   tolern.closingGap);
}

bool isTreated(int shape) {
  if (conlis.entries(shape).empty()) return false;
  return CMDL.autoToolingSelector > 0 ? firstKind(shape) == CMDL.autoToolingSelector
                                      : nsting(firstKind(shape));
}

int largestShape() {
  int largest = 1;
  float largestArea = 0;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (const float area = boxArea(shape); area > largestArea) {
      largest = shape;
      largestArea = area;
    }
  }
  return largest;
}

bool isCuttingHead(int tool) { return toldat.perimeter[tool] < 0 && toldat.area[tool] < 0; }
bool isScribe(int tool) { return toldat.perimeter[tool] < 0 && toldat.area[tool] >= 0; }
bool isRouter(int tool) { return isAnyOf(toldat.typeWord[tool], {"ROUTER", "MILL"}); }
bool isSpecial(int tool) { return toldat.typeWord[tool] == "SPECIAL"; }

bool hasMeasures(int tool, const ShapeSize& shape, Closeness within) {
  return equalt(toldat.area[tool], shape.area, within.size) &&
         equalt(toldat.perimeter[tool], shape.perimeter, within.perimeter);
}

bool hasSides(int tool, float width, float length, Closeness within) {
  return equalt(toldat.width[tool], width, within.size) && equalt(toldat.length[tool], length, within.size);
}

bool matchesAsItLies(int tool, const ShapeSize& shape, Closeness within) {
  return hasMeasures(tool, shape, within) && hasSides(tool, shape.longSide, shape.narrowSide, within) &&
         !isRouter(tool) && !isSpecial(tool);
}

bool matchesTurned(int tool, const ShapeSize& shape, Closeness within) {
  return hasMeasures(tool, shape, within) &&
         (isSpecial(tool) || hasSides(tool, shape.narrowSide, shape.longSide, within));
}

/// By how much a cutting head is wider than the mode asks for; nothing when it is too narrow.
std::optional<float> surplusWidth(float width, const ShapeSize& shape) {
  const auto over = [&](float needed) {
    return width >= needed ? std::optional(width - needed) : std::nullopt;
  };
  switch (mode()) {
    case Mode::NarrowSide:
    case Mode::AnnotateOpenShapes:
      return width >= shape.narrowSide ? width - shape.longSide : over(shape.longSide);
    case Mode::LongSide: return width >= shape.narrowSide ? over(shape.longSide) : std::nullopt;
    case Mode::Perimeter: return over(shape.perimeter);
    case Mode::Area: return over(shape.area);
  }
  return std::nullopt;
}

/// The tool library, sorted into its classes.
class Toolbox {
 public:
  Toolbox() {
    for (int tool = 1; tool <= toldat.count; ++tool) {
      if (isCuttingHead(tool)) addHead(tool);
      if (isScribe(tool)) scribe_ = tool;
      if (!std::isnan(toldat.area[tool])) byArea_.push_back(tool);
      longestSide_ = std::max({longestSide_, toldat.width[tool], toldat.length[tool]});
      widestNarrowSide_ = std::max(widestNarrowSide_, std::min(toldat.width[tool], toldat.length[tool]));
    }
    if (mode() == Mode::Perimeter || mode() == Mode::Area) longestSide_ /= 4, widestNarrowSide_ /= 4;
    std::ranges::sort(byArea_, {}, [](int tool) { return toldat.area[tool]; });
  }

  int defaultHead() const { return defaultHead_; }
  int scribe() const { return scribe_; }

  /// True for a shape so small that a punch might be expected for it.
  bool couldHold(const ShapeSize& shape) const {
    return longestSide_ > shape.longSide && widestNarrowSide_ > shape.narrowSide;
  }

  /// The closest punch; of equally close ones, one that lies like the shape, then the first.
  int matchingPunch(const ShapeSize& shape) const {
    const std::span<const int> candidates = toolsOfArea(shape.area);
    for (const Closeness within : matchSteps) {
      for (const auto matches : {matchesAsItLies, matchesTurned}) {
        int first = noTool;
        for (const int tool : candidates) {
          if ((first == noTool || tool < first) && matches(tool, shape, within)) first = tool;
        }
        if (first != noTool) return first;
      }
    }
    return noTool;
  }

  /// The first of the narrowest cutting heads that are wide enough, else the default head.
  int headFor(const ShapeSize& shape) const {
    int best = defaultHead_;
    float least = 900000;
    for (const int head : heads_) {
      if (const auto surplus = surplusWidth(toldat.width[head], shape); surplus && *surplus < least) {
        best = head;
        least = *surplus;
      }
    }
    return best;
  }

 private:
  /// The narrowest head is the default. A router takes its place, but only that of an earlier head.
  void addHead(int tool) {
    heads_.push_back(tool);
    if (isRouter(tool) ? defaultHead_ != noTool : toldat.width[tool] < defaultWidth_) {
      defaultHead_ = tool;
      defaultWidth_ = toldat.width[tool];
    }
  }

  std::span<const int> toolsOfArea(float area) const {
    const auto from = std::ranges::partition_point(
        byArea_, [&](int tool) { return area - toldat.area[tool] > loosest.size; });
    const auto to = std::partition_point(from, byArea_.end(),
                                         [&](int tool) { return toldat.area[tool] - area <= loosest.size; });
    return {from, to};
  }

  std::vector<int> heads_, byArea_;
  int defaultHead_ = noTool;
  float defaultWidth_ = 1000000;
  int scribe_ = noTool;
  float longestSide_ = 0, widestNarrowSide_ = 0;
};

/// What a site should know after the choice: the punches that it lacks, and routers that cannot fit.
class Findings {
 public:
  void addUnmatched(const ShapeSize& shape) {
    const auto known = std::ranges::find_if(unmatched_, [&](const Unmatched& other) {
      return equalt(other.size.longSide, shape.longSide, loosest.size) &&
             equalt(other.size.narrowSide, shape.narrowSide, loosest.size) &&
             equalt(other.size.perimeter, shape.perimeter, loosest.perimeter);
    });
    if (known != unmatched_.end()) {
      ++known->count;
    } else if (unmatched_.size() < maxUnmatched) {
      unmatched_.push_back({shape, 1});
    } else {
      overflowed_ = true;
    }
  }

  void checkRouter(int tool, const ShapeSize& shape) {
    const float diameter = toldat.length[tool] - tolern.coincidence;
    if (isRouter(tool) && (diameter > shape.longSide || diameter > shape.narrowSide)) ++oversizeRouters_;
  }

  void report() const {
    const auto counted = [](int count, std::string_view what) {
      return join(" WARNING: ", intField(count, 11), ' ', what);
    };
    for (const auto& [size, count] : unmatched_) {
      note(counted(count, " NON-MATCHING TOOLS."));
      note(join(messageField(size.longSide), messageField(size.narrowSide), messageField(size.perimeter)));
    }
    if (overflowed_) warn("WARNING: THE LIST OF NON-MATCHING TOOLS IS FULL.");
    if (oversizeRouters_ > 0) warn(counted(oversizeRouters_, " ROUTER PATHS LARGER THEN SHAPE."));
  }

 private:
  static constexpr std::size_t maxUnmatched = 2000;

  struct Unmatched {
    ShapeSize size;
    int count;
  };

  std::vector<Unmatched> unmatched_;
  bool overflowed_ = false;
  int oversizeRouters_ = 0;
};

/// What a shape's entities get; whatever is left out stays as it is.
struct Marking {
  std::optional<int> lineKind, pen;
};

class ToolChoice {
 public:
  void treat(int shape) {
    const Marking marking = markingFor(shape, toolFor(shape));
    // Texts stay texts and the outer contour stays a contour, whichever tool makes them.
    const bool keepsKind = isTextShape(shape) || shape == largest_;
    for (const int entry : conlis.entries(shape)) {
      if (marking.lineKind && !keepsKind) adlnwk.lineKind[slotOf(entry)] = toShort(*marking.lineKind);
      if (marking.pen) adlnwk.colour[slotOf(entry)] = toShort(*marking.pen);
    }
  }

  const Findings& findings() const { return findings_; }

 private:
  static bool annotates() { return mode() == Mode::AnnotateOpenShapes; }
  static int scribedKind() { return annotates() ? LineKind::annotation : scribed; }

  int toolFor(int shape) const {
    if (isTextShape(shape)) return tools_.scribe();
    const ShapeSize size = sizeOf(shape);
    if (!isOpen(shape)) {
      if (const int punch = tools_.matchingPunch(size); punch != noTool) return punch;
    } else if (tools_.scribe() != noTool || annotates()) {
      if (shape == largest_) warn("WARNING:OUTSIDE SHAPE IS SET TO SCRIBE.");
      if (tools_.scribe() != tools_.defaultHead()) return tools_.scribe();
    }
    return tools_.headFor(size);
  }

  Marking markingFor(int shape, int tool) {
    constexpr float smallHoleRatio = 20;
    if (tool == noTool) return annotates() && isOpen(shape) ? Marking{scribedKind()} : Marking{};
    findings_.checkRouter(tool, sizeOf(shape));
    if (tool == tools_.defaultHead()) return defaultHeadMarking(shape, toldat.tool(tool));

    const int pen = toldat.tool(tool).pen();
    if (tool == tools_.scribe()) return {scribedKind(), pen};
    if (!isCuttingHead(tool) || boxArea(largest_) > smallHoleRatio * boxArea(shape)) return {punched, pen};
    return {.pen = pen};
  }

  Marking defaultHeadMarking(int shape, const Tool& head) {
    const ShapeSize size = sizeOf(shape);
    const bool fits = shape != largest_ && tools_.couldHold(size);
    if (fits && head.width > tolern.coincidence) findings_.addUnmatched(size);
    if (CMDL.autoToolingSelector > 0 && head.width >= tolern.coincidence) return {};

    Marking marking;
    if (fits && CMDL.autoToolingSelector > 1) marking.lineKind = punched;
    if (!annotates()) marking.pen = fits ? head.lastPen() : head.pen();
    return marking;
  }

  Toolbox tools_;
  int largest_ = largestShape();
  Findings findings_;
};

}  // namespace

void autotl() {
  ToolChoice choice;
  for (int shape = 1; shape <= conlis.shapeCount; ++shape) {
    if (isTreated(shape)) choice.treat(shape);
  }
  if (!option(Option::Quiet)) choice.findings().report();
}

}  // namespace dorvinal
