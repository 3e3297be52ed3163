/*
 * Checks the platform file layer against real files in a temporary folder. Path tests hand
 * ResolvePath names as the game spells them, with backslashes, any case and Windows-1252 letters,
 * and expect the spelling found on disk. The rest cover bounded reads, atomic replacement, folder
 * creation, write handles and pattern listing, including the failures each reports by its return
 * value. The fixture rebuilds its small tree for every test, so files added by one don't show up
 * in another.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace platform;

namespace files_test {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stored names mix upper and lower case, so a lookup that failed to ignore case would miss
    // them on a case-sensitive file system.
    root_.Write("GRAPHICS/People/pic1.png", "png");
    root_.Write("INI/Options.ini", "ini");
    fs::create_directories(root_.path() / "Savegame");
  }
  TempFolder root_;
};

TEST_F(FilesTest, ResolvePathMatchesEachExistingComponentIgnoringCase) {
  struct Case {
    const char* gamePath;
    const char* expected;  // relative to the root
  };
  // Doubled separators and "." drop out, while ".." stays in the result and matching goes on after
  // it.
  const Case cases[] = {
      {"Graphics\\People\\PIC1.PNG", "GRAPHICS/People/pic1.png"},
      {"graphics/people/pic1.png", "GRAPHICS/People/pic1.png"},
      {"INI\\\\.\\options.INI", "INI/Options.ini"},
      {"ini\\Missing\\New.txt", "INI/Missing/New.txt"},    // missing parts keep their spelling
      {"NEWFOLDER\\graphics", "NEWFOLDER/graphics"},       // nothing is matched below a missing one
      {"savegame\\", "Savegame/"},                         // a folder keeps its trailing separator
      {"GRAPHICS\\..\\ini\\OPTIONS.ini", "GRAPHICS/../INI/Options.ini"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolvePath(c.gamePath, root_.path()), root_.path() / c.expected) << c.gamePath;
  }
}

TEST_F(FilesTest, ResolvePathHandlesAbsoluteAndRelativePaths) {
  // An absolute path ignores the base folder passed with it.
  const std::string absolute = root_.path().string() + "\\graphics\\PEOPLE";
  EXPECT_EQ(ResolvePath(absolute, "/somewhere/else"), root_.path() / "GRAPHICS/People");

  // With no base, the path is looked up from the current folder and the result stays relative.
  // That folder belongs to the whole process, so it is put back for later tests.
  const fs::path saved = fs::current_path();
  fs::current_path(root_.path());
  EXPECT_EQ(ResolvePath("ini\\options.ini"), fs::path("INI/Options.ini"));
  fs::current_path(saved);
}

TEST_F(FilesTest, ResolvePathTakesWindows1252NamesAsGameText) {
  root_.Write("Sc\xC3\xA9nario.txt", "x");  // "Scénario" in UTF-8 on disk
  EXPECT_EQ(ResolvePath("SC\xC3\xA9NARIO.TXT", root_.path()), root_.path() / "Sc\xC3\xA9nario.txt");
  // A lone 0xE9 before an "n" isn't valid UTF-8, so the name is read as Windows-1252 and finds the
  // same file.
  EXPECT_EQ(ResolvePath("sc\xE9nario.txt", root_.path()), root_.path() / "Sc\xC3\xA9nario.txt");

  // A folder of this machine in UTF-8 followed by a name in game text: each keeps its own encoding.
  root_.Write("Jos\xC3\xA9/Partie \xC3\xA9t\xC3\xA9.SAV", "x");
  const std::string mixed = root_.path().string() + "/jos\xC3\xA9\\partie \xE9t\xE9.sav";
  EXPECT_EQ(ResolvePath(mixed), root_.path() / "Jos\xC3\xA9/Partie \xC3\xA9t\xC3\xA9.SAV");
}

TEST_F(FilesTest, ReadFileBytesRefusesMissingEmptyAndOversizedFiles) {
  const fs::path ten = root_.Write("ten.bin", "0123456789");
  const fs::path empty = root_.Write("empty.bin", "");

  EXPECT_FALSE(ReadFileBytes(root_.path() / "none.bin", 100));
  EXPECT_FALSE(ReadFileBytes(empty, 100));
  // The second argument is a size limit: ten bytes against 9 are refused, not cut to fit.
  EXPECT_FALSE(ReadFileBytes(ten, 9));
  EXPECT_FALSE(ReadFileBytes(root_.path() / "Savegame", 100));  // a folder
  const fs::path pipe = root_.path() / "pipe.bin";
  // Opening a pipe for reading normally blocks until something opens it for writing, so a plain
  // open would hang the test here.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(pipe, 100));  // refused at once, not waiting for a writer

  const auto whole = ReadFileBytes(ten, 10);
  ASSERT_TRUE(whole);
  EXPECT_EQ(std::string(whole->begin(), whole->end()), "0123456789");

  // The third argument asks for just the first bytes, and the size limit still applies to the
  // whole file.
  const auto first = ReadFileBytes(ten, 10, 4);
  ASSERT_TRUE(first);
  EXPECT_EQ(std::string(first->begin(), first->end()), "0123");

  const auto limitPastEnd = ReadFileBytes(ten, 100, 50);
  ASSERT_TRUE(limitPastEnd);
  EXPECT_EQ(limitPastEnd->size(), 10u);
}

TEST_F(FilesTest, WriteFileAtomicallyReplacesTheFileAndLeavesNoTemporary) {
  const fs::path file = root_.path() / "Savegame" / "game.sav";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  ASSERT_TRUE(WriteFileAtomically(file, std::string("se\0cond", 7)));
  EXPECT_EQ(TempFolder::Read(file), std::string("se\0cond", 7));

  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file.parent_path())) ++entries;
  // One entry means that the second write replaced the first and no temporary was left beside it.
  EXPECT_EQ(entries, 1);

  EXPECT_FALSE(WriteFileAtomically(root_.path() / "no-such-folder" / "x.sav", "x"));

  // A temporary named by adding a suffix to this name would be too long to create.
  const fs::path longName = root_.path() / std::string(255, 'n');  // the longest name allowed
  EXPECT_TRUE(WriteFileAtomically(longName, "long"));
  EXPECT_EQ(TempFolder::Read(longName), "long");
}

TEST_F(FilesTest, CreateFoldersMakesParentsAndAcceptsExistingOnes) {
  const fs::path deep = root_.path() / "a" / "b" / "c";
  EXPECT_TRUE(CreateFolders(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_TRUE(CreateFolders(deep));
  // A file stands where a parent folder is needed, so this can't succeed.
  EXPECT_FALSE(CreateFolders(root_.path() / "INI" / "Options.ini" / "below-a-file"));
}

TEST_F(FilesTest, HandlesTruncateOrAppendAndRefuseTheInvalidHandle) {
  const fs::path log = root_.path() / "session.log";
  FileHandle handle = OpenForWriting(log, false);
  ASSERT_NE(handle, kInvalidFile);
  EXPECT_TRUE(WriteToFile(handle, "one\n", 4));
  EXPECT_TRUE(FlushFile(handle));
  EXPECT_TRUE(CloseFile(handle));

  // True appends to what is there; false, used before and after, starts the file afresh.
  handle = OpenForWriting(log, true);
  EXPECT_TRUE(WriteToFile(handle, "two\n", 4));
  EXPECT_TRUE(CloseFile(handle));
  EXPECT_EQ(TempFolder::Read(log), "one\ntwo\n");

  handle = OpenForWriting(log, false);
  EXPECT_TRUE(WriteToFile(handle, "new\n", 4));
  EXPECT_TRUE(CloseFile(handle));
  EXPECT_EQ(TempFolder::Read(log), "new\n");

  EXPECT_EQ(OpenForWriting(root_.path() / "missing" / "x.log", true), kInvalidFile);
  EXPECT_FALSE(WriteToFile(kInvalidFile, "x", 1));
  EXPECT_FALSE(FlushFile(kInvalidFile));
  EXPECT_FALSE(CloseFile(kInvalidFile));
}

TEST_F(FilesTest, ListFilesMatchesWindowsPatternsOnFilesOnly) {
  for (const char* name : {"A.SAV", "b.sav", "c.sav.bak", "README", "x1.txt", "x22.txt"}) root_.Write(name, "x");
  // Its name fits "*.sav", so it would appear below if folders were listed.
  fs::create_directories(root_.path() / "folder.sav");

  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  };
  // As on Windows, case is ignored, and "README.*" and "*.*" also match a name without a dot.
  // "c.sav.bak" fails "*.sav" because the whole name has to match. The expected order is by byte
  // value, capitals first.
  const Case cases[] = {
      {"*.sav", {"A.SAV", "b.sav"}},
      {"x?.txt", {"x1.txt"}},
      {"README.*", {"README"}},
      {"*.*", {"A.SAV", "README", "b.sav", "c.sav.bak", "x1.txt", "x22.txt"}},
      {"*.none", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListFiles(root_.path(), c.pattern), c.expected) << c.pattern;
  // A missing folder gives an empty list, the same answer as no match.
  EXPECT_TRUE(ListFiles(root_.path() / "missing", "*").empty());
}

}  // namespace files_test
