#pragma once

#include "run/settings.h"

namespace dorvinal {

/// True when the site's profile is one of these, with either sign.
template <class... Kinds>
bool inputKindIs(Kinds... kinds) {
  return ((CMDL.inputKind == kinds || CMDL.inputKind == -kinds) || ...);
}

}  // namespace dorvinal
