/*
 * Looks up what a G or M code tells the reader of a router program to do, given the traits of that
 * program. Both public functions hand a table of rules to `lookUp`, which goes through it from the
 * top and stops at the first match. The rules for particular traits therefore have to stand above
 * the general ones for the same code. A code that is known to have no effect gives `Nothing`,
 * while an unknown one gives an empty result, so a caller can tell them apart.
 */
#include "nc/router/codes.h"

#include <algorithm>
#include <vector>

#include "nc/router/flavour.h"

namespace dorvinal::router {
namespace {

// Asks for no trait, so a rule with it fits any program.
constexpr unsigned always = 0;

/// The first rule for a code whose traits all hold gives its meaning.
template <class Meaning>
struct Rule {
  unsigned traits;
  std::vector<int> codes;
  Meaning meaning;
};

template <class Meaning>
std::optional<Meaning> lookUp(const std::vector<Rule<Meaning>>& rules, int code, unsigned traits) {
  for (const Rule<Meaning>& rule : rules) {
    if (allHold(rule.traits, traits) && std::ranges::count(rule.codes, code) > 0) return rule.meaning;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Preparation> meaningOfG(int code, unsigned traits) {
  using enum Preparation;
  // G28 lifts under `R0229`, but otherwise falls through to the last rule and does nothing. The
  // table is built once, on the first call.
  static const std::vector<Rule<Preparation>> rules{
      {always, {0, 1, 2, 3}, SetMotion},

      {R0228, {97}, Nothing},

      {R0229, {28, 52}, Lift},
      {R0229, {81}, StartDrilling},
      {R0229, {80}, StopDrilling},
      {R0229, {8}, Nothing},

      {Thermwd, {52, 990}, Park},

      {always, {4, 98}, Stay},
      {always, {20, 70}, Inches},
      {always, {21, 71}, Millimetres},
      {always, {74, 75, 76}, SetCentreMode},
      {always, {90}, Absolute},
      {always, {91}, Incremental},
      {always, {92}, Rename},
      {always, {99}, ClearOffset},
      {always, {17, 28, 40, 41, 42, 43, 49, 53, 54, 55, 56, 57, 58, 59, 80, 93, 94, 95}, Nothing},
  };
  return lookUp(rules, code, traits);
}

std::optional<Order> meaningOfM(int code, unsigned traits) {
  using enum Command;
  // M3 cuts when `R0229` and `WithRouter` both hold; with `R0229` alone it reaches the last rule
  // and does nothing. The number goes with the drill commands: M36 selects drill 2 under `Bfz`,
  // and drills with it elsewhere.
  static const std::vector<Rule<Order>> rules{
      {R0229, {6, 8}, {Nothing}},

      {Thermwd, {3}, {StartSpindle}},
      {Thermwd, {5}, {StopSpindle}},
      {Thermwd, {31}, {Nothing}},

      {R0228, {2, 3, 90}, {Nothing}},
      {R0228, {5}, {StopDrilling}},
      {R0228, {12}, {Cut}},
      {R0228, {22}, {ClosePath}},

      {R0229 | WithRouter, {3}, {Cut}},
      {R0229 | WithRouter, {5}, {ClosePath}},

      {Bfz, {26, 92}, {SelectDrill, 1}},
      {Bfz, {36, 93}, {SelectDrill, 2}},
      {Bfz, {46, 94}, {SelectDrill, 3}},
      {Bfz, {76, 95}, {SelectDrill, 4}},
      {Bfz, {86, 96}, {SelectDrill, 5}},
      {Bfz, {97}, {SelectDrill, 7}},
      {Bfz, {7, 91}, {Cut}},
      {Bfz, {90}, {PutToolAway}},
      {Bfz, {10}, {SavePosition}},
      {Bfz, {11}, {RestorePosition}},
      {Bfz, {15}, {Lower}},
      {Bfz | WithoutRouter, {16}, {RaiseDrill}},
      {Bfz | WithRouter, {8, 16}, {RaiseRouter}},

      {Cnc, {51}, {Drill, 1}},
      {Cnc, {52}, {Drill, 2}},
      {Cnc, {53}, {Drill, 3}},
      {Cnc, {54}, {Cut}},

      {always, {26}, {Drill, 1}},
      {always, {36}, {Drill, 2}},
      {always, {46}, {Drill, 3}},
      {always, {76}, {Drill, 4}},
      {always, {86}, {Drill, 5}},
      {always, {7, 11}, {Cut}},
      {always, {9, 15}, {ClosePath}},
      {always, {0, 1, 2, 3, 4, 5, 6, 8, 30, 51, 52, 61, 62}, {Nothing}},
  };
  return lookUp(rules, code, traits);
}

}  // namespace dorvinal::router
