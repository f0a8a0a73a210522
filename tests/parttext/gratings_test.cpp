/*
 * Runs whole imports of drawings, panel lists and a quote, and checks what each leaves behind: the
 * rows in PRTASMBY.DAT, the log and the .TVS part files. A test builds its input, hands it to
 * `listed`, and compares the returned rows with those that `line` composes. `listed` also leaves
 * the log and the warning flag in the fixture, so checks on them must follow the import they
 * belong to. Part files are read back from the working directory under the part's mark, and a
 * further import in the same test can replace them.
 */
#include <numbers>

#include "base/text.h"
#include "foundation/text/tokens.h"
#include "parttext/gratings/rotsec.h"
#include "support/dxf.h"
#include "support/part_file.h"
#include "support/reading.h"

namespace dorvinal::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::Field;
using ::testing::Le;
using ::testing::SizeIs;
using ::testing::StartsWith;

// Holds the input builders and matchers that the tests share, and the results of the latest
// import. A quote, if a test needs one, has to be written to job.XML before `listed` is called.
class GratingParts : public Batch {
 protected:
  /// Imports a file in automate mode and gives the lines that it adds to the assembly file.
  std::vector<std::string> listed(int kind, std::string_view bytes, const std::string& type = "dxf") {
    write("job." + type, bytes);
    // The rows are read back from this file, so it is emptied first; otherwise rows of an earlier
    // import in the same test would be counted again.
    write("PRTASMBY.DAT", "");
    // The second column names the input file, which is why `batchNameColumn` is 2. GIVEN, 45 and
    // EDGES are placeholders that the import may replace with material, rotation and edges; a, b,
    // c, Yes and N must come through unchanged.
    const Outcome outcome = run(type, "", {"JOB 1,job." + type + ",,,,GIVEN,,a,b,c,Yes,45,N,EDGES"}, [&] {
      CMDL.automateMode = 1;
      CMDL.inputKind = kind;
      CMDL.batchNameColumn = 2;
      CMDL.scaleFactor = scale;
    });
    EXPECT_EQ(outcome.status, 0) << outcome;
    log = outcome.log;
    warned = outcome.warned;

    std::vector<std::string> lines;
    const std::string text = read("PRTASMBY.DAT");
    // Only rows that end in CR LF are taken. A last row without that ending is not returned, so a
    // test would see it as missing.
    for (std::size_t at = 0, end = 0; (end = text.find("\r\n", at)) != text.npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }

  // Composes an expected row from the job row in `listed`: the mark stands in place of the file
  // name and again after JOB-1/, and the rotation replaces the 45. A change to the job row there
  // has to be made here too.
  static std::string line(std::string_view mark, std::string_view material, std::string_view quantity,
                          std::string_view edges, std::string_view rotation = "0.0") {
    return join("JOB 1,", mark, ",JOB-1/", mark, ',', material, ',', quantity, ",a,b,c,Yes,", rotation, ",N,",
                edges);
  }

  /// A panel 30 long and 10 wide that is drawn on end. A quarter turn takes (x, y) to (y, -x).
  static Dxf standingPanel(std::string_view label) {
    // The label is turned by 90 degrees, which is what makes the import turn the part. The corner
    // (10, 30) goes to (30, -10), so the box becomes (0, -10) to (30, 0).
    return Dxf().rectangle(0, 0, 10, 30).text(5, 15, label, 0.25, 90);
  }

  // Writes one 1001 group with the application name, then one 1000 group of the form
  // <KEY>value</KEY> for each pair. It changes the drawing passed in and attaches the data to
  // whatever entity was added last.
  static Dxf& addData(Dxf& drawing, std::string_view application,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    drawing.group(1001, application);
    for (const auto& [key, value] : values) drawing.group(1000, join('<', key, '>', value, "</", key, '>'));
    return drawing;
  }

  // Matches a segment by its direction too: the same line drawn from (x2, y2) to (x1, y1) does not
  // match.
  static auto runs(double x1, double y1, double x2, double y2) {
    return AllOf(Field(&tvs::Segment::begin, PointNear(x1, y1)),
                 Field(&tvs::Segment::end, PointNear(x2, y2)));
  }

  // Read by `listed` at each import, so a value set here stays in force for the rest of the test.
  float scale = 1;
  std::string log;
  bool warned = false;
};

// The same material as it is written in a drawing and as it is expected in the row: 1-1/4 becomes
// 1.25 and 3/16 becomes 0.1875.
constexpr std::string_view steelNote = "19W4 (1-1/4X3/16) A36 GALV";
constexpr std::string_view steel = "19W4. 1.25x0.1875 A36 GALV";

// Markers.

TEST_F(GratingParts, AMarkerTurnsThePartAndTheNearestNoteIsItsMaterial) {
  Dxf drawing = standingPanel("A12(3 PCS),X").rectangle(100, 0, 5, 5).text(101, 1, "B1,X");
  // The marker at y = 7.5 lies 7.5 from the left end after the turn. With cross rods 4 apart, 7.5
  // - 4 = 3.5 and 22.5 - 5 * 4 = 2.5 are left at the ends, and these are the gages in the row. B1
  // has no marker, so its gages stay 0 and an error is logged.
  drawing.layer(4).line(0, 7.5, 6, 7.5).text(100, 9, "DECK 2 1.5 0.3 0.25").text(0, 35, steelNote);
  EXPECT_THAT(listed(63, drawing), UnorderedElementsAre(line("A12", steel, "3", "TRUE;TRUE;3.5;2.5;0;T;F"),
                                                        line("B1", "DECK", "1", "FALSE;FALSE;0.;0.;0;T;T")));
  EXPECT_THAT(log, HasSubstr("ERROR:CANNOT FIND ALIGNMENT MARKER:B1,X"));
  const tvs::Part part = tvs::onlyPart("A12.TVS");
  EXPECT_EQ(part.name, "A12");
  EXPECT_THAT(part.outer().box, BoxNear(0, -10, 30, 0));
  EXPECT_THAT(part.segments(),
              Contains(AllOf(Field(&tvs::Segment::lineKind, 4), Field(&tvs::Segment::style, 15))));
  EXPECT_GT(part.labels().at(0).height, 0.1) << "a turn must not shrink a text";
  EXPECT_THAT(tvs::onlyPart("B1.TVS").outer().box, BoxNear(100, 0, 105, 5));
}

TEST_F(GratingParts, ThePanelsOfAListKeepTheirOwnMarks) {
  // The last number of a row is the gage at one end, and the two before it are feet and inches of
  // the length. A1 is 2 feet 1 inch, or 25, long: 25 - 1.5 = 23.5 leaves 3.5 after five spacings
  // of 4. A2 is 10 long, and 10 - 1 = 9 leaves 1 after two.
  const std::string list =
      join("GRATING TYPE,,,", steelNote, "\n,3,A1,5,0,2,1,1 1/2\n,1,A2,1,0,0,10,1\nTOTAL\n");
  for (const int kind : {62, -63}) {
    EXPECT_THAT(listed(kind, list, "csv"),
                UnorderedElementsAre(line("A1", steel, "3", "TRUE;TRUE;3.5;1.5;0;T;T"),
                                     line("A2", steel, "1", "TRUE;TRUE;1.;1.;0;T;T")));
    EXPECT_FALSE(warned) << log;
    EXPECT_THAT(tvs::onlyPart("A2.TVS").shapes, Contains(Field(&tvs::Shape::box, BoxNear(30, 0, 40, 12))));
  }
}

TEST_F(GratingParts, APanelOfAListTakesTheMaterialOfItsOwnBlock) {
  // B2 lies much nearer to the type text of the first block than to its own.
  const std::string list =
      join("GRATING TYPE,,,", steelNote, "\n,1,A1,3,0,1,0,1\nTOTAL\n",
           "GRATING TYPE,,,DECK 2 1.5 0.3 0.25\n,1,B1,9,0,1,0,1\n,1,B2,1,0,1,0,1\nTOTAL\n");
  // The scale factor divides, so 0.25 enlarges the panels four times and 4 shrinks them. The
  // material has to follow the block at each scale, whatever the distances between texts become.
  for (const float divisor : {1.F, 0.25F, 4.F}) {
    scale = divisor;
    EXPECT_THAT(listed(63, list, "csv"), UnorderedElementsAre(HasSubstr(join("/A1,", steel)),
                                                              HasSubstr("/B1,DECK,"), HasSubstr("/B2,DECK,")))
        << divisor;
  }
}

TEST_F(GratingParts, CentredKindsMoveThePartToTheOrigin) {
  struct Case {
    int kind;
    std::string_view note, material, edges;
  };
  // These kinds pass the bracketed note on as it is written, whereas the first test expects a
  // similar note in the shortened form.
  constexpr std::string_view bracketed = "19-W-4 (1-1/4X3/16) A36";
  // The marker is again 7.5 from the left end. The deck's rods are 2 apart, so its gages are 7.5 -
  // 3 * 2 = 1.5 and 22.5 - 11 * 2 = 0.5 instead of 3.5 and 2.5.
  for (const auto& [kind, note, material, edges] :
       {Case{72, bracketed, bracketed, "TRUE;TRUE;3.5;2.5;0;F;T"},
        {-72, bracketed, bracketed, "TRUE;TRUE;3.5;2.5;0;F;T"},
        {67, "DECK 2 1.5 0.3 0.25", "DECK", "TRUE;TRUE;1.5;0.5;0;F;T"}}) {
    SCOPED_TRACE(kind);
    Dxf drawing =
        standingPanel("C3,X").layer(1).circle(5, 25, 1).layer(4).line(4, 7.5, 10, 7.5).text(0, 35, note);
    EXPECT_THAT(listed(kind, drawing), ElementsAre(line("C3", material, "1", edges)));
    const tvs::Part part = tvs::onlyPart("C3.TVS");
    EXPECT_THAT(part.shapes, Contains(Field(&tvs::Shape::box, BoxNear(-15, -5, 15, 5))));
    // The turn comes first and the move second: the circle at (5, 25) goes to (25, -5), and taking
    // off the middle (15, -5) of the turned panel gives (10, 0).
    EXPECT_THAT(part.holes().at(0).centre, PointNear(10, 0));
    EXPECT_THAT(part.holes().at(0).segments,
                Each(AllOf(Field(&tvs::Segment::lineKind, 251), Field(&tvs::Segment::style, 15))));
  }
}

TEST_F(GratingParts, DrawnRodsAndBarsGiveTheGages) {
  constexpr std::string_view note = "16-W-4-1 1/4 X 1/4 GALV";
  // Imported alone at the end, this panel has no rods, bars or note. Counting from its corner with
  // spacings of 4 and 1.1875 gives the expected gages: 30 - 7 * 4 = 2 and 10 - 8 * 1.1875 = 0.5.
  const Dxf bare = Dxf().rectangle(0, 0, 10, 30).layer(4).colour(3).text(5, 15, "D4", 0.25, 90);
  // Of two rods that are equally thick, the first counts.
  Dxf drawing = Dxf(bare).colour(1).text(0, 35, note).layer(6).colour(3);
  for (const double y : {7.4, 7.6, 12.4, 12.6}) drawing.line(1, y, 9, y);
  drawing.colour(253);
  // The lines at 2.15 and 2.35 are the two faces of one bar with its middle at 2.25. Less half of
  // the noted 1/4 thickness, 2.125 and 7.625 remain on its two sides, and with bars 1 apart that
  // leaves the gages 0.125 and 0.625.
  for (const double x : {1.0, 2.15, 2.35}) drawing.line(x, 1, x, 29);
  EXPECT_THAT(listed(73, drawing), ElementsAre(line("D4", note, "1", "TRUE;TRUE;3.5;2.5;0;F;F;0.125;0.625")));
  EXPECT_FALSE(warned) << log;
  const auto parts = tvs::load("D4.TVS");
  ASSERT_EQ(parts.size(), 2);
  EXPECT_THAT(parts[0].segments(), Contains(runs(-14, 4, 14, 4)));
  // The second part in the file is the marker. Its corner is where the first rod's middle, y =
  // 7.5, meets the bar's middle, x = 2.25: turned and centred that is (7.5 - 15, 5 - 2.25) =
  // (-7.5, 2.75).
  EXPECT_THAT(parts[1].shapes.at(0).segments,
              ElementsAre(runs(-7.5, 3.75, -7.5, 2.75), runs(-7.5, 2.75, -3.5, 2.75)));

  // Without bars or a note, the part's own corner and the standard spacings stand in.
  EXPECT_THAT(listed(73, bare), ElementsAre(line("D4", " ", "1", "TRUE;TRUE;2.;0.;0;F;F;0.;0.5")));
  EXPECT_THAT(log, AllOf(HasSubstr("WARNING NO CROSS ROD FOUND"), HasSubstr("WARNING NO BARRING BAR FOUND")));
}

TEST_F(GratingParts, FacesWithinTheToleranceCountOnce) {
  // The value that comes first is kept and not averaged: 14.0005 is dropped because 14 is there,
  // and 9.9995 because 10 is.
  std::set<float> faces;
  for (const float x : {14.F, 10.F, 14.0005F, 10.5F, 9.9995F}) adrsrc(x, faces, 0.001F);
  EXPECT_THAT(faces, ElementsAre(10, 10.5, 14));
}

// The quote.

TEST_F(GratingParts, AQuotedPieceGivesMaterialQuantityAndEnds) {
  // Writes a quote with two items, of which only Q2 has data, and one piece of quantity 5. `mark`
  // is put in as raw XML, so it can be the nested parts of a mark or nothing at all.
  const auto quote = [](std::string_view mark, std::string_view ends, std::string_view item = "Q2") {
    write("job.XML", join(R"(<Job><Quote><Items><Item QuoteItemId="Q1"></Item><Item QuoteItemId="Q2">
        <Series>W</Series><Alloy>A36</Alloy><Surface>GALV</Surface><CrossBar><Spacing>4</Spacing></CrossBar>
        <BearingBar><Width>0.25</Width><Height>1</Height><Spacing>1</Spacing></BearingBar></Item></Items>
        <Areas><Area QuoteItemReference=")",
                          item, R"(" Quantity="5"><Pieces><Piece><Mark>)", mark, "</Mark><EndDimension ",
                          ends, "/></Piece></Pieces></Area></Areas></Quote></Job>"));
  };
  // The marker's corner comes to lie 7.5 from the left end, on a bar whose face is 2 below the top.
  const auto marked = [](Dxf panel) {
    // The bar is 0.25 thick, so a corner at x = 2.125 lies half a thickness, 0.125, beyond the
    // face at 2.
    return panel.layer(4).polyline({{1, 7.5}, {2.125, 7.5}, {2.125, 9}}, Dxf::Open);
  };
  // The three parts are joined without a separator, so the piece answers to P-12a.
  constexpr std::string_view mark = "<Prefix>P-</Prefix><Value>12</Value><Suffix>a</Suffix>";
  constexpr std::string_view material = "16W4. 1x0.25 A36 GALV";
  constexpr std::string_view edges = "TRUE;TRUE;3.5;2.5;0;T;F";

