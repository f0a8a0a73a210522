#pragma once

#include "shapes/sort_tables.h"

namespace dorvinal {

/// Fills `conlis` anew from the compacted store. Every text and isolated point becomes a shape by itself.
/// The other shapes each start with lead-in work and run on through line work and lead-out work; line work
/// and lead-out work that none of them reaches is in no shape.
void chainShapes(SortTables& tables);

}  // namespace dorvinal
