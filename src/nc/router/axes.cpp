/*
 * Turns the words of a program line into positions and arcs on the sheet. A line begins with
 * `startLine`, which keeps the old values as `previous`; once the new words are in, `resolve`
 * makes them absolute, and only then do `end` and `arc` hold good. `resolve` alters the words in
 * place, so it may run only once for a line, and `rename`, which reads them unconverted, has to
 * come before it.
 */
#include "nc/router/axes.h"

#include "foundation/geometry/arcs.h"
#include "foundation/geometry/distances.h"
#include "foundation/geometry/tolerances.h"
#include "nc/arc_centre.h"

namespace dorvinal::router {
namespace {

/// Calls `visit(word, value)` for each modal letter.
template <class Visit>
void forEachModal(AddressWords& words, Axes::Values& values, Visit visit) {
  for (std::size_t at = 0; at < values.size(); ++at) visit(words[Axes::modalLetters[at]], values[at]);
}

/// Guessed signs easily give a centre that is wrong: such an arc is next to flat, or more than a half circle.
bool isDoubtful(const Arc& arc) {
  const float radius = arc.radius();
  const float bulge = radius - mhit3d(arc.start, arc.centre, arc.end, tolern.coincidence);
  // Both limits have to hold, so the second, which shrinks with the radius, decides below a radius
  // of 0.1.
  return (bulge < 5 * tolern.coincidence && bulge < 50 * radius * tolern.coincidence) || arcang(arc) > pi;
}

}  // namespace

void Axes::setDivisor(int divisor, bool negatesZ) {
  for (const char letter : std::string_view("XYIJKR")) words[letter].divisor = divisor;
  words['Z'].divisor = negatesZ ? -divisor : divisor;
}

void Axes::startLine() {
  forEachModal(words, previous, [](const Word& word, float& before) { before = word.real; });
  words.clearSeen();
  heightIsAbsolute = renamesPosition = false;
}

void Axes::withdraw() {
  forEachModal(words, previous, [](Word& word, float before) { word.real = before, word.seen = false; });
}

void Axes::rename(bool keepsOffset) {
  const float unit = metric ? inchesPerMillimetre : 1;
  const auto move = [keepsOffset, unit](float& by, const Word& word, float before) {
    // At X10, a line that names the position X0 gives an offset of 10, or 13 if an offset of 3 is
    // kept. Words are not resolved yet, hence the unit.
    if (word.seen) by = (keepsOffset ? by : 0) + before - word.real * unit;
  };
  renamesPosition = true;
  move(offset.x, words['X'], start().x);
  move(offset.y, words['Y'], start().y);
  move(offset.z, words['Z'], start().z);
}

void Axes::restore() {
  previous = saved;
  forEachModal(words, saved, [](Word& word, float value) { word.real = value; });
}

void Axes::jumpToHeight(float height) { words['Z'].real = previous[modalLetters.find('Z')] = height; }

void Axes::moveToHeight(float height) {
  words['Z'].real = height;
  // Marked as given, the height is still converted by `resolve` when the program is metric.
  words['Z'].seen = heightIsAbsolute = true;
}

void Axes::resolve() {
  // The conversion comes first, because the previous values that increments are added to are
  // already in inches.
  for (const char letter : modalLetters) {
    if (metric && words[letter].seen) words[letter].real *= inchesPerMillimetre;
  }
  lay(alongX, words['X'], words['I']);
  lay(alongY, words['Y'], words['J']);
  if (absolute || renamesPosition) return;
  if (words['X'].seen) words['X'].real += start().x;
  if (words['Y'].seen) words['Y'].real += start().y;
  if (words['Z'].seen && !heightIsAbsolute) words['Z'].real += start().z;
}

void Axes::lay(const Layout& layout, Word& coordinate, Word& centre) const {
  const auto place = [&layout](Word& word) {
    // With a mirror of 48 and a shift of 1, a flipped 10 becomes 39.
    word.real = (layout.flipped ? layout.mirror - word.real : word.real) + layout.shift;
  };
  if (coordinate.seen) place(coordinate);
  if (!centre.seen) return;
  if (centreIsAbsolute()) {
    place(centre);
  } else if (layout.flipped) {
    // A distance is a difference of two coordinates, so mirror and shift cancel out and only the
    // sign turns.
    centre.real = -centre.real;
  }
}

std::optional<Arc> Axes::arc(Sense programmed) const {
  // Mirroring one axis reverses the sense; mirroring both amounts to a half turn, which keeps it.
  const Sense sense = alongX.flipped == alongY.flipped ? programmed : opposite(programmed);
  const Arc arc{start(), centre(sense).withZ(midpoint(start(), end()).z), end(), sense};
  if (coincide(arc.centre, arc.start)) return std::nullopt;
  if (centreMode == CentreMode::SingleQuadrant && isDoubtful(arc)) return std::nullopt;
  return arc;
}

Point Axes::centre(Sense sense) const {
  if (words['R'].seen) return centreFromRadius(start(), end(), words['R'].real, sense);

  const Word& i = words['I'];
  const Word& j = words['J'];
  if (centreIsAbsolute()) return {i.seen ? i.real : start().x, j.seen ? j.real : start().y};

  const Point way{i.seen ? i.real : 0, j.seen ? j.real : 0};
  return start() +
         (centreMode == CentreMode::SingleQuadrant ? withImpliedSigns(way, end() - start(), sense) : way);
}

}  // namespace dorvinal::router
