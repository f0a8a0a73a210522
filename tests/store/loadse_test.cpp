/*
 * Loads lines, arcs, polylines and texts into the shared entity store and checks where each ends
 * up and in what form. On the way in, an entity may be transformed, get new attributes, be dropped
 * as a duplicate, or be sent to the extras, the block section or the position table instead of the
 * slots. Tool paths fill the slots from the bottom and lead work from the top; ajlnar closes the
 * gap between them and has to run before slots are read in sequence. The global tables and options
 * are set directly, and initcm starts a new file.
 */
#include <random>

#include "foundation/geometry/tolerances.h"
#include "run/options.h"
#include "store/bevels.h"
#include "store/blocks.h"
#include "store/drawing_tables.h"
#include "store/entities.h"
#include "store/loaders.h"
#include "store/positions.h"
#include "support/batch.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

constexpr Attributes outline{LineKind::contour, 1, 1};
constexpr Attributes leadOut{LineKind::leadOut, 1, 1};
constexpr Attributes toolPath{LineKind::toolPath, 1, 1};
constexpr Attributes carried{LineKind::extra, 1, 1};

class EntityLoader : public InDirectory {
 protected:
  EntityLoader() { initcm(); }

  /// A line that its x tells from all others.
  static void loadNumbered(int number, Attributes attributes) {
    // Entities with different numbers are never duplicates of each other, and the number can be
    // read back from the slot.
    loadLine({static_cast<float>(number), 0}, {static_cast<float>(number), 1}, attributes);
  }
  static int numberAt(int slot) { return static_cast<int>(entityAt(slot).begin.x); }
  // Lead work is filed downwards from the last slot, so the latest entry has the lowest number of
  // that group. This holds until ajlnar moves it.
  static Entity lastLead() { return entityAt(slotCapacity + 1 - lnwork.leadOutCount); }
  static int timesReported(std::string_view text) {
    // The log covers the whole test, across calls of initcm, so the counts are totals.
    const std::string log = messages();
    int count = 0;
    for (auto at = log.find(text); at != log.npos; at = log.find(text, at + 1)) ++count;
    return count;
  }
};

