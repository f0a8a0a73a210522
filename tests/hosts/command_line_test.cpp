#include <cstdlib>

#include "support/batch.h"

namespace dorvinal::testing {
namespace {

class CommandLine : public InDirectory {
 protected:
  /// Starts the host and gives its exit status; `output` gets all that it printed.
  int dorvinal(const std::string& arguments) {
    const int status = std::system(("\"" HOST_PROGRAM "\" " + arguments + " >printed 2>&1").c_str());
    output = read("printed");
    std::erase(output, '\r');
#ifdef _WIN32
    return status;
#else
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  }

  std::string output;
};

TEST_F(CommandLine, BadUsageGetsOneLineAndStatus2) {
  for (const char* arguments : {"", "--wrong a.dxf", "a.dxf --to", "--to toolong a.dxf", "a", "a.dxf b.igs",
                                "--set mirrorX a.dxf", "--set nothing=1 a.dxf", "--set mirrorX=yes a.dxf",
                                "--set mapExtension=LONGER a.dxf", "--set textScale=1,2,3 a.dxf"}) {
    EXPECT_EQ(dorvinal(arguments), 2) << arguments;
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
  }
  EXPECT_EQ(dorvinal("--help"), 0);
  EXPECT_THAT(output, HasSubstr("--set FIELD=VALUE"));
}

TEST_F(CommandLine, AFailedRunPrintsItsMessagesAndGivesStatus1) {
  EXPECT_EQ(dorvinal("--set scaleFactor=0 a.dxf"), 1);
  EXPECT_THAT(output, HasSubstr("ERROR: INVALID SCALE FACTOR\n"));
}

TEST_F(CommandLine, RefusesAnExportOverItsOwnInput) {
  write("in/plate.DXF", "drawing");
  for (const char* arguments :
       {"--to dxf --work-dir in in/plate.DXF", "--from dxf --to dwg --work-dir in plate",
        "--to dxf --work-dir out --set partsToOutputDirectory=1 in/plate.DXF"}) {
    EXPECT_EQ(dorvinal(arguments), 2) << arguments;
    EXPECT_THAT(output, HasSubstr("would replace its own input"));
  }
  EXPECT_EQ(read("in/plate.DXF"), "drawing");
}

// The fixture's own hand-over file, in the current directory, names another work directory.
TEST_F(CommandLine, WorksInANewDirectoryAndListsWhatItWrote) {
  EXPECT_EQ(dorvinal("--work-dir new/parts --set inputKind=31 a.TVS"), 0) << output;
  EXPECT_THAT(output, HasSubstr("CONVERTING:a.TVS\nwrote new/parts/NESTDFLT.DAT\n"));
  EXPECT_THAT(files("new/parts"), ElementsAre("NESTDFLT.DAT", "dorvinal.err", "dorvinal.out"));
}

}  // namespace
}  // namespace dorvinal::testing