  // The drawn marker gives 3.5 and 2.5, and the quote may name these ends in either order. Ends
  // that differ are only reported: the row keeps the gages of the drawing in all three cases.
  for (const auto& [ends, fits] : {std::pair{R"(Opposite="3.5" Lead="2.5")", true},
                                   {R"(Opposite="2.5" Lead="3.5")", true},
                                   {R"(Opposite="1" Lead="1")", false}}) {
    quote(mark, ends);
    EXPECT_THAT(listed(62, marked(standingPanel("P-12a"))), ElementsAre(line("P-12a", material, "5", edges)));
    EXPECT_EQ(contains(log, "ERROR:ALINGMENT MARKER DOES NOT MATCH XML:P-12a"), !fits) << log;
  }
  EXPECT_THAT(tvs::onlyPart("P-12a.TVS").outer().box, BoxNear(0, -10, 30, 0));

  // This outline has no marker, so the row takes the ends 1 and 1 from the quote that the loop
  // wrote last. The label differs from the quoted mark in case only: the row keeps the label's
  // spelling, while the part in the file gets the quote's.
  const Dxf notched =
      Dxf().polyline({{0, 0}, {10, 0}, {10, 29}, {9, 30}, {0, 30}}).text(5, 15, "p-12A", 0.25, 90);
  EXPECT_THAT(listed(62, notched),
              ElementsAre(line("p-12A", material, "5", "TRUE;TRUE;1.;1.;0;T;T ;CONTUR")));
  EXPECT_THAT(log, HasSubstr("ERROR:CANNOT MATCH MARK WITH XML DATA:p-12A"));
  EXPECT_EQ(tvs::onlyPart("p-12A.TVS").name, "P-12a");

