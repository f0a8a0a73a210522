/*
 * Runs grating panel lists, drawing texts and XML quotes through the batch and compares the
 * drawings, logs and material files that come out. A quote is read along with the drawing of the
 * same name: importKind imports job.dxf, so the tests put the quote beside it under the name job.
 * Its rows stay in xmlmat and xmlpec after the run, where they are inspected. Several tests first
 * put text into MATERIAL.DAT, because a list appends to that file while a quote replaces it.
 */
#include "store/gratings.h"

#include "foundation/text/string_pool.h"
#include "platform/output_file.h"
#include "readers/cutting/gratings/crmat.h"
#include "readers/cutting/gratings/rdcsv.h"
#include "readers/cutting/gratings/rdxml.h"
#include "run/messages.h"
#include "support/dxf.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Field;

// The bar spacing comes from the designation, in sixteenths: 19 / 16 = 1.1875. The size 1-1/4x3/16
// in steelBlock becomes 1.25 and 0.1875.
constexpr std::string_view steelLine =
    "19W4. 1.25x0.1875 A36 GALV,1.25,1.1875,0.1875,2.0:0:4.:1.1875:0.275:0.1875;G\r\n";
constexpr std::string_view steelBlock = "Grating type,,,19W4 (1-1/4x3/16) A36 Galv\r\n";

// The height 1,0 has a decimal comma and is read as 1. The blanks around A36 are dropped, and
// "Galv hot" keeps just its first word. W-19-4 becomes 19W4 in the material line, which takes the
// surface but not the finish.
constexpr std::string_view quotedItem = R"(
  <Item QuoteItemId="Q7">
    <Series>W-19-4</Series> <Alloy> A36 </Alloy> <Surface>Serrated</Surface> <Finish>Galv hot</Finish>
    <Description/>
    <BearingBar><Width>0.1875</Width><Height>1,0</Height><Spacing>1.1875</Spacing></BearingBar>
    <CrossBar><Width>0.25</Width><Diameter>0.3</Diameter><Spacing>4</Spacing></CrossBar>
  </Item>)";

// Job has to be the outermost element, with Quote inside it; a file that starts at Quote fills no
// rows.
std::string quoteOf(std::string_view items, std::string_view areas = "") {
  return join(R"(<?xml version="1.0"?>)", "\r\n<Job><Quote><Items>", items, "</Items><Areas>", areas,
              "</Areas></Quote></Job>\r\n");
}

class GratingReaders : public Batch {
 protected:
  // The probe is a global setting, so it has to be removed here or it would go on failing file
  // operations in later tests.
  ~GratingReaders() override { setFaultProbe(nullptr); }

  static Outcome importKind(int kind, const Dxf& drawing) {
    return import("DXF", "job.dxf", drawing, [=] { CMDL.inputKind = kind; });
  }
  static Dxf plate() { return Dxf().rectangle(0, 0, 10, 5); }
};

// The panel list.