TEST_F(EntityLoader, FilesEachLineKindInItsSection) {
  for (const int kind : {0, 1, 3, 4, 5, 8, 9, 14, 7, 2, 70, 101, 250, 6, 251, -251, 10, 13, 100, 252, -999}) {
    loadNumbered(kind, {kind, 1, 1});
  }
  loadNumbered(500, {0, Attributes::unset, 1});
  loadNumbered(501, {0, 1, Attributes::unset});
  ajlnar();

  std::vector<int> kinds;
  for (int slot = 1; slot <= lnwork.slotCount(); ++slot) kinds.push_back(adlnwk.lineKind[slot]);
  // Tool paths keep the order in which they came. The lead-in kinds follow in reverse, since they
  // were filed downwards, and the lead-out kind 7 stands last. The kinds 10, 13, 100, 252 and -999
  // appear neither here nor in the extras, and cause no message.
  EXPECT_THAT(kinds, ElementsAre(2, 70, 101, 250, /* lead-in, latest first */ 14, 9, 8, 5, 4, 3, 1, 0, 7));
  EXPECT_EQ(lnwork.leadInCount, 8);
  EXPECT_EQ(lnwork.itemIndex[5], 0);
  EXPECT_THAT(extra.lineKind.first(extra.count), ElementsAre(6, 251, 6));
  EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(EntityLoader, OptionsRewriteTheAttributes) {
  struct Case {
    int options;
    bool isText;
    Attributes given, stored;
  };
  const int allContours = bitOf(Option::AllContours);
  const Case cases[] = {
      {0, false, {4, -5, 2}, {4, 5, 2}},
      {bitOf(Option::LineKindFromStyle), false, {0, 1, 3}, {14, 1, 3}},
      {bitOf(Option::LineKindFromStyle), false, {0, 1, 7}, {5, 1, 7}},
      {bitOf(Option::LineKindFromColour), false, {4, 1, 2}, {11, 1, 0}},
      {bitOf(Option::LineKindFromColour), true, {4, 1, 2}, {4, 3, 0}},
      {bitOf(Option::ContoursFromLayers11And13), false, {13, 1, 2}, {0, 1, 2}},
      {bitOf(Option::ContoursFromLayers11And13), false, {0, 1, 2}, {6, 1, 2}},
      {allContours, false, {4, 1, 2}, {0, 10, 2}},
      {allContours | bitOf(Option::DropTexts), true, {4, 1, 2}, {100, 11, 2}},
      {bitOf(Option::ExchangeLayerAndColour), false, {4, 1, 2}, {1, 4, 2}},
  };
  CMDL.inputTypeCode = "igs";
  CMDL.layerMode = 1;  // keeps everything, whatever its class
  for (const Case& c : cases) {
    initcm();
    CMDL.optionWord = c.options;
    c.isText ? loadText({}, {}, "A", {}, c.given) : loadNumbered(1, c.given);
    EXPECT_EQ(lastLead().attributes, c.stored) << "options " << c.options;
  }
  // Geometry bit 2 exchanges layer and style before the option exchanges layer and colour.
  initcm();
  CMDL.optionWord = bitOf(Option::ExchangeLayerAndColour);
  CMDL.geometryBit2 = 1;
  loadNumbered(1, {4, 1, 2});
  // The style goes first, giving {2, 1, 4}, and exchanging layer and colour then gives {1, 2, 4}.
  // The other order would give {2, 4, 1}.
  EXPECT_EQ(lastLead().attributes, (Attributes{1, 2, 4}));
}

TEST_F(EntityLoader, MirrorsScalesAndTransformsEveryPointOnce) {
  CMDL.mirrorX = 1;
  CMDL.scaleFactor = 2;
  CMDL.transform = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 20, 0}};

  loadArc({{4, 2}, {4, 0}, {6, 0}, Sense::Clockwise}, outline);
  const Arc arc = storeItems.arc(lastLead());
  // The point (4, 2) is mirrored to (-4, 2), divided by the scale 2 to (-2, 1) and moved to (8,
  // 21). In the same way (6, 0) becomes (7, 20). Mirroring reverses the sense, and exchanging the
  // ends makes the arc clockwise again.
  EXPECT_THAT(arc.start, PointNear(7, 20));
  EXPECT_THAT(arc.centre, PointNear(8, 20));
  EXPECT_THAT(arc.end, PointNear(8, 21));
  EXPECT_EQ(arc.sense, Sense::Clockwise);

  loadPolyline(PointList{{{0, 0}}, Row::centre({2, 0}, Sense::Clockwise), {{4, 0}}}, outline);
  EXPECT_THAT(storeItems.path(lastLead()),
              ElementsAre(Row{{10, 20}}, Row::centre({9, 20}, Sense::CounterClockwise), Row{{8, 20}}));

  // The point comes out of the store already transformed, so the text is loaded with loadPlaced,
  // which does not transform it again. Its sizes are still halved by lodtxt.
  const Point label = firstLeadPoint();
  loadPlaced({label, label, Geometry::Text, *lodtxt("A", {.height = 4, .charWidth = 2}), outline});
  EXPECT_THAT(lastLead().begin, PointNear(7, 20));
  EXPECT_EQ(txtcom.height[1], 2);
  EXPECT_EQ(txtcom.charWidth[1], 1);

  loadLine({1, 2}, {3, 4}, {LineKind::readyExtra, 1, 1});
  // The kind readyExtra also counts as finished: its coordinates are kept as given.
  EXPECT_THAT(extra.entity(1).end, PointNear(3, 4));
}

