#include "base/point_list.h"

#include <algorithm>

namespace dorvinal {

void reversePath(std::span<Row> rows) {
  std::ranges::reverse(rows);
  for (Row& row : rows) {
    if (row.isCentre()) row = Row::centre(row.at, opposite(row.sense()));
  }
}

}  // namespace dorvinal
