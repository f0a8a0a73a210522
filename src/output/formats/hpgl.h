#pragma once

#include <cstdint>

#include "output/writer.h"

namespace dorvinal {

/// The plotter as the commands written so far have left it. Points are in drawing units, after the turn.
struct PlotterState {
  float lastX, lastY;  ///< Where the pen is; NaN when that is not known.
  std::int32_t pen;    ///< 0 until one is selected.
  std::int32_t unused;
  float originX, originY;
  std::int32_t width, height;  ///< In plotter units; half of each is taken off, which centres the plot.
  char terminator;
};

extern "C" PlotterState hpgcom;

namespace output {

/// The three plotter dialects: "hpg" for printers, whose commands run together, "hgl" for plotters, and
/// "hgle" for a cutting table that has commands and texts of its own.
class HpglWriter : public TextWriter {
 public:
  using TextWriter::TextWriter;

  void line(const Line& line) override;
  void arc(const Arc& arc) override;
  void polyline(const PointList& path) override;
  void text(const Note& note) override;

 private:
  Status header(const Heading& heading) override;
  bool trailer() override;

  Status fitToPage(float width, float height);
  void useFixedScale(const Box& box);

  /// Draws a line whose points are turned already.
  void hpglin(const Line& line);
  /// The same for an arc.
  void hpgarc(const Arc& arc);
  void deviceText(const Note& note);

  std::string penChange() const;
  std::string sweepArguments(const Arc& arc) const;
  std::string command(std::string_view name, std::string_view arguments = {}) const;
  Point onPage(Point at) const { return turned_ ? rightNormal(at) : at; }

  OutputKind dialect_ = OutputKind::Hpg;
  StrokeFont* font_ = nullptr;
  bool turned_ = false;  // by a quarter turn, to suit the page
  bool penDown_ = false;
};

}  // namespace output
}  // namespace dorvinal
