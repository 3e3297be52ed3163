// The object classes: made by type number with their defaults, texts bounded by their capacity,
// clones that share nothing with their source, and teardown that leaves no pointer behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/platform_object.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen_list.h"
#include "recording_screen.h"

namespace gui_objects_test {

// Builds single objects and small trees by hand and checks what each operation leaves in them.
// Notices are read from the event list of a RecordingScreen, which an object reaches through
// owner.hap. AddChild hands an object to its parent, whose deletion takes the children along, so a
// test that deletes a child itself unlinks it first. Clone copies one object and CloneTree copies
// its children too. The platform's hover, pressed and focus pointers are shared state outside the
// trees.
TEST(GuiObjects, TypeNumbersMakeTheirClassWithItsDefaults) {
  struct Case {
    int type;
    uint32_t flags;
    const char* keyword;
  } built[] = {{0, 0, "OBNULL"},         {1, 0, "OBBOX"},       {3, 0, "OBSTRING"},
               {6, 0x200081, "OBDDBITMAP"}, {17, 0x8, "OBEDIT"}, {19, 0x200051, "OBLISTBOX"},
               {20, 0, "OBSCROLLER"},    {21, 0, "OBSLIDEBAR"}, {23, 0x200051, "OBWORDLIST"}};
  for (const Case& c : built) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<Cobjects> object = CreateGuiObject(c.type);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, c.type);
    EXPECT_EQ(object->style, c.type);
    EXPECT_EQ(object->flags, c.flags);
    EXPECT_EQ(object->state, object_state::kNeedsRedraw);
    EXPECT_STREQ(GuiTypeKeyword(c.type), c.keyword);
  }
  // Numbers without a class give null, so a caller has to test the result before using it.
  for (int type : {-1, 2, 4, 5, 7, 15, 16, 18, 22, 24, 1000}) EXPECT_EQ(CreateGuiObject(type), nullptr) << type;
  EXPECT_STREQ(GuiTypeKeyword(9), "");
  EXPECT_STREQ(GuiTypeKeyword(24), "UNKNOWN");
  // The temporary owner lives until the end of the full expression, so the reference is still
  // valid when position is read.
  EXPECT_FLOAT_EQ(dynamic_cast<Cobslidebar&>(*CreateGuiObject(21)).position, 1.0f);
}

TEST(GuiObjects, TextsStayWithinTheirCapacityAndEqualTextsNotifyNobody) {
  ScreenList screens;
  RecordingScreen screen(screens, "S");
  Cobstring text;
  text.name = "T";
  text.owner.hap = &screen;
  // The length is a limit in characters, not the current size of the text.
  text.text.length = 5;

  // Cut to the first five characters and announced with Selection(T). The repeat below compares
  // equal and the null text is set without notice, so the event list ends with this one entry.
  text.SetText("abcdefgh", true);
  EXPECT_EQ(text.GetText(), "abcde");
  text.SetText("abcde", true);  // the same text
  text.SetText(nullptr, false);
  EXPECT_EQ(text.GetText(), "");
  EXPECT_EQ(screen.events, (std::vector<std::string>{"Selection(T)"}));

  // The full result would be "1234-xyz"; it is cut at five characters, and GetInt still reads the
  // leading number.
  text.FormatText("%d-%s", 1234, "xyz");
  EXPECT_EQ(text.GetText(), "1234-");
  EXPECT_EQ(text.GetInt(), 1234);

  // Lowering the limit does not cut the stored text: five characters remain under a limit of 2
  // until something sets a new text.
  text.text.length = 2;
  text.SetNumber(7, false, 0, "", false, "", false, false);  // below a capacity of 3: nothing
  EXPECT_EQ(text.GetText(), "1234-");
  // A capacity of 1 is asked for, yet it ends at 3, so "1.5" is stored whole and reads back as a
  // number. The four characters of "tmpl" do not raise it further.
  text.SetTexts("1.5", "on", "tmpl", 1, 6);
  EXPECT_EQ(text.text.length, 3);
  EXPECT_FLOAT_EQ(text.GetFloat(), 1.5f);
  EXPECT_EQ(text.text.justify, 6);
}

