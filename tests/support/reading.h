#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/codes.h"
#include "base/status.h"
#include "store/items.h"
#include "support/batch.h"

namespace dorvinal::testing {

using ::testing::UnorderedElementsAre;

/// A test of one reader by itself, which looks at what arrives in the entity store.
class Reading : public InDirectory {
 protected:
  using Reader = Status (*)(std::string_view path);

  /// Writes a file and has the reader read it under the type code.
  static Status readWith(Reader reader, std::string_view code, std::string_view bytes);

  /// The entities of the compacted store, then its extras.
  static std::vector<Entity> entities();
  /// Their geometry, with at most three decimals and without z:
  ///
  ///   "line 0,0 2,0"
  ///   "arc 0,1 cw(0,0) 1,0"
  ///   "polyline 0,0 2,0 ccw(2,1) 2,2"
  ///   "text 1,1 LABEL"
  static std::vector<std::string> geometry();
  static std::string describe(const Entity& entity);
  /// The one entity in the store; the test fails when there are more or none.
  static Entity onlyEntity();
};

}  // namespace dorvinal::testing
