/*
 * Checks file access in a scratch directory: names are matched without regard to case, text is
 * read line by line, and files are replaced, appended to and deleted. Each test sets up its own
 * files and then looks at the directory itself as well as at the returned status. The tests of
 * failing writes and locked files require that the old content is still there afterwards.
 */
#include "platform/files.h"

#include <filesystem>

#include "foundation/text/file_names.h"
#include "platform/input_file.h"
#include "platform/listings.h"
#include "platform/output_file.h"
#include "support/batch.h"

namespace dorvinal::testing {
namespace {

using Files = InDirectory;

TEST_F(Files, AreFoundInAnyCaseAndWithBackslashes) {
  write("Drawings/tab.dxf", "old");
  EXPECT_EQ(readWholeFile("DRAWINGS\\TAB.DXF"), "old");
  EXPECT_FALSE(fileExists("Drawings"));
  // The length 21 keeps the zero byte and the .TVS behind it in the name. Read as a C string, the
  // name would end at the zero byte and match the existing file.
  EXPECT_FALSE(fileExists(std::string("Drawings/tab.dxf\0.TVS", 21)));
#ifndef _WIN32
  // Where case counts, this removes only a file with exactly this spelling, so tab.dxf stays and
  // the write adds a second file.
  EXPECT_EQ(deleteBeforeWriting("drawings/tab.DXF"), Status::Ok);
  ASSERT_TRUE(writeWholeFile("drawings/tab.DXF", "new"));
  EXPECT_THAT(files("Drawings"), ElementsAre("tab.DXF", "tab.dxf"));
  EXPECT_EQ(readWholeFile("Drawings/TAB.dxf"), "new");
#endif
}

TEST_F(Files, ThatAppearInAWatchedDirectoryAreFoundInAnyCase) {
  using enum FileFinder::Expecting;
  for (const auto expecting : {Found, Missing}) {
    std::filesystem::remove_all("work");
    for (int number = 0; number < 100; ++number) write("work/" + std::to_string(number), "");
    const DirectoryWatch watch;
    const auto find = [expecting](std::string_view path) { return FileFinder(expecting).find(path); };
    // Where the system ignores case, it finds the file under the spelling asked for.
    const auto spelt = [](std::string_view asked, std::string_view onDisk) {
      return std::string(newNamesIgnoreCase ? asked : onDisk);
    };
    // These failed lookups come before the file exists. A finder that went on relying on what it
    // saw here would miss layer.map below.
    for (int entry = 0; entry < 100; ++entry) ASSERT_FALSE(find("work/LAYER.MAP"));

    write("work/layer.map", "written");
    EXPECT_EQ(find("work/LAYER.MAP"), spelt("work/LAYER.MAP", "work/layer.map"));
    ASSERT_TRUE(renameFile("work/layer.map", "work/Style.map"));
    EXPECT_FALSE(find("work/LAYER.MAP"));
    EXPECT_EQ(find("work/STYLE.MAP"), spelt("work/STYLE.MAP", "work/Style.map"));

    write("other/color.map", "");
    // Here the whole directory is replaced by another of the same name, so the lookup has to
    // follow the path and not the directory it first saw.
    std::filesystem::remove_all("work");
    std::filesystem::rename("other", "work");
    EXPECT_EQ(find("work/COLOR.MAP"), spelt("work/COLOR.MAP", "work/color.map"));
  }
}

TEST_F(Files, GiveLinesOfAnyLengthWithEitherLineEnd) {
  const std::string longLine(200'000, 'x');
  write("text", "a\r\n\n" + longLine + "\nlast");
  auto file = InputFile::open("text").value();
  for (int pass = 0; pass < 2; ++pass, file.rewind()) {
    for (const std::string& line : {std::string("a"), std::string(), longLine, std::string("last")}) {
      // The lines are compared inside EXPECT_TRUE because EXPECT_EQ would print all 200,000
      // characters on a mismatch.
      EXPECT_TRUE(file.readLine() == line);
    }
    EXPECT_EQ(file.readLine(), std::nullopt);
    EXPECT_FALSE(file.failed());
  }
}

TEST_F(Files, KeepWhatTheyHeldWhenWritingFails) {
  // Static, so that the probe can read it without a capture.
  static FileOperation failing;
  write("data/kept", "old");
  setFaultProbe([](FileOperation operation, std::string_view) { return operation == failing; });
  for (const auto operation :
       {FileOperation::Create, FileOperation::Write, FileOperation::Rename, FileOperation::Close}) {
    failing = operation;
    EXPECT_FALSE(writeWholeFile("data/kept", "new"));
  }
  // `failing` is still Close from the loop above, so both appends fail when they are closed. The
  // new file must then vanish and the old one lose the added text.
  for (const char* name : {"data/kept", "data/new"}) {
    auto file = OutputFile::append(name).value();
    file.write("more");
    EXPECT_FALSE(file.close());
  }
  // A replacement that is destroyed without `close` must be discarded, leaving no temporary file
  // behind.
  OutputFile::replace("data/kept").value().write("never closed");

  EXPECT_THAT(files("data"), ElementsAre("kept"));
  EXPECT_EQ(read("data/kept"), "old");
}

TEST_F(Files, ThatAreReadOnlyAreNeitherReplacedNorDeleted) {
  namespace fs = std::filesystem;
  write("locked", "old");
  fs::permissions("locked", fs::perms::owner_read);
  EXPECT_FALSE(writeWholeFile("locked", "new"));
  EXPECT_EQ(unfdel("locked"), Status::Failed);
  EXPECT_EQ(readWholeFile("locked"), "old");

  fs::permissions("locked", fs::perms::owner_all);
  EXPECT_EQ(unfdel("LOCKED"), Status::Ok);
  EXPECT_FALSE(exists("locked"));
  // Deleting a file that is already gone counts as success, but a missing directory does not.
  EXPECT_EQ(unfdel("locked"), Status::Ok);
  EXPECT_EQ(unfdel("nowhere/locked"), Status::Inaccessible);
}

}  // namespace
}  // namespace dorvinal::testing
