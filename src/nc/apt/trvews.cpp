/*
 * Keeps the transform that the TRACUT statements set, and applies it to points. `startTransforms`
 * has to come first, since it makes the two views that `setTransform` then fills and chooses
 * between by setting `views.count`. `transformed` and `transformOffset` read that same count, so a
 * statement acts on the points that are transformed after it.
 */
#include "nc/apt/trvews.h"

#include "foundation/geometry/transforms.h"
#include "nc/apt/redapt.h"
#include "store/views.h"

namespace dorvinal::apt {
namespace {

constexpr int shiftView = 1;
constexpr int matrixView = 2;

void useMatrix(const ViewMatrix& matrix, Point offset) {
  views.count = matrixView;
  views.matrix[matrixView] = matrix;
  views.offset[matrixView] = offset;
}

/// In spite of its name, XROT turns the sheet in its own plane.
void useTurn(float angleInDegrees) {
  // A turn of 90 degrees gives the unit vector (0, 1) and the columns (0, 1, 0), (-1, 0, 0), (0,
  // 0, 1), which take (1, 0) to (0, 1): counterclockwise.
  const Point unit = unitVector(radians(angleInDegrees));
  useMatrix({{unit.x, unit.y, 0, -unit.y, unit.x, 0, 0, 0, 1}}, {});
}

/// Three groups of three elements, each followed by one coordinate of the offset.
void useNumbers(Values numbers) {
  const Point a = numbers.point(1), b = numbers.point(5), c = numbers.point(9);
  useMatrix({{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}},
            {numbers.real(4), numbers.real(8), numbers.real(12)});
}

}  // namespace

void startTransforms() {
  clearViews();
  addView(shiftView, identityMatrix);
  addView(matrixView, identityMatrix);
  views.count = shiftView;
}

void setTransform(std::string_view arguments) {
  constexpr std::string_view matrixOpening = "(MATRIX/";
  constexpr int matrixNumbers = 12;

  const Values values = Values::enclosed(arguments);
  // A statement that matches no case below leaves the shift in force, with the offset it already
  // had.
  views.count = shiftView;
  if (values.is(1, "NOMORE")) {
    views.offset[shiftView] = {};
  } else if (values.is(1, "(MATRIX/TRANSL")) {
    views.offset[shiftView] = values.point(2);
  } else if (values.is(1, "(MATRIX/XROT")) {
    useTurn(values.real(2));
  } else if (values.is(1, "LAST") && values.is(2, "(MATRIX/XROT")) {
    useTurn(values.real(3));
  } else if (values.text.starts_with(matrixOpening) && values.count() == matrixNumbers) {
    useNumbers({values.text.substr(matrixOpening.size())});
  }
}

Point trvews(int id, Point point) {
  for (int view = 1; view <= views.count; ++view) {
    if (views.id[view] != id) continue;
    // The offset is added after the matrix has acted, so it is not turned itself.
    const Point moved = mmult(Matrix::byColumns(views.matrix[view].entries), point) + views.offset[view];
    return views.negateZ != 0 ? moved.withZ(-moved.z) : moved;
  }
  return point;
}

Point transformed(Point point) { return trvews(views.count, point); }

Point transformOffset() { return views.offset[views.count]; }

}  // namespace dorvinal::apt
