#pragma once

#include <string>
#include <string_view>

#include "support/batch.h"

namespace dorvinal::testing {

/// The name under which an automate run reported its first part.
inline std::string expandedName(const Outcome& outcome) {
  constexpr std::string_view heading = "EXPANDING:";
  EXPECT_THAT(outcome.log, HasSubstr(heading));
  const std::string rest = outcome.log.substr(outcome.log.find(heading)).substr(heading.size());
  return rest.substr(0, rest.find('\n'));
}

}  // namespace dorvinal::testing
