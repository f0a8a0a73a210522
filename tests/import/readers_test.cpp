#include <numbers>

#include "base/text.h"
#include "support/batch.h"
#include "support/part_file.h"
#include "support/tools.h"

// Every input type code, through the whole batch, to the reader that it names or to its refusal.

namespace dorvinal::testing {
namespace {

constexpr double halfTurn = std::numbers::pi;

/// The codes of one reader and how it reports a missing file. The codes are blank-filled to 4 characters,
/// as the batch list gives them.
struct Row {
  std::vector<std::string_view> codes;
  std::string_view openFailure;  ///< Followed by the name of the entry.
};

/// A few readers say no more than "ERROR OPENING FILE", and two need no file: each of them is known by what
/// it makes of a file that only it can read.
struct Probe {
  std::vector<std::string_view> codes;
  std::vector<std::pair<std::string, std::string>> files;
  double area;  ///< Of the one part, or of all workpieces together.
};

const Row rows[] = {
    {{"dfx", "DFX"}, "RDDFX:ERROR OPENING FILE "},
    {{"asci", "ASCI"}, "RDASCI:ERROR OPENING FILE "},
    {{"cdl", "CDL", "asc", "ASC", "ascx"}, "ERROR OPENING FILE "},
    {{"csv", "CSV"}, "RDCSV:ERROR OPENING FILE "},
    {{"dxf", "DXF", "dxf9", "DXFE"}, "RDDXF:ERROR OPENING FILE "},
    {{"bxf", "BXF"}, "RDBXF:ERROR OPENING FILE "},
    {{"cpd", "CPD"}, "RDCPD:ERROR OPENING FILE "},
    {{"vtk", "VTK"}, "RDVTK:ERROR OPENING FILE "},
    {{"dc2", "DC2"}, "RDDC2:ERROR OPENING FILE "},
    {{"txt",  "TXT", "bin", "BIN", "wie", "WIE", "fin",  "FIN",  "ape",  "APE",  "661",
      "260",  "600", "hei", "HEI", "mg",  "MG",  "mgxy", "gfm",  "GFM",  "ltc",  "LTC",
      "lte",  "LTE", "ltk", "LTK", "kom", "KOM", "flow", "FLOW", "shod", "SHOD", "mult",
      "MULT", "acr", "ACR", "xl2", "XL2", "pul", "PUL",  "far",  "FAR",  "the",  "THE"},
     "RDTXT:ERROR OPENING FILE "},
    {{"nc", "NC", "nc12", "bfz", "BFZ", "mcd", "MCD", "cnc", "CNC"}, "RDNC:ERROR OPENING FILE "},
    {{"cgs", "CGS", "CGSE"}, "RDCGS:ERROR OPENING FILE "},
    {{"CAT", "CATX"}, "RDDXF:ERROR OPENING FILE "},
    {{"igs", "IGS", "wex", "WEX", "ug", "UG", "cat", "cdt", "CDT"}, "RDIGS:ERROR OPENING FILE "},
    {{"ggt", "GGT", "gGT", "ger", "GER", "gGN", "GGn", "ggn", "GGN", "GGTE", "ggne", "GGTS", "GGTF", "gGTE"},
     "RDGER:ERROR OPENING FILE "},
    {{"apt", "APT", "APTL"}, "ERROR OPENING FILE "},
    {{"iso", "ISO"}, "RDISO:ERROR OPENING FILE "},
    {{"ord", "ORD"}, "RDORD:ERROR OPENING FILE "},
    {{"opt", "OPT"}, "RDOPT:ERROR OPENING FILE "},
    {{"xyi", "XYI"}, "RDXYI:ERROR OPENING FILE "},
    {{"sig", "SIG"}, "RDSIG:ERROR OPENING FILE "},
    {{"bnf", "BNF"}, "RDBNF:ERROR OPENING FILE "},
    {{"HPG", "hpg"}, "ERROR OPENING FILE "},
};

/// The spellings that are known, but not supported, and some near misses of the codes above.
const Row refused[] = {
    {{"pad", "PAD", "PAD2"}, "ERROR: PadCad not supported:"},
    {{"ugx", "UG1", "Cat", "cAT", "Dxf", "dXF", "ggT", "GgT", "gGn", "gGt", "Hpg", "as", "m", "xyz"},
     "ERROR: UNKNOWN INPUT DATA TYPE:"},
};

class ReaderTable : public Batch {
 protected:
  static std::string fourCharacters(std::string_view code) {
    return join(code, std::string(4 - code.size(), ' '));
  }

