#include "platform/session_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "support/temp_folder.h"

namespace session_log_test {

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log opens with the first line after its path is set, truncating what an earlier session
// left; after a close, the next line reopens it for appending.
TEST(SessionLog, SessionLogOpensLazilyTruncatesOnceThenAppends) {
  TempFolder folder;
  std::filesystem::path log = folder.path() / "LOG-Ann-North.log";
  { std::ofstream(log) << "old session\n"; }
  SessionLogFile& p = SessionLog();
  p.SetLogging(true);
  p.LogLine("dropped: no path yet %d\n", 1);
  p.SetLogFile(log.string());
  EXPECT_EQ(ReadText(log), "old session\n");  // nothing opened before a line
  p.LogLine("Current Player %d (%s)\n", 2, "Ann");
  p.CloseLog(true);
  p.LogLine("after close\n");
  p.CloseLog(true);
  p.SetLogging(false);
  p.LogLine("logging off\n");
  EXPECT_EQ(ReadText(log), "VTLOG: Current Player 2 (Ann)\nVTLOG: after close\n");
}

// A later session that names the file this program wrote already (a saved game loaded by the same
// player, leading the same nation) adds to it; another file starts anew.
TEST(SessionLog, ASecondSessionOfTheSameFileKeepsTheFirstsLines) {
  TempFolder folder;
  const std::filesystem::path first = folder.path() / "LOG-Ann-North.log";
  const std::filesystem::path other = folder.path() / "LOG-Ann-South.log";
  { std::ofstream(other) << "an earlier run\n"; }
  SessionLogFile& p = SessionLog();
  p.SetLogging(true);
  for (const auto& [path, line] :
       {std::pair{first, "new game\n"}, std::pair{first, "loaded\n"}, std::pair{other, "other nation\n"}}) {
    p.SetLogFile(path.string());
    p.LogLine("%s", line);
    p.CloseLog(true);
  }
  p.SetLogging(false);
  EXPECT_EQ(ReadText(first), "VTLOG: new game\nVTLOG: loaded\n");
  EXPECT_EQ(ReadText(other), "VTLOG: other nation\n");
}

TEST(SessionLog, LogLinesAreCutAt256BytesWithThePrefix) {
  TempFolder folder;
  std::filesystem::path log = folder.path() / "long.log";
  SessionLogFile& p = SessionLog();
  p.SetLogging(true);
  p.SetLogFile(log.string());
  p.LogLine("%s", std::string(400, 'x').c_str());
  p.CloseLog(true);
  p.SetLogging(false);
  std::string text = ReadText(log);
  EXPECT_EQ(text.size(), SessionLogFile::kMaxLogLine - 1);
  EXPECT_EQ(text.substr(0, 7), "VTLOG: ");
}

TEST(SessionLog, UnwritableLogIsAQuietNoOp) {
  SessionLogFile& p = SessionLog();
  p.SetLogging(true);
  p.SetLogFile("/proc/no-such-folder/x.log");
  p.LogLine("lost\n");
  p.CloseLog(true);
  p.SetLogging(false);
  SUCCEED();
}

}  // namespace session_log_test