TEST(GuiObjects, AClonesKeepsNothingOfItsSourceButItsValues) {
  auto parent = std::make_unique<Cobjects>();
  auto* source = new Cobstring;
  parent->AddChild(source);
  source->SetTexts("Hello", "Sel", "Tpl", 10, 0);
  source->toolTips[0] = "tip";
  // This child tells the two kinds of copy apart: Clone leaves it out, while CloneTree brings it
  // along.
  source->AddChild(NamedObject("child"));

  std::unique_ptr<Cobjects> clone = source->Clone();
  EXPECT_EQ(clone->parent, nullptr);  // adding it elsewhere must not unlink the source
  EXPECT_EQ(clone->ChildCount(), 0);
  EXPECT_TRUE(clone->runtimeFlags & runtime_flags::kMadeAtRunTime);
  parent->AddChild(clone.get());
  // The parent owns the clone from the add onwards, so the unique_ptr has to give it up or it
  // would be deleted twice.
  Cobjects* added = clone.release();
  EXPECT_EQ(parent->ChildCount(), 2);
  EXPECT_EQ(source->parent, parent.get());

  // Taken while the source still hangs in the parent, so the copy has two children and the first
  // is the source's copy.
  std::unique_ptr<Cobjects> tree = parent->CloneTree();
  // From here the source and its strings are gone. A text, selection or tooltip shared with a
  // clone would fail in the checks that follow.
  source->Unlink();
  delete source;  // the clones live on
  auto& copy = dynamic_cast<Cobstring&>(*added);
  EXPECT_EQ(copy.GetText(), "Hello");
  EXPECT_EQ(copy.text.textSel, "Sel");
  EXPECT_EQ(copy.toolTips[0], "tip");
  ASSERT_EQ(tree->ChildCount(), 2);
  EXPECT_EQ(dynamic_cast<Cobstring&>(*tree->FirstChild()).GetText(), "Hello");
  EXPECT_EQ(tree->FirstChild()->FirstChild()->name, "child");
  EXPECT_EQ(tree->FirstChild()->parent, tree.get());
}

TEST(GuiObjects, CompositeObjectsCloneTheirPartsOnce) {
  auto bar = std::make_unique<Cobscrollbar>();
  // A part is held twice: as an ordinary child and through a typed pointer. Cloning must point
  // slideBar and arrows at the clone's own children, and must not copy those children again with
  // the rest, which would give five instead of three.
  bar->slideBar = static_cast<Cobslidebar*>(bar->AddChild(new Cobslidebar));
  bar->slideBar->position = 0.25f;
  bar->arrows[0] = static_cast<Cobddbitmap*>(bar->AddChild(new Cobddbitmap(0, 0, 4, 0, 0, 10, 10, 33, -1)));
  bar->AddChild(NamedObject("extra"));

  std::unique_ptr<Cobjects> copy = bar->CloneTree();
  auto& clone = dynamic_cast<Cobscrollbar&>(*copy);
  EXPECT_EQ(clone.ChildCount(), 3);  // the two parts and the extra child, each once
  ASSERT_NE(clone.slideBar, nullptr);
  EXPECT_NE(clone.slideBar, bar->slideBar);
  EXPECT_EQ(clone.slideBar->parent, &clone);
  // The scroll bar's value comes from its slide bar, so this also shows that the position was
  // copied.
  EXPECT_FLOAT_EQ(clone.GetFloatValue(), 0.25f);
  EXPECT_EQ(clone.arrows[0]->bitmapStyles[0], 33);
  EXPECT_EQ(clone.arrows[0]->rect, (ObRect{0, 0, 10, 10}));
  // An arrow that was never set stays null in the clone.
  EXPECT_EQ(clone.arrows[1], nullptr);
}

TEST(GuiObjects, AChildStillLinkedElsewhereIsRefused) {
  auto parent = std::make_unique<Cobjects>();
  CLList other;
  Cobjects loose;
  Cobjects neighbour;
  other.AddTail(&loose);
  other.AddTail(&neighbour);
  // Capturing has to start before the add, because the refusal is reported on stderr as well as by
  // the null result.
  testing::internal::CaptureStderr();
  EXPECT_EQ(parent->AddChild(&loose), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("CLListItem NOT remove()'d before addtail"),
            std::string::npos);
  EXPECT_EQ(parent->ChildCount(), 0);
  // The refusal changes neither side: no parent is set and the other list keeps both items.
  EXPECT_EQ(loose.parent, nullptr);
  EXPECT_EQ(other.count, 2);
  // The items are declared after the list and so destroyed before it; they are taken off while all
  // three still exist.
  other.Remove(&loose);
  other.Remove(&neighbour);
  EXPECT_EQ(parent->AddChild(nullptr), nullptr);
}

