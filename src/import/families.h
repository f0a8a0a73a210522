#pragma once

#include "foundation/line_kinds.h"
#include "run/options.h"
#include "shapes/conlis.h"

// The steps of the nesting analysis and the terms that they share. No step may close a cycle of fathers.

namespace dorvinal::nesting {

/// Only what has the same insertion may nest; unless the options say so, everything has.
template <class Record>
Insertion insertionOf(const Record& record, int index) {
  return option(Option::NestWithinBlock) ? record.insertion(index) : Insertion{};
}
/// The insertion of a shape's first entity.
inline Insertion insertionOf(int shape) { return insertionOf(adlnwk, conlis.firstSlot(shape)); }

/// True for a shape that begins or ends with contour work.
inline bool isNestable(int shape) { return nsting(firstKind(shape)) || nsting(lastKind(shape)); }

/// The area of a shape's box.
inline float boxArea(int shape) { return conlis.box[shape].width() * conlis.box[shape].height(); }

/// The highest shape that a shape's fathers lead to, and how many steps above it that lies.
struct Ancestor {
  int shape, depth;
};

/// Fathers are followed no further than this unless a caller asks for more.
inline constexpr int deepestLevel = 100;

/// Follows the fathers of a shape.
inline Ancestor topmost(int shape, int maxDepth = deepestLevel) {
  Ancestor top{shape, 0};
  while (top.depth < maxDepth && conlis.father[top.shape] > 0)
    top = {conlis.father[top.shape], top.depth + 1};
  return top;
}

/// Makes every shape and extra the child of the closed outline directly around it.
void findContainers();

/// Hands texts, other work that is no outline, and extras to the part on whose material they lie or, when
/// they lie on none, to a part nearby.
void attachToParts();

/// Fills `conlis.order`: each sorting path with the shapes that it visits, then all others.
void orderShapes();

}  // namespace dorvinal::nesting
