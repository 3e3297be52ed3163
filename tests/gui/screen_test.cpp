// Screens: opening under a parent, attaching in place of another screen, popups placed on the
// screen, and the events their objects pass to their handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/screen_list.h"
#include "recording_screen.h"

namespace screen_test {

class RecordingHost : public ScreenHost {
 public:
  int ScreenWidth() const override { return 800; }
  int ScreenHeight() const override { return 600; }
  int PointerX() const override { return 300; }
  int PointerY() const override { return 200; }
  void OpenPopup(Cobjects& root, int x, int y, int option) override {
    calls.push_back("Open(" + root.name + ", " + std::to_string(x) + ", " + std::to_string(y) + ", " +
                    std::to_string(option) + ")");
  }
  void ClosePopup(Cobjects& root, bool) override { calls.push_back("Close(" + root.name + ")"); }

  std::vector<std::string> calls;
};

// A screen whose root holds one child, each owned by the screen.
std::unique_ptr<RecordingScreen> MakeScreen(ScreenList& list, const char* name, ObRect rootRect = {0, 0, 100, 50}) {
  auto screen = std::make_unique<RecordingScreen>(list, name);
  screen->SetRoot(NamedObject((std::string(name) + "-root").c_str(), rootRect));
  screen->root->owner.hap = screen.get();
  Cobjects* child = screen->root->AddChild(NamedObject((std::string(name) + "-child").c_str()));
  child->owner.hap = screen.get();
  return screen;
}

class Screens : public testing::Test {
 protected:
  Screens() {
    list.host = &host;
    frame.reset(NamedObject("frame", {0, 0, 800, 600}));
  }

  RecordingHost host;
  ScreenList list;
  std::unique_ptr<Cobjects> frame;
};

TEST_F(Screens, OpeningAttachesAndRefreshesOnlyWhenTheParentChanges) {
  auto screen = MakeScreen(list, "A");
  screen->Open(5, frame.get());
  EXPECT_EQ(screen->root->parent, frame.get());
  EXPECT_EQ(screen->currentParent, frame.get());
  EXPECT_EQ(screen->openParam, BindingValue::Number(5));
  // State from the root down, then content; child lists are walked from the last child.
  EXPECT_EQ(screen->events, (std::vector<std::string>{"State(A-root)", "State(A-child)", "Content(A-root)",
                                                      "Content(A-child)"}));
  EXPECT_EQ(list.openNesting, 0);
  EXPECT_EQ(screen->hapFlags & (hap_flags::kOpening | hap_flags::kRefreshPending), 0u);

  screen->events.clear();
  screen->Open(kKeepOpenParam, frame.get());
  EXPECT_EQ(screen->openParam, BindingValue::Number(5));
  EXPECT_EQ(screen->events, (std::vector<std::string>{"Content(A-root)", "Content(A-child)"}));
}

TEST_F(Screens, AttachingReplacesTheScreenThatHungThere) {
  auto first = MakeScreen(list, "A");
  auto second = MakeScreen(list, "B");
  first->Open(0, frame.get());
  second->defaultParent = frame.get();
  second->Open(0, nullptr);  // no parent: the default one
  EXPECT_EQ(frame->ChildCount(), 1);
  EXPECT_EQ(frame->FirstChild(), second->root);
  EXPECT_EQ(first->root->parent, nullptr);
  EXPECT_EQ(first->root->ChildCount(), 1);  // the replaced screen keeps its tree
  first->Open(0, frame.get());
  EXPECT_EQ(frame->FirstChild(), first->root);
  // A hidden object's subtree gets no content refresh.
  first->events.clear();
  first->root->state |= object_state::kHidden;
  first->RefreshContent();
  EXPECT_EQ(first->events, std::vector<std::string>{"Content(A-root)"});
}

TEST_F(Screens, PopupsOpenInsideTheScreenAndMenusAtThePointer) {
  struct Case {
    bool menu;
    int x, y;
    const char* opened;
    int requestedX, requestedY;
  } cases[] = {
      {false, 10, 20, "Open(P-root, 10, 20, 0)", 10, 20},
      {false, 750, 580, "Open(P-root, 700, 550, 0)", 750, 580},   // moved in from the right and bottom
      {false, -40, -1, "Open(P-root, -40, -1, 0)", -40, -1},      // no lower bound
      {true, -1, -1, "Open(P-root, 300, 200, 128)", 300, 200},    // a menu opens at the pointer
      {true, 790, -1, "Open(P-root, 700, 200, 128)", 790, 200},
  };
  auto popup = MakeScreen(list, "P");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    host.calls.clear();
    popup->hapFlags = c.menu ? hap_flags::kPopupMenu : 0;
    popup->OpenPopup(3, nullptr, c.x, c.y);
    EXPECT_EQ(host.calls, std::vector<std::string>{c.opened});
    EXPECT_EQ(popup->requestedX, c.requestedX);
    EXPECT_EQ(popup->requestedY, c.requestedY);
  }
  popup->events.clear();
  popup->Close(0);
  EXPECT_EQ(host.calls.back(), "Close(P-root)");
  EXPECT_EQ(popup->events, std::vector<std::string>{"Notify(3, 0)"});

  // The items are copied; none frees them.
  CLList items;
  int payload = 0;
  items.AddTail(new CLListEntry(&payload, 1.0f));
  popup->OpenPopup(kKeepOpenParam, &items, 0, 0);
  EXPECT_EQ(popup->openParam, BindingValue::Number(3));
  ASSERT_NE(popup->items, nullptr);
  EXPECT_EQ(popup->items->count, 1);
  EXPECT_EQ(static_cast<CLListEntry*>(popup->items->first)->payload, &payload);
  popup->OpenPopup(0, nullptr, 0, 0);
  EXPECT_EQ(popup->items->count, 0);
  CLListItem::FreeAll(items);
}

