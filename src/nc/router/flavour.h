#pragma once

#include <string_view>

namespace dorvinal::router {

/// What may hold of a program and its machine. Each is one bit, so that a rule can ask for several.
enum Trait : unsigned {
  Nc = 1U << 0U,
  Bfz = 1U << 1U,
  Cnc = 1U << 2U,
  Mcd = 1U << 3U,
  Thermwd = 1U << 4U,  ///< The machine, whatever the type code.
  R0228 = 1U << 5U,    ///< The first line says so.
  R0229 = 1U << 6U,    ///< The same.

  // These two change with the tool in use.
  WithRouter = 1U << 7U,
  WithoutRouter = 1U << 8U,
};

/// True when every trait that is wanted holds.
constexpr bool allHold(unsigned wanted, unsigned traits) { return (wanted & ~traits) == 0; }

/// How I and J give the centre of an arc, by the G code that selects it.
enum class CentreMode {
  SingleQuadrant = 74,  ///< Distances from the start, whose signs follow from the direction of travel.
  Absolute = 75,        ///< Coordinates; distances while the coordinates are incremental.
  Relative = 76,        ///< Signed distances from the start.
};

/// The kind of program that is being read, and the settings that follow from it.
struct Flavour {
  unsigned traits = 0;
  float cuttingLevel = 0;  ///< At or below this height the tool is in the material.
  CentreMode centreMode = CentreMode::Relative;
  std::string_view toolList;  ///< The drills of a program that names none, separated by "/".
  std::string_view routerId;  ///< The tool in the router's slot.
  int routerSlot = 6;

  /// The flavour that the type code and the machine's name call for.
  static Flavour ofRun();
  /// Takes in the marker that the first line of a program may carry.
  void noteMarker(std::string_view firstLine);

  /// True when at least one of the traits holds.
  bool is(unsigned anyOf) const { return (traits & anyOf) != 0; }
  /// What a coordinate without a decimal point is divided by.
  int divisor() const { return is(Bfz | Cnc | Mcd | Thermwd) ? 1000 : 1; }
};

}  // namespace dorvinal::router
