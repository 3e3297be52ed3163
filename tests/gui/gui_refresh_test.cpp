// The refresh rules: which screens of a tree re-read the game state, when a walk only marks them,
// the list-box pass before the other, and hidden subtrees.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "gui_fixture.h"

namespace gui_refresh_test {

using Names = std::vector<std::string>;

// A screen that writes its name into a shared journal each time its root's content refreshes.
class JournalScreen : public CHap {
 public:
  JournalScreen(ScreenList& list, const std::string& name, Names& journal) : CHap(list, name), journal_(journal) {}
  void RefreshObjectContent(Cobjects* object) override {
    if (object != root) return;
    journal_.push_back(name);
    if (onRefresh) onRefresh();
  }

  std::function<void()> onRefresh;

 private:
  Names& journal_;
};

class GuiRefresh : public GuiFixture {
 protected:
  // Under the menu holder: PLAIN holds AUTO (autorefresh) and, inside a holder, LIST (a list-box
  // root, marked); MARKED hangs beside them in the menu root.
  GuiRefresh() {
    Add("PLAIN", 0).Open(0, gui.menuScreenParent);
    Add("AUTO", hap_flags::kAutoRefresh).Attach(Root("PLAIN"));
    Add("LIST", hap_flags::kRefreshMarked, gui_type::kListBox)
        .Attach(Root("PLAIN")->AddChild(NamedObject("holder")));
    Add("MARKED", hap_flags::kRefreshMarked).Attach(gui.menuRoot->AddChild(NamedObject("side")));
    journal.clear();
  }

  JournalScreen& Add(const std::string& name, uint32_t flags, uint16_t type = gui_type::kNull) {
    journalScreens.push_back(std::make_unique<JournalScreen>(list, name, journal));
    JournalScreen& screen = *journalScreens.back();
    screen.SetRoot(NamedObject(name.c_str(), {0, 0, 100, 100}));
    screen.root->type = type;
    screen.root->owner.hap = &screen;
    screen.hapFlags = flags;
    return screen;
  }
  JournalScreen& Screen(const std::string& name) { return static_cast<JournalScreen&>(*list.Find(name)); }
  Cobjects* Root(const std::string& name) { return Screen(name).root; }
  void Mark(const std::string& name) { Screen(name).hapFlags |= hap_flags::kRefreshMarked; }

  Names journal;
  std::vector<std::unique_ptr<JournalScreen>> journalScreens;
};

TEST_F(GuiRefresh, AWalkRefreshesAutorefreshingAndMarkedScreensAndAForcedOrFullOneEvery) {
  const struct {
    bool forced, all;
    Names refreshed;  // the first pass, then the second
  } cases[] = {
      {false, false, {"AUTO", "LIST", "MARKED", "AUTO"}},
      {true, false, {"PLAIN", "AUTO", "LIST", "MARKED", "PLAIN", "AUTO", "LIST", "MARKED"}},
      {false, true, {"PLAIN", "AUTO", "LIST", "MARKED", "PLAIN", "AUTO", "LIST", "MARKED"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forced << c.all);
    Mark("LIST");
    Mark("MARKED");
    if (c.all) gui.RequestFullRefresh();
    journal.clear();
    gui.RefreshHap(gui.menuRoot, c.forced, false);
    EXPECT_EQ(journal, c.refreshed);
    EXPECT_FALSE(Screen("LIST").hapFlags & hap_flags::kRefreshMarked);
    EXPECT_FALSE(gui.refreshAll.load());
  }
}

TEST_F(GuiRefresh, ADeferredWalkOnlyMarksAndTheNextWalkRefreshesTheMarked) {
  gui.RefreshHap(gui.menuRoot, true, true);
  EXPECT_TRUE(journal.empty());
  for (const char* name : {"PLAIN", "AUTO", "LIST", "MARKED"})
    EXPECT_TRUE(Screen(name).hapFlags & hap_flags::kRefreshMarked) << name;
  gui.RefreshHap(gui.menuRoot, false, false);
  EXPECT_EQ(journal, (Names{"PLAIN", "AUTO", "LIST", "MARKED", "AUTO"}));
  for (const char* name : {"PLAIN", "AUTO", "LIST", "MARKED"})
    EXPECT_FALSE(Screen(name).hapFlags & hap_flags::kRefreshMarked) << name;
}

TEST_F(GuiRefresh, TheFirstPassTakesAListBoxRootAndTheSecondAnyOther) {
  Screen("AUTO").hapFlags = 0;
  const struct {
    const char* start;
    Names refreshed;
  } cases[] = {
      {"PLAIN", {"LIST", "PLAIN"}},  // PLAIN waits for the second pass; its subtree is walked in both
      {"LIST", {"LIST"}},            // refreshed in the first pass, left out of the second
  };
  for (const auto& c : cases) {
    Mark("PLAIN");
    Mark("LIST");
    journal.clear();
    gui.RefreshHap(Root(c.start), false, false);
    EXPECT_EQ(journal, c.refreshed) << c.start;
  }
}

TEST_F(GuiRefresh, HiddenSubtreesAreSkippedAndAHiddenRootSpendsTheFullRequest) {
  gui.menuRoot->state |= object_state::kHidden;
  gui.RequestFullRefresh();
  gui.UpdateFrame();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(gui.refreshAll.load());

  gui.menuRoot->state &= ~object_state::kHidden;
  Root("PLAIN")->state |= object_state::kHidden;  // with AUTO and LIST inside it
  gui.RefreshHap(gui.menuRoot, true, false);
  EXPECT_EQ(journal, (Names{"MARKED", "MARKED"}));
}

// A refilled list that restores its selection tells its screen, which asks for a full refresh: the
// walk that made the request serves it, or the screens would refresh every frame without end. A
// request of another thread during the walk (the simulation's day) is kept for the next frame.
TEST_F(GuiRefresh, ARequestOfTheWalkItselfIsServedByItAndAnotherThreadsIsKept) {
  Screen("AUTO").onRefresh = [this] { gui.RequestFullRefresh(); };
  gui.RequestFullRefresh();
  gui.UpdateFrame();
  EXPECT_FALSE(gui.refreshAll.load());
  journal.clear();
  gui.UpdateFrame();
  EXPECT_TRUE(journal.empty());

  Screen("AUTO").onRefresh = [this] { std::thread([this] { gui.RequestFullRefresh(); }).join(); };
  gui.RequestFullRefresh();
  gui.UpdateFrame();
  EXPECT_TRUE(gui.refreshAll.load());
  gui.RequestFullRefresh();  // the window thread outside a walk
  EXPECT_TRUE(gui.refreshAll.load());
}

}  // namespace gui_refresh_test