TEST_F(Screens, ObjectsTellTheirScreenOfHoverAndLeaving) {
  auto screen = MakeScreen(list, "A");
  Cobjects* button = screen->root->FirstChild();
  button->flags = object_flags::kOffOnRelease;
  button->state |= object_state::kOn | object_state::kPressed;
  EXPECT_EQ(button->HandleMessage(gui_notice::kHoverGained, 0, 0, 0), 0);
  EXPECT_EQ(button->HandleMessage(gui_notice::kHoverLost, 0, 0, 0), 0);
  EXPECT_EQ(button->HandleMessage(gui_message::kChar, 'x', 0, 0), 1);
  EXPECT_EQ(button->state & (object_state::kOn | object_state::kPressed), 0u);
  screen->root->HandleMessage(gui_notice::kHoverLost, 0, 0, 0);
  EXPECT_EQ(screen->events, (std::vector<std::string>{"Enter(A-child)", "Selection(A-child)", "Leave(A-child)",
                                                      "Leave(A-root)", "RootLeave"}));
}

TEST_F(Screens, RefreshRequestsAndRootValues) {
  auto named = std::make_unique<RecordingScreen>(list, "NOROOT");
  named->RequestRefresh();
  EXPECT_TRUE(named->hapFlags & hap_flags::kRefreshPending);
  EXPECT_TRUE(named->events.empty());
  EXPECT_EQ(named->GetRootValue(), BindingValue::Number(0));
  EXPECT_EQ(named->GetRootWidth(), 0);

  auto screen = MakeScreen(list, "A", {10, 0, 70, 5});
  screen->root->udef = 9;
  screen->RequestRefresh();
  EXPECT_EQ(screen->events, std::vector<std::string>{"RefreshRequest"});
  EXPECT_EQ(screen->GetRootValue(), BindingValue::Number(9));
  EXPECT_EQ(screen->GetRootWidth(), 60);
  EXPECT_EQ(list.Find("A"), screen.get());
  EXPECT_EQ(list.Find("a"), nullptr);

  screen->root->data = 2108;  // the tooltip screen is hidden by a general invalidation
  named->hapFlags = hap_flags::kInvalidateExempt | hap_flags::kHandlerMark;
  list.InvalidateAll(false);
  EXPECT_TRUE(screen->root->state & object_state::kHidden);
  EXPECT_EQ(named->hapFlags & hap_flags::kInvalidated, 0u);
  list.InvalidateAll(true);
  EXPECT_EQ(named->hapFlags & (hap_flags::kInvalidated | hap_flags::kHandlerMark), hap_flags::kInvalidated);
}

// An object that notes when it is freed.
class WatchedObject : public Cobjects {
 public:
  WatchedObject(const char* objectName, bool& freed) : freed_(freed) { name = objectName; }
  ~WatchedObject() override { freed_ = true; }

 private:
  bool& freed_;
};

// A display case may open a screen into an object while the refresh walks through it: the objects
// the new screen replaces are still held by the walk, and live on until it ends.
TEST_F(Screens, ObjectsReplacedWhileTheRefreshWalksThemLiveUntilItEnds) {
  auto screen = MakeScreen(list, "A");
  auto page = MakeScreen(list, "PAGE");
  bool freed = false;
  Cobjects* walked = screen->root->AddChild(new WatchedObject("A-walked", freed));
  walked->owner.hap = screen.get();
  bool freedDuringTheWalk = true;
  screen->onContent = [&](Cobjects& object) {
    if (&object != walked) return;
    page->Open(0, screen->root);  // replaces A-child and A-walked, which the walk is inside
    freedDuringTheWalk = freed;
  };
  screen->Open(0, frame.get());
  EXPECT_FALSE(freedDuringTheWalk);
  EXPECT_TRUE(freed) << "freed once the walk ended";
  EXPECT_EQ(screen->root->ChildCount(), 1);
  EXPECT_EQ(screen->root->FirstChild(), page->root);

  // Outside any walk what a screen replaces goes at once.
  bool freedAtOnce = false;
  Cobjects* holder = frame->AddChild(NamedObject("holder"));
  holder->AddChild(new WatchedObject("placeholder", freedAtOnce));
  page->Open(0, holder);
  EXPECT_TRUE(freedAtOnce);
}

TEST_F(Screens, AScreenNeverHangsInsideItsOwnTreeNorOpensAgainWhileItOpens) {
  auto screen = MakeScreen(list, "A");
  screen->Open(0, frame.get());
  Cobjects* child = screen->root->FirstChild();
  for (Cobjects* inside : {screen->root, child}) {
    testing::internal::CaptureStderr();
    screen->Open(0, inside);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "VT: screen \"A\" not opened inside its own tree\n");
    EXPECT_EQ(screen->root->parent, frame.get());
    EXPECT_EQ(screen->root->FirstChild(), child);
    EXPECT_EQ(child->ChildCount(), 0);
  }

  // A page whose refresh opens itself (a display case naming its own page) opens once.
  auto page = MakeScreen(list, "PAGE");
  int opened = 0;
  page->onContent = [&](Cobjects& object) {
    if (&object != page->root) return;
    ++opened;
    page->Open(0, frame.get());
  };
  testing::internal::CaptureStderr();
  page->Open(0, frame.get());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "VT: screen \"PAGE\" opened again while it opens: left as it is\n");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(frame->FirstChild(), page->root);
  page->onContent = nullptr;
  page->Open(0, frame.get());  // and opens again afterwards
  EXPECT_EQ(list.openNesting, 0);
}

}  // namespace screen_test
