/*
 * Decides which dialect switches of `nccom` are on and what holds for a whole program. The tables
 * pair member pointers with name patterns, so that one loop can set the switches in either pass.
 * resetControl() clears the state and goes by the input type code alone. Once the first pass has
 * collected the comments, selectDialect() sets the dialect switches anew and then derives the cut
 * height, the kerf offset and the sheet transform, which read them. The type switches stay as
 * resetControl() left them.
 */
#include "nc/text/dialects.h"

#include <algorithm>
#include <array>

#include "foundation/text/text.h"
#include "foundation/text/tokens.h"
#include "nc/text/nccom.h"
#include "run/options.h"
#include "store/coment.h"

namespace dorvinal {

// Shared by both passes, by the tests of the machines and by the markings, so a program that
// starts without resetControl() inherits the modal codes of the one before.
NcState nccom;

namespace textnc {
namespace {

/// Patterns are separated by commas, and "*" stands for any run. Letter case counts.
bool matches(std::string_view patterns, std::string_view text) {
  // A pattern without "*" has to be the whole text, not just its start: "260" takes the type 260
  // but not 2601, while "260*" takes both.
  for (TokenCursor cursor{patterns}; !cursor.atEnd();) {
    const std::string_view pattern = nextok(cursor);
    if (contains(pattern, '*') ? wmatch(pattern, text) : equalPadded(pattern, text)) return true;
  }
  return false;
}

bool typeIs(std::string_view patterns) { return matches(patterns, CMDL.inputTypeCode.trimmed()); }

/// When a dialect switch is on.
struct DialectTest {
  NcSwitch dialect;
  std::string_view forms;                 ///< In the second pass, by the FORM comment.
  std::string_view firstPassTypes{};      ///< In the first pass, by the type code.
  std::string_view unconditionalTypes{};  ///< In the second pass whatever the FORM comment says.
};

// Shared by the table below and formIsTrumpf(), so that the two cannot drift apart.
constexpr std::string_view trumpfForms = "TRUMPF*,trumpf*";

// The rows are tested independently and several may hold at once, which is how a machine joins its
// group: a FORM of "TRUMPF 600L" turns on dialectGroupA, dialectTrumpf and dialectTrumpf600. A new
// spelling in a machine's row has to go into the group's row too if the group's rules are to
// apply.
constexpr auto dialectTests = std::to_array<DialectTest>({
    {&NcState::dialectGroupA,
     "MAZAK*,mazak*,LUMONICS*,lumonics*,CINCI*,cinci*,CL707*,cl707*,TANAKA*,tanaka*,GFM,gfm,TRUMPF*,trumpf*"},
    {&NcState::dialectGfm, "GFM,gfm"},
    {&NcState::dialectTanaka, "TANAKA*,tanaka*"},
    {&NcState::dialectTrumpf, trumpfForms, "260*,600*"},

    {&NcState::dialectGroupB, "BURNY,burny,LTEC,ltec,PEDI,pedi,MG,MGN,KOMO,komo,FLOW,HUFFMAN*,huffman*"},
    {&NcState::dialectLtec, "LTEC,ltec", "LTE,lte"},
    {&NcState::dialectPedi, "PEDI"},
    {&NcState::dialectMg, "MG,MGN"},
    {&NcState::dialectKomo, "KOMO,komo", "KOM*,kom*"},
    {&NcState::dialectFlow, "FLOW", "FLOW,flow"},
    {&NcState::dialectHuffman, "HUFFMAN*,huffman*"},

    {&NcState::dialectWhitney, "WHIT*,whit*", "661"},
    {&NcState::dialectWhitney647, "WHIT*647*,whit*647*"},
    {&NcState::dialectTc260, "TC 260T*,tc 260t*", "260*", "260"},
    {&NcState::dialectTrumpf600, "TRUMPF*600L*,trumpf*600L*", "600*", "600"},
    {&NcState::dialectFinnpower, "*FINN*", "FIN", "FIN"},
    {&NcState::dialectFinl, "*FINL*", "FINL", "FINL"},
    {&NcState::dialectApelio, "*APEL*", "APE", "APE"},
    {&NcState::dialectWiederman, "*WIED*", "WIE", "WIE"},
    {&NcState::dialectPulmax, "PUL*,pul*", "PUL*,pul*", "PUL,pul"},
    {&NcState::dialectFarley, "*FAR*", "FAR*,far*", "FAR,far"},

    {&NcState::dialectThermwood,
     "THERMWOOD,thermwood,THERMWOOD53,thermwood53,THERMWOOD-SUPER,thermwood-super"},
    {&NcState::dialectThermwoodSuper, "THERMWOOD53,thermwood53,THERMWOOD-SUPER,thermwood-super"},
    {&NcState::dialectThermal, "THERMAL,thermal", "THE,the"},
    {&NcState::dialectTalmor, "TALMOR,talmor"},
    {&NcState::dialectAcramat, "ACRAMAT", "ACR*,acr*"},
    {&NcState::dialectOnsrud, "ONSRUD,onsrud"},
    {&NcState::dialectShoda, "SHODA", "SHOD,shod"},
    {&NcState::dialectMulti, "MULTI", "MULT,mult"},
    {&NcState::dialectHeian, "HEIAN,heian"},
    {&NcState::dialectByst, "BYST*,byst*"},
});

/// The switches that follow the type code in both passes.
constexpr auto typeTests = std::to_array<std::pair<NcSwitch, std::string_view>>({
    {&NcState::typeMg, "MG*,mg*"},
    {&NcState::typeMgn, "MGN*,mgn*"},
    {&NcState::typeGfm, "gfm*,GFMA"},
    {&NcState::typeGfma, "gfma,GFMA"},
    {&NcState::typeGfms, "gfms"},
    {&NcState::typeGfml, "gfml"},
});

/// What a type code says about its programs before any line is read.
struct ProgramType {
  std::string_view codes;
  std::string_view form;
  // Family 1 swaps which M codes raise and lower the tool on the torch controls; see groupBFamily1
  // among the machines.
  int controlFamily = 2;
  std::int16_t distanceMode = GCode::absolute;
  // Used by cutHeight() when none of the switches it tests first decides.
  float cutHeight = -2;
  float z = 0, lastZ = 0, shiftZ = 0;
};

/// The first row that matches decides.
constexpr auto programTypes = std::to_array<ProgramType>({
    {"TXT*,txt*", "FANUC"},
    {"HEI*,hei*", "HEIAN"},
    {"GFM*,gfm*", "GFM"},
    {"260*", "TC 260T"},
    {"FAR*,far*", "FARLEY"},
    {"PUL*,pul*", "PULMAX"},
    {"661*", "WHITNEY"},
    {"WIE*,wie*", "WIEDERMAN"},
    {"FIN*,fin*", "FINNPOWER"},
    {"APE*,ape*", "APELIO"},
    {"FLOW,flow", "FLOW"},
    {"MG*,mg*", "MG", 1, GCode::incremental},
    {"XL2*,xl2*,LTC*,ltc*", "BURNY", 1, GCode::incremental},
    {"LTE,lte", "LTEC", 1},
    {"LTE*,lte*", "LTEC", 1, GCode::incremental},
    {"THE,the", "THERMAL", 1},
    {"THE*,the*", "THERMAL", 1, GCode::incremental},
    {.codes = "ltk", .form = "LTEC", .cutHeight = 0.25F, .z = 0.25F, .lastZ = 2.5F},
    {.codes = "ltk*", .form = "LTEC", .cutHeight = 0.25F, .lastZ = 2.5F},
    {"LTK*", "LTEC"},
    {.codes = "KOM*,kom*", .form = "KOMO", .cutHeight = 0.25F, .z = 0.5F, .lastZ = 2.5F, .shiftZ = 1},
    {.codes = "MULT,mult", .form = "MULTI", .cutHeight = 0, .z = 0.5F, .lastZ = 1},
    {.codes = "SHOD,shod", .form = "SHODA", .cutHeight = 0.1F, .z = 0.1F, .lastZ = 1},
    {.codes = "ACR*,acr*", .form = "ACRAMAT", .cutHeight = -2.5F},
});

// An exact code stands ahead of its wildcard: LTE stops at the absolute row, while LTE5 goes on to
// the incremental one. A code that no row has gets BURNY with the defaults, which are family 2,
// absolute distances and a cut height of -2.
ProgramType programType() {
  const auto found = std::ranges::find_if(programTypes, typeIs, &ProgramType::codes);
  return found != programTypes.end() ? *found : ProgramType{"", "BURNY"};
}

std::string_view form() {
  constexpr int formWidth = 128;
  return trimmed(cut(getcom("FORM"), formWidth));
}

float realComment(std::string_view key) { return reltok(getcom(key), ',', 1); }

// Needs the switches of the second pass. The first test that holds wins, so a Thermwood goes by
// its ZTOP comment whatever the later tests say: 0.75 there gives -0.75.
float cutHeight() {
  constexpr float overTheSheet = 0.5F;
  constexpr float justOverTheSheet = 0.1F;
  if (nccom.dialectThermwood) return -realComment("ZTOP");
  if (nccom.isSpindleRouter()) return justOverTheSheet;
  return nccom.dialectThermal || nccom.dialectTalmor ? overTheSheet : programType().cutHeight;
}

/// The option turns the offset off, except for the two types that have none by default. Unlike `option`,
/// this test reads a negative word too: by the parity of the word divided by the option's value.
bool offsetsKerf() {
  // The division brings the option's bit to the lowest place: for an option of value 8, the word
  // 24 gives 3, which is odd, so the option is set. The word -8 gives -1 with the remainder -1,
  // hence the comparison with 0 and not with 1.
  const bool inverted = CMDL.optionWord / bitOf(Option::InvertToolOffset) % 2 != 0;
  // Comparing for equality lets the option flip either default. An ordinary type without it
  // compares false with false and is offset; MULT without it compares false with true and is not.
  return inverted == typeIs("MULT,mult,SHOD,shod");
}

/// The routers say in their ANGLE comment how the sheet was turned over.
Affine sheetTransform() {
  const float width = realComment("WIDTH");
  const float length = realComment("LENGTH");
  if (!nccom.isStationRouter() && !nccom.dialectOnsrud) return {0, 1, 1, 0, 0, width};
  // The sign matters, as 90 and -90 have different rows. Angles that are not listed, among them 0
  // and 360, take the default.
  switch (inttok(getcom("ANGLE"), ',', 1)) {
    case 90: return {1, 0, 0, -1, length, 0};
    case 180: return {-1, 0, 0, 1, length, 0};
    case 270: return {1, 0, 0, -1, 0, width};
    case -90: return {0, -1, 1, 0, length, 0};
    case -180: return {0, 1, -1, 0, length, 0};
    case -270: return {0, -1, 1, 0, 0, width};
    case -360: return {0, 1, -1, 0, 0, width};
    default: return {-1, 0, 0, 1, 0, width};
  }
}

}  // namespace

void resetControl() {
  const ProgramType type = programType();
  // This wipes the switches as well, so the assignments have to follow it. The row for the type
  // was found from the command line and does not depend on the state.
  nccom = {};
  nccom.planeCode = GCode::planeXy;
  nccom.unitsCode = GCode::inches;
  nccom.radiusCompCode = GCode::noRadiusCompensation;
  nccom.lengthCompCode = GCode::noLengthCompensation;
  nccom.cycleCode = GCode::noCycle;
  nccom.distanceMode = type.distanceMode;
  nccom.workOffsetCode = GCode::firstWorkOffset;
  nccom.z = type.z;
  nccom.lastZ = type.lastZ;
  nccom.shiftZ = type.shiftZ;
  nccom.activeTool = nccom.previousTool = nccom.copyNumber = nccom.firstPassFlag = 1;
  nccom.controlFamily = type.controlFamily;
  nccom.arcModeMemory = Motion::clockwise;
  nccom.lastCommentKey = "";
  for (const DialectTest& test : dialectTests) nccom.*test.dialect = typeIs(test.firstPassTypes);
  for (const auto& [typeSwitch, codes] : typeTests) nccom.*typeSwitch = typeIs(codes);
}

std::string_view defaultForm() { return programType().form; }

// Reads the comment afresh at each call, so the answer can change while the first pass is still
// collecting comments.
bool formIsTrumpf() { return matches(trumpfForms, form()); }

// The loop replaces what the first pass assumed instead of adding to it. Type KOM1 had dialectKomo
// on in the first pass, but keeps it only if FORM names KOMO; type FIN keeps dialectFinnpower
// whatever FORM says. The loop has to finish before the result is built, because the cut height
// and the transform depend on the switches.
Setup selectDialect() {
  for (const DialectTest& test : dialectTests)
    nccom.*test.dialect = matches(test.forms, form()) || typeIs(test.unconditionalTypes);
  return {matches("SKALAR,skalar", form()), cutHeight(), offsetsKerf(), sheetTransform()};
}

}  // namespace textnc
}  // namespace dorvinal
