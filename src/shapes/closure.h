#pragma once

namespace dorvinal {

/// Moves the seam of every full circle to an entity's end that lies on it, so that the two can chain.
void brkcir();

/// True when the entity of an endpoint is a line of no length.
bool ponseg(int endpoint);

/// Looks for the longest closed loop that starts earliest in a shape, and notes it, or that there is none,
/// in `conlis`.
bool shpcls(int shape, float tolerance);

/// Finds the loop of every chained shape with the smallest tolerance that gives one. A shape that should
/// close and does not is reported and gets a mark at its open end.
void closeShapes();

/// True for a shape that has a closed loop.
bool closed(int shape);

}  // namespace dorvinal
