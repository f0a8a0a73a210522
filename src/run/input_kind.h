#pragma once

#include <array>
#include <initializer_list>

#include "run/settings.h"

namespace dorvinal {

/// True when the site's profile is one of these, with either sign.
template <class... Kinds>
bool inputKindIs(Kinds... kinds) {
  return ((CMDL.inputKind == kinds || CMDL.inputKind == -kinds) || ...);
}

/// A set of site profiles, for the tables that choose by profile.
class InputKinds {
 public:
  constexpr InputKinds(std::initializer_list<int> kinds) {
    for (const int kind : kinds) members_[kind] = true;
  }
  /// True for a profile of the set, given without its sign.
  bool has(int kind) const { return kind >= 0 && kind <= highest && members_[kind]; }
  /// True when the site's profile, with either sign, is of the set.
  bool hasCurrent() const {
    return has(CMDL.inputKind) || (CMDL.inputKind >= -highest && has(-CMDL.inputKind));
  }

 private:
  static constexpr int highest = 101;
  std::array<bool, highest + 1> members_{};
};

}  // namespace dorvinal
