#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "partmodel/part_model.h"
#include "platform/output_file.h"
#include "support/batch.h"

namespace dorvinal::testing {

/// A test that draws parts into the part file "job.TVS" and exports it, with the font that the build makes.
class Exporting : public Batch {
 protected:
  Exporting();

  /// Begins a shape; the first of a part begins by itself.
  static void shape(ShapeLinks links = {});
  void line(Point begin, Point end) const;
  void arc(const Arc& arc) const;
  void polyline(const PointList& path) const;
  void text(Point at, std::string_view characters, const TextStyle& style = {1, 1}) const;
  /// Four lines from the origin, counter-clockwise.
  void rectangle(float width, float height) const;
  /// Measures the shapes, makes each a loop, and adds the part to the file.
  void endPart(std::string_view name = "P");

  /// Ends the part file, unless that has been done, and exports it. `status` and `output` tell the outcome.
  void tryExport(std::string_view code);
  /// The bytes of an export that must succeed.
  std::string exported(std::string_view code);
  /// The lines of such an export, each of which must end with CR LF.
  std::vector<std::string> exportedLines(std::string_view code);

  Attributes look{.layer = 0, .colour = 2, .style = 1};  ///< Of the segments that follow.
  Status status = Status::Ok;
  std::string output;

 private:
  std::optional<OutputFile> file_;
};

}  // namespace dorvinal::testing
