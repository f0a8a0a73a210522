#pragma once

#include "base/point_list.h"

namespace dorvinal {

/// Merges arcs that continue each other, and drops repeated rows and the vertices within straight runs.
void remdup(PointList& path);

/// Cleans a tool path and cuts its lead-in and lead-out away, so that the loop between them remains. For the
/// input type NC it may add one closing row.
void remled(PointList& path);

}  // namespace dorvinal
