#pragma once

#include "base/codes.h"
#include "base/point_list.h"
#include "nc/text/dialects.h"
#include "nc/text/sides.h"
#include "nc/text/tool_changer.h"
#include "tooling/rempun.h"

namespace dorvinal::textnc {

/// What the tool has cut since it last went down.
struct CutPath {
  PointList rows{Row{}};  ///< The first is the start, which follows the tool while it is up.
  SheetSide side = SheetSide::Any;
  float hitAngle = 0;

  Point& start() { return rows.front().at; }
  /// True while there is nothing but the start.
  bool isBare() const { return rows.count() == 1; }
};

/// Makes finished paths into contours, open work, holes and hits.
class PathLoader {
 public:
  PathLoader(const Setup& setup, const ToolChanger& tools, Sides& sides)
      : setup_(setup), tools_(tools), sides_(sides) {}

  /// Loads the path, or records it as a hit. Its rows are used up.
  void load(CutPath& path);
  /// Loads the outlines of the hits that have been recorded.
  void finish() const;

 private:
  /// The tool in use, for a press, whose tools are those of the library.
  Tool pressTool() const;
  void strike(const CutPath& path);
  void punch(Hit hit);
  void drill(Point at, int style) const;
  void loadSegment(CutPath& path);
  Attributes shape(PointList& rows, int side);
  Attributes shapePressPath(PointList& rows, int side);
  Attributes shapeCutPath(PointList& rows, int side) const;
  void offset(PointList& rows, float width, bool closed) const;
  void loadPath(const PointList& rows, Attributes attributes);

  const Setup& setup_;
  const ToolChanger& tools_;
  Sides& sides_;
  HitRecorder hits_;
  int lastStyle_ = 0;  ///< The outlines of the hits take the style of the last path.
};

}  // namespace dorvinal::textnc
