#pragma once

#include "nc/text/path_loader.h"

namespace dorvinal::textnc {

/// Follows the tool through the second pass, and collects a path for as long as it is down.
class Tracer {
 public:
  Tracer(const Setup& setup, ToolChanger& tools, Sides& sides);

  /// Follows the move of the line just obeyed.
  void follow();
  /// Loads what is still open at the end of the program, and then the hits.
  void finish();

  /// The start of the current path, which is where texts stand.
  Point& start() { return path_.start(); }

 private:
  bool isDown(float z) const;
  void rise(bool movesInPlane);
  void cut(bool movesInPlane);
  void plunge();
  void addMove();
  void addArc(Point end);
  void finishPath();
  void startPath();

  const Setup& setup_;
  ToolChanger& tools_;
  Sides& sides_;
  PathLoader loader_;
  CutPath path_;
};

}  // namespace dorvinal::textnc
