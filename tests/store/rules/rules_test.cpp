/*
 * Checks the rule language from its text form to finished part files. RuleLanguage compiles a
 * small rule file with parint and sends a line through parmet, then looks at the changed
 * attributes, the variables or the stored item. RuleBatch does the same through whole batch runs
 * on drawings. A rule has three keys, for layer, style and colour in that order, followed by
 * statements. Compiled rules and variables are shared state that lasts from one entity to the
 * next.
 */
#include "store/rules/rules.h"

#include "run/options.h"
#include "store/drawing_tables.h"
#include "store/entities.h"
#include "store/loaders.h"
#include "store/rules/parint.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/part_file.h"

namespace dorvinal::testing {
namespace {

class RuleLanguage : public InDirectory {
 protected:
  // The rules must be compiled before initcm, because initcm already puts the seed entities on
  // layer -999 through them. Settings that affect the seeds therefore have to be made before this
  // call.
  static void compile(std::string_view lines) {
    write("site.rul", lines);
    CMDL.ruleFile = "site.rul";
    parint(CMDL.ruleFile, "A=0", {});
    initcm();
  }

  /// A line from (1, 2) to (3, 6) on layer 101, in colour 7 and style 2, after the rules.
  static Entity rewritten() {
    Entity line{{1, 2}, {3, 6}, Geometry::Line, 0, {101, 7, 2}};
    parmet(line);
    return line;
  }

  static float valueOf(std::string_view name) { return cmparamt.value[par2ps(name).value()]; }

  static std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int k = 0; k < times; ++k) all += text;
    return all;
  }
};

