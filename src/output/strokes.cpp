#include "output/strokes.h"

namespace dorvinal::output {
namespace {

TextPen penFor(const Note& note) {
  return {note.begin, note.style.charWidth, note.style.height, note.style.angle, note.style.textFlag};
}

}  // namespace

PointList txt2sp(const Note& note, StrokeFont& font) {
  // The characters are set side by side and placed as one, so a text on its head runs backwards.
  PointList path;
  float cell = 0;
  for (const char character : note.characters) {
    PointList points = font.expchr(character);
    if (!points.empty()) points.front().code = penLifted;
    for (Row& point : points) point.at.x += cell;
    path.append(points);
    ++cell;
  }
  if (path.empty()) return path;

  TextPen pen = penFor(note);
  scrotr(path, pen);
  for (Row& point : path) point.at.z = note.begin.z;

  // The first point is both the begin and the first row, so that its code survives when texts are gathered.
  path.back().code = 0;
  path.insert(path.begin(), Row{path.front().at});
  return path;
}

List<PointList> splitAtPenLifts(const PointList& path) {
  List<PointList> pieces;
  for (int first = 0, end = 1; first < path.count(); first = end++) {
    while (end < path.count() && path[end].code != penLifted) ++end;
    if (end - first < 2) continue;
    PointList& piece = pieces.emplace_back(path.begin() + first, path.begin() + end);
    piece.front().code = piece.back().code = 0;
  }
  return pieces;
}

List<Line> strokesOf(const Note& note, StrokeFont& font) {
  List<Line> strokes;
  TextPen pen = penFor(note);
  for (const char character : note.characters) {
    PointList points = font.expchr(character);
    scrotr(points, pen);
    for (int next = 1; next < points.count(); ++next) {
      if (points[next].code == 0) strokes.push_back({points[next - 1].at, points[next].at});
    }
  }
  return strokes;
}

}  // namespace dorvinal::output
