/*
 * Writes settings through a key, flushes them to a file in a temporary folder and checks what a
 * later load gives back, in places down to the exact bytes on disk. A key must be opened or
 * created on a file before it can flush; Open needs an existing file with the right header, while
 * Create also starts from a missing or foreign one. Damage found while loading matters again at
 * the flush, which then keeps the old file under a second name.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace settings_store_test {

// The counter is an int because an unsigned char would wrap from 255 to 0 and never end the loop.
// The result holds NUL, line feed, quote and backslash, which a line-based file with quoted texts
// can only carry escaped.
std::string AllBytes() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(SettingsStoreTest, TextsWithAnyBytesAndNumbersRoundTrip) {
  TempFolder folder;
  const fs::path file = SettingsKey::FileFor(folder.path(), "Software\\Quenmoor\\Vantrell Kelvane");
  EXPECT_EQ(file, folder.path() / "Software/Quenmoor/Vantrell Kelvane.settings");

  // Names need the same escaping as texts: this one has quotes, a backslash, a line feed, a
  // control byte and a byte above ASCII.
  const std::string oddName = "odd \"name\" \\ =\n\x01\xE9";
  SettingsKey key;
  // Open does not make a key out of a missing file; Create does.
  EXPECT_FALSE(key.Open(file));
  ASSERT_TRUE(key.Create(file));
  key.WriteText("Language File", "LOCALEN");
  key.WriteText("Everything", AllBytes());
  key.WriteText("Empty", "");
  key.WriteText(oddName, "text \"quoted\"");
  key.WriteNumber("Gamerezx", 1024);
  // The largest value that fits, 4294967295; one more is among the unreadable lines further down.
  key.WriteNumber("Max", 0xFFFFFFFFu);
  ASSERT_TRUE(key.Flush());

  // A second key has to load from disk, so no value can come from the first key's memory.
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
  // The second spelling replaces the value but not the name: the file ends up with one entry,
  // spelled as first written and holding 0.
  key.WriteNumber("USEWINDOWED", 0);
  EXPECT_EQ(key.ReadNumber("usewindowed"), 0u);
  ASSERT_TRUE(key.Flush());
  EXPECT_EQ(TempFolder::Read(folder.path() / "key.settings"), "VTSETTINGS 1\nnumber \"UseWindowed\" 0\n");
}

TEST(SettingsStoreTest, AFileWithoutTheHeaderIsNotRead) {
  TempFolder folder;
  // An empty file, an entry with no header before it, and a header with another number after the
  // word.
  for (const std::string text : {"", "text \"Player Name\" \"PLAYER\"\n", "VTSETTINGS 2\n"}) {
    SettingsKey key;
    // The capture keeps expected traces out of the test output. It has to be ended in each round,
    // since googletest allows only one stderr capture at a time.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(key.Open(folder.Write("bad.settings", text))) << text;
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.ReadText("Player Name"), std::nullopt) << text;
  }
}

TEST(SettingsStoreTest, ALineThatCannotBeReadIsSkippedWithATraceAndTheOthersLoad) {
  TempFolder folder;
  const std::string before = "VTSETTINGS 1\n# a comment\n\ntext \"Player Name\" \"PLAYER\"\nnumber \"Gamerezx\" 800\n";
  const std::string after = "number \"After\" 5\n";
  const std::string badLines[] = {
      "number \"Gamerezy\" 4294967296",  // past 32 bits
      "number \"Gamerezy\" -1",
      "number \"Gamerezy\" 600 // a comment after a number",
      "number \"Gamerezy\" 6x",
      "text \"Session\" \"unterminated",
      "text \"Session\" \"bad \\q escape\"",
      "text \"Session\" \"short \\x4\"",
      "text \"Session\" \"x\" trailing",
      "flag \"Session\" 1",  // unknown type
      "number \"GAMEREZX\" 1",  // named again: the first stands
      "\x01",
  };
  for (const std::string& bad : badLines) {
    SettingsKey key;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(key.Open(folder.Write("one-bad.settings", before + bad + "\n" + after))) << bad;
    const std::string traces = testing::internal::GetCapturedStderr();
    EXPECT_NE(traces.find("line 6 cannot be read: skipped"), std::string::npos) << bad << traces;
    // Open succeeds in spite of the lost line, so its result alone does not tell a caller that
    // something was skipped.
    EXPECT_TRUE(key.Damaged()) << bad;
    EXPECT_EQ(key.ReadText("Player Name"), "PLAYER") << bad;
    EXPECT_EQ(key.ReadNumber("Gamerezx"), 800u) << bad;
    EXPECT_EQ(key.ReadNumber("After"), 5u) << bad;
    EXPECT_EQ(key.ReadNumber("Gamerezy"), std::nullopt) << bad;
    EXPECT_EQ(key.ReadText("Session"), std::nullopt) << bad;
  }

  // A last line without its line feed is still a whole value.
  SettingsKey key;
  ASSERT_TRUE(key.Open(folder.Write("cut.settings", before + "number \"Gamerezy\" 600")));
  EXPECT_EQ(key.ReadNumber("Gamerezy"), 600u);
  EXPECT_FALSE(key.Damaged());
}

TEST(SettingsStoreTest, WritingOverAFileNotReadWholeKeepsItAsBad) {
  TempFolder folder;
  // The word after 800 makes the whole line unreadable, so Gamerezx is lost on loading while
  // Gamerezy is kept.
  const std::string damaged = "VTSETTINGS 1\nnumber \"Gamerezx\" 800 oops\nnumber \"Gamerezy\" 600\n";
  const fs::path file = folder.Write("key.settings", damaged);
  const fs::path kept = folder.path() / "key.settings.bad";
  SettingsKey key;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(key.Create(file));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(key.ReadNumber("Gamerezy"), 600u);
  key.WriteNumber("Gamerezx", 640);
  ASSERT_TRUE(key.Flush());
  EXPECT_EQ(TempFolder::Read(kept), damaged);
  // Gamerezx comes first although it was set after Gamerezy had been loaded, so the entries are
  // not in the order of writing.
  EXPECT_EQ(TempFolder::Read(file), "VTSETTINGS 1\nnumber \"Gamerezx\" 640\nnumber \"Gamerezy\" 600\n");

  // Not a settings file at all: it is kept too, and the key starts empty.
  const std::string foreign = std::string("\x00\xff garbage\n", 11);
  // The length of 11 is given because the first byte is a NUL, which would otherwise end the text
  // at once.
  folder.Write("key.settings", foreign);
  testing::internal::CaptureStderr();
  // The same key is used again, so the 600 it held from the earlier load must be gone afterwards.
  ASSERT_TRUE(key.Create(file));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(key.ReadNumber("Gamerezy"), std::nullopt);
  ASSERT_TRUE(key.Flush());
  // The newer copy takes the place of the one kept before.
  EXPECT_EQ(TempFolder::Read(kept), foreign);

  // A sound file is written over without a copy.
  fs::remove(kept);
  ASSERT_TRUE(key.Create(file));
  ASSERT_TRUE(key.Flush());
  EXPECT_FALSE(fs::exists(kept));
}

TEST(SettingsStoreTest, FlushCreatesTheFoldersAndAClosedKeyWritesNothing) {
  TempFolder folder;
  // The two dots are dropped, not followed: following them would give config/A/B.settings.
  const fs::path file = SettingsKey::FileFor(folder.path() / "config", "Software\\..\\A\\B");
  EXPECT_EQ(file, folder.path() / "config/Software/A/B.settings");
  SettingsKey key;
  // Without a file there is nowhere to write, both before Create and after Close.
  EXPECT_FALSE(key.Flush());
  ASSERT_TRUE(key.Create(file));
  key.WriteText("x", "y");
  EXPECT_TRUE(key.Flush());
  EXPECT_TRUE(fs::exists(file));
  key.Close();
  EXPECT_FALSE(key.Flush());
}

}  // namespace settings_store_test
