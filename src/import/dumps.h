#pragma once

#include "shapes/sort_tables.h"

// Pictures of an import between its stages, for finding out why a drawing went wrong.

namespace dorvinal {

/// Dumps the entity store as it was read.
void dgread();
/// Dumps the sort tables.
void dgsort(const SortTables& tables);
/// Dumps the chained shapes.
void dgcnct();
/// Dumps the shapes, coloured by their fathers.
void dgdpth();

}  // namespace dorvinal
