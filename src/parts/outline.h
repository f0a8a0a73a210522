#pragma once

namespace dorvinal {

/// Turns the arcs of `newPart` into chords; the bits of the mode say which.
void arcspl(int mode);
/// Turns the runs of segments of `newPart` into polylines.
void allspl();
/// Compresses the polylines of `newPart` into lines and arcs.
void cmpspl(float lineTolA, float lineTolB, float arcTol, float otherLineTolA, float otherLineTolB,
            float otherArcTol);

}  // namespace dorvinal