TEST_F(RuleLanguage, EvaluatesFromLeftToRight) {
  // There is no precedence: 2+3*4 is (2+3)*4 = 20. The target holds the running result, so X=1+X
  // first sets X to 1 and then adds that 1, giving 2 whatever X was before. A choice is one step
  // as well: -1?4:5+1 takes 4 and then adds 1. $ and @ multiply by the sine and the cosine.
  // XMID*YMAX+COLOR is 2*6+7 = 19 for the line that rewritten builds.
  const std::pair<const char*, float> cases[] = {
      {"X=2+3*4", 20},  {"X=-5", -5},      {"X=+5", 5},          {"X=2*-3", -3},    {"X=7/2", 3.5},
      {"X=9,X=1+X", 2}, {"X=5*", 5},       {"X=4,X=", 4},        {"X = 5", 1},      {"X=-7%2", -1},
      {"X=7%0", 0},     {"X=6&3", 2},      {"X=6|3", 7},         {"X=6!3", 5},      {"X=2^3", 8},
      {"X=1<2", 1},     {"X=1>2", 0},      {"X=1=1.0005", 1},    {"X=2$1.5708", 2}, {"X=2@3.1416", -2},
      {"X=0?4:5+1", 6}, {"X=-1?4:5+1", 5}, {"X=0?4", 4},         {"X=1?4+9:5", 4},  {"X=3:4", 3},
      {"2=7,X=2", 7},   {"x=3,X=x+y", 3},  {"\"X=\"4\"+1\"", 5}, {"X=1/0%5", -3},   {"X=XMID*YMAX+COLOR", 19},
      {",,=,X=8,'", 8},
  };
  for (const auto& [statements, value] : cases) {
    compile(join("101,*,*,", statements));
    rewritten();
    EXPECT_NEAR(valueOf("X"), value, 1e-4) << statements;
  }
  EXPECT_THAT(messages(), HasSubstr("         WARNING ZERO IN MOD FUNCTION"));
  // A modulus by zero gives 0 and a line in the log, but it does not mark the run as warned.
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(RuleLanguage, KeysSeeTheEntityAsItCameInAndVariablesLast) {
  // The first rule moves the line to layer 5, 5.9 being cut to 5, yet the rule for layer 5 stays
  // out because keys are compared with the incoming 101. The rule 101,7,2 asks for style 7 and
  // colour 2, so it does not match either. N survives the first entity, which makes the second
  // colour 2.
  compile("10*, 2,7,NLAYER=5.9,N=N+1,NCOLOR=N\r\n\n5,*,*,NSTYLE=9\n101,7,2,NSTYLE=8\n*,*,*");
  EXPECT_EQ(rewritten().attributes, (Attributes{5, 1, 2}));
  EXPECT_EQ(rewritten().attributes, (Attributes{5, 2, 2}));
}

TEST_F(RuleLanguage, ExtendedDataRunsBehindTheFirstLine) {
  const auto withData = [](std::string_view data) {
    extdcm.text = data;
    extdcm.length = lens(data);
    return rewritten().attributes;
  };
  // The data runs between these two lines: the style is taken from D=1 before it, the colour from
  // D=30 after it. Data containing | is not run at all, so even its D=30 has no effect.
  compile("101,*,*,D=1,NSTYLE=D\n101,*,*,NCOLOR=D");
  EXPECT_EQ(withData("E=2,D=30"), (Attributes{101, 30, 1}));
  EXPECT_EQ(withData("E=2"), (Attributes{101, 1, 1}));
  EXPECT_EQ(withData("D=30,E=1|2"), (Attributes{101, 1, 1}));
  EXPECT_EQ(extdcm.length, 0);

  compile("");
  EXPECT_EQ(withData("NCOLOR=30").colour, 7);

  // None of these rules matches layer 101, and still the data runs. Without any rules, as just
  // above, it does not.
  compile(repeated("0,0,0\n", Rules::capacity - 1));
  EXPECT_EQ(withData("NCOLOR=30").colour, 30);
  EXPECT_EQ(CMDL.warningFlag, 0);
}

TEST_F(RuleLanguage, AnotherTypeGetsANewItem) {
  // 1.5 is cut to 1, an arc, whose centre defaults to the middle of the line, (2, 4).
  compile("101,*,*,NTYPE=1.5");
  EXPECT_THAT(storeItems.arc(rewritten()).centre, PointNear(2, 4));

  compile("101,*,*,NTYPE=5,NXMID=9");
  EXPECT_THAT(storeItems.path(rewritten()), ElementsAre(Row{{1, 2}}, Row{{9, 4}}, Row{{3, 6}}));
  EXPECT_EQ(pendingRowCount(), 0);

  // A number is stored as its digits, here 7*100. Within quotes + is a plain character, but a full
  // stop at the end is lost. Adding a number to a text leaves it empty, and 99 characters are cut
  // to 78.
  const std::pair<std::string, std::string> texts[] = {
      {"NTTXT=NCOLOR*100", "700"}, {"NTTXT='A+B C.'", "A+B C"},
      {"T='HI',NTTXT=T", "HI"},    {"NTTXT=''", ""},
      {"T='HI',NTTXT=T+5000", ""}, {join("NTTXT='", std::string(99, 'A'), "'"), std::string(78, 'A')}};
  for (const auto& [statements, characters] : texts) {
    compile(join("101,*,*,NTYPE=30,NTFNT=3,", statements));
    const int text = rewritten().item;
    EXPECT_EQ(txtcom.characters(text), characters) << statements;
    EXPECT_EQ(txtcom.fontNumber[text], 1);
  }

  compile("101,*,*,NTYPE=1");
  // With the arc table full the new arc cannot be stored, and the entity is dropped instead of
  // staying a line.
  circul.arcCount = ArcCentres::capacity;
  loadLine({}, {1, 1}, {101, 1, 1});
  EXPECT_EQ(lnwork.slotCount(), 0);
  EXPECT_THAT(messages(), HasSubstr("LODARC: ARC DATA LIMITS HAVE BEEN EXCEEDED"));
}

TEST_F(RuleLanguage, ChangesTheItemOfAnEntity) {
  // NXMID moves the inner rows of a path and leaves its two ends in place. What no statement
  // names, such as the text angle, keeps its value.
  compile("101,*,*,NXMID=NXMID+10,NTHIT=NTHIT*2,NTFNT=2");
  loadPolyline(PointList{{{0, 0}}, {{1, 1}}, {{2, 1}}, {{3, 0}}}, {101, 1, 1});
  loadText({}, {}, "A", {.height = 3, .charWidth = 2, .angle = 45}, {101, 1, 1});
  EXPECT_THAT(storeItems.path(entityAt(1)),
              ElementsAre(Row{{0, 0}}, Row{{11, 1}}, Row{{12, 1}}, Row{{3, 0}}));
  EXPECT_EQ(txtcom.height[1], 6);
  EXPECT_EQ(txtcom.angle[1], 45);
  EXPECT_EQ(txtcom.fontName(1), "3OF9");
}

TEST_F(RuleLanguage, UnusedSeedsVanishInEveryMode) {
  CMDL.optionWord = bitOf(Option::AllContours);
  compile("");
  EXPECT_EQ(lnwork.slotCount(), 0);

  CMDL.optionWord = 0;
  CMDL.layerMode = 1;
  // A new layer is enough to keep a seed, and so is a moved end.
  compile("-999,15,4,NLAYER=4\n-999,15,5,NXEND=1");
  EXPECT_EQ(lnwork.slotCount(), 2);
  EXPECT_EQ(CMDL.duplicateCount, 0);

  // Here the seeds all become the same line, so one stays and 19 count as duplicates.
  compile("-999,*,*,NLAYER=0,NCOLOR=1,NXEND=1");
  EXPECT_EQ(CMDL.duplicateCount, 19);
}

TEST_F(RuleLanguage, RulesCompleteBeforeALimitAreUsed) {
  // Each filler passes a different limit: the rules themselves, 100 * 400 statements, or 700 * 400
  // operators. The rule before the filler works and the one behind it is lost.
  const std::string tooManyRules = repeated("0,0,0\n", Rules::capacity);
  const std::string tooManyStatements = repeated(join("0,0,0", repeated(",A", 400), "\n"), 100);
  const std::string tooManyOperands = repeated(join("0,0,0,A=", repeated("-", 400), "\n"), 700);
  for (const std::string& filler : {tooManyRules, tooManyStatements, tooManyOperands}) {
    CMDL.warningFlag = 0;
    compile(join("101,*,*,NCOLOR=3\n", filler, "101,*,*,NCOLOR=4"));
    EXPECT_EQ(rewritten().attributes.colour, 3);
    EXPECT_EQ(CMDL.warningFlag, 1);
  }
  EXPECT_THAT(messages(), HasSubstr("PARINT: RULE LIMITS HAVE BEEN EXCEEDED"));
}

TEST_F(RuleLanguage, WhatNeedsANameBeyondTheLimitIsLeftOut) {
  std::string lines = "101,*,*,NCOLOR=3\n";
  // These lines ask for 1000 new names, more than remain. Numbers and key patterns need names too:
  // 3 is known from the first rule, so NSTYLE=3 works, while NCOLOR=4 and the whole rule for 1*
  // are left out.
  for (int k = 0; k < 500; ++k) lines += join("0,0,0,V", intstr(k), "=W", intstr(k), "\n");
  compile(lines + "101,*,*,NCOLOR=4,NSTYLE=3\n1*,*,*,NLAYER=3");
  EXPECT_EQ(rewritten().attributes, (Attributes{101, 3, 3}));
  EXPECT_THAT(messages(), ::testing::EndsWith("A=0\n WARNING: EXCEEDED VARIABLE STACK:        1000\n"));
}

class RuleBatch : public Batch {
 protected:
  static Outcome importWith(std::string_view rules, const Dxf& drawing) {
    write("site.rul", rules);
    return import("dxf", "plate.dxf", drawing, [] { CMDL.ruleFile = "site.rul"; });
  }
};

// The example of docs/rules.md.
TEST_F(RuleBatch, RewritesAndCreatesEntities) {
  // Both lines for one seed apply, and the second can use the NXMID set by the first. The new
  // circle has its centre at (-2+1, 6-1) and starts 0.25 to the right, which gives its radius;
  // equal ends make it whole. The text stands at ((-2+8)/2, (1+6)/2) = (3, 3.5).
  const Outcome outcome = importWith(
      "20,*,*,NLAYER=0\n"
      "-999,15,1,NTYPE=1,NLAYER=0,NXMID=XMN+1,NYMID=YMX-1\n"
      "-999,15,1,NXBEG=NXMID+0.25,NYBEG=NYMID,NXEND=NXBEG,NYEND=NYBEG\n"
      "-999,15,2,NTYPE=30,NLAYER=3,NTHIT=0.3,NTWID=0.2,NTTXT='TOP SIDE'\n"
      "-999,15,2,NXBEG=XMN+XMX/2,NYBEG=YMN+YMX/2,NXEND=NXBEG,NYEND=NYBEG\n",
      Dxf().rectangle(-2, 1, 10, 5).layer(20).circle(6, 2, 0.5));

  ASSERT_TRUE(outcome.clean()) << outcome;
  EXPECT_THAT(outcome.log, HasSubstr(" XMN=-2.,YMN=1.,ZMN=0.,XMX=8.,YMX=6.,ZMX=0.,A=0\n"));
  const tvs::Part part = tvs::onlyPart("plate.TVS");
  EXPECT_THAT(part.holes(), ::testing::UnorderedElementsAre(
                                ::testing::Field(&tvs::Shape::box, BoxNear(5.5, 1.5, 6.5, 2.5)),
                                ::testing::Field(&tvs::Shape::box, BoxNear(-1.25, 4.75, -0.75, 5.25))));
  const std::vector<tvs::Label> labels = tvs::allLabels("plate.TVS");
  ASSERT_EQ(labels.size(), 1U);
  EXPECT_EQ(labels[0].text, "TOP SIDE");
  EXPECT_THAT(labels[0].at, PointNear(3, 3.5));
}

TEST_F(RuleBatch, EachLineMayBringItsOwnRulesAndValues) {
  write("plate.dxf", Dxf().rectangle(0, 0, 1, 1));
  write("stretch.rul", "0,*,*,NXBEG=XBEG*W,NXEND=XEND*W");
  // A line gives the part name, rule file, drawing and values. W is 3 in the first and 4*2 = 8 in
  // the second, and each stretches the unit square to that width.
  const Outcome outcome =
      run("dxf", "", {"short,stretch.rul,plate.dxf,W=3", "long,stretch.rul,plate.dxf,V=4,W=V*2"},
          [] { CMDL.ruleFile = "."; });
  ASSERT_TRUE(outcome.clean()) << outcome;
  EXPECT_THAT(tvs::onlyPart("short.TVS").outer().box, BoxNear(0, 0, 3, 1));
  EXPECT_THAT(tvs::onlyPart("long.TVS").outer().box, BoxNear(0, 0, 8, 1));

  // The next run has no rule file, and so no rules.
  ASSERT_TRUE(run("dxf", "", {"plate.dxf"}).clean());
  EXPECT_THAT(tvs::onlyPart("plate.TVS").outer().box, BoxNear(0, 0, 1, 1));
}

TEST_F(RuleBatch, FaultyRulesAreReportedAndSpareTheRest) {
  const Dxf drawing = Dxf().rectangle(0, 0, 10, 5).layer(1).circle(2, 2, 1);
  // Dividing by zero spoils the centre, so the circle is dropped and the full 50 of the rectangle
  // remains.
  const Outcome divided = importWith("1,*,*,NXMID=1/0", drawing);
  EXPECT_THAT(divided.log, HasSubstr("LOADSE: ENTITY WITH INVALID COORDINATES DROPPED"));
  EXPECT_NEAR(tvs::onlyPart("plate.TVS").netArea(), 50, 1e-3);

  const Outcome missing = import("dxf", "plate.dxf", drawing, [] { CMDL.ruleFile = "none.rul"; });
  EXPECT_THAT(missing.log, HasSubstr("PARINT: ERROR READING OPENING RULE FILE:none.rul"));
  EXPECT_TRUE(missing.warned);
  EXPECT_NEAR(tvs::onlyPart("plate.TVS").netArea(), 50 - pi, 1e-3);

  std::string noise = "*,*,*,";
  // The bytes are the same in every run. The largest product, 4999 * 4999 * 31, still fits a
  // 32-bit int.
  for (int k = 1; k < 5000; ++k) noise += static_cast<char>(k * k * 31 % 251);
  EXPECT_EQ(importWith(noise, drawing).status, 0);
}

TEST_F(RuleBatch, DrawingThatCannotBeMeasuredHasNoExtents) {
  write("site.rul", "");
  write("plate.dxf", Dxf().rectangle(0, 0, 10, 5));
  // The missing drawing comes second, so that extents left over from the first would show up in
  // its line.
  const Outcome outcome = run("dxf", "", {"plate.dxf", "gone.dxf"}, [] { CMDL.ruleFile = "site.rul"; });
  EXPECT_THAT(outcome.log, HasSubstr("XMX=10.,"));
  EXPECT_THAT(outcome.log, HasSubstr("XMN=0.,YMN=0.,ZMN=0.,XMX=0.,YMX=0.,ZMX=0.,"));
}

}  // namespace
}  // namespace dorvinal::testing