TEST(GuiObjects, DestroyingAnObjectDropsThePlatformsPointersToItAndItsChildren) {
  CPlatform& platform = Platform();
  auto* parent = new Cobjects;
  Cobjects* child = parent->AddChild(new Cobjects);
  platform.hoverObject = parent;
  platform.pressedObject = child;
  platform.focusObject = child;
  // One delete clears all three pointers, because the child is destroyed together with its parent.
  delete parent;
  EXPECT_EQ(platform.hoverObject, nullptr);
  EXPECT_EQ(platform.pressedObject, nullptr);
  EXPECT_EQ(platform.focusObject, nullptr);

  Cobjects other;
  // Destroying some other object must leave the focus alone; a pointer is dropped just when it
  // points at the object being destroyed.
  platform.focusObject = &other;
  { Cobjects unrelated; }
  EXPECT_EQ(platform.focusObject, &other);
  platform.focusObject = nullptr;
}

TEST(GuiObjects, RadioMembersOfAGroupSelectEachOtherAndAQuietValueTellsNoOne) {
  ScreenList screens;
  RecordingScreen screen(screens, "S");
  Cobjects group(gui_type::kNull, object_flags::kGroup);
  group.name = "G";
  group.owner.hap = &screen;
  Cobjects* members[3];
  for (int i = 0; i < 3; ++i) {
    members[i] = group.AddChild(NamedObject(("M" + std::to_string(i)).c_str(), {}, object_flags::kRadio));
    // The group's value is the udef of its checked member, so SetValue(11) picks M1.
    members[i]->udef = 10 + i;
    members[i]->owner.hap = &screen;
  }
  group.SetValue(11, true);
  EXPECT_EQ(group.GetValue(), 11);
  group.SetValue(12, true);
  EXPECT_EQ(group.GetValue(), 12);
  EXPECT_FALSE(Cobjects::IsChecked(members[1]));
  EXPECT_TRUE(Cobjects::IsChecked(members[2]));
  // Each choice gives an Action and a Selection of the member with the group's Selection between
  // them. The extra Selection(M1) comes from M1 being switched off when 12 is chosen.
  EXPECT_EQ(screen.events, (std::vector<std::string>{"Action(M1)", "Selection(G)", "Selection(M1)", "Selection(M1)",
                                                     "Action(M2)", "Selection(G)", "Selection(M2)"}));

  // A value set without notice (a refresh showing a stored choice) turns the member on and tells no
  // one: a group whose change posts a command would otherwise post the stored value again.
  screen.events.clear();
  group.SetValue(10, false);
  EXPECT_EQ(group.GetValue(), 10);
  EXPECT_TRUE(Cobjects::IsChecked(members[0]));
  EXPECT_FALSE(Cobjects::IsChecked(members[2]));
  EXPECT_TRUE(screen.events.empty());
}

TEST(GuiObjects, TheUserTextsDollarSuffixIsKeptApart) {
  // A digit after the dollar sign gives its value, another character its code: "abc$7" splits into
  // "abc" and 7, "ab$x" into "ab" and 'x'. A dollar sign with nothing after it stays in the text,
  // and the suffix is 0.
  struct Case {
    const char* text;
    const char* userText;
    uint8_t suffix;
  } cases[] = {{"abc$7", "abc", 7}, {"$3", "", 3}, {"ab$x", "ab", 'x'}, {"a$", "a$", 0}, {"$", "$", 0}, {"", "", 0}};
  ScreenList screens;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Cobjects object;
    object.udefxp = c.text;
    object.ResolveAfterLoad(screens);
    EXPECT_EQ(object.UserText(), c.userText);
    EXPECT_EQ(object.runtimeBytes[3], c.suffix);
    EXPECT_EQ(object.udefxp, c.text);  // a save writes it back whole
  }
}

}  // namespace gui_objects_test
