// Data files on disk: folders and extensions through the case-insensitive resolver, the last-byte
// rule, "include" directives and files that cannot be read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/data_reader.h"
#include "data/table_file.h"
#include "support/hang_watch.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace data_file_test {

// The data language is process-wide: language_ takes the old value before the constructor body
// sets LOCALEN, and the destructor gives it back, even after a test has switched to another
// language.
class FixtureDataFiles : public testing::Test {
 protected:
  FixtureDataFiles() : current_(VT_FIXTURE_DIR "/data"), language_(DataLanguage()) { SetDataLanguage("LOCALEN"); }
  ~FixtureDataFiles() override { SetDataLanguage(language_); }

  // The debug traces written while the table file loads.
  static std::string TracesOfLoading(const char* name, ResultCode expected = kResultOk) {
    testing::internal::CaptureStderr();
    const ResultCode result = LoadTableFile(name);
    // The capture is ended before the result is checked, so standard error is released whether or
    // not the load succeeded.
    std::string traces = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, expected) << name;
    return traces;
  }

 private:
  ScopedCurrentFolder current_;
  std::string language_;
};

// The search goes on one character after each match, so overlapping matches count: "aa" is found
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(FixtureDataFiles, LoadTableFileFindsItsFoldersAndExtensionsWhateverTheirCase) {
  struct Case {
    const char* name;
    bool localized;
    const char* dir;
    const char* ext;
    ResultCode expected;
  };
  // A null dir stands for "INI\\" and a null ext for ".CSV". A localized name is looked up in the
  // same kind of folder under Localize and the current language, so "FONTS\\" becomes
  // Localize/localen/Fonts.
  const Case cases[] = {
      {"RULES", false, nullptr, nullptr, kResultOk},    // ini/Rules.csv
      {"Plain", false, nullptr, ".INI", kResultOk},     // ini/PLAIN.ini
      {"Texts", true, nullptr, nullptr, kResultOk},     // Localize/localen/texts.CSV
      {"List", true, "FONTS\\", ".FONT", kResultOk},    // Localize/localen/Fonts/LIST.Font
      {"Loop", false, "PARTS\\", nullptr, kResultOk},   // parts/LOOP.CSV
      {"Texts", false, nullptr, nullptr, kResultFail},  // not in "INI\\"
      {"Absent", false, nullptr, nullptr, kResultFail},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadTableFile(c.name, c.localized, c.dir, c.ext), c.expected) << c.name;
    testing::internal::GetCapturedStderr();
  }

  // The same localized name loaded under LOCALEN above; its failure here shows that another
  // language does not fall back to that folder.
  SetDataLanguage("LOCALDE");
  EXPECT_EQ(LoadTableFile("Texts", true), kResultFail);
}

TEST_F(FixtureDataFiles, AReaderDefaultsToTheIniFolderAndExtension) {
  CDataReader reader;
  ASSERT_EQ(reader.OpenFile("plain"), kResultOk);
  EXPECT_EQ(reader.dir(), "INI\\");
  EXPECT_EQ(reader.ext(), ".INI");
  // FindKey moves the reader to the key's value, so each read depends on the search just before
  // it. The 0 passed to ReadInt is the default, which differs from the 4 expected.
  ASSERT_NE(reader.FindKey("players", false, true, false), nullptr);
  EXPECT_EQ(reader.ReadInt(0), 4);
  ASSERT_NE(reader.FindKey("name", false, true, false), nullptr);
  EXPECT_EQ(reader.ReadString(nullptr, false), "Plain");
}

TEST_F(FixtureDataFiles, AHandWrittenFileKeepsItsLastByte) {
  CDataReader reader;
  ASSERT_EQ(reader.OpenFile("Rules", "INI\\", ".CSV"), kResultOk);
  // Equal sizes show that no byte was cut from the end. A file ending in a NUL differs: the
  // one-byte file in the last test has length 1 and an empty text.
  EXPECT_EQ(reader.length, reader.Text().size());
  EXPECT_EQ(reader.FindSection(), "UNITS");
  EXPECT_EQ(reader.ReadInt(0), 1);
  reader.NextLine(false);
  // Each read consumes one field, so the row must be read in its column order: 5, Rifles, 1.5.
  EXPECT_EQ(reader.ReadInt(0), 5);
  EXPECT_EQ(reader.ReadString(nullptr, false), "Rifles");
  EXPECT_EQ(reader.ReadFloat(0), 1.5f);
  reader.NextLine(false);
  EXPECT_EQ(reader.FindSection(), "END");
}