TEST_F(GratingReaders, AListBecomesPanelsAndOneLinePerMaterial) {
  // The columns after the mark are length in feet and inches, width in feet and inches, and the
  // inset of a line. For a1 that is 10 * 12 + 5.75 = 125.75 by 24. The heading before the first
  // block and the row with quantity 0 give no panel, and the last Total counts although no line
  // feed follows it.
  const std::string list = join("heading,1,NOT A PANEL\n", steelBlock, ",1,a1,10,5 3/4,2,0,1 1/2\n",
                                ",3,a2,0,30,0,36,1/2\n,0,NONE,1,0,1,0,0\nTotal\n", steelBlock,
                                ",1,b1,1,0,1,0,1\nTotal\n", steelBlock, ",1,c1,1,0,1,0,1\nTotal");
  // The text has no line end, so one must be added before the new line is appended. Three blocks
  // of the same material add a single line.
  write("MATERIAL.DAT", "earlier");
  const Outcome outcome = import("csv", "list.csv", list);
  EXPECT_EQ(outcome.status, 0) << outcome;
  EXPECT_EQ(read("MATERIAL.DAT"), join("earlier\r\n", steelLine));

  // The first block is 70 wide, which becomes the step; its long panel needs 125.75 and 10 more on top.
  std::vector<tvs::Bounds> outlines;
  // Panels of a block stand side by side with a gap of 5: a1 ends at 24, so a2 runs from 29 to 65.
  // The second block starts at 125.75 + 10 + 70 = 205.75 and the third 70 higher.
  for (const tvs::Part& part : tvs::workpieces("list.TVS")) outlines.push_back(part.outer().box);
  EXPECT_THAT(outlines, UnorderedElementsAre(BoxNear(0, 0, 24, 125.75), BoxNear(29, 0, 65, 30),
                                             BoxNear(0, 205.75, 12, 217.75), BoxNear(0, 275.75, 12, 287.75)));
  const auto label = [](const char* text, double x, double y) {
    return Contains(AllOf(Field(&tvs::Label::text, text), Field(&tvs::Label::at, PointNear(x, y))));
  };
  // Marks are put in capitals at the panel's centre, with the quantity added when it is above one.
  // The block's heading stands 5 above its tallest panel, at 130.75.
  EXPECT_THAT(tvs::allLabels("list.TVS"), AllOf(label("A1", 12, 62.875), label("A2 (3)", 47, 15),
                                                label("19W4 (1-1/4X3/16) A36 GALV", 0, 130.75)));
  // The inset of 1 1/2 is measured from the right edge: 24 - 1.5 = 22.5.
  EXPECT_THAT(tvs::allSegments("list.TVS"), Contains(AllOf(Field(&tvs::Segment::lineKind, 4),
                                                           Field(&tvs::Segment::begin, PointNear(22.5, 0)))));
}

TEST_F(GratingReaders, ABrokenListFailsOnlyItsOwnEntry) {
  // The first block is complete but empty; the second has a panel and no TOTAL, which makes the
  // whole entry fail.
  write("cut.csv", join(steelBlock, "TOTAL\n", steelBlock, ",1,A,1,0,1,0,1\n"));
  write("empty.csv", "");
  write("good.csv", join(steelBlock, ",1,A,1,0,1,0,1\nTOTAL\n"));
  const Outcome outcome = run("csv", "", {"missing.csv", "cut.csv", "empty.csv", "good.csv"}, [] {
    CMDL.perUserFiles = 1;
    CMDL.userName = "ANNA";
  });
  EXPECT_THAT(outcome.log, AllOf(HasSubstr("RDCSV:ERROR OPENING FILE missing.csv"),
                                 HasSubstr("RDCSV: UNEXPECTED EOF FOUND ON INPUT DATA")));
  EXPECT_FALSE(exists("cut.TVS"));
  EXPECT_TRUE(exists("good.TVS"));
  // The failed list still adds its material line although it leaves no drawing. The good list adds
  // the same line again, since repeats are dropped within one list but not between lists.
  EXPECT_EQ(read("MATERIAL.ANNA"), join(steelLine, steelLine));
}

TEST_F(GratingReaders, ReadsFractions) {
  // Parts separated by a blank are added up, so "1 2" gives 3. A zero divisor is ignored instead
  // of dividing, and an empty text gives 0.
  for (const auto& [text, value] :
       {std::pair{" 5 3/4", 5.75}, {"3/8", 0.375}, {"2.5", 2.5}, {"1 2", 3.0}, {"3/0", 3.0}, {"", 0.0}}) {
    EXPECT_EQ(str2vl(text), value) << text;
  }
  // Here the given character, not a blank, separates the whole number from the fraction. A decimal
  // point is not accepted, so "2.5" gives 0.
  for (const auto& [text, value] : {std::pair{"1-3/4", 1.75}, {"3/16", 0.1875}, {"2", 2.0}, {"2.5", 0.0}}) {
    EXPECT_EQ(fr2rel(text, '-'), value) << text;
  }
}

// Descriptions.