  // A piece without a mark answers to the running number; an unknown item is taken for the first.
  quote("", R"(Opposite="3.5" Lead="2.5")", "Q9");
  // The first item, Q1, is empty, hence the zeros in the material. The quantity 5 still arrives,
  // because it belongs to the area and not to the item.
  EXPECT_THAT(listed(62, marked(standingPanel("1"))),
              ElementsAre(StartsWith("JOB 1,1,JOB-1/1,0 0. 0x0    ,5,")));
  EXPECT_THAT(log,
              AllOf(HasSubstr("ERROR:CANNOT MATCH MATERIAL WITH XML DATA:1"), Not(HasSubstr("MATCH MARK"))));

  // An empty quote does not fail the import: the row is still written, with zeros for material,
  // quantity and gages.
  write("job.XML", "");
  EXPECT_THAT(listed(62, standingPanel("X")),
              ElementsAre(line("X", "0 0. 0x0    ", "0", "TRUE;TRUE;0.;0.;0;T;T")));
}

// Extended data.

TEST_F(GratingParts, EachGratingRecordServesOnePartAndPlacesItsMark) {
  Dxf drawing =
      Dxf().block("PANEL", Dxf().polyline({{0, 0}, {10, 0}, {10, 30}, {0, 30}}).colour(7).line(5, 15, 5, 16));
  addData(drawing.insert("PANEL", 0, 0), "TOLVARENDATA",
          {{"PIECEMARK", "G7"},
           {"QUANTITY", "2"},
           {"SPANDIRECTION", "1.5707963"},
           {"LEADINGENDGAGE", "1.5"},
           {"TRAILINGENDGAGE", "0.5"},
           {"RIGHTEXT", "1"},
           {"LEFTEXT", "0.25"},
           {"ISRHTEXT", "TRUE"},
           {"ISLFTEXT", "FALSE"},
           {"SERIESABBREV", "W"},
           {"ALLOY", "A36"},
           {"SURFACE", "GALV"},
           {"BEARINGBARDEPTH", "1.25"},
           {"BEARINGBARTHICKNESS", "0.25"},
           {"BEARINGBARSPACING", "19"},
           {"CROSSRODSPACING", "4"},
           {"CROSSRODSIZE", "0.3"}});
  constexpr std::string_view material = "19W4. 1.25x0.25 A36 GALV";
  const std::string matched = line("G7", material, "2", "TRUE;TRUE;1.5;0.5;0.;T;F;0.25;1.", "0");
  EXPECT_THAT(listed(66, drawing), ElementsAre(matched));
  // The 19 counts sixteenths: 19 / 16 = 1.1875 is the bar spacing in this row.
  EXPECT_EQ(read("MATERIAL.DAT"), join(material, ",1.25,1.1875,0.25,2.0:0:4.:1.1875:0.3:0.25;G\r\n"));

  const tvs::Part part = tvs::onlyPart("G7.TVS");
  EXPECT_THAT(part.outer().box, BoxNear(0, -10, 30, 0));
  EXPECT_NEAR(part.outer().areaOfSegments(), -300, 0.01);
  // The marker's corner lies at the leading gage, x = 1.5. Its height is the right extension of 1
  // plus half the bar thickness, 1.125 above the lower edge at -10, which gives -8.875. Both legs
  // are 2 long.
  EXPECT_THAT(part.shapes.at(0).box, BoxNear(1.5, -8.875, 3.5, -6.875));
  EXPECT_THAT(part.shapes.at(0).segments.at(0).path(),
              ElementsAre(PointNear(1.5, -6.875), PointNear(1.5, -8.875), PointNear(3.5, -8.875)));

  // The record is free again for the next drawing, but not for a second part with its mark.
  drawing.rectangle(100, 0, 50, 50).text(110, 10, "G7");
  EXPECT_THAT(listed(66, drawing),
              Contains(line("G7", material, "1", "FALSE;FALSE;0.;0.;0;T;T", "0")).Times(1));
  EXPECT_THAT(log, HasSubstr("ERROR:CANNOT FIND XML DATA:G7"));
}

