/*
 * Checks how the shared object behind Platform() lets go of its hover, pressed and focus objects,
 * and when its timed message pump returns. A release test puts a recording object into one of the
 * held pointers, calls the matching release and compares the state bits and the journal. Object
 * and owner screen write to the same journal, so the order between the object's notice and the
 * screen's hooks is checked too. The pump tests install a procedure on the main pump, post a
 * message and look at the returned value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/platform_object.h"
#include "gui/gui_object.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "shell_support/shell_fixture.h"

namespace platform_object_test {

// Records what an object and its owner screen hear.
struct Journal {
  std::vector<std::string> events;
};

class RecordingScreen : public CHap {
 public:
  // Keeps a reference, so the journal must outlive the screen. The hooks note only their own name,
  // not the object they were called for.
  explicit RecordingScreen(Journal& journal) : journal_(journal) {}
  void SpareHook21(Cobjects*) override { journal_.events.push_back("SpareHook21"); }
  void OnEditCommit(Cobjects*) override { journal_.events.push_back("OnEditCommit"); }
  void OnSelectionChanged(Cobjects*) override { journal_.events.push_back("OnSelectionChanged"); }

 private:
  Journal& journal_;
};

// Notes the message number and answers 0 without calling Base, so none of the base class's own
// message handling runs and the state changes seen in the tests come from the release itself.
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

// Releasing the focus treats word lists differently from other objects, so this double derives
// from Cobwordlist and also records the removal call.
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
  // Declared before the screen, which binds to it: members are built in this order and destroyed
  // in reverse.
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
  // Only the press is cleared. The object stays on, and the redraw bit is added.
  EXPECT_EQ(object.state, object_state::kOn | object_state::kNeedsRedraw);
  EXPECT_EQ(journal.events, std::vector<std::string>{"HandleMessage(-2)"});
  Platform().ReleaseHoverObject();  // none held: nothing happens
  EXPECT_EQ(journal.events.size(), 1u);
}

TEST_F(PlatformObject, ReleasingThePressedObjectTurnsOffOnlyMomentaryObjects) {
  struct Case {
    uint32_t flags;
    bool turnsOff;
  } cases[] = {
      {object_flags::kNoClickDelay | object_flags::kOffOnRelease, true},
      {object_flags::kOffOnRelease, false},
      {object_flags::kNoClickDelay, false},
  };
  // A fresh object for each case, since the release changes its state; the journal is shared and
  // has to be cleared.
  for (const Case& c : cases) {
    journal.events.clear();
    RecordingObject<Cobjects> object(journal);
    object.owner.hap = &screen;
    object.flags = c.flags;
    object.state = object_state::kPressed | object_state::kOn;
    Platform().pressedObject = &object;
    Platform().ReleasePressedObject();
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(Platform().pressedObject, nullptr);
    // Both flags are needed to turn the object off; with either one alone kOn survives, while the
    // press is cleared in all three cases.
    EXPECT_EQ((object.state & object_state::kOn) == 0, c.turnsOff);
    EXPECT_EQ(object.state & object_state::kPressed, 0u);
    // The object hears its notice before the screen's hook, and the selection change comes last,
    // only when the object went off.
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
  // The selection is deleted first, then the object is told, and the screen's commit comes last,
  // so it sees the text without the selection.
  EXPECT_EQ(journal.events, (std::vector<std::string>{"RemoveCursorCharacter", "HandleMessage(-4)", "OnEditCommit"}));
  EXPECT_EQ(words.state & object_state::kHasFocus, 0u);
  EXPECT_EQ(Platform().focusObject, nullptr);

  journal.events.clear();
  RecordingObject<Cobjects> field(journal);  // not a word list: no selection to delete, no owner
  field.state = object_state::kHasFocus;
  Platform().focusObject = &field;
  Platform().ReleaseFocusObject();
  EXPECT_EQ(journal.events, std::vector<std::string>{"HandleMessage(-4)"});
}

TEST_F(PlatformObject, PumpForNoTimeReturnsAtOnceWithoutDispatching) {
  int dispatched = 0;
  platform::MainPump().SetProcedure([&](const WindowMessage&) { return static_cast<int64_t>(++dispatched); });
  platform::MainPump().Post(WM_APP);
  // The posted message would raise the counter if it were dispatched; a time of 0 returns before
  // that.
  EXPECT_EQ(Platform().PumpMessagesFor(0, true), 0);
  EXPECT_EQ(dispatched, 0);
}

TEST_F(PlatformObject, TimedPumpEndsEarlyOnAKeyOrClick) {
  platform::MainPump().SetProcedure([](const WindowMessage& m) {
    // The pump watches this flag, which the procedure sets while the key message is dispatched.
    // The call then returns 1 long before its 60000 run out; without the flag the test would sit
    // through the whole time.
    if (m.message == WM_KEYDOWN) Platform().keyOrClick = true;
    return int64_t{0};
  });
  platform::MainPump().Post(WM_KEYDOWN, 'X');
  EXPECT_EQ(Platform().PumpMessagesFor(60000, true), 1);
}

}  // namespace platform_object_test
