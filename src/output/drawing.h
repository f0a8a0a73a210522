#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/font/stroke_font.h"
#include "output/layers.h"
#include "output/writer.h"

namespace dorvinal {

/// An output file between its header and its trailer. It applies the rules that all kinds share (colours,
/// filters, the site's maps) and hands what is left to the writer of its kind. One is open at a time, and one
/// that is dropped before `outcls` leaves no trace.
///
///     if (auto dump = Drawing::inifil(path, box, Purpose::StageDump)) {
///       for (int slot = 1; slot <= count; ++slot) dump->outseg(entityAt(slot), storeItems, slot);
///       status = dump->outcls();
///     }
class Drawing {
 public:
  /// Begins a file of the kind of `CMDL.outputTypeCode`; a stage dump is DXF when that code names none, and
  /// is never a raster. The box holds everything that will be drawn. Nothing after a failure (reported).
  static std::optional<Drawing> inifil(std::string_view path, const Box& box, Purpose purpose,
                                       std::span<const Attributes> layers = {});

  /// Writes an entity whose item is one of `items`. Its number serves the message about an unknown type.
  void outseg(const Entity& entity, const Items& items, int number);
  /// Writes a line that stands in no table.
  void outseg(const Line& line, Attributes attributes);
  /// The same for a polyline, given with its two ends.
  void outseg(const PointList& path, Attributes attributes);
  /// The same for a text.
  void outseg(const Note& note, Attributes attributes);

  /// Finishes the file, which only now replaces an earlier one. A failure is reported.
  Status outcls();

  /// For what frames the segments.
  output::Writer& writer() { return *writer_; }
  /// The stroke font; null unless the kind or `CMDL.textAsStrokes` needs it.
  StrokeFont* font() { return font_.get(); }

 private:
  explicit Drawing(OutputKind kind) : kind_(kind) {}

  bool openFont();
  bool select(Attributes given);

  OutputKind kind_;
  output::ExportNames names_;
  std::unique_ptr<StrokeFont> font_;
  std::unique_ptr<output::Writer> writer_;
};

/// The point moved by a distance to the left of a direction, in degrees, and `side` times as far along it.
Point fixpnt(float angle, Point point, float distance, int side);

}  // namespace dorvinal