  /// The log of a batch whose one entry names no file.
  static Outcome missing(std::string_view code) { return run(fourCharacters(code), "", {"gone"}); }

  static double area(const std::string& partFile) {
    double total = 0;
    for (const tvs::Part& part : tvs::workpieces(partFile)) total += part.netArea();
    return total;
  }
};

TEST_F(ReaderTable, EveryCodeReachesItsReader) {
  for (const Row& row : rows) {
    for (const std::string_view code : row.codes) {
      const Outcome outcome = missing(code);
      EXPECT_EQ(outcome.status, 1) << code;
      EXPECT_THAT(outcome.log, HasSubstr(join(' ', row.openFailure, "gone"))) << code;
      EXPECT_THAT(outcome.log, Not(HasSubstr("INPUT DATA TYPE"))) << code;
    }
  }
}

TEST_F(ReaderTable, ReadersThatShareAMessageAreToldApartByWhatTheyRead) {
  const std::string cdl =
      "LINE 0,0,0,10,0,0,1,0,0,0,0,0,0\nLINE 10,0,0,10,5,0,1,0,0,0,0,0,0\nLINE 10,5,0,0,5,0,1,0,0,0,0,0,0\n"
      "LINE 0,5,0,0,0,0,1,0,0,0,0,0,0\nCIRCLE 3,2,0,1,1,1,0,0,0,0,0,0\n";
  const std::string plot = "IN;PU0,0;PD10000,0,10000,5000,0,5000,0,0;PU3000,2000;CI1000;\n";
  // A plate of 8 by 6 whose right side is a half circle.
  const std::string apt =
      "CUTOUT/ON\nGOTO / 0, 0, 0\ngoto/8,$\n 0,0\nINDIRV/1,0,0\n"
      "TLON,GOFWD/(CIRCLE/8,3,0,3),ON,(LINE/8,3,0,8,6,0)\nGODLTA/-8,0,0\nGOTO/0,0,0\n";
  const Probe probes[] = {
      {{"cdl", "CDL", "asc", "ASC"}, {{"plate", cdl}}, 50 - halfTurn},
      {{"HPG", "hpg"}, {{"plate", plot}}, 50 - halfTurn},
      {{"apt", "APT"}, {{"plate", apt}}, 48 + halfTurn * 9 / 2},
      {{"cup", "CUP"},
       {{"SUCTIONS.DAT", "RING,127,50.8,0\n"}, {"SUCTION.DAT", "3,12,RING,-254,-254,2,6\n"}, {"plate", ""}},
       halfTurn * (6.25 - 1)},
      {{"lib", "LIB"}, {{"TOOLMAN.DAT", toolLine("RND", "3", "A;ROUND;4")}, {"plate", ""}}, 4 * halfTurn},
  };
  for (const Probe& probe : probes) {
    for (const std::string_view code : probe.codes) {
      SCOPED_TRACE(code);
      for (const auto& [name, bytes] : probe.files) write(name, bytes);
      const Outcome outcome = run(fourCharacters(code), "", {"plate"});
      EXPECT_EQ(outcome.status, 0) << outcome;
      EXPECT_NEAR(area("plate.TVS"), probe.area, 1e-3);
    }
  }
}

TEST_F(ReaderTable, OtherCodesAreRefusedAndTheBatchGoesOn) {
  for (const Row& row : refused) {
    for (const std::string_view code : row.codes) {
      const Outcome outcome = missing(code);
      EXPECT_TRUE(outcome.warned) << code;
      EXPECT_NE(outcome.status, 0) << code;
      EXPECT_THAT(outcome.log, HasSubstr(join(' ', row.openFailure, code, '\n'))) << code;
      EXPECT_THAT(outcome.log, Not(HasSubstr("OPENING FILE"))) << code;
    }
  }
}

}  // namespace
}  // namespace dorvinal::testing
