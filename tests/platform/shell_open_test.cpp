/*
 * Starts small shell scripts through the functions under test and waits for the marker file each
 * one leaves, since that file is the evidence that another process ran and what it was given.
 */
#include "platform/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"
#include "support/wait_for_file.h"

namespace fs = std::filesystem;
using namespace platform;

namespace shell_open_test {

TEST(ShellOpenTest, StartProgramMakesTheFileExecutableAndRunsIt) {
  TempFolder folder;
  const fs::path marker = folder.path() / "ran.txt";
  // The script writes to a .part file and renames it when done, so the waiting test cannot read a
  // half-written marker.
  const fs::path program =
      folder.Write("Update.run", "#!/bin/sh\necho started > \"" + marker.string() + ".part\"\n/bin/mv \"" +
                                     marker.string() + ".part\" \"" + marker.string() + "\"\n");
  // With no execute permission at the start, the bit checked below can only come from
  // StartProgram.
  chmod(program.c_str(), 0644);
  ASSERT_TRUE(StartProgram(program.string()));
  EXPECT_EQ(WaitForFile(marker), "started\n");
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);

  EXPECT_FALSE(StartProgram((folder.path() / "missing.run").string()));
  EXPECT_FALSE(StartProgram(folder.path().string()));  // a folder
}

TEST(ShellOpenTest, OpenLinkHandsTheLinkToTheDesktopOpener) {
  TempFolder folder;
  const fs::path marker = folder.path() / "link.txt";
  // The quoted first argument shows that a link with a space arrives in one piece.
  const fs::path opener = folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" + marker.string() +
                                                           ".part\"\n/bin/mv \"" + marker.string() + ".part\" \"" +
                                                           marker.string() + "\"\n");
  chmod(opener.c_str(), 0755);
  {
    // With only this folder on the path, a desktop's real opener cannot be found, and the script
    // must call mv by its full path.
    ScopedEnvironment path("PATH", (folder.path() / "bin").c_str());
    ASSERT_TRUE(OpenLink("https://example.org/a b?c=d"));
  }
  EXPECT_EQ(WaitForFile(marker), "https://example.org/a b?c=d");

  ScopedEnvironment emptyPath("PATH", (folder.path() / "nothing-here").c_str());
  EXPECT_FALSE(OpenLink("https://example.org/"));
}

}  // namespace shell_open_test
