#include "readers/drawing/vision/rdvtk.h"

#include "base/numbers.h"
#include "foundation/geometry/compre.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/tokens.h"
#include "readers/common/characters.h"
#include "readers/common/reader_frame.h"
#include "readers/common/value_list.h"
#include "readers/drawing/vision/calibration.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/loaders.h"

namespace dorvinal {
namespace {

constexpr int pointLineWidth = 128;

/// An area to keep, or one to leave out. The number is the contour's layer, colour and style.
enum class Area { Inclusion = 0, Exclusion = 1 };

/// How the reading of a contour ended.
enum class Contour { Read, Dropped, CutOff };

bool isEndLine(std::string_view line) {
  return !contains(line, '.') && inttok(line, ' ', 1) == -1 && inttok(line, ' ', 2) == -1;
}

/// Makes a loop of the points that follow a contour's first: through that one and on to the second again.
void closeLoop(PointList& loop, Point first) {
  if (!loop.empty() && coincide(loop.back().at, first)) loop.pop_back();
  loop.push_back({first});
  loop.push_back({loop.front().at});
}

/// Compresses a loop in the image. Each way round has its own pair of tolerances, in world units.
void compress(PointList& loop, float worldPerImage) {
  constexpr int fewestRows = 4;

  if (loop.count() < fewestRows) return;
  // Clockwise loops take the tolerances of outer contours, the others those of the other shapes.
  using Slot = CompressionSlot;
  const bool clockwise = sgarea(loop) > tolern.coincidence;
  const float forArcs =
      CMDL.compressionTolerances[clockwise ? Slot::outerArcs : Slot::otherArcs] / worldPerImage;
  const float forLines =
      CMDL.compressionTolerances[clockwise ? Slot::outerLines : Slot::otherLines] / worldPerImage;
  loop = compre(loop, {forLines, forLines / 10, forArcs});
}

/// Turns a loop into the path that begins and ends at the vertex before its last. A loop that ends in an
/// arc has none there, and begins at its last.
void beginAtClosingVertex(PointList& loop) {
  if (loop.count() > 1 && !loop[loop.count() - 2].isCentre()) loop.pop_back();
  const Row closing = loop.back();
  loop.insert(loop.begin(), closing);
}

class VisionReader {
 public:
  explicit VisionReader(LineSource& lines) : lines_(lines) {}

  Status read() {
    bool cutOff = false;
    while (!cutOff && lines_.next()) cutOff = readItem() == Contour::CutOff;
    return cutOff || lines_.failed() ? readFailure("RDVTK: UNEXPECTED EOF FOUND ON INPUT DATA") : Status::Ok;
  }

 private:
  Contour readItem() {
    const std::string_view line = lines_.line();
    if (opensWithKeyword(line, "INCLUSION")) return ldsplv(Area::Inclusion);
    if (opensWithKeyword(line, "EXCLUSION")) return ldsplv(Area::Exclusion);
    if (opensWithKeyword(line, "WORLD")) {
      vworld(calibration_);
    } else if (!opensWithKeyword(line, "SCALE")) {
      lines_.warnWithLine("RDVTK: UNKNOWN VERTEC TYPE AT LINE");
    }
    return Contour::Read;
  }

  /// Reads one contour and loads it as a closed polyline on the table.
  Contour ldsplv(Area area) {
    constexpr int countWidth = 6;

    PointList path;
    if (const Contour result = readLoop(path); result != Contour::Read) return result;
    const int countBefore = path.count();
    if (area == Area::Exclusion) compress(path, calibration_.scale());
    const int countAfter = path.count();

    beginAtClosingVertex(path);
    if (!mapToWorld(path)) return drop("LDSPLV: POINT OUTSIDE CALIBRATION AT");
    if (area == Area::Exclusion)
      note(join("COMPRESSION:", intField(countAfter, countWidth), intField(countBefore, countWidth)));
    const int kind = static_cast<int>(area);
    loadPolyline(path, {kind, kind, kind});
    return Contour::Read;
  }

  Contour readLoop(PointList& loop) {
    ValueList values(lines_);
    const Point first = values.xy();
    if (!values) return values.fault() == ValueList::Fault::RanOut ? Contour::CutOff : dropUnreadable();

    while (lines_.next()) {
      const std::string_view line = cut(lines_.line(), pointLineWidth);
      if (isEndLine(line)) {
        closeLoop(loop, first);
        return Contour::Read;
      }
      // A blank line would be a point at the corner of the image, far off the outline, as in the other
      // contour formats; it is passed over.
      if (isBlank(line)) continue;
      loop.push_back({pointInWords(line)});
      if (spline.rowCount() + loop.count() >= Polylines::rowCapacity) {
        warn("LDSPLV: POLYLINE DATA LIMITS HAVE BEEN EXCEEDED");
        return Contour::Dropped;
      }
    }
    return lines_.failed() ? dropUnreadable() : Contour::CutOff;
  }

  bool mapToWorld(PointList& path) const {
    for (Row& row : path) {
      const std::optional<Point> world = bmaprl(calibration_, row.at);
      if (!world) return false;
      row.at = *world;
    }
    return true;
  }

  Contour drop(std::string_view message) const {
    lines_.warnAt(message);
    return Contour::Dropped;
  }

  Contour dropUnreadable() const {
    return drop("LDSPLV: UNEXPECTED ERROR FOUND WHEN READING POLYLINE DATA AT");
  }

  LineSource& lines_;
  Calibration calibration_;
};

}  // namespace

Status rdvtk(std::string_view path) {
  return runReader(path, {"RDVTK:ERROR OPENING FILE ", LineFormat::records()},
                   [](LineSource& lines) { return VisionReader(lines).read(); });
}

}  // namespace dorvinal
