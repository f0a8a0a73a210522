/*
 * Picks the lines, arcs and part data out of a tagged file by scanning each line for angle
 * brackets. An opening tag stores its value or resets state, and the matching end tag uses what
 * was gathered to load an entity. Points pass through one shared buffer that is copied when the
 * enclosing point element closes. Geometry is loaded only inside both a part and a contour, and
 * the part's label follows when the part ends. Reading succeeds at the end tag of the root and
 * fails if the lines run out first.
 */
#include "readers/drawing/rdsig.h"

#include <string>
#include <utility>

#include "base/list.h"
#include "base/numbers.h"
#include "foundation/text/tokens.h"
#include "readers/common/reader_frame.h"
#include "readers/common/swept_arc.h"
#include "run/messages.h"
#include "store/blocks.h"
#include "store/loaders.h"

// These files are scanned for tags line by line, not parsed as XML: there are no attributes, no
// empty-element tags, and a value stands on the line of its tag.

namespace dorvinal {
namespace {

// The match is exact, including case; its end tag stops the scan even in the middle of a line.
constexpr std::string_view rootTag = "SigmaNEST_File";

/// The elements that are open.
class TagStack {
 public:
  void open(std::string_view name) {
    constexpr int capacity = 32768;

    if (names_.count() < capacity) {
      names_.emplace_back(name);
    } else if (!std::exchange(overflowed_, true)) {
      // The exchange lets this warning appear once, however many names are left out.
      warn("RDSIG: TAG STACK LIMITS HAVE BEEN EXCEEDED");
    }
  }

  /// True when the name is that of the innermost element, which is closed. A root is closed by any name.
  bool close(std::string_view name) {
    // An end tag with nothing open matches nothing, and the next outermost element counts as a
    // root again.
    if (names_.empty()) {
      afterRoot_ = false;
      return false;
    }
    const bool matches = names_.back() == name;
    // After <A>, the tag </B> removes A but still returns false, so the caller does not act on it.
    // If <C> is opened next, </D> leaves it open, since C merely follows a root.
    if (matches || (names_.count() == 1 && !afterRoot_)) names_.pop_back();
    if (names_.empty()) afterRoot_ = true;
    return matches;
  }

 private:
  List<std::string> names_;
  bool afterRoot_ = false;  ///< The outermost element only follows a root, and is none itself.
  bool overflowed_ = false;
};

/// What the label of a part says. A text that the part does not give is one blank.
struct PartFields {
  std::string name = " ", material = " ", thickness = " ", grain = "0";
  bool bevelled = false;

  // The order of the five fields is fixed. A bevelled part PLATE of STEEL, 0.5 thick and without a
  // grain, gives "PLATE;STEEL;0.500;0;1".
  std::string label() const {
    return join(name, ';', material, ';', thickness, ';', grain, ';', bevelled ? '1' : '0');
  }
};

// A number too wide for its field comes back as asterisks: 0.25 fits as "0.250", while 12.5 would
// need six characters and is written without the fixed width.
std::string thicknessField(float thickness) {
  constexpr int width = 5, decimals = 3;
  const std::string field = realField(thickness, width, decimals);
  return contains(field, '*') ? decimalText(thickness, decimals) : field;
}

class NestReader {
 public:
  explicit NestReader(LineSource& lines) : lines_(lines) {}

  Status read() {
    while (const auto line = lines_.next()) {
      // A line that opens with a declaration is passed over whole, along with anything behind it.
      if (!line->starts_with("<?")) scan(*line);
      if (finished_) return Status::Ok;
    }
    lines_.renumber(1);
    return lines_.failAt("RDSIG: UNEXPECTED EOF FOUND WHEN READING HEADER AT");
  }

 private:
  void scan(std::string_view line) {
    // In "<x>1.5</x>" the first piece is "x>1.5", giving tag x and value 1.5, and the second is
    // "/x>". A piece without a closing bracket is skipped.
    for (std::size_t bracket = line.find('<'); bracket != std::string_view::npos && !finished_;) {
      line.remove_prefix(bracket + 1);
      bracket = line.find('<');
      const std::string_view piece = line.substr(0, bracket);
      const std::size_t tagEnd = piece.find('>');
      if (tagEnd != std::string_view::npos)
        takeTag(trimmed(piece.substr(0, tagEnd)), piece.substr(tagEnd + 1));
    }
  }

  void takeTag(std::string_view tag, std::string_view value) {
    if (!tag.starts_with('/')) {
      elements_.open(tag);
      // The value is used at once, so it need not wait for the end tag.
      open(tag, value);
    } else if (elements_.close(tag.substr(1))) {
      close(tag.substr(1));
    } else {
      // A mismatched end tag is just noted. Nothing is loaded for it, and the part and contour
      // flags stay as they are.
      note(join("BAD TAG END", tag));
    }
  }

