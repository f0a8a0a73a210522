/*
 * Writes drawings as programs in several formats that differ only in their patterns. `programFile`
 * turns each contour into a path by filling in the start pattern, one pattern per edge and the
 * end, then shuffles whole paths between the head and the tail. The file also supplies the tool
 * library and a list of panels, which do not come from a drawing.
 */
#include "programs.h"

#include <array>

#include "base/numbers.h"
#include "base/text.h"
#include "formats.h"

namespace dorvinal::bench {
namespace {

constexpr std::string_view gCodeLine = "G1X{x}Y{y}\n";
constexpr std::string_view gCodeArc = "G3X{x}Y{y}I{i}J{j}\n";

// The head and the tail appear once per file, the start and the end once per contour. A field that
// is left out is empty and adds nothing. Without an arc pattern, an arc is written as a line to
// its end point.
constexpr auto allSyntaxes = std::to_array<Syntax>({
    {.code = "iso", .start = "G0X{x}Y{y}\n", .line = gCodeLine, .arc = gCodeArc, .tail = "M30\n"},
    {.code = "NC",
     .head = "%\n(D=1935/0000/0000/0000/0000:R=90:N=Y)\nG76\n",
     .start = "G0X{x}Y{y}\nG1Z-4M7\n",
     .line = gCodeLine,
     .arc = gCodeArc,
     .end = "Z0\n"},
    {.code = "txt",
     .head = "(FORM=TANAKA)\n",
     .start = "G0X{x}Y{y}\nM4\n",
     .line = gCodeLine,
     .arc = gCodeArc,
     .end = "M3\n"},
    {.code = "apt",
     .start = "CUTOUT/ON\nGOTO/{x},{y},0\n",
     .line = "GOTO/{x},{y},0\n",
     .end = "CUTOUT/OFF\n",
     .tail = "FINI\n"},
    {.code = "GGT",
     .start = "X{x}Y{y}*M14*",
     .line = "G1X{x}Y{y}*",
     .arc = "G3X{x}Y{y}I{u}J{v}*",
     .end = "M15*",
     .inThousandths = true},
    {.code = "cpd",
     .start = "N001-01-01M12(A;B;C)\nN001-01-01G01X{x}Y{y}\n",
     .line = "N001-01-01G01X{x}Y{y}\n"},
    {.code = "bxf",
     .head = "ENTITIES {\n",
     .start = "POLYLINE {\nCLOSED TRUE\n",
     .line = "VERTEX {\nPTB {x} {y}\n}\n",
     .end = "}\n",
     .tail = "}\n"},
    {.code = "xyi",
     .start = "{x} {y} 8\n",
     .line = "{x} {y} 0\n",
     .arc = "{u} {v} -1\n{x} {y} 0\n",
     .tail = "0 0 99\n"},
});

std::string filledIn(std::string_view pattern, const Edge& edge, const Syntax& syntax) {
  constexpr std::string_view letters = "xyijuv";
  // An edge without a centre takes its own start instead, which makes the step zero.
  const Xy centre = edge.centre.value_or(edge.from), step = centre - edge.from;
  // The order must match `letters`, since one index serves both.
  const std::array values{edge.to.x, edge.to.y, step.x, step.y, centre.x, centre.y};

  std::string text(pattern);
  for (std::size_t which = 0; which < letters.size(); ++which) {
    const std::string field = join('{', letters[which], '}');
    // Only the first occurrence of a field is replaced, so a pattern can use each field just once.
    if (const std::size_t at = text.find(field); at != text.npos) {
      // In thousandths, 0.375 becomes 375; otherwise the value is written as a decimal number.
      text.replace(at, field.size(),
                   syntax.inThousandths ? std::to_string(rounded(1000 * values[which]))
                                        : decimalText(values[which], 4));
    }
  }
  return text;
}

/// A circle as four arcs, so that its chords still enclose something.
Contour quartered(const Edge& circle) {
  const Xy centre = circle.centre.value_or(circle.from);
  Contour arcs;
  // Each pass turns the radius by 90 degrees: (0.375, 0) becomes (0, 0.375), then (-0.375, 0).
  // Swapping and negating involve no rounding, so the fourth arc ends exactly where the first
  // began.
  for (Xy from = circle.from - centre; arcs.size() < 4;) {
    const Xy to{-from.y, from.x};
    arcs.push_back({centre + from, centre + to, centre});
    from = to;
  }
  return arcs;
}

std::string pathOf(const Contour& contour, const Syntax& syntax) {
  // The start pattern needs only a point, so it gets an edge that ends at the first point of the
  // contour. The contour must not be empty.
  std::string text = filledIn(syntax.start, {.to = contour.front().from}, syntax);
  // A contour of one edge is taken to be a circle. As a single chord it would begin and end at the
  // same point.
  for (const Edge& edge : contour.size() == 1 ? quartered(contour.front()) : contour)
    text += filledIn(edge.centre && !syntax.arc.empty() ? syntax.arc : syntax.line, edge, syntax);
  return text.append(syntax.end);
}

}  // namespace

// The tool 1935 is the one that the head of the "NC" syntax names.
const std::string_view toolLibrary =
    "1/4,0.01,20-21,0,0,0,Y,N,,,,ROUTER\n"
    "1935,0.5,11,0,0,0,Y,N,,,,DRILL\n"
    "FLAME,0.1,8,0,0,0,Y,N,,,,FLAME;TORCH\n";

std::span<const Syntax> syntaxes() { return allSyntaxes; }

// Only contours are written; texts, the block and its insertions are ignored. The edges within a
// path keep their order, because the paths are shuffled as whole pieces.
std::string programFile(const Drawing& drawing, const Syntax& syntax) {
  std::vector<std::string> paths;
  paths.reserve(drawing.contours.size());
  for (const Contour& contour : drawing.contours) paths.push_back(pathOf(contour, syntax));
  return join(syntax.head, shuffled(std::move(paths)), syntax.tail);
}

std::string panelList(int panels) {
  constexpr int panelsPerBlock = 10;
  std::string list;
  for (int panel = 0; panel < panels; ++panel) {
    // Panels 0, 10, 20 and so on open a block, and panels 9, 19 and so on close it with a total.
    // With 25 panels, the last five get a heading but no total.
    if (panel % panelsPerBlock == 0) list += "Grating type,,,19W4 (1-1/4x3/16) A36 Galv\n";
    list += join(",1,A", std::to_string(panel), ",2,5 3/4,2,0,0\n");
    if (panel % panelsPerBlock == panelsPerBlock - 1) list += "Total\n";
  }
  return list;
}

}  // namespace dorvinal::bench