TEST_F(EntityLoader, StoresOnlyClockwiseArcsAndMakesCirclesOfRapidOnes) {
  loadArc({{1, 0}, {}, {0, 1}, Sense::CounterClockwise}, outline);
  EXPECT_EQ(lastLead().type, Geometry::ClockwiseArc);
  EXPECT_THAT(lastLead().begin, PointNear(0, 1));

  loadArc({{5, 7}, {5, 5}, {7, 5}, Sense::Clockwise}, {LineKind::rapid, 1, 1});
  ASSERT_EQ(extra.count, 1);
  EXPECT_THAT(extra.entity(1).begin, PointNear(7, 5));
  // The quarter arc becomes a full circle that begins and ends at the end point of the arc.
  EXPECT_THAT(extra.entity(1).end, PointNear(7, 5));
}

TEST_F(EntityLoader, BlockDefinitionKeepsEntitiesAsTheyCameAndKeepsItsTexts) {
  CMDL.mirrorX = 1;
  CMDL.textScale = {{3, 3}};
  CMDL.optionWord = bitOf(Option::ExchangeLayerAndColour);
  // While this is set, entities go to the block section without mirroring, scaling, exchange of
  // attributes or a test for duplicates.
  blocks.inBlock = 1;
  loadLine({1, 2}, {3, 4}, {77, 0, 1});
  loadLine({1, 2}, {3, 4}, {77, 0, 1});
  loadLine({1, 2}, {3, 4}, {0, 77, 1});  // would get the line kind 77, which has no class
  loadText({}, {}, "SHARED", {.height = 1}, outline);
  blocks.inBlock = 0;

  // Both equal lines are kept and the third line is dropped, so the text is entry 3.
  ASSERT_EQ(extra.blockCount, 3);
  const Entity line = extra.entity(Extras::blockEntry(1));
  EXPECT_THAT(line.begin, PointNear(1, 2));
  EXPECT_EQ(line.attributes, (Attributes{77, 0, 1}));
  EXPECT_EQ(txtcom.height[1], 1);

  const Entity text = extra.entity(Extras::blockEntry(3));
  loadse(text);
  loadse(text);
  // The second insertion is dropped as a duplicate, but its text item must not be given back,
  // because the block entry and the first insertion still use it.
  EXPECT_EQ(CMDL.duplicateCount, 1);
  EXPECT_EQ(txtcom.textCount, 1);
}

TEST_F(EntityLoader, DropsWhatHasNoItemOrNoFiniteCoordinates) {
  // An arc whose item number is 0 refers to no centre and is dropped without a message.
  loadse({{}, {1, 1}, Geometry::ClockwiseArc, 0, outline});
  EXPECT_THAT(messages(), IsEmpty());
  loadArc({{1, 0}, {INFINITY, 0}, {0, 1}, Sense::Clockwise}, outline);
  loadPolyline(PointList{{{0, 0}}, {{NAN, 0}}, {{4, 0}}}, outline);

  EXPECT_EQ(timesReported("LOADSE: ENTITY WITH INVALID COORDINATES DROPPED"), 2);
  // Checks that the refused entities left no arc centre, polyline or pending row behind.
  EXPECT_EQ(lnwork.slotCount() + circul.arcCount + spline.polyCount + pendingRowCount(), 0);
}

TEST_F(EntityLoader, FullStoreIsReportedAndCompactsWithoutLoss) {
  // Every third is lead-out work, so that compaction has to exchange slots.
  for (int k = 1; k < slotCapacity; ++k) loadNumbered(k, k <= 10 ? toolPath : k % 3 == 0 ? leadOut : outline);
  EXPECT_THAT(messages(), IsEmpty());
  loadNumbered(0, outline);
  EXPECT_EQ(timesReported("LOADSE: INPUT ARRAYS HAVE BEEN EXAUSTED"), 1);

  ajlnar();
  ASSERT_EQ(lnwork.slotCount(), slotCapacity - 1);
  std::vector<int> numbers;
  for (int slot = 11; slot < slotCapacity; ++slot) {
    const bool isLeadIn = slot <= 10 + lnwork.leadInCount;
    ASSERT_EQ(adlnwk.lineKind[slot], isLeadIn ? LineKind::contour : LineKind::leadOut);
    ASSERT_EQ(lnwork.itemIndex[slot], 0);
    numbers.push_back(numberAt(slot));
  }
  // Contours must still run from latest to earliest after the exchange. Together with the
  // unchanged slot count, the search for equal neighbours shows that no number was lost or
  // doubled.
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.begin() + lnwork.leadInCount, std::greater()));
  std::ranges::sort(numbers);
  EXPECT_EQ(std::ranges::adjacent_find(numbers), numbers.end());
}

