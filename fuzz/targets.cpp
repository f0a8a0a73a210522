/*
 * Holds the tables that tell the fuzzer what it may vary for each target. A target joins type
 * codes, the beginnings of source paths and one or two lists of settings; the fuzzer picks it by
 * name, and the mutator learns words from its sources and draws settings from its lists. Codes,
 * paths and values are packed into strings and split at single blanks when they are used, so a
 * stray blank would add an empty entry.
 */
#include "targets.h"

namespace dorvinal::fuzz {
namespace {

constexpr std::string_view onOff = "0 1";

// Apart from 0 and the numbers from -1000 to -1004, each kind is listed with both signs.
constexpr std::string_view inputKinds =
    "0 1 2 3 4 5 6 7 8 9 10 11 13 14 15 16 17 18 19 20 21 22 23 24 29 31 32 33 34 35 36 37 38 39 40 41 42 43 "
    "44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64 65 66 67 68 69 70 71 72 73 100 101 "
    "-1 -2 -3 -4 -5 -6 -7 -8 -9 -10 -11 -13 -14 -15 -16 -17 -18 -19 -20 -21 -22 -23 -24 -29 -31 -32 -33 -34 "
    "-35 -36 -37 -38 -39 -40 -41 -42 -43 -44 -45 -46 -47 -48 -49 -50 -51 -52 -53 -54 -55 -56 -57 -58 -59 -60 "
    "-61 -62 -63 -64 -65 -66 -67 -68 -69 -70 -71 -72 -73 -100 -101 -1000 -1001 -1002 -1003 -1004";

// An empty list of values makes the mutator flip one bit of the setting instead of choosing a
// value. Commas belong to a value: "transform" offers three values of twelve numbers each.
constexpr Choice importing[] = {
    {"optionWord", ""},
    {"inputKind", inputKinds},
    {"automateMode", onOff},
    {"metricUnits", onOff},
    {"scaleFactor", "1 25.4 0.03937 -1 1000"},
    {"baseScale", "1 25.4 0.03937"},
    {"transform", "0,0,0,0,0,0,0,0,0,0,0,0 0,1,0,-1,0,0,0,0,1,5,5,0 -2,0,0,0,1,0,0,0,1,0,0,1"},
    {"textScale", "1,1 2,0.5 0,0"},
    {"mirrorX", onOff},
    {"mapMode", "0 1 2 3"},
    {"dropZeroLength", onOff},
    {"geometryBit1", onOff},
    {"geometryBit2", onOff},
    {"threeDMode", onOff},
    {"layerMode", onOff},
    {"leadInMode", "-1 0 1 2 3 4 5 6 7 8 15"},
    {"largestPartMode", onOff},
    {"extensionDataMode", onOff},
    {"allToSplines", onOff},
    {"compressArcs", onOff},
    {"compressOnImport", onOff},
    {"compressionTolerances", "0.01,0.01,0.01,0.01 0,0,0,0 0.001,0.1,0.001,5 1,1,1,1"},
    {"duplicateBeforeCompress", onOff},
    {"smoothingFeatures", "0 1 2 3 4 7 15"},
    {"smoothingLimits", "0,0 5,30 1,179 90,10"},
    {"wideLineMode", onOff},
    {"blockNameOrder", "0 1 2 3 4 8 15"},
    {"autoTooling", onOff},
    {"autoToolingMode", "0 1 2 3 4 6"},
    {"autoToolingSelector", "0 1 2 5"},
};

// Some settings also stand in the importing list but with fewer values, such as "scaleFactor" with
// three instead of five.
constexpr Choice exporting[] = {
    {"optionWord", ""},
    {"metricUnits", onOff},
    {"scaleFactor", "1 25.4 -1"},
    {"mapMode", "0 1 2 3"},
    {"allToSplines", onOff},
    {"exportArcsToSplines", onOff},
    {"textAsStrokes", onOff},
    {"partLabels", "0 1 2"},
    {"dxfBlockMode", onOff},
    {"skipLastPart", onOff},
    {"blockNameOrder", "0 1 2 3 4 8 15"},
    {"outputFilterA", "0 1 3 5 -1 -2 -3"},
    {"outputFilterB", "-1 0 1 7"},
    {"rasterDpi", "-8 -1 0 8 75 96 100 150 192 300"},
    {"rasterPageSize", "8,10 1,1 2,0.5 0,0 -1,3"},
    {"requestedPlotScale", "0 1 0.1 40"},
};

// This serves as a second list beside the importing one, so these three settings get about half of
// the draws between the two.
constexpr Choice dumping[] = {
    {"diagnosticLevel", "-1 0 1 2 3 4 5 21"},
    {"textAsStrokes", onOff},
    {"dxfBlockMode", onOff},
};

constexpr Choice labelling[] = {
    {"inputKind", inputKinds},
    {"batchNameColumn", "1 2"},
    {"perUserFiles", onOff},
};

// These kinds are all in inputKinds too. Listing them alone as a second list makes them come up
// far more often than among all the others.
constexpr Choice gratings[] = {{"inputKind", "48 62 63 66 67 72 73 -48 -62 -63 -66 -67 -72 -73"}};

// The leading blank in " kept.TVS" and " LEARN.DAT" is needed: splitting there gives an empty
// value first, so the setting is also tried without a name.
constexpr Choice merging[] = {
    {"mergeMode", "0 1 2 3"},
    {"mergeScratch", " kept.TVS"},
    {"learningFile", " LEARN.DAT"},
    {"scaleFactor", "1 25.4"},
    {"optionWord", ""},
};

// The compiler joins these literals without adding anything, so the blank at the end of each piece
// keeps codes such as "XL2" and "THE" apart.
constexpr std::string_view cuttingDialects =
    "txt TXT bin BIN mg MG MGN gfm GFM GFMA gfma gfms gfml GFM3 ltc LTC lte LTE LTEI ltk ltki LTK FLOW xl2 "
    "XL2 "
    "THE THEI hei HEI KOM SHOD MULT ACR";

// Each entry gives the name, input codes, output codes, source paths and one or two setting lists.
// The mutator draws no type code from an empty code list, and without a second list it uses the
// first alone. A path is only a beginning, so "readers/drawing/rdo" covers every source file whose
// path starts that way.
constexpr Target all[] = {
    {"dxf", "DXF CAT DWG ZEV", "", "readers/cad/dxf", importing},
    {"iges", "IGS igs IGSB IGSS WEX UG cat CDT prt zep", "", "readers/cad/iges", importing},
    {"hpgl", "hpg", "", "readers/drawing/rdhpg", importing},
    {"cdl-ddd", "cdl ASC ddd", "", "readers/drawing/rdcdl readers/drawing/rdasci", importing},
    {"dc2-dfx", "dc2 dfx", "", "readers/drawing/rddc2 readers/drawing/rddfx", importing},
    {"cgs", "cgs CGSE", "", "readers/drawing/rdcgs", importing},
    {"xyi-ord-opt", "xyi ord opt OPT", "", "readers/drawing/rdxyi readers/drawing/rdo", importing},
    {"nest-xml", "sig", "", "readers/drawing/rdsig", importing},
    {"vision", "vtk", "", "readers/drawing/rdvtk readers/drawing/calibration", importing},
    {"gerber", "ggt GGT gGT GGTE GGTF GGTS ger GER gGN GGn ggn GGN GGNE", "", "readers/cutting/gerber",
     importing},
    {"cpd", "cpd CPD", "", "readers/cutting/cpd", importing},
    {"bxf-bnf", "bxf bnf", "", "readers/cutting/bxf readers/cutting/rdbnf", importing},
    {"gratings", "CSV DXF", "", "readers/cutting/gratings parttext/gratings", importing, gratings},
    {"apt", "apt APT APTE APTL", "", "nc/apt", importing},
    {"iso", "iso ISO", "", "nc/rdiso nc/words", importing},
    {"router", "nc NC BFZ MCD CNC", "", "nc/router nc/words", importing},
    {"nc-cutting", cuttingDialects, "", "nc/text nc/words", importing},
    {"nc-punching", "WIE FIN APE 661 260 600 PUL FAR", "", "nc/text nc/words tooling/tool_types", importing},
    {"outlines", "", "dxf igs cdl dfx POS", "foundation/line_kinds", importing, dumping},
    {"labels", "DXF CAT IGS igs UG WEX CDT CPD GGT GER gGN OPT APT ISO", "", "parttext", importing,
     labelling},
    {"rules-maps", "", "dxf", "store/rules", importing},
    {"setup", "DXF LIB CUP XL2 WIE", "", "tooling setup", importing},
    {"exports", "", "dxf igs dc2 dfx cdl asc vtk ddd CAD", "foundation/line_kinds", exporting},
    {"plots-font", "", "hpg hgl hgle pcl0 pcl3 pcl4 pcl5 bmp bmpb", "foundation/line_kinds", exporting},
    {"merge", "", "", "engine/merge engine/learning partmodel/addon", merging},
};

}  // namespace

// The table lasts as long as the program, so a Mutator may keep a reference to one of its entries.
std::span<const Target> targets() { return all; }

}  // namespace dorvinal::fuzz
