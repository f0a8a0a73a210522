#pragma once

#include <functional>
#include <optional>
#include <queue>
#include <vector>

#include "base/list.h"
#include "partmodel/part_model.h"

namespace dorvinal {

/// True when the drawing has shapes that lie neither directly inside the first part nor are its outline.
bool hasMultipleParts();
/// Warns of that, unless the options silence reports about shapes.
void reportMultipleParts();

/// One walk through the nested shapes of `conlis`, part by part. A part is an outer shape and the shapes
/// directly inside it; a shape inside one of those, an island, is the outer shape of a later part.
class PartFinder {
 public:
  /// Reports or leaves out the shapes that are too small to cut.
  explicit PartFinder(int shapeMark);

  /// Moves on to the next part and gives its outer shape.
  std::optional<int> next();
  /// The parts found so far.
  int partCount() const { return partCount_; }

  /// Appends the holes of the current part to `newPart` and gives their area.
  float packHoles();
  /// Appends its outer shape and gives its area; nothing when that left no segment.
  std::optional<float> packOuter();
  /// Keeps the islands of the current part with their holes when shapes have been put in front of these.
  void shiftHoles(int count);

 private:
  /// The shapes directly inside a shape, without those that are left out, are linked from one to the next
  /// in the order of `conlis`, so that many small parts need no list each.
  struct Node {
    int position = 0;                                    // in the order of `conlis`
    int firstChild = 0, lastChild = 0, nextSibling = 0;  // shapes; 0 for none
    ShapeLinks links;
  };

  /// Puts a shape behind those found directly inside `parent` so far.
  void addChild(int parent, int child);
  /// Calls `visit` with each shape directly inside `shape`, in the order of `conlis`.
  template <class Visit>
  void forEachChild(int shape, Visit visit) const {
    for (int child = nodes_[shape].firstChild; child != 0; child = nodes_[child].nextSibling) visit(child);
  }

  List<Node> nodes_;  // by shape; node 0 has the shapes that nothing encloses
  // The outer shapes that wait go in the order of `conlis`. Those that nothing encloses are already in that
  // order and are walked; only islands, which most drawings lack, go into a queue.
  int nextTopShape_ = 0;                                                // 0 behind the last
  std::priority_queue<int, std::vector<int>, std::greater<>> islands_;  // their positions
  int outer_ = 0;
  int partCount_ = 0;
};

}  // namespace dorvinal
