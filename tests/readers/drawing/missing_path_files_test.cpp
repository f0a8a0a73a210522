/*
 * Runs a batch for five reader codes with two paths that do not exist, and expects the log to name
 * both, so the first failure must not stop the second path from being tried.
 */
#include "foundation/text/text.h"
#include "support/batch.h"

namespace dorvinal::testing {
namespace {

class MissingPathFile : public Batch {};

TEST_F(MissingPathFile, IsReportedByItsReaderAndTheBatchGoesOn) {
  for (const std::string code : {"xyi", "ord", "opt", "sig", "vtk"}) {
    const Outcome outcome = run(code, "", {"gone", "lost"});
    EXPECT_FALSE(outcome.clean()) << code;
    for (const char* name : {"gone", "lost"}) {
      EXPECT_THAT(outcome.log, HasSubstr(join("RD", upcstr(code), ":ERROR OPENING FILE ", name)));
    }
  }
}

}  // namespace
}  // namespace dorvinal::testing