TEST_F(FixtureDataFiles, IncludesOfEveryFormReadTheirFileAndACycleIsRefusedWithOneTrace) {
  struct Case {
    const char* table;
    const char* includedPath;
  };
  const Case cases[] = {
      {"SelfInclude", "INI\\SelfInclude.csv"},                    // the including file's folder
      {"IncludeFolder", "Parts\\Loop.csv"},                       // a folder of its own
      {"IncludeLocalized", "Localize\\LOCALEN\\Sub\\Cycle.csv"},  // a localised folder
  };
  for (const Case& c : cases) {
    const std::string traces = TracesOfLoading(c.table);
    // The whole output is compared, so a second trace would fail. In the last two cases the
    // refused file is not the table itself: it can only be "already being read" if the first
    // include found and opened it. The refusal does not fail the load.
    EXPECT_EQ(traces, std::string("VT: include of ") + c.includedPath + " skipped: the file is already being read\n")
        << c.table;
  }
}

// folder_ must be declared before current_, which is built from its path. Members are destroyed in
// reverse, so the current folder is restored before the temporary folder goes.
class IncludeChains : public testing::Test {
 protected:
  IncludeChains() : current_(folder_.path()) {}

  std::string TracesOfLoading(const char* name) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadTableFile(name), kResultOk);
    return testing::internal::GetCapturedStderr();
  }

  TempFolder folder_;
  ScopedCurrentFolder current_;
};

TEST_F(IncludeChains, AFileOfManySelfIncludesIsReadOnceWithOneTracePerLine) {
  // Refused only by depth, these lines would read the file 5^8 times.
  std::string text = "// a directive is run where a line begins\r\n";
  for (int line = 0; line < 5; ++line) text += "#include Fan.csv\r\n";
  folder_.Write("INI/Fan.csv", text);
  // The watch starts before the load because a lost bound would show as a load that hardly ends
  // (5^8 is 390,625 reads), not as a wrong result.
  HangWatch watch;
  watch.Step("five self-includes");
  const std::string traces = TracesOfLoading("Fan");
  EXPECT_EQ(Occurrences(traces, "VT: include of INI\\Fan.csv skipped: the file is already being read\n"), 5u);
  // Counting every trace as well shows that nothing else was refused, for instance by depth.
  EXPECT_EQ(Occurrences(traces, "VT: "), 5u);
}

TEST_F(IncludeChains, ACycleThroughOtherFilesAndALongChainOfDifferentFilesStop) {
  // A includes B, B includes A again: refused at B.
  folder_.Write("INI/A.csv", "//\r\n#include B.csv\r\n");
  folder_.Write("INI/B.csv", "//\r\n#include A.csv\r\n");
  EXPECT_EQ(TracesOfLoading("A"), "VT: include of INI\\A.csv skipped: the file is already being read\n");

  // Chain0 includes Chain1 ... Chain11: files nested past the depth limit are not read.
  for (int i = 0; i < 12; ++i) {
    folder_.Write("INI/Chain" + std::to_string(i) + ".csv",
                  "//\r\n#include Chain" + std::to_string(i + 1) + ".csv\r\n");
  }
  // Chain0 is the file loaded, Chain1 to Chain8 are nested one to eight deep, and Chain9 would be
  // the ninth. Since it is not read, the chain ends there with a single trace.
  EXPECT_EQ(TracesOfLoading("Chain0"), "VT: include of INI\\Chain9.csv skipped: files nested more than 8 deep\n");
}

