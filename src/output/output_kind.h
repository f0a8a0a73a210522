#pragma once

#include "base/type_code.h"

namespace dorvinal {

/// What an output file is written as.
enum class OutputKind { None, Dxf, Iges, Hpg, Hgl, Hgle, Pcl, Bmp, Dc2, Dfx, Cdl, Vtk, Positions };

/// The kind that a type code names, in lower or in upper case; mixed case names none.
OutputKind outputKindOf(const TypeCode& code);

/// True for the plotter dialects.
constexpr bool isPlot(OutputKind kind) {
  return kind == OutputKind::Hpg || kind == OutputKind::Hgl || kind == OutputKind::Hgle;
}

/// True for the kinds that are drawn into pixels.
constexpr bool isRaster(OutputKind kind) { return kind == OutputKind::Pcl || kind == OutputKind::Bmp; }

}  // namespace dorvinal
