// The redraw walk and the redraw flag: only what is marked (and what it covers) is drawn again,
// hidden subtrees and objects outside the clip never are, and the flag reaches the parents that a
// transparent object shows through. Style numbers outside the table never read past it.
#include <gtest/gtest.h>

#include <memory>

#include "draw_fixture.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/object_look.h"

namespace object_draw_test {

using ObjectDraw = DrawFixture;

// The parent takes over the new object, and the returned pointer only borrows it: it stays valid
// as long as the parent keeps the child.
template <typename Class>
Class* Add(Cobjects& parent, int32_t style, ObRect rect) {
  auto* object = new Class();
  object->style = style;
  object->rect = rect;
  parent.AddChild(object);
  return object;
}

// Each box has a colour of its own, so counting quads by colour tells which object was drawn. Only
// kTransparent has an alpha below 0xFF (0x40), and that alone makes box A2 show its panel through.
constexpr uint32_t kPanelA = 0xFF0000A0u, kPanelB = 0xFF0000B0u, kBoxA1 = 0xFF00A100u, kBoxA2 = 0xFF00A200u,
                   kBoxB1 = 0xFF00B100u, kTransparent = 0x400000C0u;

// root
//   panel A (opaque): box A1, box A2 (transparent), text (transparent)
//   panel B (opaque): box B1
struct Tree {
  // The root holds the objects below, so these raw pointers must not be used once the Tree is
  // gone.
  Cobnull root;
  Cobbox* panelA;
  Cobbox* boxA1;
  Cobbox* boxA2;
  Cobstring* text;
  Cobbox* panelB;
  Cobbox* boxB1;