TEST_F(EntityLoader, FullExtrasSectionKeepsItsLastEntryAndIsReportedOncePerFile) {
  for (int file = 1; file <= 2; ++file) {
    initcm();
    // Two entries more than fit, but one report for each file; initcm makes the report possible
    // again.
    for (int k = 1; k <= Extras::sectionCapacity + 2; ++k) loadNumbered(k, carried);
    EXPECT_EQ(extra.entity(extra.count).begin.x, Extras::sectionCapacity);
    EXPECT_EQ(timesReported("LOADSE: EXTRA DATA LIMITS HAVE BEEN EXCEEDED"), file);
  }
}

TEST_F(EntityLoader, FullItemTablesRefuseOrCut) {
  circul.arcCount = ArcCentres::capacity;
  EXPECT_FALSE(lodarc({}));
  EXPECT_EQ(circul.arcCount, ArcCentres::capacity);

  lodtxt(std::string(32760, 'A'), {});
  // Only three characters fit behind the 32760 already stored, so the text is cut rather than
  // refused.
  EXPECT_EQ(txtcom.characters(*lodtxt("BCDEF", {})), "BCD");
  for (char name = 'A'; name < 'Q'; ++name) lodtxt("", {}, std::string(1, name));
  // Sixteen font names are asked for, A to P. The names after N find no room, and their texts get
  // N, the last one that fitted.
  EXPECT_EQ(txtcom.fontName(txtcom.textCount), "N");
  txtcom.textCount = Texts::capacity;
  EXPECT_FALSE(lodtxt("", {}));

  for (const char* message : {"LODARC: ARC DATA LIMITS", "LODTXT: TEXT DATA STACK",
                              "LODTXT: TEXT DATA LIMITS", "FNTPOS: FONT TABLE"}) {
    EXPECT_THAT(messages(), HasSubstr(message));
  }
}

TEST_F(EntityLoader, ReplacingATextMovesTheOnesBehindIt) {
  for (const char* text : {"ONE", "TWO", "THREE"}) lodtxt(text, {});
  // ONE grows by two characters, which moves the texts behind it, among them THREE, from which the
  // new characters are taken.
  EXPECT_TRUE(txtcom.replaceCharacters(1, txtcom.characters(3)));
  // Too long a text is cut to the room left and reported as false, but the text behind it must
  // survive.
  EXPECT_FALSE(txtcom.replaceCharacters(2, std::string(40000, 'X')));
  EXPECT_EQ(txtcom.characters(1), "THREE");
  EXPECT_EQ(txtcom.characters(3), "THREE");
  EXPECT_EQ(txtcom.characterRoom(), 0);
}

TEST_F(EntityLoader, DuplicatesOfEachGeometryGiveTheirItemsBack) {
  const Arc arc{{1, 0}, {}, {0, 1}, Sense::Clockwise};
  PointList path{{{0, 0}}, Row::centre({1, 0}, Sense::Clockwise), {{2, 0}}, {{3, 3}}};
  loadArc(arc, outline);
  loadPolyline(path, outline);
  loadText({}, {}, "A", {.height = 1}, outline);

  loadArc(arc.reversed(), outline);
  reversePath(path);
  loadPolyline(path, outline);
  loadText({}, {}, "A", {.height = 1}, outline);
  EXPECT_EQ(CMDL.duplicateCount, 3);
  // The duplicates had put an item in a table before they were recognised, so each table must be
  // back at one.
  EXPECT_EQ(circul.arcCount + spline.polyCount + txtcom.textCount, 3);

  // With the ends exchanged but the same sense, this is the other three quarters of the circle. It
  // and the next three differ by the sense, by one row code, by the smallest step in height or by
  // colour, and are all stored: 3 + 4 = 7.
  loadArc({arc.end, arc.centre, arc.start, arc.sense}, outline);
  path[2].code = 1;
  loadPolyline(path, outline);
  loadText({}, {}, "A", {.height = 1.0000002F}, outline);
  loadText({}, {}, "A", {.height = 1}, {LineKind::contour, 2, 1});
  EXPECT_EQ(lnwork.slotCount(), 7);
}