TEST_F(GratingParts, APartWithoutTextsIsNotTurnedByAnEarlierPartsAngle) {
  // Kind 62 reads the quote, so an empty one is put there to keep the outcome free of quote data.
  write("job.XML", "");
  for (const int kind : {62, 66}) {
    SCOPED_TRACE(kind);
    // The returned rows do not matter here. This import only has to leave its 90 degree angle
    // behind, which the next one must not pick up.
    listed(kind, standingPanel("P"));
    const auto lines = listed(kind, Dxf().rectangle(0, 0, 10, 30));
    ASSERT_EQ(lines.size(), 1);
    // The second drawing has no label, so the test cannot know its mark beforehand. It takes the
    // mark from the row: the third column is JOB-1/ and the mark, and the mark is the piece after
    // the slash.
    EXPECT_THAT(tvs::onlyPart(join(strtok(strtok(lines[0], ',', 3), '/', 2), ".TVS")).outer().box,
                BoxNear(0, 0, 10, 30));
  }
}

TEST_F(GratingParts, APanelRecordTurnsThePartAndPlacesItsMarker) {
  // The record's mark is built from zone, sheet and index. With the placeholder in the zone the
  // sheet 12 goes between A and B, giving A12B3; the zone AB gives 12AB3. The label must agree
  // with it, apart from case and what follows the comma.
  const auto panel = [](std::string_view label, bool markerIsPolyline = false,
                        std::string_view zone = "A\\-//B") {
    // A circle of the marker's line kind comes first, but only lines or a polyline can be the marker.
    Dxf drawing = standingPanel(label).layer(4).circle(5, 25, 1);
    if (markerIsPolyline) {
      drawing.polyline({{3, 3}, {3, 4}, {4, 4}}, Dxf::Open);
    } else {
      drawing.line(3, 3, 3, 4).line(3, 4, 4, 4);
    }
    drawing.layer(6).text(50, 50, "note");
    return addData(drawing, "VEMTOPANEL",
                   {{"SHEETNUMBER", "12"},
                    {"ZONE", zone},
                    {"INDEX", "3"},
                    {"QUANTITY", "6"},
                    {"HASLEADEDGE", "TRUE"},
                    {"LEADINGENDGAGE", "1.500000001"},
                    {"SPANDIRECTION", "1.5707963"}});
  };
  // Row and file name carry the mark in capitals, while the name inside the part file keeps the
  // label's spelling. The record's numbers are cut to eight characters: 1.500000001 becomes
  // 1.500000 and 1.5707963 becomes 1.570796.
  EXPECT_THAT(listed(48, panel("a12b3,x")),
              ElementsAre(line("A12B3", "GIVEN", "6", "TRUE;;1.500000;;1.570796;T;T")));
  const tvs::Part part = tvs::onlyPart("A12B3.TVS");
  EXPECT_EQ(part.name, "a12b3");
  EXPECT_THAT(part.outer().box, BoxNear(0, -10, 30, 0));
  EXPECT_THAT(part.segments(), AllOf(Contains(runs(1.5, -8.75, 1.5, -10)), Contains(runs(1.5, -10, 4, -10))));
  EXPECT_THAT(part.holes(), Contains(Field(&tvs::Shape::centre, PointNear(25, -5))));

  // A polyline marker stays one segment: it keeps both ends, and its corner (1.5, -10) is found in
  // the rows between them.
  listed(48, panel("a12b3,x", true));
  EXPECT_THAT(tvs::onlyPart("A12B3.TVS").segments(),
              Contains(AllOf(runs(1.5, -8.75, 4, -10),
                             Field(&tvs::Segment::rows, ElementsAre(PointNear(1.5, -10))))));

  // Without the placeholder the sheet comes first.
  EXPECT_THAT(listed(48, panel("12ab3", false, "AB")),
              ElementsAre(line("12AB3", "GIVEN", "6", "TRUE;;1.500000;;1.570796;T;T")));

  EXPECT_THAT(listed(48, panel("12ab3")),
              ElementsAre(line("12AB3", "GIVEN", "1", "FALSE;FALSE;0.;0.;0;T;T")));
  // The label 12ab3 does not fit the record's A12B3, so nothing of the record is used: the
  // quantity is 1 instead of 6 and the panel stays on end.
  EXPECT_THAT(log, HasSubstr("ERROR:CANNOT MATCH NAME WITH EXTENDED DATA:12AB3"));
  EXPECT_THAT(tvs::onlyPart("12AB3.TVS").outer().box, BoxNear(0, 0, 10, 30));
}

