/*
 * Runs one sample program for each machine dialect of the text NC reader and expects the same
 * plate from them, give or take a turn or a tool offset. A sample names its type codes, an
 * optional FORM and its program; textOf builds the file, import or run reads it, and expectPlate
 * measures the segments in job.TVS. Other tests check the cutting height that selectDialect picks,
 * state left over between programs, the kerf, and truncated input. Many samples depend on the
 * tools that the NcDialects fixture writes beforehand.
 */
#include "nc/text/dialects.h"

#include "programs.h"
#include "store/coment.h"
#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

// Every machine makes the same plate, from 1,1 to 5,3: by going round it, or with one stroke of a punch.

const std::string outline = "G1X5.Y1.|X5.Y3.|X1.Y3.|X1.Y1.|";
// The same loop in relative steps, for controls that read coordinates as increments: from 1,1 the
// tool goes to 5,1, 5,3, 1,3 and back.
const std::string stepwise = "G1X4.|Y2.|X-4.|Y-2.|";
const std::string bit = "(+++TOOL=0.25,BIT,1)|";

/// The plate between two codes, and a move behind it that must not cut.
std::string cutting(std::string_view on, std::string_view off, std::string_view moves = outline) {
  // The moves must end with a bar, since the off code follows them directly. If a reader missed
  // that code, the move to 9,9 would be cut and widen the measured box.
  return join("G0X1.Y1.|", on, '|', moves, off, "|G0X9.Y9.|M2");
}

constexpr tvs::Bounds plate{1, 1, 5, 3};
/// The tool ran counter-clockwise, and its left edge is taken.
constexpr tvs::Bounds inset{1.125, 1.125, 4.875, 2.875};
// The plate after a quarter turn clockwise: x,y becomes y,-x, so the corner 5,3 lands on 3,-5.
constexpr tvs::Bounds turned{1, -5, 3, -1};
// Half of the 0.25 bit is taken off each side.
constexpr tvs::Bounds turnedInset{1.125, -4.875, 2.875, -1.125};

struct Sample {
  std::vector<std::string> codes;
  std::string form;  ///< Empty where the type code chooses it.
  std::string lines;
  // The kind and colour expected of every segment. Kind 1 marks a contour; samples of another kind
  // must end with a warning.
  int kind = 1, colour = 1;
  tvs::Bounds box = plate;
};

