/*
 * Takes one file in a temporary folder through whole-file writes, limited reads and append
 * handles, each step relying on the content the previous one left.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/file_functions.h"
#include "support/temp_folder.h"

namespace file_functions_test {

// Reads through a plain stream, so the append check doesn't depend on ReadWholeFile; a file that
// can't be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FileFunctions, WholeFilesPiecesAndAppendHandles) {
  TempFolder folder;
  std::string path = (folder.path() / "data.bin").string();
  EXPECT_FALSE(ReadWholeFile(path).has_value());  // missing
  EXPECT_EQ(WriteWholeFile(path, {}), kResultOk);
  EXPECT_FALSE(ReadWholeFile(path).has_value());  // empty
  const char head[] = "head";
  // The null piece adds nothing despite its length of 9: 4 + 5 bytes make "head-tail".
  EXPECT_EQ(WriteWholeFile(path, {{head, 4}, {nullptr, 9}, {"-tail", 5}}), kResultOk);
  auto whole = ReadWholeFile(path);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(std::string(whole->begin(), whole->end()), "head-tail");
  // The second argument caps the bytes returned; a longer file is cut, not refused.
  auto first = ReadWholeFile(path, 3);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(std::string(first->begin(), first->end()), "hea");

  EXPECT_EQ(WriteFilePieces(platform::kInvalidFile, {{head, 4}}), kResultFail);
  EXPECT_EQ(CloseFileHandle(platform::kInvalidFile), kResultFail);
  // The parent folder isn't created on the way, so the write fails.
  EXPECT_EQ(WriteWholeFile((folder.path() / "missing" / "x").string(), {{head, 4}}), kResultFail);

  // True keeps the present content and writes after it; false, below, empties the file on opening.
  platform::FileHandle handle = OpenFileForAppend(path, true);
  ASSERT_NE(handle, platform::kInvalidFile);
  EXPECT_EQ(WriteFilePieces(handle, {{"!", 1}}), kResultOk);
  EXPECT_EQ(CloseFileHandle(handle), kResultOk);
  EXPECT_EQ(ReadText(path), "head-tail!");
  handle = OpenFileForAppend(path, false);
  EXPECT_EQ(CloseFileHandle(handle), kResultOk);
  EXPECT_FALSE(ReadWholeFile(path).has_value());  // recreated empty
}

}  // namespace file_functions_test
