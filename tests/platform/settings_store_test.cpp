#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(SettingsStoreTest, TextsWithAnyBytesAndNumbersRoundTrip) {
  TempFolder folder;
  const fs::path file = SettingsKey::FileFor(folder.path(), "Software\\Quenmoor\\Vantrell Kelvane");
  EXPECT_EQ(file, folder.path() / "Software/Quenmoor/Vantrell Kelvane.settings");

  const std::string oddName = "odd \"name\" \\ =\n\x01\xE9";
  SettingsKey key;
  EXPECT_FALSE(key.Open(file));
  ASSERT_TRUE(key.Create(file));
  key.WriteText("Language File", "LOCALEN");
  key.WriteText("Everything", AllBytes());
  key.WriteText("Empty", "");
  key.WriteText(oddName, "text \"quoted\"");
  key.WriteNumber("Gamerezx", 1024);
  key.WriteNumber("Max", 0xFFFFFFFFu);
  ASSERT_TRUE(key.Flush());

  SettingsKey reopened;
  ASSERT_TRUE(reopened.Open(file));
  EXPECT_EQ(reopened.ReadText("Language File"), "LOCALEN");
  EXPECT_EQ(reopened.ReadText("Everything"), AllBytes());
  EXPECT_EQ(reopened.ReadText("Empty"), "");
  EXPECT_EQ(reopened.ReadText(oddName), "text \"quoted\"");
  EXPECT_EQ(reopened.ReadNumber("Gamerezx"), 1024u);
  EXPECT_EQ(reopened.ReadNumber("Max"), 0xFFFFFFFFu);
  EXPECT_EQ(reopened.ReadNumber("Language File"), std::nullopt);  // a text is not a number
  EXPECT_EQ(reopened.ReadText("Gamerezx"), std::nullopt);
  EXPECT_EQ(reopened.ReadText("Missing"), std::nullopt);
}

TEST(SettingsStoreTest, NamesIgnoreCaseAsTheRegistryDoes) {
  TempFolder folder;
  SettingsKey key;
  key.Create(folder.path() / "key.settings");
  key.WriteNumber("UseWindowed", 1);
  key.WriteNumber("USEWINDOWED", 0);
  EXPECT_EQ(key.ReadNumber("usewindowed"), 0u);
  ASSERT_TRUE(key.Flush());
  EXPECT_EQ(TempFolder::Read(folder.path() / "key.settings"), "VTSETTINGS 1\nnumber \"UseWindowed\" 0\n");
}

TEST(SettingsStoreTest, ACorruptFileIsRefusedWhole) {
  TempFolder folder;
  const std::string good = "VTSETTINGS 1\n# a comment\n\ntext \"Player Name\" \"PLAYER\"\nnumber \"Gamerezx\" 800\n";
  const std::string corrupt[] = {
      "",
      "text \"Player Name\" \"PLAYER\"\n",                              // no header
      "VTSETTINGS 2\n",                                                 // unknown version
      good + "number \"Gamerezy\" 600",                                 // last line cut short
      good + "number \"Gamerezy\" 4294967296\n",                        // past 32 bits
      good + "number \"Gamerezy\" -1\n",
      good + "number \"Gamerezy\" 6x\n",
      good + "text \"Session\" \"unterminated\n",
      good + "text \"Session\" \"bad \\q escape\"\n",
      good + "text \"Session\" \"short \\x4\"\n",
      good + "text \"Session\" \"x\" trailing\n",
      good + "flag \"Session\" 1\n",                                    // unknown type
      good + "number \"GAMEREZX\" 1\n",                                 // named twice
  };
  SettingsKey key;
  ASSERT_TRUE(key.Open(folder.Write("good.settings", good)));
  EXPECT_EQ(key.ReadText("Player Name"), "PLAYER");
  for (const std::string& text : corrupt) {
    EXPECT_FALSE(key.Open(folder.Write("bad.settings", text))) << text;
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.ReadText("Player Name"), std::nullopt) << text;
  }

  // Creating over a corrupt file starts empty, and the next flush replaces it.
  ASSERT_TRUE(key.Create(folder.path() / "bad.settings"));
  EXPECT_EQ(key.ReadNumber("Gamerezx"), std::nullopt);
  key.WriteNumber("Gamerezx", 640);
  ASSERT_TRUE(key.Flush());
  ASSERT_TRUE(key.Open(folder.path() / "bad.settings"));
  EXPECT_EQ(key.ReadNumber("Gamerezx"), 640u);
}

TEST(SettingsStoreTest, FlushCreatesTheFoldersAndAClosedKeyWritesNothing) {
  TempFolder folder;
  const fs::path file = SettingsKey::FileFor(folder.path() / "config", "Software\\..\\A\\B");
  EXPECT_EQ(file, folder.path() / "config/Software/A/B.settings");
  SettingsKey key;
  EXPECT_FALSE(key.Flush());
  ASSERT_TRUE(key.Create(file));
  key.WriteText("x", "y");
  EXPECT_TRUE(key.Flush());
  EXPECT_TRUE(fs::exists(file));
  key.Close();
  EXPECT_FALSE(key.Flush());
}

}  // namespace
