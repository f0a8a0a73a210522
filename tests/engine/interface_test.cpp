/*
 * Drives the engine as a host program would, through the C++ class, the C functions and the
 * hand-over step beneath them. Options are filled first, then given to the engine along with
 * caller and work directory, and a run writes its list and logs into that directory. Most results
 * are read from the global CMDL, where the options arrive as codes and flags. One engine may exist
 * at a time, so a test that creates one has to let it go before another can be made.
 */
#include <cmath>
#include <stdexcept>

#include "engine/CInterfaces.h"
#include "engine/KORDVDorvinal.h"
#include "engine/hand_over.h"
#include "engine/run.h"
#include "platform/files.h"
#include "platform/output_file.h"
#include "support/batch.h"
#include "support/dxf.h"
#include "support/iges.h"

namespace dorvinal::testing {
namespace {

using Options = KORDVDorvinalOptions;
using FileType = Options::FileType;
using namespace std::string_view_literals;

class EngineInterface : public InDirectory {
 protected:
  EngineInterface() {
    removeFile("workdir.DIR");  // it would win over the one that the engine writes
    write("work/keep", "");
  }

  // The caller comes first, then the options, both for the same directory. A failed assertion
  // leaves this helper but not the test that called it.
  static void handOver(const Options& options) {
    ASSERT_EQ(handOverCaller("CAM", "", "work"), Status::Ok);
    handOverOptions(options, "work");
  }

