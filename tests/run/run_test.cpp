/*
 * Checks the records that a run shares with its host: the message text and flags, the log, and the
 * options taken from the hand-over file. The tests set the host fields in DVDATA, call the
 * functions directly, and compare both the global state and the log, which keeps growing within a
 * test.
 */
#include "run/environment.h"
#include "run/host.h"
#include "run/messages.h"
#include "support/batch.h"

namespace dorvinal::testing {
namespace {

using RunRecords = InDirectory;

int setDefaults() {
  // Starts at a value that is neither 0 nor -1, so a result that CMDLIN failed to write would
  // show.
  int status = 1;
  CMDLIN(&status);
  return status;
}

TEST_F(RunRecords, AMessageReachesTheLogWholeAndTheHostTerminated) {
  const std::string longText(1500, 'x');
  note("first \t");
  EXPECT_STREQ(DVDATA.message.characters, "first");
  EXPECT_EQ(CMDL.warningFlag, 0);
  warn(longText);
  // The host's copy is cut to 1023 characters, while the log keeps all 1500. Trailing blanks and
  // tabs are gone from both.
  EXPECT_EQ(DVDATA.message.characters, longText.substr(0, 1023));
  EXPECT_EQ(CMDL.warningFlag, 1);
  EXPECT_EQ(messages(), " first\n " + longText + "\n");
  // A host may ask for messages that run on without a blank or a line end.
  errorc.noNewline = 1;
  note("A");
  note("B");
  errorc.noNewline = 0;
  EXPECT_EQ(messages(), " first\n " + longText + "\nAB");
}

TEST_F(RunRecords, BeforeTheFirstRunAnErrorMarksItsPart) {
  errorc.skipClassification = 0;
  note("CONVERTING:A");
  note("AN ERROR");
  note("something else");
  // An unrelated message leaves the mark standing; the next CONVERTING line clears it for the new
  // part.
  EXPECT_EQ(errorc.partErrorMark, 1);
  note("CONVERTING:C");
  EXPECT_EQ(errorc.partErrorMark, 0);
}

TEST_F(RunRecords, DefaultsComeFromTheHandOverFile) {
  DVDATA.hostDirectory = "host";
  DVDATA.userName = "anna";
  CMDL.mirrorX = CMDL.searchDirectoryCount = 1;
  EXPECT_EQ(setDefaults(), -1);
  write("host/workdir.anna", "");
  EXPECT_EQ(setDefaults(), -1);
  // A hand-over file that is missing or empty must leave the earlier options untouched.
  EXPECT_EQ(CMDL.mirrorX, 1);
  EXPECT_EQ(messages(),
            " ERROR: CAN NOT OPEN WORK DIRECTORY FILE:host/workdir.anna\n"
            " ERROR: CAN NOT READ WORK DIRECTORY FILE:host/workdir.anna\n");

  // The empty file in the host directory still exists, so success shows that the one in the
  // working directory is preferred. The font is nevertheless looked for in the host directory.
  write("workdir.anna", "near\r\n1\r\n");
  EXPECT_EQ(setDefaults(), 0);
  EXPECT_EQ(CMDL.outputDirectory.trimmed(), "near");
  EXPECT_EQ(CMDL.fontFile.trimmed(), "host/SIMPLE.KFT");
  EXPECT_EQ(CMDL.mirrorX, 0);
  EXPECT_EQ(CMDL.searchDirectoryCount, 1);
}

TEST_F(RunRecords, AHostThatSaysNothingGetsTheFallbacks) {
  DVDATA.hostDirectory = "";
  EXPECT_EQ(geterr("job"), "job.ERR");
  EXPECT_EQ(getwkd(), "workdir.DIR");
  EXPECT_EQ(CMDL.warningFlag, 0);
  EXPECT_EQ(getnam("job"), "C:\\tmp/job");
  EXPECT_STREQ(DVDATA.message.characters, "GETFTD: defaulting to C:\\tmp");
  EXPECT_EQ(CMDL.warningFlag, 1);
}

}  // namespace
}  // namespace dorvinal::testing