  // Every box gets its own style entry, 10 to 14. FillStyle writes the colour into that entry and
  // returns its number, so two boxes sharing a number would also share the later colour and spoil
  // the counts.
  Tree() {
    root.rect = {0, 0, 640, 480};
    panelA = Add<Cobbox>(root, FillStyle(10, kPanelA), {0, 0, 300, 200});
    boxA1 = Add<Cobbox>(*panelA, FillStyle(11, kBoxA1), {10, 10, 50, 50});
    boxA2 = Add<Cobbox>(*panelA, FillStyle(12, kTransparent), {60, 10, 90, 50});
    text = Add<Cobstring>(*panelA, 1, {10, 100, 200, 120});
    panelB = Add<Cobbox>(root, FillStyle(13, kPanelB), {300, 0, 600, 200});
    boxB1 = Add<Cobbox>(*panelB, FillStyle(14, kBoxB1), {10, 10, 50, 50});
  }
};

TEST_F(ObjectDraw, OnlyMarkedSubtreesAreDrawnAgain) {
  Tree tree;
  // New objects start out marked, so the first frame draws all of them without a call to
  // Invalidate.
  Frame(tree.root);
  for (uint32_t colour : {kPanelA, kPanelB, kBoxA1, kTransparent, kBoxB1}) EXPECT_EQ(QuadsOfColour(colour), 1u) << colour;

  // Frame drops the records of the frame before, otherwise the five quads counted above would
  // still be in the list.
  Frame(tree.root);
  EXPECT_TRUE(Quads().empty()) << "a clean tree costs only the walk";

  // The transparent box marks the opaque panel it shows through, but not the root.
  tree.boxA2->Invalidate();
  // The mark climbs from box A2 to the first opaque ancestor and stops: panel A covers everything
  // behind it, so the root need not be painted again.
  EXPECT_TRUE(tree.panelA->state & object_state::kNeedsRedraw);
  EXPECT_FALSE(tree.root.state & object_state::kNeedsRedraw);
  Frame(tree.root);
  EXPECT_EQ(QuadsOfColour(kPanelA), 1u);
  // Box A1 was never marked itself. It must still be drawn, because the fill of panel A has just
  // painted over it.
  EXPECT_EQ(QuadsOfColour(kBoxA1), 1u) << "the panel redraws its whole subtree";
  EXPECT_EQ(QuadsOfColour(kTransparent), 1u);
  EXPECT_EQ(QuadsOfColour(kPanelB), 0u);
  EXPECT_EQ(QuadsOfColour(kBoxB1), 0u);

  // An opaque box only redraws itself.
  tree.boxB1->Invalidate();
  // Panel B stays untouched, since the opaque box covers its old pixels completely. That leaves
  // exactly one quad.
  Frame(tree.root);
  EXPECT_EQ(Quads().size(), 1u);
  EXPECT_EQ(QuadsOfColour(kBoxB1), 1u);
}

// Covers both reasons to skip a subtree: first the hidden bit on panel A, then a clip that only
// touches its edge.
TEST_F(ObjectDraw, HiddenAndClippedSubtreesAreSkippedEvenWhenMarked) {
  Tree tree;
  tree.panelA->SetStateBit(object_state::kHidden, true);
  Frame(tree.root);
  EXPECT_EQ(QuadsOfColour(kPanelA) + QuadsOfColour(kBoxA1) + QuadsOfColour(kTransparent), 0u);
  // The walk clears a mark only where it draws. Keeping it here lets the box appear once its panel
  // is shown again.
  EXPECT_TRUE(tree.boxA1->state & object_state::kNeedsRedraw) << "a hidden child stays marked";

  // Right edges are exclusive: panel A covers x 0 to 299 and the clip begins at 300, so they share
  // no pixel.
  const ObRect clip{300, 0, 640, 480};  // panel A ends where it starts
  tree.panelA->SetStateBit(object_state::kHidden, false);
  // DrawTree is called directly to pass the clip, so the steps around it are done by hand. Without
  // this call, panel B's quad from the first frame would be counted too.
  device->ForgetRecords();
  tree.root.DrawTree(kUnlimitedDepth, true, &clip, false);
  Flush();
  EXPECT_EQ(QuadsOfColour(kPanelA), 0u);
  EXPECT_EQ(QuadsOfColour(kPanelB), 1u);
}

TEST_F(ObjectDraw, AlwaysDrawnObjectsRepaintWhenClean) {
  Tree tree;
  Frame(tree.root);
  // Set after a first frame has cleaned the tree, so the single quad below can only come from the
  // flag. It covers this object alone and does not spread to panel B.
  tree.boxB1->flags |= object_flags::kAlwaysDraw;
  Frame(tree.root);
  EXPECT_EQ(Quads().size(), 1u);
  EXPECT_EQ(QuadsOfColour(kBoxB1), 1u);

  // The object's flag goes off again so that the setting alone explains the next repaint.
  tree.boxB1->flags &= ~object_flags::kAlwaysDraw;
  App().SetFlag(settings_bits::kUseAlwaysdraw, true);
  Frame(tree.root);
  EXPECT_EQ(QuadsOfColour(kPanelA) + QuadsOfColour(kPanelB), 2u) << "the setting draws every object";
}

// Each case starts from a clean parent and object, calls Invalidate once and looks at whether the
// parent was marked too. A hidden box or text marks it even when opaque, while a hidden list box
// does not; a slide bar does so unless it has the 0x400 look.
TEST_F(ObjectDraw, RedrawFlagReachesTheParentAsEachClassRules) {
  const int32_t opaque = FillStyle(20, 0xFF102030u), transparent = FillStyle(21, 0x80102030u);
  struct Case {
    const char* what;
    std::unique_ptr<Cobjects> object;
    int32_t style;
    uint32_t flags;
    bool hidden;
    bool parentMarked;
  };
  Case cases[] = {
      {"transparent box", std::make_unique<Cobbox>(), transparent, 0, false, true},
      {"opaque box", std::make_unique<Cobbox>(), opaque, 0, false, false},
      {"hidden opaque box", std::make_unique<Cobbox>(), opaque, 0, true, true},
      {"hidden opaque text", std::make_unique<Cobstring>(), opaque, 0, true, true},
      {"hidden opaque list box", std::make_unique<Coblistbox>(), opaque, 0, true, false},
      {"transparent scroll bar", std::make_unique<Cobscrollbar>(), transparent, 0, false, true},
      {"opaque slide bar", std::make_unique<Cobslidebar>(), opaque, 0, false, true},
      {"opaque slide bar, bar look", std::make_unique<Cobslidebar>(), opaque, 0x400, false, false},
      {"style past the table (entry 0: no fill)", std::make_unique<Cobbox>(), 5000, 0, false, true},
  };
  for (Case& c : cases) {
    Cobnull parent;
    // The case gives up its pointer because the parent now owns the object. Both go at the end of
    // the iteration.
    Cobjects* object = parent.AddChild(c.object.release());
    object->style = c.style;
    object->flags = c.flags;
    if (c.hidden) object->state |= object_state::kHidden;
    // Creating and adding an object may leave marks, so both are cleared here. Any mark found
    // below then comes from Invalidate.
    parent.state = 0;
    object->state &= ~object_state::kNeedsRedraw;
    object->Invalidate();
    EXPECT_TRUE(object->state & object_state::kNeedsRedraw) << c.what;
    EXPECT_EQ((parent.state & object_state::kNeedsRedraw) != 0, c.parentMarked) << c.what;
  }
}

TEST_F(ObjectDraw, StyleNumbersOutsideTheTablesNeverReadPastThem) {
  // Entry 0 gets a visible colour so that falling back to it can be counted.
  FillStyle(0, 0xFF445566u);
  Cobnull root;
  root.rect = {0, 0, 640, 480};
  for (int32_t style : {-1, 256, 1 << 30}) Add<Cobbox>(root, style, {0, 0, 20, 20});
  auto* text = Add<Cobstring>(root, 99999, {0, 30, 100, 50});
  text->text.text = "AB";
  auto* bitmap = Add<Cobddbitmap>(root, 1, {0, 60, 20, 80});
  // Both layers name entries outside the table, one below and one above it.
  bitmap->bitmapStyles = {-5, 4096};
  Frame(root);
  // Three boxes and one text make four. The bitmap adds none in this colour.
  EXPECT_EQ(QuadsOfColour(0xFF445566u), 4u) << "boxes and the text's background take entry 0";
  EXPECT_EQ(Glyphs().size(), 2u);
  for (const DrawnQuad& q : Quads()) EXPECT_FALSE(q.textured) << "no layer of an unknown bitmap style";

  // With empty tables even entry 0 is gone, so the fallback itself has nothing to read.
  UiTables().objectStyles.clear();
  UiTables().bitmapStyles.clear();
  // The frame above left the tree clean. Without marking it again, an empty result would prove
  // nothing about the missing tables.
  MarkAll(root);
  Frame(root);
  EXPECT_TRUE(Quads().empty()) << "without a style table nothing is filled";
}

}  // namespace object_draw_test
