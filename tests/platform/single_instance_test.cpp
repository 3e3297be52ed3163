/*
 * Takes named locks below a temporary configuration folder and checks what each holder learns
 * about the others. A second holder succeeds as well and only AlreadyHeld tells it apart from the
 * first.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

using namespace platform;

namespace single_instance_test {

TEST(SingleInstanceTest, ASecondHolderIsNotedButNotRefused) {
  TempFolder folder;
  ScopedEnvironment config("XDG_CONFIG_HOME", folder.path().c_str());
  {
    NamedMutex first;
    ASSERT_TRUE(first.Create("Vantrell Kelvane"));
    EXPECT_TRUE(first.IsOpen());
    EXPECT_FALSE(first.AlreadyHeld());
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Vantrell Kelvane" / "Vantrell Kelvane.lock"));

    NamedMutex second;
    ASSERT_TRUE(second.Create("Vantrell Kelvane"));
    EXPECT_TRUE(second.IsOpen());
    EXPECT_TRUE(second.AlreadyHeld());
  }
  // Both earlier holders ended with their block, and the lock ends with them.
  NamedMutex afterRelease;
  ASSERT_TRUE(afterRelease.Create("Vantrell Kelvane"));
  EXPECT_FALSE(afterRelease.AlreadyHeld());

  NamedMutex oddName;
  // Slashes become underscores, so the name stays a single file name.
  ASSERT_TRUE(oddName.Create("../a/b"));  // cannot leave the folder
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Vantrell Kelvane" / ".._a_b.lock"));
}

}  // namespace single_instance_test