TEST_F(GratingReaders, EachFormOfDescriptionGivesItsMaterial) {
  struct Case {
    int kind;
    // An empty line means that nothing is written to the material file, and an empty warning means
    // that the run ends with status 0.
    std::string_view description, line, warning;
  };
  // The designation is cut at 80 characters.
  const std::string longType = join("19W4 (1-1/4X3/16) A36 ", std::string(70, 'S'));
  // The text before the run of S is 22 characters long, so 58 of the 70 fit.
  const std::string longLine = join("19W4. 1.25x0.1875 A36 ", std::string(58, 'S'),
                                    ",1.25,1.1875,0.1875,2.0:0:4.:1.1875:0.275:0.1875;G");
  // The first number divided by 16 gives the bar spacing, as in 15 / 16 = 0.9375 or 11 / 16 =
  // 0.6875. The DECK and D forms go the other way: 1.5 * 16 = 24. A lone A36 fills both material
  // words. A part that cannot be read is replaced and warned about: the size by 1.25x0.1875, the
  // designation by 19W4, the material by BAD. Kind 73 is stricter and writes no line for a plain
  // note.
  const Case cases[] = {
      {63, longType, longLine, ""},
      {63, "15PX2 (1X1/8) ALU MILL", "15PX2. 1x0.125 ALU MILL,1,0.9375,0.125,2.0:0:2.:0.9375:0.275:0.125;G",
       ""},
      {63, "194 (1X1/8) A B", "1944. 1x0.125 A B,1,1.1875,0.125,2.0:0:4.:1.1875:0.275:0.125;G", ""},
      {63, "DECK 2 1.5 0.3 0.25 2", "24 2. 2x0.25    ,2,1.5,0.25,2.0:0:2.:1.5:0.3:0.25;G", ""},
      {-67, "D 2 1.5 0.3 0.25", "24D2. 1.25x0.25 D D,1.25,1.5,0.25,2.0:0:2.:1.5:0.3:0.25;G", ""},
      {72, "11-P-2.5 (2X1/4) A36", "11P2.5 2x0.25 A36 A36,2,0.6875,0.25,2.0:0:2.5:0.6875:0.275:0.25;G", ""},
      {73, "19-w-4-1 1/4 x 3/16 galv",
       "19W4. 1.25x0.1875   GALV,1.25,1.1875,0.1875,2.0:0:4.:1.1875:0.275:0.1875;G", ""},
      {73, "8-W-2 1/2-1 X 1/4", "8W2.5 1x0.25    ,1,0.5,0.25,2.0:0:2.5:0.5:0.275:0.25;G", ""},
      {63, "8W2 1X1/8 A B", "8W2. 1.25x0.1875 A B,1.25,0.5,0.1875,2.0:0:2.:0.5:0.275:0.1875;G",
       "CRMAT:WARNING BAD WIDTH:"},
      {72, "8P2 (2X1/4) A", "19W4. 2x0.25 A A,2,1.1875,0.25,2.0:0:4.:1.1875:0.275:0.25;G",
       "CRMAT:WARNING BAD SPACING:"},
      {63, "JUST A NOTE", "19W4. 1.25x0.1875 BAD BAD,1.25,1.1875,0.1875,2.0:0:4.:1.1875:0.275:0.1875;G",
       "CRMAT:WARNING BAD MATERIAL:"},
      {73, "JUST A NOTE", "", "CRMAT:WARNING BAD MATERIAL:"},
  };
  for (const auto& [kind, description, line, warning] : cases) {
    SCOPED_TRACE(description);
    // The file is emptied for each case, because the lines would otherwise pile up from one case
    // to the next.
    write("MATERIAL.DAT", "");
    const Outcome outcome = importKind(kind, plate().layer(4).text(0, 8, description));
    EXPECT_EQ(read("MATERIAL.DAT"), join(line, line.empty() ? "" : "\r\n"));
    EXPECT_EQ(outcome.status, warning.empty() ? 0 : 1) << outcome;
    if (!warning.empty()) {
      EXPECT_THAT(outcome.log, HasSubstr(join(warning, description)));
    }
  }
}

// The quote.