TEST_F(IncludeChains, FanOutOfDifferentFilesStopsAtTheWholeReadsBudget) {
  // Fan0 includes Fan1 six times, Fan1 includes Fan2 six times ... : without a bound on the whole
  // read, Fan8 alone would be read 6^8 times.
  for (int i = 0; i < 9; ++i) {
    std::string text = "//\r\n";
    for (int line = 0; line < 6; ++line) text += "#include Fan" + std::to_string(i + 1) + ".csv\r\n";
    folder_.Write("INI/Fan" + std::to_string(i) + ".csv", text);
  }
  HangWatch watch;
  watch.Step("a fan-out of six includes per file over nine files");
  const std::string traces = TracesOfLoading("Fan0");
  // Only refusals by the file budget are counted; traces with another reason do not match this
  // text.
  const size_t refused = Occurrences(traces, " skipped: one read takes in at most 256 included files of ");
  // Once the budget is spent only the directives left in the files still open are refused, at most
  // six in each of the eight that include.
  EXPECT_GE(refused, 1u);
  // Eight files with six directives each give the 48.
  EXPECT_LE(refused, 48u);
}

TEST_F(IncludeChains, IncludedBytesAreBoundedPerReadAndEachReadHasItsOwnBudget) {
  const size_t bigBytes = IncludeBudget::kMaxBytes / 32;
  // The two slashes and the line end take 4 bytes, so the file is exactly bigBytes long and 32 of
  // them fill the budget.
  folder_.Write("INI/Big.csv", "//" + std::string(bigBytes - 4, 'x') + "\r\n");
  std::string text = "//\r\n";
  for (int line = 0; line < 40; ++line) text += "#include Big.csv\r\n";
  folder_.Write("INI/Many.csv", text);
  // Of 40 includes 32 fit and 8 are refused, so the including file's own bytes do not count. A
  // budget carried over from the first load would refuse all 40 in the second. Including Big.csv
  // repeatedly is no cycle, since each read of it ends before the next begins.
  for (int load = 0; load < 2; ++load) {
    EXPECT_EQ(Occurrences(TracesOfLoading("Many"), "VT: include of INI\\Big.csv skipped: one read takes in at most"),
              8u)
        << "load " << load;
  }
}

TEST_F(FixtureDataFiles, AMissingIncludeIsPassedOverSilently) { EXPECT_EQ(TracesOfLoading("MissingInclude"), ""); }

class UnreadableDataFiles : public testing::Test {
 protected:
  // Write() opens its files inside INI, and an output stream does not create a missing folder.
  UnreadableDataFiles() : current_(folder_.path()) { std::filesystem::create_directory(folder_.path() / "INI"); }

  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete when a reader opens it.
    std::ofstream(folder_.path() / "INI" / name, std::ios::binary) << bytes;
  }

  TempFolder folder_;
  ScopedCurrentFolder current_;
};

TEST_F(UnreadableDataFiles, MissingEmptyAndOverLargeFilesFailAndEveryReadGivesItsDefault) {
  Write("Empty.INI", "");
  { std::ofstream large(folder_.path() / "INI" / "Large.INI", std::ios::binary); }
  // resize_file needs an existing file, hence the empty one created and closed just before. The
  // new size is 268,435,457 bytes, one over 256 MiB.
  std::filesystem::resize_file(folder_.path() / "INI" / "Large.INI", 256ull * 1024 * 1024 + 1);  // sparse

  for (const char* name : {"Missing", "Empty", "Large"}) {
    CDataReader reader;
    EXPECT_EQ(reader.OpenFile(name), kResultFail) << name;
    EXPECT_FALSE(reader.IsOpen()) << name;
    // A reader whose open failed can still be used: reads return the default passed in, and
    // FindSection returns no value.
    EXPECT_EQ(reader.ReadInt(7), 7);
    EXPECT_EQ(reader.ReadString("d", true), "d");
    EXPECT_EQ(reader.FindSection(), std::nullopt);
    // The extension is passed because LoadTableFile would otherwise look for ".CSV", while
    // OpenFile above defaults to ".INI".
    EXPECT_EQ(LoadTableFile(name, false, nullptr, ".INI"), kResultFail) << name;
  }
}

TEST_F(UnreadableDataFiles, AFileOfOneNulByteIsAnEmptyText) {
  Write("Nul.INI", std::string(1, '\0'));
  CDataReader reader;
  // Unlike the file of no bytes in the test above, this one opens; its reads still give the
  // default because there is no text to parse.
  ASSERT_EQ(reader.OpenFile("Nul"), kResultOk);
  EXPECT_EQ(reader.length, 1u);
  EXPECT_EQ(reader.Text(), "");
  EXPECT_EQ(reader.ReadInt(3), 3);
}

}  // namespace data_file_test
