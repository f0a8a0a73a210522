#pragma once

#include "base/codes.h"

namespace dorvinal {

/// True for the outlines that form parts and nest.
constexpr bool nsting(int kind) { return kind == LineKind::contour || kind == LineKind::secondContour; }

/// True for labels.
constexpr bool lable(int kind) { return kind == LineKind::label; }

/// True for work that need not close.
constexpr bool openly(int kind) {
  return kind == LineKind::label || kind == LineKind::punch || kind == LineKind::marking ||
         kind == LineKind::sortingPath || kind == LineKind::openPath;
}

/// True for the high kinds, such as tool contours and the work of layer mode.
constexpr bool intern(int kind) { return kind > LineKind::sortingPath; }

}  // namespace dorvinal