TEST_F(GratingReaders, AQuoteFillsTheTablesAndReplacesTheMaterialFile) {
  write("MATERIAL.DAT", "earlier\r\n");
  // TotalQuantity stands before Quantity and ends in the same word, so the attribute must be
  // matched by its whole name to give 3 and not 9.
  write("job.xml", quoteOf(join(quotedItem, quotedItem), R"(
    <Area TotalQuantity="9" QuoteItemReference="Q7" Quantity="3"><Pieces>
      <Piece PieceHandle="1A|2B">
        <Mark><Prefix>P-</Prefix><Value>12</Value><Suffix>
        </Suffix></Mark>
        <Dimension><Width>24</Width><Length>60.5</Length></Dimension>
        <BearingBarCount>21</BearingBarCount>
        <EndDimension Lead="1.5" Opposite="2.25"/>
      </Piece>
      <Piece><EndDimension Lead="7"></EndDimension></Piece>
    </Pieces></Area>
    <Area QuoteItemReference="Q8"><Pieces><Piece></Piece></Pieces></Area>)"));
  const Outcome outcome = importKind(62, plate());
  EXPECT_TRUE(outcome.clean()) << outcome;
  EXPECT_EQ(read("MATERIAL.DAT"),
            "19W4. 1x0.1875 A36 Serrated,1,1.1875,0.1875,1.875:0:4.:1.1875:0.25:0.1875;G\r\n");
  // Both equal items keep a row of their own, although they share one line in the material file.
  ASSERT_EQ(xmlmat.count, 2);
  EXPECT_EQ(ps2str(xmlmat.finish[1]), "Galv");
  // Text fields hold references into the string pool, and 0 stands for no text, as for this empty
  // element.
  EXPECT_EQ(xmlmat.description[1], 0);
  EXPECT_EQ(xmlmat.crossHeight[1], 0.3F);

  ASSERT_EQ(xmlpec.count, 3);
  // Row 4 lies behind the three counted pieces and carries the same values as row 1.
  for (const int row : {1, 4}) {
    EXPECT_EQ(ps2str(xmlpec.pieceHandle[row]), "1A|2B");
    EXPECT_EQ(join(ps2str(xmlpec.markPrefix[row]), ps2str(xmlpec.markValue[row])), "P-12");
    // The suffix holds nothing but a line break and blanks, which counts as no text.
    EXPECT_EQ(xmlpec.markSuffix[row], 0);
    // The references themselves are equal, not just their texts, so a piece can be matched to its
    // material without comparing strings.
    EXPECT_EQ(xmlpec.quoteItemReference[row], xmlmat.quoteItemId[1]);
    EXPECT_THAT((std::array{xmlpec.quantity[row], xmlpec.barCount[row]}), ElementsAre(3, 21));
    EXPECT_THAT(
        (std::array{xmlpec.width[row], xmlpec.length[row], xmlpec.endLead[row], xmlpec.endOpposite[row]}),
        ElementsAre(24, 60.5, 1.5, 2.25));
  }
  // The second piece has Lead="7" in an EndDimension with a separate end tag. Its value is not
  // taken, unlike that of the self-closing element in the first piece.
  EXPECT_EQ(xmlpec.endLead[2], 0);
  EXPECT_EQ(ps2str(xmlpec.quoteItemReference[3]), "Q8");
  EXPECT_EQ(xmlpec.quantity[3], 0) << "an area without a quantity takes none from the area before it";

  // A drawing whose quote is missing must not meet these rows.
  EXPECT_EQ(rdxml("some.folder/other"), Status::BadInput);
  EXPECT_EQ(errorc.message.trimmed(), "RDXML:ERROR OPENING FILE some.folder/other.XML");
  // The counts are cleared even though the file cannot be opened.
  EXPECT_EQ(xmlmat.count + xmlpec.count, 0);
}

TEST_F(GratingReaders, AFaultyQuoteWarnsButTheDrawingIsRead) {
  std::string tooMany;
  // The loop includes the capacity itself, which makes one item more than the table holds.
  for (int n = 0; n <= GratingMaterials::capacity; ++n) tooMany += quotedItem;
  // Input is split at each '>', so one inside text leaves "1 >" as a piece that is no tag. The 3
  // in the message about the cut-off file counts the pieces ended by '>': the declaration, a and
  // b.
  const std::pair<std::string, std::string_view> cases[] = {
      {"<a/></b>", "RDXML:UNEXPECTED TAG END:B"},
      {"<a></b></a>", "RDXML:UNMATCHED TAG END:B"},
      {"<a>1 > 0</a>", "RDXML:ERROR IN REEDING XML 1 >"},
      {join("<a>", std::string(1500, 'x'), "</a>"), "RDXML:ERROR IN REEDING XML xxx"},
      {"<?xml?><a><b>cut", "RDXML: UNEXPECTED EOF FOUND ON INPUT DATA     3"},
      {quoteOf(tooMany), "RDXML: MATERIAL DATA LIMITS HAVE BEEN EXCEEDED"},
  };
  for (const auto& [quote, message] : cases) {
    write("job.XML", quote);
    const Outcome outcome = importKind(62, plate());
    // Trouble in the quote shows up in the log but does not change the status, because the drawing
    // itself was read.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.log, HasSubstr(message));
  }

  // A comment is taken for an element that never ends; the materials read so far are still written.
  write("MATERIAL.DAT", "earlier\r\n");
  write("job.XML", quoteOf(join(quotedItem, "<!-- priced -->")));
  EXPECT_THAT(importKind(62, plate()).log,
              AllOf(HasSubstr("RDXML:UNMATCHED TAG END:ITEMS"), HasSubstr("RDXML:UNMATCHED TAG END:JOB"),
                    HasSubstr("RDXML: UNEXPECTED EOF FOUND ON INPUT DATA")));
  EXPECT_EQ(read("MATERIAL.DAT"),
            "19W4. 1x0.1875 A36 Serrated,1,1.1875,0.1875,1.875:0:4.:1.1875:0.25:0.1875;G\r\n");

  write("job.XML", join("<Quote><Items>", quotedItem, "</Items></Quote>"));
  EXPECT_TRUE(importKind(62, plate()).clean());
  EXPECT_EQ(xmlmat.count, 0) << "the quote is not the outermost element of a usable file";
}

TEST_F(GratingReaders, AFailedWriteLeavesTheMaterialFileAsItWas) {
  // Being static, the variable can be read by the lambda without a capture, and the loop below
  // changes it between runs.
  static FileOperation failing;
  setFaultProbe([](FileOperation operation, std::string_view path) {
    return operation == failing && path.ends_with("MATERIAL.DAT");
  });
  write("job.XML", quoteOf(quotedItem));
  // Without a line end this text also reveals a failed append that has already added one.
  write("MATERIAL.DAT", "earlier");
  for (const auto operation :
       {FileOperation::Create, FileOperation::Write, FileOperation::Close, FileOperation::Rename}) {
    failing = operation;
    // A quote's file is built under another name and then renamed, so each of the four operations
    // can fail before the old file is touched.
    EXPECT_THAT(importKind(62, plate()).log, HasSubstr("RDXML:ERROR OPENING FILE "));
    EXPECT_EQ(read("MATERIAL.DAT"), "earlier");
    // The unfinished copy has to be removed on failure, whichever step went wrong.
    EXPECT_THAT(files(), Not(Contains(HasSubstr(".tmp"))));
    if (operation == FileOperation::Rename) continue;  // only a replaced file is renamed into place

    // A list appends to the file in place, so after a failed write or close the earlier content
    // must be brought back. Here the failure does raise the status to 1.
    const Outcome outcome = import("csv", "list.csv", join(steelBlock, ",1,A,1,0,1,0,1\nTOTAL\n"));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.log, HasSubstr("CRMAT:ERROR OPENING FILE "));
    EXPECT_EQ(read("MATERIAL.DAT"), "earlier");
  }
}

}  // namespace
}  // namespace dorvinal::testing
