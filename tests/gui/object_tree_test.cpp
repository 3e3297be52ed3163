// The object tree: screen rectangles, hit tests and searches, topmost (latest) child first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "recording_screen.h"

namespace object_tree_test {

// root (0,0)-(200,100) at (10,20)
//   panel (10,10)-(110,60) passes hits through to its children
//     a (0,0)-(50,50)
//     b (40,0)-(90,50), on top of a where they overlap
//   ghost (150,0)-(200,50) is never hit; hidden (150,50)-(200,100) is hidden
struct Tree {
  Tree() {
    root.reset(NamedObject("root", {10, 20, 210, 120}));
    panel = root->AddChild(NamedObject("panel", {10, 10, 110, 60}, object_flags::kPassThrough));
    a = panel->AddChild(NamedObject("a", {0, 0, 50, 50}));
    b = panel->AddChild(NamedObject("b", {40, 0, 90, 50}));
    root->AddChild(NamedObject("ghost", {150, 0, 200, 50}, object_flags::kNeverHit));
    Cobjects* hidden = root->AddChild(NamedObject("hidden", {150, 50, 200, 100}));
    hidden->state |= object_state::kHidden;
  }
  std::unique_ptr<Cobjects> root;
  Cobjects* panel;
  Cobjects* a;
  Cobjects* b;
};

TEST(ObjectTree, HitTestsFindTheTopmostDeepestObject) {
  Tree t;
  EXPECT_EQ(t.b->GetScreenRect(), (ObRect{60, 30, 110, 80}));
  struct Case {
    int x, y, depth;
    const char* hit;  // null: nothing
  } cases[] = {
      {25, 35, -1, "a"},     {55, 35, -1, "a"},    {60, 35, -1, "b"},       // b lies over a from x 60
      {109, 79, -1, "b"},    {110, 50, -1, "root"}, {60, 80, -1, "root"},   // right and bottom edges are outside
      {115, 75, -1, "root"},                                                // inside the panel, outside a and b
      {170, 30, -1, "root"}, {170, 90, -1, "root"},                         // never hit, hidden
      {9, 50, -1, nullptr},  {10, 20, -1, "root"},  {210, 50, -1, nullptr}, {50, 120, -1, nullptr},
      {25, 35, 0, "root"},   {25, 35, 1, "root"},  {25, 35, 2, "a"},       // depth limits the descent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " depth " << c.depth);
    Cobjects* hit = t.root->HitTest(c.x, c.y, c.depth, false);
    if (c.hit) EXPECT_EQ(hit->name, c.hit);
    else EXPECT_EQ(hit, nullptr);
  }
  // A forced test takes the point as inside the object itself, not its children.
  EXPECT_EQ(t.root->HitTest(500, 500, -1, true), t.root.get());
  t.root->state |= object_state::kHidden;
  EXPECT_EQ(t.root->HitTest(25, 35, -1, false), nullptr);
}

// A deep chain of far-off objects, as a screen file may nest them, sums without overflow and gives
// screen coordinates held within their bound.
TEST(ObjectTree, ScreenRectanglesOfDeepFarOffChainsStayWithinTheirBound) {
  std::unique_ptr<Cobjects> root(NamedObject("root", {kMaxStoredCoordinate, -kMaxStoredCoordinate, kMaxStoredCoordinate,
                                                      -kMaxStoredCoordinate}));
  Cobjects* deepest = root.get();
  for (int i = 0; i < 300; ++i)
    deepest = deepest->AddChild(NamedObject("link", {kMaxStoredCoordinate, -kMaxStoredCoordinate, kMaxStoredCoordinate,
                                                     -kMaxStoredCoordinate + 5}));
  EXPECT_EQ(deepest->GetScreenRect(),
            (ObRect{kMaxScreenCoordinate, -kMaxScreenCoordinate, kMaxScreenCoordinate, -kMaxScreenCoordinate}));
  Cobjects* near = root->AddChild(NamedObject("near", {-kMaxStoredCoordinate, kMaxStoredCoordinate, 0, 0}));
  EXPECT_EQ(near->GetScreenRect(), (ObRect{0, 0, kMaxStoredCoordinate, -kMaxStoredCoordinate}));
}

TEST(ObjectTree, SearchesFindTheLatestMatchWithinTheirDepth) {
  Tree t;
  t.a->udef = 7;
  t.b->udef = 7;
  t.a->flags |= 0x40;
  t.root->udef = 7;
  t.a->sysUse = 3;
  t.b->name = "b-long-name-1234";
  EXPECT_EQ(t.root->FindByValue(7, -1, false, 0), t.root.get());
  EXPECT_EQ(t.root->FindByValue(7, -1, true, 0), t.b);
  EXPECT_EQ(t.root->FindByValue(7, -1, true, 0x40), t.a);
  EXPECT_EQ(t.root->FindByValue(7, 1, true, 0), nullptr);  // a and b are two levels down
  EXPECT_EQ(t.root->FindById(3, -1), t.a);
  EXPECT_EQ(t.root->FindByName("b-long-name-", -1), t.b);  // twelve characters decide
  EXPECT_EQ(t.root->FindByName("b-long-name-9999", -1), t.b);
  EXPECT_EQ(t.root->FindByName("b-long", -1), nullptr);
  EXPECT_EQ(t.root->FindByName("", -1), nullptr);  // the unnamed never match

  std::vector<std::string> walked;
  t.root->ForEachRecursive(1, false, [&](Cobjects& o) { walked.push_back(o.name); });
  EXPECT_EQ(walked, (std::vector<std::string>{"panel", "ghost", "hidden"}));
}

TEST(ObjectTree, UnlinkingFixesTheListAndInvalidatesTheOldParent) {
  Tree t;
  t.panel->state = 0;
  t.a->Unlink();
  std::unique_ptr<Cobjects> a(t.a);
  EXPECT_EQ(t.panel->ChildCount(), 1);
  EXPECT_EQ(t.panel->FirstChild(), t.b);
  EXPECT_EQ(t.b->PreviousSibling(), nullptr);
  EXPECT_EQ(a->parent, nullptr);
  EXPECT_TRUE(t.panel->state & object_state::kNeedsRedraw);
  EXPECT_EQ(t.root->AddChild(a.get()), a.get());
  a.release();
  EXPECT_EQ(t.root->LastChild(), t.a);
}

}  // namespace object_tree_test
