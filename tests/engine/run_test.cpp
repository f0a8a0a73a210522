/*
 * Starts and stops the engine with INIT_DV and KILL_DV and checks what they leave behind in the
 * logs and in shared globals such as CMDL and commio. Each test prepares those globals or a
 * failing write first, since the start already depends on them.
 */
#include "engine/run.h"

#include "foundation/text/string_pool.h"
#include "platform/output_file.h"
#include "run/messages.h"
#include "store/gratings.h"
#include "store/maps.h"
#include "support/batch.h"
#include "tooling/tolint.h"

namespace dorvinal::testing {
namespace {

class RunStart : public InDirectory {};

TEST_F(RunStart, TheRunLogRecordsStartAndEnd) {
  commio = {.logChannel = 70};
  CMDL.warningFlag = 1;
  INIT_DV();
  KILL_DV();
  EXPECT_EQ(CMDL.warningFlag, 0);
  EXPECT_EQ(commio.errorChannel, 50);

  std::string log = read("TEST.out");
  std::erase(log, '\r');
  EXPECT_THAT(log, HasSubstr("unit   70\n"));
  // Times differ from run to run, so every digit becomes # and only the layout is compared. The
  // unit has to be checked as 70 before this, because its digits are lost here.
  std::ranges::replace_if(log, isDigit, '#');
  EXPECT_EQ(log,
            " file=./TEST.out opened on unit   ##\n"
            " Start Time:######.###\n"
            " Init Complete at Time:######.###          \n"
            " End   Time:######.###\n"
            " OUT file closed on unit   ##\n");
}

TEST_F(RunStart, ARunLogThatFailsIsNamedInTheErrorLog) {
  setFaultProbe([](FileOperation operation, std::string_view path) {
    // Only the run log fails, so the error log can still take the message.
    return operation == FileOperation::Write && path.ends_with(".out");
  });
  INIT_DV();
  KILL_DV();
  EXPECT_EQ(messages(), " couldnt open stdout file =>./TEST.out<=\n");
}

TEST_F(RunStart, PooledNamesAreForgottenEvenWithoutLogs) {
  str2ps("OLD");
  commap.layerCount = toldat.count = xmlmat.count = xmlpec.count = CMDL.warningFlag = 1;
  DVDATA.hostDirectory = "missing";
  INIT_DV();
  EXPECT_STREQ(errorc.message.characters, "missing/TEST.err");
  EXPECT_EQ(CMDL.warningFlag, 1);
  EXPECT_THAT((std::array{comstr.count, commap.layerCount, toldat.count, xmlmat.count, xmlpec.count}),
              ::testing::Each(0));
}

}  // namespace
}  // namespace dorvinal::testing