  // Ends each text with the platform's own line end, as the files written by the engine do.
  static std::string lines(std::initializer_list<std::string_view> texts) {
    std::string bytes;
    for (const std::string_view text : texts) bytes += join(text, platformLineEnd);
    return bytes;
  }
};

TEST(EngineOptions, CopiesAreIndependent) {
  Options first;
  first.SetFontName("A");
  Options second = first, third;
  third = second;
  // Assigning an object to itself must not lose its text. The detour through the address keeps
  // compilers from warning about it.
  third = *&third;
  second.SetScalingFactor(2);
  first.SetFontName("B");
  EXPECT_EQ(first.GetScalingFactor(), 1);
  EXPECT_EQ(second.GetScalingFactor(), 2);
  EXPECT_EQ(second.GetFontName(), "A");
  EXPECT_EQ(third.GetFontName(), "A");
}

// Goes one step beyond both ends. The types -1, 0 and 18 have no code and give an empty text,
// while 7 is igs and 14 is pcl#.
TEST(EngineOptions, FileTypesHaveTheirCodes) {
  std::string codes;
  for (int type = -1; type <= 18; ++type)
    codes += Options::GetFileTypeString(static_cast<FileType>(type)) + ",";
  EXPECT_EQ(codes, ",,cdl,dc2,ddd,dfx,dgn,dxf,igs,asci,pad,bnf,xyi,iue,txt,pcl#,hgl,hpg,bmp,,");
}

TEST_F(EngineInterface, TheCFunctionsCarryEveryOptionIntoTheRun) {
  KORDorvinalOptions_InitializeOptions();
  KORDorvinalOptions_SetInputFileType(7);
  KORDorvinalOptions_SetOutputFileType(14);
  KORDorvinalOptions_SetScalingFactor(25.4);
  KORDorvinalOptions_SetGeometryCheckFeatures(5);
  KORDorvinalOptions_SetFontName("MY.KFT");
  // NAN stands for a tolerance that is not given: the second entry keeps its 0.01 while the other
  // three are taken over.
  KORDorvinalOptions_SetCompressionTolerances(1, NAN, 3, 4);
  KORDorvinalOptions_SetSmoothingLimits(5, 30);
  KORDorvinalOptions_SetSmoothingFeatures(1);
  KORDorvinalOptions_SetTranslationFlags(1 + 2 + 4 + 8);
  KORDorvinalOptions_SetLayerMappingExtension("DX");
  KORDorvinalOptions_SetLayerMappingDirection(1);
  KORDorvinal_InitializeEngine();
  // A second call is accepted while the C functions' own engine exists.
  KORDorvinal_InitializeEngine();
  KORDorvinal_SetCallingProgram("CAM");
  KORDorvinal_SetCallingUser("anna");
  KORDorvinal_SetWorkDirectory("work");
  // The options are copied into the engine here, which is why the scaling factor set after it has
  // no effect.
  KORDorvinal_SetOptions();
  KORDorvinalOptions_SetScalingFactor(2);  // too late
  KORDorvinal_Run();
  KORDorvinal_CleanupEngine();
  KORDorvinalOptions_CleanupOptions();

  EXPECT_THAT(files("work"), ElementsAre("CAM.anna.err", "CAM.anna.out", "TOOLMAN.DAT", "keep", "parts.lis",
                                         "workdir.anna"));
  EXPECT_EQ(read("work/workdir.anna"), lines({"work", "1", "work", "0"}));
  // A three-letter code is filled up with a blank to the field's four characters.
  EXPECT_EQ(CMDL.inputTypeCode.view(), "igs ");
  EXPECT_EQ(CMDL.outputTypeCode.view(), "pcl#");
  EXPECT_EQ(CMDL.scaleFactor, 25.4F);
  EXPECT_THAT((std::array{CMDL.typeCounter, CMDL.metricUnits, CMDL.smoothingFeatures}), ElementsAre(3, 0, 1));
  // 5 is 1 + 4, so the first and third flags are set and the second is not.
  EXPECT_THAT((std::array{CMDL.optionWord, CMDL.dropZeroLength, CMDL.geometryBit1, CMDL.geometryBit2}),
              ElementsAre(5, 1, 0, 1));
  EXPECT_THAT((std::array{CMDL.compressOnImport, CMDL.autoTooling, CMDL.mirrorX, CMDL.compressArcs}),
              ElementsAre(0, 1, 1, 1));
  EXPECT_THAT(CMDL.compressionTolerances.entries, ElementsAre(1, 0.01F, 3, 4));
  EXPECT_THAT(CMDL.smoothingLimits.entries, ElementsAre(5, 30));
  EXPECT_EQ(CMDL.fontFile.trimmed(), "MY.KFT");
  EXPECT_EQ(CMDL.mapExtension.view(), "DX  ");
  EXPECT_EQ(CMDL.mapMode, 2);
}

// Before initialisation the calls do nothing, even with null texts. Once the options exist, the
// same null texts raise a logic_error.
TEST_F(EngineInterface, TheCFunctionsNeedTheirObjectsAndRefuseNullTexts) {
  KORDorvinalOptions_SetFontName(nullptr);
  KORDorvinalOptions_SetInputFilePaths(nullptr, 1);
  KORDorvinal_SetCallingUser(nullptr);
  KORDorvinal_SetOptions();
  KORDorvinal_Run();
  EXPECT_EQ(KORDorvinalOptions_GetOptions(), nullptr);

  KORDorvinalOptions_InitializeOptions();
  // The third path is null, so a count of 2 is valid and a count of 3 is not. The refused calls
  // must leave the earlier list of two untouched.
  const char* paths[] = {"a", "b", nullptr};
  KORDorvinalOptions_SetInputFilePaths(paths, 2);
  EXPECT_THROW(KORDorvinalOptions_SetInputFilePaths(paths, 3), std::logic_error);
  EXPECT_THROW(KORDorvinalOptions_SetInputFilePaths(nullptr, 1), std::logic_error);
  EXPECT_THROW(KORDorvinalOptions_SetFontName(nullptr), std::logic_error);
  EXPECT_THAT(KORDorvinalOptions_GetOptions()->GetInputFilePaths(), ElementsAre("a", "b"));
  // These options outlive the test unless they are released here.
  KORDorvinalOptions_CleanupOptions();
}

TEST_F(EngineInterface, OddOptionsLeaveTheDefaults) {
  Options options;
  options.SetOutputFileType(FileType::Dxf);
  // So close to 1 that it counts as no scaling.
  options.SetScalingFactor(1.0005);
  options.SetGeometryCheckFeatures(-1);
  // Five letters do not fit the field of four, so the default MAP stays.
  options.SetLayerMappingExtension("FIVES");
  options.SetLayerMappingDirection(Options::LayerMappingDirection::Output);
  options.SetTranslationFlags(16);
  handOver(options);
  EXPECT_EQ(CMDL.autoTooling, 0);
  // The sv suffix counts the NUL as a character, so all four characters of the field are compared.
  EXPECT_EQ(CMDL.inputTypeCode.view(), "tvs\0"sv);
  EXPECT_EQ(CMDL.outputTypeCode.view(), "dxf\0"sv);
  EXPECT_EQ(CMDL.scaleFactor, 1);
  EXPECT_THAT((std::array{CMDL.typeCounter, CMDL.metricUnits, CMDL.dropZeroLength, CMDL.mapMode}),
              ElementsAre(2, 1, 0, 1));
  EXPECT_EQ(CMDL.mapExtension.view(), "MAP ");
}

TEST_F(EngineInterface, OnlyOneEngineExistsAtATime) {
  // A warning left from earlier must be gone once an engine has been constructed.
  CMDL.warningFlag = 1;
  const KORDVDorvinal engine;
  EXPECT_FALSE(engine.IsWarning());
  EXPECT_THROW(KORDVDorvinal{}, std::runtime_error);
  EXPECT_THROW(KORDorvinal_InitializeEngine(), std::runtime_error);
}

TEST_F(EngineInterface, AHostGetsBackWhatItGaveTheEngine) {
  KORDVDorvinal engine;
  Options options;
  options.SetFontName("MY.KFT");
  engine.SetOptions(options);
  engine.SetCallingProgram("CAM");
  engine.SetCallingUser("anna");
  engine.SetWorkDirectory("work");
  EXPECT_THAT((std::array{engine.GetCallingProgram(), engine.GetCallingUser(), engine.GetWorkDirectory(),
                          engine.GetOptions().GetFontName(), engine.GetLogFilePath()}),
              ElementsAre("CAM", "anna", "work", "MY.KFT", ""));

  // The path ends at the first NUL, if there is one. The longer text below has none and must come
  // back with all its 260 characters.
  CMDL.logFilePath = "my.log\0rest"sv;
  EXPECT_EQ(engine.GetLogFilePath(), "my.log");
  CMDL.logFilePath = std::string(260, 'x');
  EXPECT_EQ(engine.GetLogFilePath(), std::string(260, 'x'));
}

TEST_F(EngineInterface, EachRunReportsItsOwnOutcome) {
  KORDVDorvinal engine;
  Options options;
  // Not in alphabetical order, to show that the list and the log keep the order given.
  options.SetInputFilePaths({"b.TVS", "a.TVS"});
  engine.SetOptions(options);
  // Reuses the same engine, so error and warning have to be reset from one run to the next: a
  // failure in a missing directory is followed by a success.
  const auto outcomeIn = [&](const std::string& directory) {
    engine.SetWorkDirectory(directory);
    engine.Run();
    return std::pair(engine.GetError(), engine.IsWarning());
  };
  EXPECT_EQ(outcomeIn("missing"), std::pair(-1, true));
  EXPECT_EQ(outcomeIn("work"), std::pair(0, false));
  EXPECT_EQ(read("work/parts.lis"), lines({"b.TVS", "a.TVS"}));
  // The log is called just .err because neither a program nor a user was set.
  EXPECT_THAT(read("work/.err"), HasSubstr(lines({" CONVERTING:b.TVS", " CONVERTING:a.TVS"})));

  // The list of the run before must not be taken for this one's.
  setFaultProbe([](FileOperation, std::string_view path) { return path.ends_with("parts.lis"); });
  EXPECT_EQ(outcomeIn("work"), std::pair(-1, true));
}

// The engine names an export after its input and writes it without asking, so an export into the drawing's
// own directory and format takes the drawing's place, and what the import passed over is gone with it.
TEST_F(EngineInterface, AnExportIntoItsDrawingsDirectoryAndFormatReplacesTheDrawing) {
  // The lost text belongs to an entity that the import skips, and the written text is a mark that
  // the export puts into its own files.
  struct Case {
    FileType type;
    std::string drawing, bytes;
    std::string_view lost, written;
  };
  const std::vector<Case> cases{
      {FileType::Dxf, "work/plate.DXF", Dxf().rectangle(0, 0, 10, 5).entity("SPLINE").str(), "SPLINE",
       "$ACADVER"},
      {FileType::Igs, "work/plate.igs", Iges().rectangle(0, 0, 10, 5).add("128,1,1,1,1,0,0,1,0,0").str(),
       "128,1,1,1", "DORVINAL"},
  };
  for (const Case& example : cases) {
    SCOPED_TRACE(example.drawing);
    write(example.drawing, example.bytes);
    // Created inside the loop, so that it is destroyed before the next pass makes another.
    KORDVDorvinal engine;
    Options options;
    options.SetInputFileType(example.type);
    options.SetOutputFileType(example.type);
    options.SetInputFilePaths({example.drawing});
    engine.SetWorkDirectory("work");
    engine.SetOptions(options);
    engine.Run();
    // The run counts as a success although part of the drawing is lost.
    EXPECT_EQ(engine.GetError(), 0);
    const std::string now = read(example.drawing);
    EXPECT_THAT(now, Not(HasSubstr(example.lost)));
    EXPECT_THAT(now, HasSubstr(example.written));
  }
}

}  // namespace
}  // namespace dorvinal::testing
