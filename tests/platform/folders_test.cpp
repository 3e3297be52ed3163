/*
 * Checks how the folder functions turn environment variables into paths, what they fall back to
 * when a variable is unusable, and where the program and its content are found.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/scoped_environment.h"

namespace fs = std::filesystem;
using namespace platform;

namespace folders_test {

TEST(FoldersTest, UserFoldersFollowTheXdgVariables) {
  ScopedEnvironment data("XDG_DATA_HOME", "/data/home");
  ScopedEnvironment config("XDG_CONFIG_HOME", "/config/home");
  ScopedEnvironment machine("VT_MACHINE_CONFIG_DIR", "/machine");
  ScopedEnvironment temporary("TMPDIR", "/scratch");
  EXPECT_EQ(UserDataHome(), fs::path("/data/home"));
  EXPECT_EQ(UserGameFolder(), fs::path("/data/home/Vantrell Kelvane"));
  EXPECT_EQ(UserConfigFolder(), fs::path("/config/home/Vantrell Kelvane"));
  // The machine variable names the folder itself, so no game name is appended, unlike the two XDG
  // variables above and the /etc/xdg default below.
  EXPECT_EQ(MachineConfigFolder(), fs::path("/machine"));
  EXPECT_EQ(TemporaryFolder(), fs::path("/scratch"));
}

TEST(FoldersTest, MissingOrRelativeVariablesFallBackToTheHomeFolder) {
  ScopedEnvironment home("HOME", "/home/player");
  ScopedEnvironment data("XDG_DATA_HOME", "relative/data");  // relative: ignored
  ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
  ScopedEnvironment machine("VT_MACHINE_CONFIG_DIR", nullptr);
  // An empty value counts as missing, just as the relative path and the nullptr values above do.
  ScopedEnvironment temporary("TMPDIR", "");
  EXPECT_EQ(UserGameFolder(), fs::path("/home/player/.local/share/Vantrell Kelvane"));
  EXPECT_EQ(UserConfigFolder(), fs::path("/home/player/.config/Vantrell Kelvane"));
  EXPECT_EQ(MachineConfigFolder(), fs::path("/etc/xdg/Vantrell Kelvane"));
  EXPECT_EQ(TemporaryFolder(), fs::path("/tmp"));
}

TEST(FoldersTest, ContentComesFromTheSourceTreeWhenNotBesideTheProgram) {
  char program[4096] = {};
  // readlink writes no terminator; the zeroed buffer and the byte held back keep the path a valid
  // string.
  ASSERT_GT(readlink("/proc/self/exe", program, sizeof program - 1), 0);
  EXPECT_EQ(ProgramFolder(), fs::path(program).parent_path());
  EXPECT_EQ(ContentRoot(), fs::path(VT_SOURCE_CONTENT_DIR));
}

}  // namespace folders_test
