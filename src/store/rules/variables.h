#pragma once

#include <array>
#include <limits>
#include <string_view>

#include "base/list.h"
#include "store/rules/rules.h"

// What the compiler and the evaluation of the rules share.

namespace dorvinal::rules {

// clang-format off
/// The variables through which the rules see an entity. They are the first names of `cmparamt`.
inline constexpr std::array<std::string_view, 43> variableNames{
    "NXMID", "NYMID", "NZMID",  "NXEND", "NYEND", "NZEND",  "NXBEG", "NYBEG", "NZBEG",
    "NXMAX", "NYMAX", "NZMAX",  "NXMIN", "NYMIN", "NZMIN",  "NLAYER", "NSTYLE", "NCOLOR",
    "XMID", "YMID", "ZMID",     "XEND", "YEND", "ZEND",     "XBEG", "YBEG", "ZBEG",
    "XMAX", "YMAX", "ZMAX",     "XMIN", "YMIN", "ZMIN",     "LAYER", "STYLE", "COLOR",
    "TYPE", "NTYPE", "NTWID", "NTHIT", "NTANG", "NTTXT", "NTFNT"};
// clang-format on

/// The number of one of those variables. Another name does not compile.
consteval int idOf(std::string_view name) {
  std::size_t index = 0;
  while (variableNames.at(index) != name) ++index;
  return static_cast<int>(index) + 1;
}

/// What a literal text begins and ends with.
inline constexpr char literalQuote = '\'';

/// A value without its fraction. One that no integer holds gives the lowest, which is no layer or type.
constexpr int wholePart(float value) {
  constexpr int lowest = std::numeric_limits<int>::min();
  constexpr auto bound = -static_cast<float>(lowest);
  return value > -bound && value < bound ? static_cast<int>(value) : lowest;
}

/// Leaves no rule, and no names but the variables.
void clear();
/// Compiles one more rule; false when the tables are full (reported). One whose keys find no room among the
/// names is left out.
bool addRule(std::string_view layerKey, std::string_view styleKey, std::string_view colourKey,
             std::string_view statements);
/// The rules that select these attributes, in their order.
const List<int>& matching(Attributes attributes);

}  // namespace dorvinal::rules
