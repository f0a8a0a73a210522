// This program defines the three hooks, which must take the place of the library's.

#include <functional>
#include <stdexcept>

#include "engine/run.h"
#include "support/batch.h"

namespace {

std::vector<std::string> heard;
std::function<void(int)> onProgress;

std::string hostMessage() { return dorvinal::DVDATA.message.characters; }

}  // namespace

int dorvinal::OnDVMsg() {
  heard.push_back((DVDATA.kind == HostData::currentFile ? "file " : "") + hostMessage());
  return 0;
}

void dorvinal::MyDVEvt(const char* code) {
  heard.push_back(std::to_string(*code));
  if (onProgress) onProgress(*code);
}

int dorvinal::SetTitle() {
  heard.push_back("title " + hostMessage());
  return 0;
}

namespace dorvinal::testing {
namespace {

using ::testing::Contains;
using ::testing::SizeIs;

class OwnHooks : public Batch {
 protected:
  OwnHooks() { heard.clear(); }
  ~OwnHooks() override { onProgress = nullptr; }
};

TEST_F(OwnHooks, HearTheWholeRunInOrder) {
  const std::string version = "(R) DORVINAL VERSION 15.00   06/01/2023";
  ASSERT_TRUE(run("", "", {"in/a.TVS"}).clean());
  EXPECT_THAT(heard, ElementsAre("1", version, SizeIs(38), "2", "title " + version, "3",
                                 "CONVERTING:in/a.TVS", "file /a.TVS", "5", "7", "9", "11"));
}

TEST_F(OwnHooks, HearOnlyOfFilesWhenTheRunIsAcknowledged) {
  run("", "", {"a.TVS"}, [] { CMDL.acknowledge = 1; });
  EXPECT_THAT(heard, Contains("file a.TVS"));
  EXPECT_THAT(heard, Not(Contains("CONVERTING:a.TVS")));
}

TEST_F(OwnHooks, EachEntryStartsWithTheScaleOfTheBatch) {
  std::vector<float> scales;
  onProgress = [&](int point) {
    if (point == 5) scales.push_back(CMDL.scaleFactor);
    if (point == 7) CMDL.scaleFactor = 25.4F;
  };
  run("", "", {"a", "b"}, [] { CMDL.scaleFactor = 2; });
  EXPECT_THAT(scales, ElementsAre(2, 2));
}

// The hook stands in for a reader that delivers two pieces and then gets no further.
TEST_F(OwnHooks, AnEntryOfPiecesRepeatsOnlyWhileItAdvances) {
  onProgress = [](int point) {
    if (point == 7) CMDL.endOfData = std::min(CMDL.endOfData + 1, 3);
  };
  run("GGTE", "", {"a"}, [] { CMDL.typeCounter = 0; });
  EXPECT_THAT(heard, Contains("3").Times(1));
  EXPECT_THAT(heard, Contains("9").Times(3));
}

TEST_F(OwnHooks, ABadIndexEndsOnlyItsEntry) {
  write("list", "a\nb\n");
  CMDL.batchListFile = "list";
  CMDL.listMode = 1;
  onProgress = [](int point) {
    if (point == 5 && CMDL.batchLine == "a") CMDL.transform[CMDL.batchSelectColumn + 2] = 1;
  };
  INIT_DV();
  EXPECT_EQ(DORVINAL(), -1);
  KILL_DV();
  EXPECT_EQ(CMDL.warningFlag, 1);
  EXPECT_THAT(messages(), HasSubstr(" CONVERTING:a\n ERROR: INTERNAL ERROR:"));
  EXPECT_THAT(messages(), HasSubstr(" CONVERTING:b\n"));
  EXPECT_THAT(heard, Contains("9").Times(2));
}

TEST_F(OwnHooks, NoExceptionLeavesTheBatch) {
  onProgress = [](int) { throw std::runtime_error("from the host"); };
  INIT_DV();
  EXPECT_EQ(DORVINAL(), -1);
  KILL_DV();
  EXPECT_THAT(messages(), HasSubstr("ERROR: INTERNAL ERROR:from the host"));
}

}  // namespace
}  // namespace dorvinal::testing