// Cutting heights are approached from both sides, as with THERMWOOD53, where a ZTOP of 1.25 lets
// Z-1.5 cut and Z-1 not. Moves to X7 or X9 stand where the tool must be off. The punch samples
// make one hit at 3,2 with a tool 4 wide and 2 high; turned by 90 degrees it covers 2,0 to 4,4.
// The HEI program has strokes to and from 2,2 that must be missing from the result, because they
// would add to the measured length.
const std::vector<Sample> samples = {
    // Routers
    {{"txt", "TXT"}, "", bit + cutting("Z-3.", "Z0"), 1, 9, turnedInset},
    {{"txt"}, "ONSRUD", bit + cutting("M8", "M9"), 1, 9, turnedInset},
    {{"txt"}, "THERMWOOD", bit + cutting("Z3.", "Z2."), 1, 1 + 7, inset},
    {{"txt"}, "THERMWOOD53", bit + "(ZTOP=1.25)|" + cutting("Z-1.5", "Z-1."), 1, 1 + 7, inset},
    {{"txt"}, "TALMOR", bit + "Z1.|" + cutting("Z0.25", "Z1."), 4, 9},
    {{"the", "THE"}, "", bit + "G80|" + cutting("Z0.25", "M80"), 4, 9},
    {{"acr", "ACR"}, "", bit + "Z-2.2|" + cutting("Z-3.", "Z-2.2M90"), 4, 9},
    {{"shod", "SHOD"},
     "",
     bit + "(RESERVE|X7.Z-1.)|Z1.M3|" + cutting("Z0", "G49|M5|Z-1.|X7.|Z1."),
     1,
     9,
     turned},
    {{"mult", "MULT"}, "", bit + "M12|" + cutting("Z0.5", "Z-1.|M22|Z1.|X7.|Z-1."), 1, 9, turned},
    {{"kom", "KOM"}, "", "T2(TOOL.BIT)|M7|" + cutting("G0Z0", "G0Z1."), 1, 9},
    {{"hei", "HEI"}, "", "X2000Y2000|Z-3000|X1000Y1000|X5000|Y3000|X1000|Y1000|X2000Y2000|X3000|Z0", 1, 5},
    {{"txt"}, "SKALAR", "(CONTOUR=12,0.5)|" + cutting("Z-3.", "Z0"), 1, 12},

    // Lasers and cloth cutters
    {{"txt"}, "MAZAK", bit + cutting("G84", "M23"), 1, 9},
    {{"txt"}, "LUMONICS", bit + cutting("P2", "P1"), 1, 9},
    {{"txt"}, "CINCI", bit + cutting("G85", "X8.M47"), 1, 9},
    {{"txt"}, "cl707", bit + cutting("(G100)", "(G101)"), 1, 9},
    {{"txt"}, "TANAKA", cutting("G100|G100X7.", "M135")},
    {{"txt"}, "TRUMPF", bit + cutting("TC_LASER_ON(1,\"T\")", "TC_LASER_OFF(2)") + "|ENDE_PROGRAMM", 1, 9},
    {{"txt"}, "BYSTRONIC", cutting("M4L1", "M5")},
    {{"gfm", "GFM", "gfms", "gfml", "gfm3"}, "", cutting("G1M3", "M5")},
    {{"gfma", "GFMA"}, "", "EXTERN CUT(REAL)|G641|" + cutting("G1M3A90", "M11")},

    // Torch controls
    {{"bin", "BIN"}, "", cutting("M21", "M20")},
    {{"xl2", "XL2", "ltc", "LTC"}, "", cutting("M20", "M21", stepwise)},
    {{"mg", "MG"}, "", cutting("M8", "M9", stepwise)},
    {{"mgn", "MGN"}, "", cutting("M7", "M8", stepwise)},
    {{"lte", "LTE"}, "", cutting("M70", "M73", "G21X5.Y1.|Y3.|X1.|Y1.|")},
    {{"ltk"}, "", cutting("G0Z0", "G0Z1.")},
    {{"LTK"}, "", cutting("M65", "M66")},
    {{"flow", "FLOW"}, "", cutting("M8", "M9|M10A5")},
    {{"txt"}, "PEDI", cutting("M60", "M63")},
    {{"txt"}, "HUFFMAN", cutting("M61", "M71")},

    // Presses
    {{"661"}, "", "T2(TOOL:PLATE-AT 0)|X3000Y2000M75|M85|X9000", 5, 7},
    {{"661"}, "", "T2(TOOL:PLATE-AT 0)|G70X1000Y1000|X3000Y2000|M85|X9000", 5, 7},
    {{"661"}, "WHITNEY647", "T3(TOOL:FLAME)|" + cutting("M26", "M25"), 1, 8},
    {{"260"}, "", "M6(TLPLATE)|X3.Y2.M25|M20|X9.", 5, 7},
    {{"600"}, "", "TC_TOOL_NO(\"PLATE\")|PUNCH_ON|X3.Y2.|PUNCH_OFF|X9.", 5, 7},
    {{"600"}, "TRUMPF 600L", "TC_TOOL_NO(\"PLATE\")|PUNCH_ON|X3.Y2.C1=DC(90)|PUNCH_OFF", 5, 7, {2, 0, 4, 4}},
    {{"fin", "FIN"}, "", "L80T02|(TOOL:PLATE)|X3.Y2.Z90.M25|M20|X9.", 5, 7, {2, 0, 4, 4}},
    {{"FINL"},
     "",
     "X7M25|ACCURACY|LASER_START|" + cutting("START_CUTTING", "STOP_CUTTING") + "|;#|START_CUTTING|X0",
     4,
     3},
    {{"ape", "APE"}, "", "(TOOL:PLATE)|X3.Y2.T2|M100|X9.", 5, 7},
    {{"wie", "WIE"}, "", "T3(FLAME)|X1.Y1.|M111|LAL/X5.Y1.|LAL/Y3.|LAL/X1.|LAL/Y1.|M23|X9.", 1, 8},
    {{"pul", "PUL"}, "", "HEADER|T\"PLATE\"|X3.Y2.|G80|G60|X9.", 5, 7},
    {{"far", "FAR"}, "", "(TOOL:PLATE)|T2|G0X3.Y2.|G82|G0X9.", 5, 7},
};

using CutHeight = InDirectory;

TEST_F(CutHeight, ComesFromTheTypeUnlessTheDialectNameSetsIt) {
  const struct {
    const char *code, *form;
    float height;
  } cases[] = {
      {"txt", "FANUC", -2},     {"acr", "ACRAMAT", -2.5F},    {"ltk", "LTEC", 0.25F},
      {"the", "THERMAL", 0.5F}, {"txt", "TALMOR", 0.5F},      {"mult", "MULTI", 0.1F},
      {"txt", "SHODA", 0.1F},   {"mult", "TANAKA", 0},        {"mult", "THERMAL", 0.5F},
      {"the", "MULTI", 0.1F},   {"txt", "THERMWOOD", -1.25F},
  };
  for (const auto& [code, form, height] : cases) {
    CMDL.inputTypeCode = code;
    // Comments from the case before must go first, and both new ones must be stored before the
    // dialect is selected, because the choice depends on them.
    clearComments();
    storeComment("FORM", form);
    storeComment("ZTOP", "1.25");
    textnc::resetControl();
    EXPECT_FLOAT_EQ(textnc::selectDialect().cutHeight, height) << code << ' ' << form;
  }
}

class NcDialects : public Batch {
 protected:
  NcDialects() {
    write("TOOLMAN.DAT", ncToolLibrary());
    write("TOOLDFLT.DAT", ncToolDefaults);
  }

  static std::string textOf(const Sample& sample) {
    // The FORM comment gets a line of its own ahead of the program. Without one, the type code
    // alone selects the dialect.
    return program(sample.form.empty() ? sample.lines : join("(FORM=", sample.form, ")|", sample.lines));
  }

