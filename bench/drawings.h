#pragma once

#include <optional>
#include <vector>

// The geometry of the workloads, in inches and free of any file format.

namespace dorvinal::bench {

struct Xy {
  double x = 0, y = 0;

  friend Xy operator+(Xy a, Xy b) { return {a.x + b.x, a.y + b.y}; }
  friend Xy operator-(Xy a, Xy b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(Xy, Xy) = default;
};

/// A line, or a counter-clockwise arc. An arc that ends where it begins is a circle.
struct Edge {
  Xy from, to;
  std::optional<Xy> centre;
};

using Contour = std::vector<Edge>;

struct Drawing {
  std::vector<Contour> contours;
  std::vector<Xy> texts;
  std::vector<Contour> block;
  std::vector<Xy> insertions;  ///< Of the block.
};

/// Separate parts of four lines, four arcs and two round holes.
Drawing sheet(int parts);
/// One plate with round holes.
Drawing perforated(int holes);
/// One wavy closed contour of short lines.
Drawing outline(int lines);
/// The same with a gap that is too wide to close.
Drawing openChain(int lines);
/// A sheet with ten texts beside each part.
Drawing strayTexts(int parts, int texts);
/// A wavy contour with round holes.
Drawing perforatedOutline(int lines, int holes);
/// A sheet on which everything is drawn three times.
Drawing tripled(int parts);
/// Insertions of a block that holds a part with one hole.
Drawing inserted(int insertions);
/// A stack of flat diamonds whose lines all run from left to right, so that the x of the endpoints rises and
/// falls in turn: on a power of two, the worst case of Shell's sort.
Drawing diamonds(int endpoints);

}  // namespace dorvinal::bench