TEST_F(GratingParts, APanelsGagesComeFromTheBestSourceThereIs) {
  const Dxf plain = Dxf().polyline({{0, 0}, {30, 0}, {30, 10}, {0, 10}});
  // A polyline's bulge is the tangent of a quarter of the arc's angle, so 90 degrees need tan(22.5
  // degrees), or tan(pi / 8).
  const double quarter = std::tan(std::numbers::pi / 8);
  struct Case {
    Dxf outline;
    std::string_view hasTrail, edges;
    double x, y;
  };
  // x is where the marker must end up. A trailing edge puts it at 30 - 2 = 28, a line on layer 9
  // at that line, and a plain panel at 3. With a corner arc of radius 10 it stands 1 past the
  // arc's end: 10 + 1 = 11 on the left, 20 - 1 = 19 on the right. y is 0.125 inside the bottom
  // edge if that is level, and otherwise 0.125 below 10.
  const Case cases[] = {
      {plain, "TRUE", "F;TRUE;1;2;;T;T", 28, 0.125},
      {Dxf(plain).layer(9).line(5, 1, 5, 2), "F", "TRUE;F;5.;2;;T;T", 5, 0.125},
      {Dxf(plain).layer(9).line(25, 1, 25, 2), "F", "F;TRUE;1;5.;;T;T", 25, 0.125},
      {plain, "F", "F;F;3.;3.;;T;T", 3, 0.125},
      // A quarter circle joins the bottom edge to the left or the right end.
      {Dxf().line(10, 0, 30, 0).line(30, 0, 29, 11).line(29, 11, 0, 10).arc(10, 10, 10, 180, 270), "F",
       "F;F;11.;1.;;F;T", 11, 0.125},
      {Dxf().polyline({{0, 0}, {20, 0, quarter}, {30, 10}, {1, 11}}), "F", "F;F;1.;11.;;F;T", 19, 0.125},
      {Dxf().polyline({{0, 1}, {30, 0}, {30, 10}, {0, 10}}), "F", "F;F;3.;3.;;T;F", 3, 9.875},
      {Dxf().polyline({{0, 1}, {30, 0}, {30, 10}, {0, 9}}), "F", "F;F;3.;3.;;F;F", 3, 9.875},
  };
  constexpr std::string_view type = "19-W-4-1 X 1/4 GALV";
  for (const auto& [outline, hasTrail, edges, x, y] : cases) {
    SCOPED_TRACE(edges);
    Dxf drawing =
        Dxf(outline).layer(0).text(15, 5, "P").layer(4).line(14, 3, 14, 4).layer(6).text(50, 50, type);
    addData(drawing, "VEMTOPANEL",
            {{"INDEX", "P"},
             {"QUANTITY", "1"},
             {"HASLEADEDGE", "F"},
             {"HASTRAILEDGE", hasTrail},
             {"LEADINGENDGAGE", "1"},
             {"TRAILINGENDGAGE", "2"}});
    EXPECT_THAT(listed(48, drawing), ElementsAre(line("P", type, "1", edges)));
    EXPECT_EQ(contains(log, "WARNING NO HORIZONTAL EDGE FOUND."), edges.ends_with("F;F"));
    const tvs::Part part = tvs::onlyPart("P.TVS");
    EXPECT_THAT(part.segments(), Contains(runs(x, y + 1.25, x, y)));
    EXPECT_THAT(part.segments(), Not(Contains(runs(x, y, x + 2.5, y)))) << "the marker has only one line";
  }
}

