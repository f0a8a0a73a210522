/*
 * Turns shapes into pen commands for three plotter dialects. The header must come first: it sets
 * the dialect, the font, the turn, the scale in CMDL.plotScale and a fresh hpgcom, on which all
 * later coordinates rest. Shapes then pass through onPage to hpglin or hpgarc, which compare
 * hpgcom with what they need and write a pen change or a move only where it differs. Texts are
 * drawn as strokes, except on the cutting table, which gets the characters themselves.
 */
#include "output/formats/hpgl.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "base/numbers.h"
#include "foundation/geometry/angles.h"
#include "foundation/geometry/tolerances.h"
#include "foundation/text/text.h"
#include "output/formats/fields.h"
#include "output/strokes.h"
#include "run/messages.h"
#include "run/settings.h"
#include "store/polylines.h"

// For plots `CMDL.rasterDpi` is no resolution. Its sign chooses between a plot that fills the page and one at
// a fixed scale, and its size is the number of pens.

namespace dorvinal {

// There is one state for all writers, so two plots must not be written in turns.
PlotterState hpgcom;

namespace output {
namespace {

void setPosition(Point at) { hpgcom.lastX = at.x, hpgcom.lastY = at.y; }

/// Makes the next line or arc begin with a move.
void forgetPosition() {
  // NaN is near no point, so penIsAt fails until a position is set again.
  constexpr float unknown = std::numeric_limits<float>::quiet_NaN();
  setPosition({unknown, unknown});
}

bool penIsAt(Point at) { return coincide(at, {hpgcom.lastX, hpgcom.lastY}); }

int plotterUnits(float length) { return truncated(length * CMDL.plotScale + 0.5F); }

std::string coordinates(Point at) {
  const std::int64_t x = plotterUnits(at.x - hpgcom.originX);
  const std::int64_t y = plotterUnits(at.y - hpgcom.originY);
  // Half the size is taken off after scaling. On a plot 1000 units wide, x runs from -500 to 500;
  // where the size stays 0, it starts at 0.
  return separated(',', std::to_string(x - hpgcom.width / 2), std::to_string(y - hpgcom.height / 2));
}

std::int64_t penCount(OutputKind dialect) {
  // These agree with the NP32 and NP6 that fitToPage writes.
  constexpr int printerPens = 32, defaultPens = 6;
  if (dialect == OutputKind::Hpg) return printerPens;
  return CMDL.rasterDpi == 0 ? defaultPens : std::abs(std::int64_t{CMDL.rasterDpi});
}

/// The cutting table turns its marker in steps of 1.8 degrees, at most a quarter turn either way.
std::string markerTurn(float angle) {
  constexpr float step = 1.8F;
  constexpr int stepLimit = 51;
  angle = std::fmod(angle, halfTurn);
  // An angle past a quarter turn is brought back by a half turn, so 100 becomes -80, which is 44
  // whole steps the negative way: "44,0".
  if (std::abs(angle) > quarterTurn) angle -= std::copysign(halfTurn, angle);
  const int steps = truncated(angle / step);
  return separated(',', intstr(std::abs(steps) % stepLimit), steps >= 0 ? "1" : "0");
}

}  // namespace

Status HpglWriter::header(const Heading& heading) {
  dialect_ = heading.kind;
  font_ = heading.font;

  const Box& box = heading.box;
  // The lower limit keeps fitToPage from dividing by zero when the drawing is a flat line or a
  // point.
  const float width = std::max(tolern.coincidence, box.width());
  const float height = std::max(tolern.coincidence, box.height());
  const bool fits = CMDL.rasterDpi >= 0;
  const bool pageIsWide = CMDL.rasterPageSize[1] > CMDL.rasterPageSize[2];
  // A drawing 10 wide and 5 high is turned on a page 8 wide and 11 high. The table at a fixed
  // scale is never turned.
  turned_ = (fits || dialect_ != OutputKind::Hgle) && (width > height) != pageIsWide;

  // This is the low corner of the box after the turn. A box from (0, 0) to (10, 5) then covers y
  // from -10 to 0, so its origin is (0, -10).
  const Point origin = turned_ ? Point{box.ymin, -box.xmax} : box.low();
  hpgcom = {.originX = origin.x, .originY = origin.y, .terminator = ';'};
  // This must follow the reset, which leaves the position at (0, 0) as if it were known.
  forgetPosition();
  if (fits) return turned_ ? fitToPage(height, width) : fitToPage(width, height);
  useFixedScale(box);
  return Status::Ok;
}

Status HpglWriter::fitToPage(float width, float height) {
  constexpr float metricUnit = 0.025F, inchUnit = 0.00098F;
  const float pageWidth = CMDL.rasterPageSize[1];
  const float pageHeight = CMDL.rasterPageSize[2];
  if (!(pageWidth > 0 && pageHeight > 0)) return fail("INIFIL: BAD PAGE SIZE GIVEN.");

  // The direction with less room sets the scale. A 100 by 50 drawing on a metric page of 200 by
  // 200 fills the width: about 8000 by 4000 units at a scale of 80.
  const bool fillsHeight = height / pageHeight > width / pageWidth;
  const float unit = CMDL.metricUnits != 0 ? metricUnit : inchUnit;
  const int plotWidth = truncated((fillsHeight ? width * pageHeight / height : pageWidth) / unit);
  const int plotHeight = truncated((fillsHeight ? pageHeight : height * pageWidth / width) / unit);
  CMDL.plotScale = (fillsHeight ? pageHeight / height : pageWidth / width) / unit;

  const std::string size = separated(',', intstr(plotWidth), intstr(plotHeight));
  if (dialect_ == OutputKind::Hpg) {
    put(join("\x1B%1-BBPINPS", size), "PUPANP32");
    if (CMDL.rasterDpi != 0) hpgcom.width = plotWidth, hpgcom.height = plotHeight;
  } else {
    put(command("IP0,0,", size), "PU;PA;NP6;");
  }
  return Status::Ok;
}

void HpglWriter::useFixedScale(const Box& box) {
  constexpr float perMillimetre = 40, perInch = 1016, perInchOnTable = 1000;
  const bool metric = CMDL.metricUnits != 0;
  const bool isTable = dialect_ == OutputKind::Hgle;
  const float inchFactor = isTable ? perInchOnTable : perInch;
  // A scale of zero or less counts as not given and becomes 1.
  const float scale = CMDL.requestedPlotScale < tolern.coincidence ? 1 : CMDL.requestedPlotScale;
  CMDL.plotScale = (metric ? perMillimetre : inchFactor) * scale;
  // The pen is taken to rest at the low corner, so a first line from there needs no move.
  if (isTable) setPosition(box.low());

  put("IN;");
  if (isTable && metric) {
    put("VS 75;", "!TA1,100;", "!TA4,100;", "PU 0 0;", "!FN ANC3;", "!RM", "SP1,VS80;", "!TD1,1500,1500;");
  } else {
    put(isTable ? "!RI" : "VS10;");
  }
  put("PA;");
}

bool HpglWriter::trailer() {
  if (dialect_ == OutputKind::Hgle) {
    put("PU;", "!LC;", "XP;");
  } else {
    put(dialect_ == OutputKind::Hpg ? "PUSP0PG" : "PU;PA0,0;SP0;PG;");
  }
  return true;
}

void HpglWriter::line(const Line& line) { hpglin({onPage(line.start), onPage(line.end)}); }

void HpglWriter::arc(const Arc& arc) {
  // A turn does not mirror, so the sense stays as it is.
  hpgarc({onPage(arc.start), onPage(arc.centre), onPage(arc.end), arc.sense});
}

void HpglWriter::polyline(const PointList& path) {
  for (const PointList& piece : splitAtPenLifts(path)) {
    // The pieces go through line and arc because their points are not turned yet.
    forEachPiece(piece, [&](const Line& step) { line(step); }, [&](const Arc& step) { arc(step); });
  }
}

void HpglWriter::text(const Note& note) {
  if (dialect_ == OutputKind::Hgle) {
    deviceText(note);
  } else {
    for (const Line& stroke : strokesOf(note, *font_)) line(stroke);
  }
}

void HpglWriter::hpglin(const Line& line) {
  std::string commands = penChange();
  // Joined lines need no move: A to B and then B to C gives PU A, PD B, PD C.
  if (!penIsAt(line.start)) commands += command("PU", coordinates(line.start));
  put(commands + command("PD", coordinates(line.end)));
  setPosition(line.end);
  penDown_ = true;
}

void HpglWriter::hpgarc(const Arc& arc) {
  std::string commands = penChange();
  const bool moves = !penIsAt(arc.start);
  if (moves) commands += command("PU", coordinates(arc.start));
  // An arc command draws only with the pen down, and a move has just lifted it.
  if (moves || !penDown_) commands += command("PD");
  setPosition(arc.end);
  penDown_ = true;

  if (dialect_ == OutputKind::Hpg) {
    commands += command("AT", separated(',', coordinates(midarc(arc)), coordinates(arc.end)));
  } else if (coincide(arc.start, arc.end)) {
    commands += command("PU") + command("PA", coordinates(arc.centre));
    commands += command("CI", intstr(plotterUnits(arc.radius())) + ",1");
    // CI starts from the centre, so the pen is not at the arc's end. The lost position makes the
    // next shape write its own move.
    forgetPosition();
  } else {
    commands += command("AA", separated(',', coordinates(arc.centre), sweepArguments(arc)));
  }
  put(commands);
}

/// Hands a text to the marker of the cutting table, in a record that it frames with control characters.
void HpglWriter::deviceText(const Note& note) {
  constexpr int recordWidth = 256;
  constexpr std::string_view closing = "\nA111??";
  constexpr char startOfText = '\x02', endOfBlock = '\x17';
  const float angle = note.style.angle - (turned_ ? quarterTurn : 0);
  const std::string opening = join("!ES", startOfText, "051C2Q1E1H", markerTurn(angle), endOfBlock, 'D');
  // The characters are cut so that opening, text and closing together stay within the record.
  const int room = recordWidth - static_cast<int>(opening.size() + closing.size());

  put(command("PU", coordinates(onPage(note.begin))),
      join(opening, cut(note.characters, room), closing, "\r*"), "PS1;");
  forgetPosition();
}

/// The command that selects the pen for the current colour; empty when the plotter holds it already.
std::string HpglWriter::penChange() const {
  const auto pen = static_cast<std::int32_t>(look().colour % penCount(dialect_) + 1);
  // The new pen is stored even though the method is const, so the caller must write the command it
  // gets: a second call returns nothing. Pens count from 1, and with six of them colour 7 takes
  // pen 2.
  return std::exchange(hpgcom.pen, pen) == pen ? "" : command("SP", intstr(pen));
}

/// The sweep in whole tenths of a degree, negative when clockwise, and for plotters the chord angle.
std::string HpglWriter::sweepArguments(const Arc& arc) const {
  constexpr float rounding = 0.001F;  // keeps a right angle from becoming 89.9
  const bool clockwise = arc.sense == Sense::Clockwise;
  const Point from = arc.start - arc.centre;
  const Point to = arc.end - arc.centre;
  // Swapping the cross product measures the sweep along the arc's own sense. From (1, 0) to (0, 1)
  // around the origin it is 90 counterclockwise, and clockwise -90 + 360 = 270, written as -270.
  float sweep = degrees(std::atan2(clockwise ? cross(to, from) : cross(from, to), dot(from, to)));
  if (sweep < 0) sweep += fullTurn;
  const float tenths = std::trunc((sweep + rounding) * 10);
  return join(clockwise ? "-" : "", relstr(tenths / 10), dialect_ == OutputKind::Hgl ? ",1" : "");
}

std::string HpglWriter::command(std::string_view name, std::string_view arguments) const {
  std::string text = join(name, arguments);
  if (dialect_ != OutputKind::Hpg) text += hpgcom.terminator;
  return text;
}

}  // namespace output
}  // namespace dorvinal