TEST_F(EntityLoader, DuplicateTestAgreesWithAPlainSearch) {
  // The fixed seed gives the same sequence in each run.
  std::mt19937 random(3);
  // Steps of 0.6 tolerances around the border between two cells of the grid.
  const auto coordinate = [&] { return 0.0142F + 0.0006F * static_cast<float>(random() % 7); };
  std::vector<Line> kept;
  for (int k = 0; k < 2000; ++k) {
    const Line line{{coordinate(), coordinate()}, {coordinate(), -coordinate()}};
    // Neighbouring steps coincide but steps two apart do not, so the result depends on which lines
    // were kept, and only those may be compared. Starts have a positive y and ends a negative one,
    // so one direction is enough here.
    const bool known = std::ranges::any_of(kept, [&](const Line& other) {
      return coincide(other.start, line.start) && coincide(other.end, line.end);
    });
    if (!known) kept.push_back(line);
    // Every second line is loaded backwards, which must not change the outcome.
    k % 2 == 0 ? loadLine(line.start, line.end, outline) : loadLine(line.end, line.start, outline);
    ASSERT_EQ(lnwork.slotCount(), std::ssize(kept));
  }
}

TEST_F(EntityLoader, DuplicateTestFollowsMovesAndOptions) {
  loadNumbered(1, outline);
  loadNumbered(2, outline);
  // The first line sits in the last slot. Once it is moved to x = 5, loading 5 is a duplicate and
  // loading 1 is not, so the lookup must follow the move.
  moveSlot(slotCapacity, {5, 0}, {5, 1});
  loadNumbered(5, outline);
  loadNumbered(1, outline);
  EXPECT_EQ(CMDL.duplicateCount, 1);
  EXPECT_EQ(numberAt(slotCapacity - 2), 1);

  CMDL.optionWord = bitOf(Option::NoChaining) | bitOf(Option::NoNesting);
  loadNumbered(2, outline);
  CMDL.optionWord = bitOf(Option::ChainWithinBlock);
  blocks.insertId = 1;
  // Within chained blocks a line is compared with those of the same insertion. Sequence 1 and the
  // first 2 are stored, and the second 2 is a duplicate, which makes six slots.
  for (const int sequence : {1, 2, 2}) {
    blocks.insertSequence = sequence;
    loadNumbered(2, outline);
  }
  EXPECT_EQ(CMDL.duplicateCount, 2);
  EXPECT_EQ(lnwork.slotCount(), 6);
}

TEST_F(EntityLoader, EdgeThatASolidDeliversTwiceChangesItsClass) {
  struct Case {
    const char* code;
    Attributes given, stored;
  };
  // The style gives the line kind, except under ZEP. Kind 5 in style 6 is a bend line.
  const Case cases[] = {{"SLDP", {0, 1, 0}, {5, 1, 15}},
                        {"DXF", {0, 1, 0}, {5, 1, 1}},
                        {"SLDP", {0, 1, 7}, {4, 1, 2}},
                        {"ZEP", {4, 1, 2}, {1, 1, 0}},
                        {"ZEP", {5, 1, 6}, {5, 1, 6}}};
  CMDL.optionWord = bitOf(Option::LineKindFromStyle);
  for (const auto& [code, given, stored] : cases) {
    initcm();
    CMDL.originalInputTypeCode = TypeCode(code);
    loadNumbered(1, given);
    // The second copy differs in colour, yet it must merge into the same slot. The stored colour 1
    // is that of the first copy.
    loadNumbered(1, {given.layer, 2, given.style});
    ASSERT_EQ(lnwork.slotCount(), 1) << code;
    EXPECT_EQ(lastLead().attributes, stored) << code;
  }
}

