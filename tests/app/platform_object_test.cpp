/*
 * Checks how the platform object releases its hover, pressed and focus objects, writes the session
 * log and pumps messages for a limited time, and how the whole-file functions treat missing, empty
 * and partial data. The release tests put a recording object into one of the platform's slots,
 * release it, then compare the slot, the state bits and the journal. Object and owner screen write
 * to the same journal, so its order shows who was told first. The log tests share the platform's
 * logging switch and path, so each closes the log and turns logging off before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_functions.h"
#include "app/platform_object.h"
#include "gui/gui_object.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "support/shell_fixture.h"
#include "support/temp_folder.h"

namespace {

// Records what an object and its owner screen hear.
struct Journal {
  std::vector<std::string> events;
};

class RecordingScreen : public CHap {
 public:
  explicit RecordingScreen(Journal& journal) : journal_(journal) {}
  void SpareHook21(Cobjects*) override { journal_.events.push_back("SpareHook21"); }
  void OnEditCommit(Cobjects*) override { journal_.events.push_back("OnEditCommit"); }
  void OnSelectionChanged(Cobjects*) override { journal_.events.push_back("OnSelectionChanged"); }

 private:
  Journal& journal_;
};

// The message number becomes part of the recorded text, so a test can tell one release from
// another: -2 for hover, -6 for pressed, -4 for focus.
template <class Base>
class RecordingObject : public Base {
 public:
  explicit RecordingObject(Journal& journal) : journal_(journal) {}
  int HandleMessage(int message, uint32_t, int, int) override {
    journal_.events.push_back("HandleMessage(" + std::to_string(message) + ")");
    return 0;
  }

 private:
  Journal& journal_;
};

// The override records the call in place of the real text edit, so the test sees when the removal
// is asked for without needing any text in the list.
class RecordingWordList : public Cobwordlist {
 public:
  explicit RecordingWordList(Journal& journal) : journal_(journal) {}
  void RemoveCursorCharacter() override { journal_.events.push_back("RemoveCursorCharacter"); }
  int HandleMessage(int message, uint32_t, int, int) override {
    journal_.events.push_back("HandleMessage(" + std::to_string(message) + ")");
    return 0;
  }

 private:
  Journal& journal_;
};

class PlatformObject : public ShellFixture {
 protected:
  // Declared before `screen`, which keeps a reference to it: members are built in this order and
  // destroyed in reverse, so the journal outlives its user.
  Journal journal;
  RecordingScreen screen{journal};
};

TEST_F(PlatformObject, ReleasingTheHoverObjectClearsItsPressAndTellsIt) {
  RecordingObject<Cobjects> object(journal);
  object.owner.hap = &screen;
  object.state = object_state::kPressed | object_state::kOn;
  Platform().hoverObject = &object;
  Platform().ReleaseHoverObject();
  EXPECT_EQ(Platform().hoverObject, nullptr);
  // An exact comparison: the pressed bit is gone, the on bit survives and a redraw is requested.
  EXPECT_EQ(object.state, object_state::kOn | object_state::kNeedsRedraw);
  EXPECT_EQ(journal.events, std::vector<std::string>{"HandleMessage(-2)"});
  Platform().ReleaseHoverObject();  // none held: nothing happens
  EXPECT_EQ(journal.events.size(), 1u);
}

// The on bit drops only when both flags are set; either one alone leaves the object on. The
// pressed bit is cleared in all three cases.
TEST_F(PlatformObject, ReleasingThePressedObjectTurnsOffOnlyMomentaryObjects) {
  struct Case {
    uint32_t flags;
    bool turnsOff;
  } cases[] = {
      {object_flags::kNoClickDelay | object_flags::kOffOnRelease, true},
      {object_flags::kOffOnRelease, false},
      {object_flags::kNoClickDelay, false},
  };
  for (const Case& c : cases) {
    journal.events.clear();
    // The object lives for one pass of the loop, so the platform must have let go of its pointer
    // before the pass ends.
    RecordingObject<Cobjects> object(journal);
    object.owner.hap = &screen;
    object.flags = c.flags;
    object.state = object_state::kPressed | object_state::kOn;
    Platform().pressedObject = &object;
    Platform().ReleasePressedObject();
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(Platform().pressedObject, nullptr);
    EXPECT_EQ((object.state & object_state::kOn) == 0, c.turnsOff);
    EXPECT_EQ(object.state & object_state::kPressed, 0u);
    // The object hears of the release before its screen does, and the selection change comes last,
    // only when the object really turned off.
    std::vector<std::string> expected = {"HandleMessage(-6)", "SpareHook21"};
    if (c.turnsOff) expected.push_back("OnSelectionChanged");
    EXPECT_EQ(journal.events, expected);
  }
}

TEST_F(PlatformObject, ReleasingTheFocusCommitsTheEditAndClearsAWordListSelection) {
  RecordingWordList words(journal);
  words.owner.hap = &screen;
  words.state = object_state::kHasFocus;
  Platform().focusObject = &words;
  Platform().ReleaseFocusObject();
  // The cursor character must go before the owner hears the commit, or the screen could read it as
  // part of the edited text.
  EXPECT_EQ(journal.events, (std::vector<std::string>{"RemoveCursorCharacter", "HandleMessage(-4)", "OnEditCommit"}));
  EXPECT_EQ(words.state & object_state::kHasFocus, 0u);
  EXPECT_EQ(Platform().focusObject, nullptr);

  journal.events.clear();
  RecordingObject<Cobjects> field(journal);  // not a word list: no selection to delete, no owner
  field.state = object_state::kHasFocus;
  Platform().focusObject = &field;
  Platform().ReleaseFocusObject();
  // Without an owner screen the release ends with the object's own message, and no commit is
  // recorded.
  EXPECT_EQ(journal.events, std::vector<std::string>{"HandleMessage(-4)"});
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string, the same as an empty file.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The log opens with the first line after its path is set, truncating what an earlier session
// left; after a close, the next line reopens it for appending.
TEST_F(PlatformObject, SessionLogOpensLazilyTruncatesOnceThenAppends) {
  TempFolder folder;
  std::filesystem::path log = folder.path() / "LOG-Ann-North.log";
  { std::ofstream(log) << "old session\n"; }
  CPlatform& p = Platform();
  p.SetLogging(true);
  // A line logged before a path is set is lost, not held back: it is absent from the final text.
  p.LogLine("dropped: no path yet %d\n", 1);
  p.SetLogFile(log.string());
  EXPECT_EQ(ReadText(log), "old session\n");  // nothing opened before a line
  p.LogLine("Current Player %d (%s)\n", 2, "Ann");
  p.CloseLog(true);
  // The path survives the close, so this line reopens the same file; truncating again here would
  // lose the "Current Player" line.
  p.LogLine("after close\n");
  p.CloseLog(true);
  p.SetLogging(false);
  p.LogLine("logging off\n");
  // The prefix is added to each line, while the line break comes from the caller's format.
  EXPECT_EQ(ReadText(log), "VTLOG: Current Player 2 (Ann)\nVTLOG: after close\n");
}

TEST_F(PlatformObject, LogLinesAreCutAt256BytesWithThePrefix) {
  TempFolder folder;
  std::filesystem::path log = folder.path() / "long.log";
  CPlatform& p = Platform();
  p.SetLogging(true);
  p.SetLogFile(log.string());
  p.LogLine("%s", std::string(400, 'x').c_str());
  p.CloseLog(true);
  p.SetLogging(false);
  std::string text = ReadText(log);
  // The prefix counts towards the limit: 7 of the kMaxLogLine - 1 characters are "VTLOG: ", which
  // leaves room for kMaxLogLine - 8 of the 400 x's.
  EXPECT_EQ(text.size(), CPlatform::kMaxLogLine - 1);
  EXPECT_EQ(text.substr(0, 7), "VTLOG: ");
}

TEST_F(PlatformObject, UnwritableLogIsAQuietNoOp) {
  CPlatform& p = Platform();
  p.SetLogging(true);
  p.SetLogFile("/proc/no-such-folder/x.log");
  p.LogLine("lost\n");
  p.CloseLog(true);
  p.SetLogging(false);
  // Nothing is compared; the test passes if setting the path, logging and closing all return
  // normally though the file cannot be created.
  SUCCEED();
}

TEST_F(PlatformObject, PumpForNoTimeReturnsAtOnceWithoutDispatching) {
  int dispatched = 0;
  platform::MainPump().SetProcedure([&](const WindowMessage&) { return static_cast<int64_t>(++dispatched); });
  // A message is already waiting, so a count of 0 shows that the pump returned before dispatching,
  // not that it had nothing to do.
  platform::MainPump().Post(WM_APP);
  EXPECT_EQ(Platform().PumpMessagesFor(0, true), 0);
  EXPECT_EQ(dispatched, 0);
}

TEST_F(PlatformObject, TimedPumpEndsEarlyOnAKeyOrClick) {
  platform::MainPump().SetProcedure([](const WindowMessage& m) {
    // The flag is raised inside the dispatch, and the pump has to look at it afterwards to return
    // 1 without waiting out the 60000.
    if (m.message == WM_KEYDOWN) Platform().keyOrClick = true;
    return int64_t{0};
  });
  platform::MainPump().Post(WM_KEYDOWN, 'X');
  EXPECT_EQ(Platform().PumpMessagesFor(60000, true), 1);
}

TEST_F(PlatformObject, WholeFileFunctions) {
  TempFolder folder;
  std::string path = (folder.path() / "data.bin").string();
  EXPECT_FALSE(ReadWholeFile(path).has_value());  // missing
  // Writing no pieces still succeeds and creates the file, which the next read reports as no
  // value, just like a missing one.
  EXPECT_EQ(WriteWholeFile(path, {}), kResultOk);
  EXPECT_FALSE(ReadWholeFile(path).has_value());  // empty
  const char head[] = "head";
  // A null piece adds nothing whatever its length says: 4 + 0 + 5 gives the 9 bytes of
  // "head-tail".
  EXPECT_EQ(WriteWholeFile(path, {{head, 4}, {nullptr, 9}, {"-tail", 5}}), kResultOk);
  auto whole = ReadWholeFile(path);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(std::string(whole->begin(), whole->end()), "head-tail");
  // The second argument caps the read, so 3 of the 9 bytes come back; a file longer than the cap
  // is not a failure.
  auto first = ReadWholeFile(path, 3);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(std::string(first->begin(), first->end()), "hea");

  EXPECT_EQ(WriteFilePieces(platform::kInvalidFile, {{head, 4}}), kResultFail);
  EXPECT_EQ(CloseFileHandle(platform::kInvalidFile), kResultFail);
  // The parent folder is not created on the way, so the write fails.
  EXPECT_EQ(WriteWholeFile((folder.path() / "missing" / "x").string(), {{head, 4}}), kResultFail);

  // With true the existing content stays and "!" lands behind it; with false, further down,
  // opening alone empties the file.
  platform::FileHandle handle = OpenFileForAppend(path, true);
  ASSERT_NE(handle, platform::kInvalidFile);
  EXPECT_EQ(WriteFilePieces(handle, {{"!", 1}}), kResultOk);
  EXPECT_EQ(CloseFileHandle(handle), kResultOk);
  EXPECT_EQ(ReadText(path), "head-tail!");
  handle = OpenFileForAppend(path, false);
  EXPECT_EQ(CloseFileHandle(handle), kResultOk);
  EXPECT_FALSE(ReadWholeFile(path).has_value());  // recreated empty
}

}  // namespace