  void open(std::string_view name, std::string_view value) {
    if (float* const real = realOf(name)) {
      *real = reltok(value, ' ', 1);
    } else if (int* const integer = integerOf(name)) {
      *integer = inttok(value, ' ', 1);
    } else if (name == "TSNPart") {
      // Clears the fields so that the label takes nothing from the part before. The new id must be
      // set before the part's first entity is loaded.
      part_ = {};
      inPart_ = true;
      ++blocks.insertId;
    } else if (name == "TSNContour") {
      inContour_ = true;
    } else if (name == "TSNArc") {
      // The angles are the exception to values being carried over: an arc that leaves one out has
      // 0, while radius and centre persist.
      beginAngle_ = endAngle_ = 0;
    } else {
      describePart(name, value);
    }
  }

  // Gives the place where a numeric tag's value is kept, or null for other tags. The three
  // coordinates share point_, whichever point element they belong to.
  float* realOf(std::string_view name) {
    if (name == "x") return &point_.x;
    if (name == "y") return &point_.y;
    if (name == "z") return &point_.z;
    if (name == "rad") return &circle_.radius;
    if (name == "barc") return &beginAngle_;
    if (name == "earc") return &endAngle_;
    return nullptr;
  }

  // Level, colour and style hold for all following elements until another tag changes them.
  int* integerOf(std::string_view name) {
    if (name == "ccw") return &direction_;
    if (name == "level") return &attributes_.layer;
    if (name == "col") return &attributes_.colour;
    if (name == "disp") return &attributes_.style;
    return nullptr;
  }

  void describePart(std::string_view name, std::string_view value) {
    constexpr int nameWidth = 20, grainWidth = 4;

    if (name == "PartName") part_.name = cut(value, nameWidth);
    if (name == "Material") part_.material = cut(value, nameWidth);
    if (name == "Thickness") part_.thickness = thicknessField(reltok(value, ' ', 1));
    if (name == "grain") part_.grain = cut(value, grainWidth);
    // The tag's presence is enough; its value is not looked at.
    if (name == "TAttrBevelKnife") part_.bevelled = true;
  }

  // Runs after the children of the element have been read, so the points and angles it uses are
  // complete.
  void close(std::string_view name) {
    const bool drawing = inPart_ && inContour_;
    if (name == "stpnt") start_ = point_;
    if (name == "endpnt") end_ = point_;
    if (name == "ctrpnt") circle_.centre = point_;
    if (name == "TSNLine" && drawing) loadLine(start_, end_, attributes_);
    if (name == "TSNArc" && drawing) closeArc();
    if (name == "TSNContour") inContour_ = false;
    // The label waits for the end of the part because its fields may come after the contours.
    if (name == "TSNPart" && inPart_) closePart();
    if (name == rootTag) finished_ = true;
  }

  void closeArc() {
    constexpr int counterClockwise = 1;

    // Any direction but 1 means clockwise and swaps the angles, so the arc can be treated as
    // counter-clockwise from here on. Resetting to 1 makes the next arc without a direction
    // counter-clockwise.
    if (std::exchange(direction_, counterClockwise) != counterClockwise) std::swap(beginAngle_, endAngle_);
    start_ = pointAt(circle_, radians(beginAngle_));
    end_ = pointAt(circle_, radians(endAngle_));
    // The arc is handed over end first and clockwise, which is the same curve. With angles 0 and
    // 90 it runs from 90 back to 0.
    loadArc({end_, circle_.centre, start_, Sense::Clockwise}, attributes_);
  }

  /// The label lies on the part's last element.
  void closePart() {
    constexpr TextStyle style{.height = 0.25F, .charWidth = 0.25F, .textFlag = 100};
    constexpr Attributes label{LineKind::contour, 6, 0};

    // start_ and end_ are those of the last line or arc, as closeArc also stores its ends there.
    loadText(start_, end_, part_.label(), style, label);
    inPart_ = false;
  }

  LineSource& lines_;
  TagStack elements_;
  bool inPart_ = false, inContour_ = false, finished_ = false;
  PartFields part_;

  // An element that leaves a value out has that of the one before it.
  Point point_, start_, end_;
  Circle circle_{};
  // In degrees, as read.
  float beginAngle_ = 0, endAngle_ = 0;
  int direction_ = 0;
  Attributes attributes_;
};

}  // namespace

// Each call begins with a new reader, but the block id goes on counting from its shared value.
Status rdsig(std::string_view path) {
  return runReader(path, {"RDSIG:ERROR OPENING FILE ", LineFormat::streamWithLastLine()},
                   [](LineSource& lines) { return NestReader(lines).read(); });
}

}  // namespace dorvinal
