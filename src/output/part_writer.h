#pragma once

#include <optional>
#include <string>

#include "output/drawing.h"
#include "partmodel/part_model.h"

namespace dorvinal::output {

/// Both links of the last shape of a part after which a CDL file redraws.
inline constexpr int redrawLink = -5;

/// Writes one part after the other from a model into a drawing.
class PartWriter {
 public:
  PartWriter(Drawing& drawing, const PartModel& part) : drawing_(drawing), part_(part) {}

  /// Writes the part that the model holds, which has a segment. Its number counts from 0; an `inserted` part
  /// that becomes a block also shows in the drawing.
  void write(int number, bool inserted);

 private:
  /// A segment as it is written: a text that became strokes is a polyline with a path of its own.
  struct Segment : Entity {
    int number;
    PointList strokes;
  };

  /// A text that was written, to tell when it is stored twice.
  struct WrittenText {
    Point at;
    std::string characters;
  };

  /// Makes the part's name safe, for its labels too, and opens the part.
  void wtpart(int number, bool inserted);
  /// Writes all segments. Those of a part that only carries extras do not join, so they are never gathered.
  void wtsegs();
  /// Closes the part.
  void wtprte();
  /// Writes the segments from `first` up to, but without, `end` as one, with the looks of the first.
  void frcpol(int first, int end);

  void writeGathered(int shape);
  void writeSingly(const Segment& segment);
  void writeWhole(const Segment& segment, Attributes attributes);
  bool repeatsText(const Segment& segment);

  Segment segmentAt(int number);
  PointList pathOf(const Segment& segment) const;

  Drawing& drawing_;
  const PartModel& part_;
  std::optional<WrittenText> lastText_;
};

}  // namespace dorvinal::output