// Labels.

TEST_F(GratingParts, NoLabelUpsetsAKind) {
  // Sixty repeats of ten characters make 600, which is longer than the 512 that a row may have.
  // The commas and slashes are the very characters that separate the fields of a row.
  std::string separators;
  while (separators.size() < 600) separators += ",;()/-_. X";
  Dxf drawing;
  for (int x = 0; const std::string& label : {separators, std::string(600, '9'), std::string("(")}) {
    drawing.layer(0).rectangle(x, 0, 10, 30).text(x + 1, 1, label, 0.1);
    drawing.layer(4).line(x + 3, 3, x + 3, 4);
    x += 20;
  }
  // The fourth outline has no label at all, yet it must get its row like the others.
  drawing.layer(0).rectangle(60, 0, 10, 30);
  const std::string list =
      join("GRATING TYPE,,,", steelNote, "\n,1,", separators, ",1,0,0,0,1\n,1,,1,0,0,0,1\nTOTAL\n");
  for (const int kind : {48, 62, 63, 66, 67, 72, -72, 73}) {
    SCOPED_TRACE(kind);
    EXPECT_THAT(listed(kind, drawing), AllOf(SizeIs(4), Each(SizeIs(Le(512)))));
    if (kind == 62 || kind == 63) {
      // In the list, the separators in the first mark shift the columns after it, and the second
      // mark is empty. Both rows of the list must still produce a part.
      EXPECT_THAT(listed(kind, list, "csv"), AllOf(SizeIs(2), Each(SizeIs(Le(512)))));
    }
  }
}

}  // namespace
}  // namespace dorvinal::testing