  static void expectPlate(const Sample& sample) {
    // Starts inside out, so the first vertex sets all four sides. A drawing without segments keeps
    // these values and fails the box check.
    tvs::Bounds box{1e9, 1e9, -1e9, -1e9};
    double length = 0;
    for (const tvs::Segment& segment : tvs::allSegments("job.TVS")) {
      EXPECT_EQ(std::pair(segment.lineKind, segment.colour), std::pair(sample.kind, sample.colour));
      length += segment.length();
      for (const tvs::Vertex& v : segment.path()) {
        box = {std::min(box.xmin, v.x), std::min(box.ymin, v.y), std::max(box.xmax, v.x),
               std::max(box.ymax, v.y)};
      }
    }
    const auto [xmin, ymin, xmax, ymax] = sample.box;
    EXPECT_THAT(box, BoxNear(xmin, ymin, xmax, ymax));
    // The length must equal the perimeter, 2 * (4 + 2) = 12 for the full plate. This catches what
    // the box cannot: a side drawn twice, a missing side or a stroke across the inside.
    EXPECT_NEAR(length, 2 * (xmax - xmin + ymax - ymin), 1e-3);
  }
};

TEST_F(NcDialects, EveryMachineMakesItsPlate) {
  for (const Sample& sample : samples) {
    for (const std::string& code : sample.codes) {
      SCOPED_TRACE(code + ' ' + sample.form);
      const Outcome outcome = import(code, "job.nc", textOf(sample));
      // A drawing without a contour is reported, but not by the reader.
      EXPECT_EQ(std::pair(outcome.status, outcome.warned), std::pair(0, sample.kind != 1)) << outcome;
      // These names must be absent from the log even though the status is already known to be 0.
      for (const char* routine : {"PRCLIN", "NEXVAL", "SRCTOL", "FNDTOL"})
        EXPECT_THAT(outcome.log, Not(HasSubstr(routine)));
      if (exists("job.TVS")) expectPlate(sample);
      // Removal succeeds only if the import wrote a drawing, so a missing file fails here. It also
      // keeps the next code from being measured on this one's result.
      EXPECT_EQ(std::remove("job.TVS"), 0);
    }
  }
}

TEST_F(NcDialects, NoProgramChangesHowTheNextIsRead) {
  // It leaves every kind of state behind: modes, shifts, scale, tool, side, the LTEC marker and a path.
  write("before.nc",
        program("(FORM=LTEC)(+++SIDE=TOP)(WIDTH=1)|M65|G5X7.Y7.|M98|(+++SIDE=FAR)|T5S9|G2G91G71X1.I1."));
  // This one leaves metric units, a shifted origin and a cut begun with G84 but not ended with
  // M23.
  write("metric.nc", program("(FORM=MAZAK)(+++TOOL=2,X,4)|G71G92X3.|G84|X1.M22"));
  for (const Sample& sample : samples) {
    SCOPED_TRACE(sample.codes[0] + ' ' + sample.form);
    write("job.nc", textOf(sample));
    // The sample is read last, to meet what the others left behind, and also first, so that later
    // programs cannot alter its drawing.
    for (const auto& order : {std::vector<std::string>{"before.nc", "metric.nc", "job.nc"},
                              std::vector<std::string>{"job.nc", "before.nc", "metric.nc"}}) {
      // All three files are read under the sample's type code; only their FORM comments differ.
      run(sample.codes[0], "", order);
      expectPlate(sample);
      std::remove("job.TVS");
    }
  }
}

TEST_F(NcDialects, OnlyARunThatLoadsTheKerfOffsetsByIt) {
  // A kerf of 0.5 moves each side by 0.25, so the box from 1,1 to 5,3 shrinks to 1.25,1.25 to
  // 4.75,2.75.
  write("NESTDFLT.DAT", "STEEL,0,0.5\n");
  // Goes up first and so runs clockwise, with the inside of the plate on its right.
  const Sample torch{{}, "", cutting("M20", "M21", "G1Y2.|X4.|Y-2.|X-4.|")};
  import("xl2", "job.nc", textOf(torch));
  EXPECT_THAT(tvs::onlyPart("job.TVS").outer().box, BoxNear(1.25, 1.25, 4.75, 2.75));
  import("ltc", "job.nc", textOf(torch));
  // The same program under ltc must keep its full size, although the kerf file is still there.
  expectPlate(torch);
}

TEST_F(NcDialects, AProgramCutOffAnywhereIsStillRead) {
  for (const Sample& sample : samples) {
    const std::string text = textOf(sample);
    // Steps of eleven characters end the text inside tool comments, codes and numbers. One type
    // code for each sample is enough here, and only status 1 counts as a failure.
    for (std::size_t length = 0; length < text.size(); length += 11)
      EXPECT_NE(import(sample.codes[0], "job.nc", text.substr(0, length)).status, 1)
          << text.substr(0, length);
  }
}

}  // namespace
}  // namespace dorvinal::testing