TEST_F(EntityLoader, BevelStrings) {
  EXPECT_EQ(bvltxt("TVS_TA=45,TVS_TL=12.5"), "45,12.5;;;;;;");
  // The later of two values for the same key wins. Keys in lower case and unknown keys are passed
  // over below, and a value is cut to 8 characters.
  EXPECT_EQ(bvltxt("OTHER=1,TVS_TIA1=9,TVS_TIA1=30"), ";;0,30,0,0,0,0,0,0,0,0;;;;");
  EXPECT_EQ(bvltxt("TVS_TA=0,tvs_ba=45,TVS_X=1"), ";;;;;;");
  EXPECT_EQ(bvltxt("TVS_BL=,TVS_T=1234567890"), ";0, ;;;;12345678;");
  EXPECT_EQ(strbld(std::vector<std::string>(10, "12345678")).size(), 90U);
}

TEST_F(EntityLoader, BevelAnnotationFillsItsEdgeAndDoesNotOutliveTheFile) {
  extdcm.text = "TVS_TA=45";
  extdcm.length = 9;
  loadLine({1, 1}, {1, 6}, outline);
  ASSERT_EQ(extra.count, 1);
  EXPECT_EQ(extra.entity(1).attributes, (Attributes{251, 12, 15}));
  EXPECT_EQ(txtcom.characters(1), "45,0;;;;;;");
  // The line is 5 long and the text has 10 characters, so each is 0.5 wide. The angle follows the
  // line upwards.
  EXPECT_FLOAT_EQ(txtcom.charWidth[1], 0.5F);
  EXPECT_FLOAT_EQ(txtcom.angle[1], 90);

  initcm();
  loadLine({1, 1}, {1, 6}, outline);
  // The annotation belonged to the previous file, so the same line now brings no text.
  EXPECT_EQ(extra.count, 0);
}

TEST_F(EntityLoader, PositionOutputKeepsOnlyCentresAndRadii) {
  CMDL.outputTypeCode = "POS";
  CMDL.mirrorX = 1;
  loadCircle({5, 1}, 1, outline);
  loadCircle({6, 2}, 1.005F, outline);
  loadCircle({7, 3}, 1.0028F, outline);  // near both: the first counts
  loadPolyline(PointList{{{0, 0}}, {{1, 0}}, Row::centre({2, 0}, Sense::Clockwise), {{3, 0}}}, outline);
  loadNumbered(1, outline);

  EXPECT_THAT(posit.x.first(posit.count), ElementsAre(-5, -6, -7, -2));
  // The radius 1.0028 lies within the tolerance of both 1 and 1.005, although nearer to 1.005, and
  // still gets number 1. The plain line gives no position, and nothing reaches the ordinary
  // tables.
  EXPECT_THAT(posit.distanceNumber.first(posit.count), ElementsAre(1, 2, 1, 3));
  EXPECT_EQ(posit.distances[3], 2);
  EXPECT_EQ(lnwork.slotCount() + circul.arcCount + spline.polyCount, 0);
}

TEST_F(EntityLoader, FullPositionTablesAreReported) {
  CMDL.outputTypeCode = "POS";
  for (int radius = 1; radius <= Positions::distanceCapacity + 1; ++radius) {
    loadCircle({}, static_cast<float>(radius), outline);
  }
  EXPECT_EQ(timesReported("LODSTK: POS STACK LIMITS HAVE BEEN EXCEEDED"), 1);
  // A distance that finds no room is given the number of the last entry in the table.
  EXPECT_EQ(posit.distanceNumber[posit.count], Positions::distanceCapacity);

  posit.count = Positions::capacity;
  loadCircle({}, 1, outline);
  EXPECT_EQ(timesReported("LODPOS: POS DATA LIMITS HAVE BEEN EXCEEDED"), 1);
  EXPECT_EQ(posit.count, Positions::capacity);
}

}  // namespace
}  // namespace dorvinal::testing
