/*
 * Runs whole batches through the `Batch` fixture and checks the status, the log, the files and the
 * global settings they leave. A call of `run` names the input and output types, the lines of the
 * batch list and, where needed, a function that changes settings for that run. Where only the
 * choice of entries matters, the tests read the names back from the log with `taken`. Two tests
 * call the line parser and the naming of converted inputs directly.
 */
#include <cmath>

#include "engine/batch_line.h"
#include "engine/converted_inputs.h"
#include "engine/run.h"
#include "engine/type_codes.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "setup/dflint.h"
#include "support/batch.h"

namespace dorvinal::testing {
namespace {

using ::testing::EndsWith;

class BatchDriver : public Batch {
 protected:
  /// The names of the entries that a run took, each followed by a blank.
  static std::string taken(const Outcome& outcome) {
    constexpr std::string_view mark = " CONVERTING:";
    std::string names;
    for (auto at = outcome.log.find(mark); at != std::string::npos; at = outcome.log.find(mark, at)) {
      // Moves past the mark, or the next search would find the same one again.
      at += mark.size();
      names += outcome.log.substr(at, outcome.log.find('\n', at) - at) + ' ';
    }
    return names;
  }

  /// The driver alone: entries are taken, but neither imported nor exported.
  static void withoutTranslation() { CMDL.typeCounter = 0; }
};

TEST_F(BatchDriver, NormalisesTheTypeCodes) {
  const struct {
    std::string_view from, to, input, output;
    int options;
  } cases[] = {
      {"dwg", "drw", "DXF", "DXF", 0},
      {"ddd1", "DDD", "ASCI", "ASCI", 0},
      {"iges", "IGES", "IGS", "IGS", 0},
      {"prt", "cad", "IGS", "CDL", 4096 + 16384},
      {"ZEA", "hpgl", "IGS", "HPG", 16384 + 262144},
      {"zev", "Dxf", "DXF", "Dxf", 0},
      {"CAD", "igs", "IGS", "igs", 0},
      {{"ger\0", 4}, {"bm\0x", 4}, "ger", "bm", 192},
  };
  for (const auto& [from, to, input, output, options] : cases) {
    // The list is empty, so the codes must be settled even when there is no entry to convert.
    run(from, to, {});
    // Settings hold four characters padded with blanks. In the last row a zero byte ends the code,
    // and the "x" after it is dropped.
    EXPECT_EQ(CMDL.inputTypeCode.view(), padded(input, 4)) << from;
    EXPECT_EQ(CMDL.outputTypeCode.view(), padded(output, 4)) << to;
    EXPECT_EQ(CMDL.optionWord, options) << from;
  }
}

TEST_F(BatchDriver, LoadsTheSetupFilesThatTheSettingsCallFor) {
  const struct {
    std::string_view from;
    int kind;
    std::vector<std::string> created;
  } cases[] = {
      {"dxf", 0, {}},
      {"Asc", -999, {}},
      {"661", 0, {"TOOLMAN.DAT"}},
      {"cup", 0, {"SUCTION.DAT", "SUCTIONS.DAT"}},
      {"dxf", -31, {"NESTDFLT.DAT"}},
      {"APT", -1002, {"NESTDFLT.DAT", "TOOLMAN.DAT"}},
      {"dxf", -1001, {"PARTMARK.DAT", "TOOLMAN.DAT"}},
      {"dxf", -1003, {"PRTASMBY.DAT", "TOOLMAN.DAT"}},
  };
  for (const auto& each : cases) {
    run(each.from, "", {}, [&] { CMDL.inputKind = each.kind; });
    // A setup file shows that it was asked for by being created, so the directory tells which ones
    // a run loaded.
    std::vector<std::string> created = files();
    std::erase_if(created, [](const std::string& name) { return !name.ends_with(".DAT"); });
    // The comparison minds the order, so the expected names stand alphabetically.
    EXPECT_EQ(created, each.created) << each.from << each.kind;
    // The next case must find none of these files, or it would see those of this one.
    for (const std::string& name : created) removeFile(name);
  }
}

TEST_F(BatchDriver, RunsOnlyOnTheNamedMachine) {
  const auto on = [](std::string_view machine) {
    return run("", "", {"a"}, [&] { CMDL.machineName = machine; });
  };
  // Has to run before the machine file is written: with no machine listed, a named one is an
  // error.
  EXPECT_EQ(on("LASER1").status, -1);
  write("MACHTOOL.DAT", "LASER1,1\n");
  EXPECT_EQ(taken(on("LASER1")), "a ");
  EXPECT_EQ(taken(on("LAS*")), "a ");
  // Without the star the name must match in full. A run meant for another machine takes nothing,
  // yet it is no failure.
  const Outcome other = on("LAS");
  EXPECT_TRUE(other.clean());
  EXPECT_EQ(taken(other), "");
}

TEST_F(BatchDriver, EndsEarlyWithoutAScaleOrAList) {
  // NaN is unequal to every number, so a check against 0 alone would let it through.
  for (const float scale : {0.0F, NAN, INFINITY}) {
    const Outcome outcome = run("", "", {"a"}, [&] { CMDL.scaleFactor = scale; });
    EXPECT_EQ(outcome.status, -1);
    EXPECT_THAT(outcome.log, EndsWith(" ERROR: INVALID SCALE FACTOR\n         PRESS ANY KEY TO CONTINUE\n"
                                      " FINISHED CONVERTING\n"));
  }
  const Outcome outcome = run("", "", {}, [] { CMDL.batchListFile = "none", CMDL.diagnosticLevel = -1; });
  EXPECT_EQ(outcome.status, -1);
  EXPECT_THAT(outcome.log, HasSubstr(" ERROR: OPENING BATCH FILE:none\n DORVINAL:NOTICE\n"));
#ifdef __linux__
  // A file that opens but cannot be read from its first byte.
  const Outcome unreadable = run("", "", {}, [] { CMDL.batchListFile = "/proc/self/mem"; });
  EXPECT_EQ(unreadable.status, -1);
  EXPECT_THAT(unreadable.log, HasSubstr(" ERROR: READING BATCH FILE:/proc/self/mem\n"));
#endif
}

TEST_F(BatchDriver, AcknowledgingClearsTheFlagAndDropsACleanLog) {
  EXPECT_TRUE(run("", "", {"a"}, [] { CMDL.acknowledge = 1; }).clean());
  // A clean run that is acknowledged leaves no log file behind.
  EXPECT_FALSE(exists("TEST.err"));
  const Outcome failed = run("", "", {}, [] { CMDL.acknowledge = 1, CMDL.scaleFactor = 0; });
  EXPECT_FALSE(failed.warned);
  // The line that asks for a key, which the same error brings in the test above, is absent here.
  EXPECT_THAT(failed.log, EndsWith("FACTOR\n FINISHED CONVERTING\n"));
}

TEST_F(BatchDriver, TakesTheSelectedLines) {
  // A blank name is skipped, and quotes and a carriage return are stripped. "b c" is one entry,
  // though it looks like two in the result.
  const std::vector<std::string> lines = {"a",      "",         " ,1",     "\"b c\",1\r",
                                          "d,1,No", "e,1,PLOT", "f,1,yES", "g;M,1,go"};
  // A line with no third column is taken, and so are PLOT and the chosen "go"; "No" and "yES" are
  // passed over.
  EXPECT_EQ(taken(run("", "", lines, [] { CMDL.batchSelectColumn = 3, CMDL.batchSelectValue = "go"; })),
            "a b c e g ");
  // "a" has no second column, so there is no name to take.
  EXPECT_EQ(taken(run("", "", {"a", "b,c"}, [] { CMDL.batchNameColumn = 2; })), "c ");
}

TEST_F(BatchDriver, ALineMayBringItsOwnRules) {
  // A rule file of "." makes the fields of a line the base name, its rule file, the input with its
  // material, and the rule text.
  CMDL.ruleFile = ".";
  const Request request = parseBatchLine("OUT,rules.txt,part.dxf;M,A=1,B=2 ").value();
  // The rule text runs to the end of the line, so its commas do not split it; the blank at the end
  // is dropped.
  EXPECT_THAT((std::array{request.baseName.value(), request.ruleFile, request.file, request.material,
                          request.ruleText}),
              ElementsAre("OUT", "rules.txt", "part.dxf", "M", "A=1,B=2"));
  EXPECT_EQ(parseBatchLine("OUT,rules.txt,part.dxf").value().ruleText, "");
}

TEST_F(BatchDriver, LooksUpTheMaterialOfASingleEntry) {
  write("NESTDFLT.DAT", "AL99,1\nST37,2\n");
  const auto with = [](std::string_view entry) {
    // With the list mode at 0, the setting that otherwise names a list holds the entry itself.
    return run("XL2", "", {}, [&] { withoutTranslation(), CMDL.listMode = 0, CMDL.batchListFile = entry; });
  };
  // Nothing follows the entry's name, so the material was found without a warning.
  EXPECT_THAT(with("a.xl2;ST37").log, EndsWith("CONVERTING:a.xl2\n"));
  EXPECT_EQ(defalt.current, 2);
  const Outcome missing = with("a.xl2;ZN");
  EXPECT_TRUE(missing.clean());
  EXPECT_THAT(missing.log, EndsWith("WARNING: MATERIAL CODE NOT FOUND:ZN\n"));
  // An unknown material falls back to row 1; the run before had left row 2, so the change is real.
  EXPECT_EQ(defalt.current, 1);
}

TEST_F(BatchDriver, FindsTheCopyOfAConvertedInput) {
  // Lets the row for "found", which has no extension, be recognised by the file on disk.
  write("found.dwg", "");
  // A copy is disposable only when a conversion makes it. A name that already has the converted
  // extension stays as it is, a directory called "a.prt" is left alone, and ".cadet" does not
  // count as ".cad".
  const struct {
    std::string_view code, name, copy;
    bool disposable;
  } cases[] = {
      {"DWG", "part.DWG", "part.DXF", true},     {"dwg", "found", "found.DXF", true},
      {"DWG", "part.DXF", "part.DXF", false},    {"DWG", "frame.dwg.dxf", "frame.dwg.dxf", false},
      {"DRW", "part.drw.2", "part.DXF.2", true}, {"DXF", "part.dwg", "part.DXF", false},
      {"ZEV", "part.zep.1", "part.DXF", false},  {"PRT", "a.prt/x.prt", "a.prt/x.igs", true},
      {"UPRT", "part.prt.1", "part.igs", true},  {"PRT", "x.prt.IGS", "x.prt.IGS", false},
      {"CAD", "x.cadet", "x.cadet", false},      {"SLDP", "x.SLDPRT", "x.igs", true},
      {"ZEA", "x.zep", "x.igs", true},
  };
  for (const auto& [code, name, copy, disposable] : cases) {
    CMDL.inputTypeCode = code;
    // A new object for each row, because one that has served an entry may answer differently for
    // the next, as the end of this test shows.
    const Source source = ConvertedInputs(normaliseTypeCodes()).sourceOf(std::string(name));
    EXPECT_EQ(source.path, copy) << code << ' ' << name;
    EXPECT_EQ(source.disposable, disposable) << code << ' ' << name;
  }

  CMDL.inputTypeCode = "ZEP";
  ConvertedInputs inputs(normaliseTypeCodes());
  // This entry needs no conversion, and after it the same object no longer calls the copy of a
  // ".zep" file disposable.
  inputs.sourceOf("plain.igs");
  EXPECT_FALSE(inputs.sourceOf("later.zep").disposable);
}

TEST_F(BatchDriver, AListOfOutputsThatCannotBeWrittenEndsTheBatch) {
  // Makes the list of outputs fail, whatever directory it is in.
  setFaultProbe([](FileOperation, std::string_view path) { return path.ends_with("CADRA.LIS"); });
  const Outcome outcome = run("", "CAD", {"a", "b"}, withoutTranslation);
  EXPECT_EQ(outcome.status, -1);
  EXPECT_THAT(outcome.log, HasSubstr("ERROR: OPENING BATCH FILE:parts.lis"));
  // The failure comes after the first entry is taken, and "b" is never reached.
  EXPECT_EQ(taken(outcome), "a ");
}

}  // namespace
}  // namespace dorvinal::testing
