// The screen builder: adding objects of the sizes its table gives, editing fields through its
// controls, arrows that stop at their limits, save and reload, the backup written before another
// screen is loaded, picking, and the program's screens staying reachable while screens are edited.
#include "gui/hap_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gui/builder_services.h"
#include "gui/gui_manager.h"
#include "gui/gui_object_factory.h"
#include "gui/hap_files.h"
#include "gui/interface_tables.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen_list.h"
#include "shell_support/recording_gui_services.h"
#include "support/temp_folder.h"

namespace hap_builder_test {

using namespace builder_id;

class RecordingBuilderServices final : public BuilderServices {
 public:
  uint32_t TickCount() override { return ++tick; }
  void ReloadStyles() override { calls.push_back("ReloadStyles"); }
  void ReleaseInterfaceTextures() override { calls.push_back("ReleaseInterfaceTextures"); }
  void RequestQuit() override { calls.push_back("RequestQuit"); }

  uint32_t tick = 1000;
  std::vector<std::string> calls;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class HapBuilderTest : public testing::Test {
 protected:
  HapBuilderTest() {
    screens.folder = folder.path().string() + "/";
    builder.services = &services;
    // The builder's screen as its file gives it: a work area with the pick pane over it and the
    // panel of controls beside them.
    auto* root = Make<Cobbox>("BUILDER", {0, 0, 1024, 768});
    builder.SetRoot(root);
    root->AddChild(Make<Cobbox>("WORKAREA", {0, 0, 800, 768}));
    root->AddChild(Make<Cobjects>("PICKPANE", {0, 0, 800, 768}));
    panel = root->AddChild(Make<Cobbox>("PANEL", {800, 0, 1024, 768}));
    for (const char* load : {"LOAD2", "LOAD3", "LOAD4"}) {
      auto* field = Make<Cobedit>(load, {});
      field->text.length = 63;
      panel->AddChild(field);
    }
  }

  template <typename Class>
  Class* Make(const char* name, ObRect rect) {
    auto* object = new Class();
    object->name = name;
    object->rect = rect;
    object->owner = {builder.name, &builder};
    return object;
  }

  // A control of the panel carrying `id` as its display and action id.
  template <typename Class>
  Class* Control(int32_t id, int32_t value = 0, uint32_t objectFlags = 0) {
    auto* control = Make<Class>("", {});
    control->data = id;
    control->action = id;
    control->udef = value;
    control->flags = objectFlags;
    if constexpr (std::is_base_of_v<Cobstring, Class>) control->text.length = 255;
    panel->AddChild(control);
    return control;
  }
  Cobedit* Field(int32_t id, int32_t value = 0) { return Control<Cobedit>(id, value); }
  // A button that toggles on a click, as the builder's arrows and bit buttons do.
  Cobddbitmap* Toggle(int32_t id, int32_t value = 0) { return Control<Cobddbitmap>(id, value, 0x1); }
  // A button that only notifies its screen.
  Cobstring* Button(int32_t id, int32_t value = 0) { return Control<Cobstring>(id, value, 0xC1); }

  // What a left click does to a button (the object input's state change with the click message).
  static void Click(Cobjects* button) {
    button->SetState(button->state ^ object_state::kOn, false, 0, 513, 0, 0, 0, true);
    if (button->flags & 0x80) button->SetOn(0, true);
  }
  static void Type(Cobedit* field, const char* text) { field->SetText(text, true); }

  std::filesystem::path ScreenFile(const std::string& name) const { return folder.path() / (name + ".HAPX"); }
  std::filesystem::path BackupFile(const std::string& name) const {
    return folder.path() / "AUTOBACKUP" / ("AUTOBACKUP-" + name + ".HAPX");
  }

  // A new screen named `name` with a text and a list box under its root.
  void StartNamedScreen(const char* name) {
    builder.NewHap();
    Type(Field(kHapName), name);
    builder.AddObject(gui_type::kString);
    Type(Field(kText), "Hello");
    builder.AddObject(gui_type::kListBox);
  }

  TempFolder folder;
  ScreenList screens;
  RecordingBuilderServices services;
  CHbuilder builder{screens};
  Cobjects* panel = nullptr;
};

TEST_F(HapBuilderTest, AddedObjectsTakeTheSizeOfTheirTypeAndAreSelected) {
  builder.NewHap();
  Cobjects* root = builder.EditedRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent, builder.WorkArea());
  EXPECT_EQ(root->rect, (ObRect{0, 0, 224, 125}));

  const struct {
    int type;
    int32_t height;
  } cases[] = {{1, 32}, {3, 16}, {6, 28}, {17, 16}, {19, 64}, {20, 12}, {21, 12}, {23, 64}};
  for (const auto& c : cases) {
    Cobjects* added = builder.AddObject(c.type);
    ASSERT_NE(added, nullptr) << c.type;
    EXPECT_EQ(added->type, c.type);
    EXPECT_EQ(added->rect, (ObRect{0, 0, 32, c.height})) << c.type;
    EXPECT_EQ(added->Owner(), builder.EditedScreen());
    EXPECT_EQ(added->parent, root);
    EXPECT_EQ(root->LastChild(), added);
    EXPECT_EQ(builder.Selected(), added);
  }

  // Type 0 adds another of the last type; a type without a class adds nothing but is remembered.
  EXPECT_EQ(builder.AddObject(0)->type, 23);
  for (int noClass : {2, 4, 5, 7, 16, 18, 22, 24}) {
    EXPECT_EQ(builder.AddObject(noClass), nullptr) << noClass;
    EXPECT_EQ(builder.NextType(), noClass);
  }
  EXPECT_EQ(root->ChildCount(), 9);
}

TEST_F(HapBuilderTest, NothingIsAddedOrEditedWithoutAnEditedScreen) {
  EXPECT_EQ(builder.AddObject(gui_type::kBox), nullptr);
  EXPECT_EQ(builder.SaveHap(), kResultFail);
  Cobedit* name = Field(kName);
  Type(name, "X");  // no selection: nothing happens
  EXPECT_EQ(builder.Selected(), nullptr);
  builder.ClearSelectionFlags();
  builder.CloseEditedHap();
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "AUTOBACKUP"));
}

TEST_F(HapBuilderTest, ControlsShowAndEditTheSelectedObjectsFields) {
  builder.NewHap();
  auto* text = static_cast<Cobstring*>(builder.AddObject(gui_type::kString));

  const struct {
    int32_t id;
    int32_t value;  // the control's "obUdef"
    const char* typed;
    int32_t (*read)(const Cobstring&);
    int32_t expected;
  } numbers[] = {
      {kData, 0, "2108", [](const Cobstring& o) { return o.data; }, 2108},
      {kAction, 0, "1935", [](const Cobstring& o) { return o.action; }, 1935},
      {kUdef, 0, "-7", [](const Cobstring& o) { return o.udef; }, -7},
      {kDataFormat, 0, "3", [](const Cobstring& o) { return o.dataFormat; }, 3},
      {kLeft, 0, "100", [](const Cobstring& o) { return o.rect[0]; }, 100},
      {kTop, 0, "40", [](const Cobstring& o) { return o.rect[1]; }, 40},
      {kWidth, 0, "90", [](const Cobstring& o) { return o.rect[2] - o.rect[0]; }, 90},
      {kHeight, 0, "-4", [](const Cobstring& o) { return o.rect[3] - o.rect[1]; }, 0},
      {kTextLength, 0, "20", [](const Cobstring& o) { return o.text.length; }, 20},
      {kJustify, 0, "9", [](const Cobstring& o) { return o.text.justify; }, 9},
      {kJustifyAlign, 0, "6", [](const Cobstring& o) { return o.text.justify; }, 14},
      {kBindingByte, 2, "98", [](const Cobstring& o) { return int32_t{o.udefxc[2]}; }, 98},
  };
  for (const auto& c : numbers) {
    Cobedit* field = Field(c.id, c.value);
    Type(field, c.typed);
    EXPECT_EQ(c.read(*text), c.expected) << c.id;
  }
  // Moving keeps the size.
  EXPECT_EQ(text->rect, (ObRect{100, 40, 190, 40}));

  const struct {
    int32_t id;
    const char* typed;
    const std::string* field;
  } texts[] = {
      {kName, "Caption", &text->name},           {kText, "A longer text than twenty", &text->text.text},
      {kTextSel, "On", &text->text.textSel},     {kToolTip, "Tip", &text->toolTips[0]},
      {kToolTipGrid, "Dim", &text->toolTips[2]}, {kBuildNotes, "notes", &builder.EditedScreen()->buildNotes},
  };
  for (const auto& c : texts) {
    Type(Field(c.id), c.typed);
    EXPECT_EQ(*c.field, c.typed) << c.id;
  }
  // A text longer than the capacity widens it.
  EXPECT_EQ(text->text.length, 25);
  Type(Field(kUserText), "ABC$7");
  EXPECT_EQ(text->UserText(), "ABC");
  EXPECT_EQ(text->runtimeBytes[3], 7);

  // Selecting again shows every field: numbers as "%d" (0 leaves the field empty), texts as they are.
  Cobedit* shownData = Field(kData);
  Cobedit* shownStyle = Field(kStyle);
  Cobedit* shownText = Field(kText);
  Cobstring* keyword = Control<Cobstring>(kTypeKeyword);
  Cobedit* listOnly = Field(kDefaultStyle);
  Type(listOnly, "5");  // does not apply to a text: nothing changes
  builder.Select(text);
  EXPECT_EQ(shownData->GetText(), "2108");
  EXPECT_EQ(shownStyle->GetText(), "3");
  EXPECT_EQ(shownText->GetText(), "A longer text than twenty");
  EXPECT_EQ(keyword->GetText(), "OBSTRING");
  EXPECT_EQ(listOnly->GetText(), "");
  text->data = 0;
  builder.Select(text);
  EXPECT_EQ(shownData->GetText(), "");

  // Enter in a field reports an action too: the field that shares its id with a load button
  // ("headerhap" and LOAD4) does not load.
  builder.Select(builder.AddObject(gui_type::kListBox));
  Cobedit* header = Field(kHeaderHap);
  Type(header, "HEADER");
  builder.OnObjectAction(header);
  EXPECT_EQ(static_cast<Coblistbox*>(builder.Selected())->headerHap, "HEADER");
  EXPECT_EQ(builder.EditedRoot()->ChildCount(), 2);
}

TEST_F(HapBuilderTest, BitButtonsAndScreenTogglesFollowTheirOnBit) {
  builder.NewHap();
  auto* edit = static_cast<Cobedit*>(builder.AddObject(gui_type::kEdit));
  Cobddbitmap* framed = Toggle(kFlagBit, 5);
  Cobddbitmap* hidden = Toggle(kStateBit, 16);
  Cobddbitmap* upper = Toggle(kEditFlagBit, 3);
  Cobddbitmap* autoRefresh = Toggle(kAutoRefresh);
  Cobddbitmap* outOfWord = Toggle(kFlagBit, 40);

  for (Cobddbitmap* button : {framed, hidden, upper, autoRefresh, outOfWord}) Click(button);
  EXPECT_EQ(edit->flags, 0x8u | 0x20u);
  EXPECT_EQ(edit->state & object_state::kHidden, object_state::kHidden);
  EXPECT_EQ(edit->editFlags, 0x8u);
  EXPECT_EQ(builder.EditedScreen()->hapFlags & hap_flags::kAutoRefresh, hap_flags::kAutoRefresh);
  // The panel refreshed: each button shows its bit again.
  EXPECT_TRUE(Cobjects::IsChecked(framed));
  EXPECT_TRUE(Cobjects::IsChecked(autoRefresh));
  EXPECT_FALSE(Cobjects::IsChecked(outOfWord));

  Click(framed);
  EXPECT_EQ(edit->flags, 0x8u);

  // Show all: hidden objects show and locked ones can be hit again.
  edit->flags |= object_flags::kNeverHit;
  Click(Button(kShowAll));
  EXPECT_EQ(edit->state & object_state::kHidden, 0u);
  EXPECT_EQ(edit->flags & object_flags::kNeverHit, 0u);
  EXPECT_EQ(builder.Selected(), nullptr);
}

TEST_F(HapBuilderTest, ArrowsAndTypedValuesStayWithinTheirLimits) {
  builder.NewHap();
  auto* bitmap = static_cast<Cobddbitmap*>(builder.AddObject(gui_type::kDdBitmap));
  Cobedit* style = Field(kStyle);
  Cobddbitmap* styleDown = Toggle(kStyle, 0);
  Cobddbitmap* styleUp = Toggle(kStyle, 1);
  Cobedit* first = Field(kFirstBitmapStyle);
  Cobddbitmap* firstDown = Toggle(kFirstBitmapStyle, 0);
  Cobddbitmap* firstUp = Toggle(kFirstBitmapStyle, 1);
  Cobddbitmap* secondUp = Toggle(kSecondBitmapStyle, 1);

  const struct {
    Cobedit* field;
    const char* typed;
    Cobddbitmap* arrow;
    int clicks;
    int32_t expected;
  } cases[] = {
      {style, "0", styleDown, 3, 0}, {style, "254", styleUp, 3, 255},   {style, "300", nullptr, 0, 255},
      {style, "-5", nullptr, 0, 0},  {style, "10", styleUp, 2, 12},     {style, "10", styleDown, 2, 8},
      {first, "1", firstDown, 3, 0}, {first, "1022", firstUp, 4, 1023}, {first, "5000", nullptr, 0, 1023},
      {first, "-1", firstUp, 1, 1},
  };
  for (const auto& c : cases) {
    Type(c.field, c.typed);
    for (int i = 0; i < c.clicks; ++i) Click(c.arrow);
    const int32_t value = c.field == style ? bitmap->style : bitmap->bitmapStyles[0];
    EXPECT_EQ(value, c.expected) << c.typed;
  }
  // Each click steps once; the field shows where the arrows left it.
  for (int i = 0; i < 1030; ++i) Click(secondUp);
  EXPECT_EQ(bitmap->bitmapStyles[1], 1023);
  EXPECT_EQ(first->GetText(), "1");
}

TEST_F(HapBuilderTest, ABitmapTakesTheSizeOfItsChosenCell) {
  std::vector<BitmapStyle>& table = UiTables().bitmapStyles;
  const std::vector<BitmapStyle> saved = table;
  table.assign(8, BitmapStyle{});
  table[4].normalCell[2] = 16;
  table[4].normalCell[3] = 24;

  builder.NewHap();
  Cobjects* bitmap = builder.AddObject(gui_type::kDdBitmap);
  Type(Field(kLeft), "10");
  Type(Field(kFirstBitmapStyle), "4");
  EXPECT_EQ(bitmap->rect, (ObRect{10, 0, 26, 24}));
  // A slide bar has bitmap styles too, but keeps its size.
  Cobjects* slide = builder.AddObject(gui_type::kSlideBar);
  Type(Field(kFirstBitmapStyle), "4");
  EXPECT_EQ(slide->rect, (ObRect{0, 0, 32, 12}));
  table = saved;
}

TEST_F(HapBuilderTest, ASavedScreenReloadsEqualToWhatWasSaved) {
  StartNamedScreen("EDITED");
  Type(Field(kDefaultParHap), "HOLDER");
  Click(Toggle(kPopupMenu));
  ASSERT_EQ(builder.SaveHap(), kResultOk);
  EXPECT_EQ(builder.Selected(), nullptr);
  EXPECT_EQ(builder.LastStamp(), services.tick);
  const std::string saved = ReadFile(ScreenFile("EDITED"));
  ASSERT_FALSE(saved.empty());

  builder.LoadHapForEdit("EDITED");
  ASSERT_NE(builder.EditedRoot(), nullptr);
  EXPECT_EQ(builder.EditName(), "EDITED");
  EXPECT_EQ(builder.Selected(), builder.EditedRoot());
  EXPECT_EQ(builder.EditedRoot()->parent, builder.WorkArea());
  EXPECT_EQ(builder.EditedScreen()->hapFlags & hap_flags::kPopupMenu, hap_flags::kPopupMenu);
  std::filesystem::remove(ScreenFile("EDITED"));
  ASSERT_EQ(builder.SaveHap(), kResultOk);
  EXPECT_EQ(ReadFile(ScreenFile("EDITED")), saved);

  // Load with the builder's own name reads the file again.
  builder.Select(builder.EditedRoot()->FirstChild());
  Type(Field(kName), "Changed");
  Click(Button(kLoad));
  EXPECT_EQ(builder.EditedRoot()->FirstChild()->name, "");
  EXPECT_EQ(builder.EditName(), "EDITED");
}

// A typed text that a screen file could not give back is not taken: the field keeps what it held and
// the message says why; a text with paired quotes is taken, saved and read back as typed.
TEST_F(HapBuilderTest, ATypedTextNoScreenFileCouldHoldIsRefusedWithAMessage) {
  Cobstring* message = Control<Cobstring>(kMessage);
  StartNamedScreen("GUNS");
  Cobjects* text = builder.Selected()->PreviousSibling();
  builder.Select(text);
  Cobedit* name = Field(kName);
  Cobedit* screenName = Field(kHapName);
  Type(name, "5\"/38 gun");
  EXPECT_EQ(text->name, "");
  EXPECT_NE(message->GetText().find("Not taken"), std::string::npos);
  EXPECT_EQ(builder.Message(), message->GetText());
  Type(screenName, "\"GUNS\"");
  EXPECT_EQ(builder.EditName(), "GUNS");
  EXPECT_EQ(builder.EditedScreen()->name, "GUNS");

  Type(name, "Gun \"Mk 12\"");
  EXPECT_EQ(text->name, "Gun \"Mk 12\"");
  EXPECT_EQ(message->GetText(), "") << "a text taken clears the message";
  ASSERT_EQ(builder.SaveHap(), kResultOk);
  builder.LoadHapForEdit("GUNS");
  ASSERT_NE(builder.EditedRoot(), nullptr);
  ASSERT_NE(builder.EditedRoot()->FirstChild(), nullptr);
  EXPECT_EQ(builder.EditedRoot()->FirstChild()->name, "Gun \"Mk 12\"");
}

TEST_F(HapBuilderTest, TheBackupIsWrittenBeforeAnotherScreenIsLoaded) {
  StartNamedScreen("FIRST");
  const std::string edited = [&] {
    TempFolder other;
    SaveHapFile(*builder.EditedScreen(), "FIRST", other.path().string() + "/");
    return ReadFile(other.path() / "FIRST.HAPX");
  }();

  auto* load = static_cast<Cobedit*>(panel->FindByName("LOAD2", kUnlimitedDepth));
  load->SetText("MISSING", false);
  Click(Button(kLoadSecond));
  // The backup holds the old screen under the old name; the missing file gives a new empty screen
  // of the name asked for.
  EXPECT_EQ(ReadFile(BackupFile("FIRST")), edited);
  EXPECT_FALSE(std::filesystem::exists(BackupFile("MISSING")));
  EXPECT_EQ(builder.EditName(), "MISSING");
  EXPECT_EQ(builder.EditedScreen()->name, "MISSING");
  EXPECT_EQ(builder.EditedRoot()->ChildCount(), 0);
  EXPECT_EQ(load->GetText(), "MISSING");

  // A screen with no objects under its root leaves no backup.
  builder.NewHap();
  EXPECT_FALSE(std::filesystem::exists(BackupFile("MISSING")));
  EXPECT_EQ(builder.EditName(), "");
  EXPECT_EQ(builder.SaveHap(), kResultFail);  // no name yet
}

TEST_F(HapBuilderTest, QuitClosesWithTheBackupThenReleasesAndQuits) {
  StartNamedScreen("LAST");
  Click(Button(kQuit));
  EXPECT_TRUE(std::filesystem::exists(BackupFile("LAST")));
  EXPECT_EQ(builder.EditedScreen(), nullptr);
  EXPECT_TRUE(builder.WorkArea()->ChildCount() == 0);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"ReleaseInterfaceTextures", "RequestQuit"}));
  Click(Button(kReloadStyles));
  EXPECT_EQ(services.calls.back(), "ReloadStyles");
}

TEST_F(HapBuilderTest, EditingKeepsTheProgramsScreensReachable) {
  // A screen of the program, shown and named like the file about to be edited.
  auto shown = std::make_unique<CHap>(screens, "SHOWN");
  auto* shownRoot = Make<Cobbox>("ShownRoot", {0, 0, 10, 10});
  shownRoot->owner = {"SHOWN", shown.get()};
  shown->SetRoot(shownRoot);
  {
    ScreenList elsewhere;
    CHap file(elsewhere, "SHOWN");
    auto* root = new Cobbox();
    root->name = "FileRoot";
    root->owner = {"SHOWN", &file};
    file.SetRoot(root);
    SaveHapFile(file, {}, screens.folder);
  }

  builder.LoadHapForEdit("SHOWN");
  ASSERT_NE(builder.EditedScreen(), nullptr);
  EXPECT_NE(builder.EditedScreen(), shown.get());
  EXPECT_EQ(builder.EditedRoot()->name, "FileRoot");
  builder.NewHap();
  builder.LoadHapForEdit("SHOWN");
  // The program's screens are all still on its list and found by name.
  EXPECT_EQ(FindHap(screens, "SHOWN"), shown.get());
  EXPECT_EQ(FindHap(screens, CHbuilder::kScreenName), &builder);
  EXPECT_EQ(shown->root, shownRoot);
  EXPECT_EQ(screens.first, shown.get());
  EXPECT_EQ(screens.first->next, &builder);
  EXPECT_EQ(screens.first->next->next, nullptr);
}

TEST_F(HapBuilderTest, APressOnThePickPaneSelectsTheEditedObjectUnderIt) {
  builder.NewHap();
  Cobjects* root = builder.EditedRoot();
  Cobjects* label = builder.AddObject(gui_type::kString);
  label->rect = {10, 10, 60, 30};
  label->flags = object_flags::kNeverHit;  // an inert label is picked all the same
  Cobjects* list = builder.AddObject(gui_type::kListBox);
  list->rect = {100, 0, 200, 100};
  auto* part = new Cobscrollbar();  // a part the list box makes for itself counts as the list box
  part->owner = list->owner;
  part->rect = {0, 0, 100, 100};
  static_cast<Coblistbox*>(list)->scrollBar = part;
  list->AddChild(part);
  Cobjects* hiddenBox = builder.AddObject(gui_type::kBox);
  hiddenBox->rect = {10, 10, 60, 30};
  hiddenBox->state |= object_state::kHidden;

  Cobjects* pane = builder.root->FindByName("PICKPANE", kUnlimitedDepth);
  const auto press = [&](int x, int y) { builder.HandleMessage(0, 0, 0, 513, 0, x, y, pane, 0); };
  press(20, 20);
  EXPECT_EQ(builder.Selected(), label);
  press(150, 50);
  EXPECT_EQ(builder.Selected(), list);
  press(200, 120);  // on the root only
  EXPECT_EQ(builder.Selected(), root);
  press(700, 700);  // outside the edited screen: the selection stays
  EXPECT_EQ(builder.Selected(), root);
  builder.HandleMessage(0, 0, 0, 514, 0, 20, 20, pane, 0);
  EXPECT_EQ(builder.Selected(), root);

  // Head and tail move the selected object among its siblings.
  builder.Select(label);
  Click(Toggle(kToTail));
  EXPECT_EQ(root->LastChild(), label);
  Click(Toggle(kToHead));
  EXPECT_EQ(root->FirstChild(), label);
  Click(Button(kDeselect));
  EXPECT_EQ(builder.Selected(), nullptr);
}

TEST_F(HapBuilderTest, TheBuilderOpensWithTheTreeOfItsFile) {
  {
    ScreenList elsewhere;
    CHap file(elsewhere, CHbuilder::kScreenName);
    auto* root = new Cobbox();
    root->owner = {CHbuilder::kScreenName, &file};
    file.SetRoot(root);
    auto* area = new Cobbox();
    area->name = "WORKAREA";
    area->owner = root->owner;
    root->AddChild(area);
    file.buildNotes = "the builder";
    SaveHapFile(file, {}, screens.folder);
  }
  ScreenList program;
  program.folder = screens.folder;
  RecordingGuiServices out;
  CGuiManager gui;
  gui.screens = &program;
  gui.services = &out;
  program.host = &gui;
  CHbuilder fresh(program);
  EXPECT_EQ(fresh.root, nullptr);

  gui.mode = CGuiManager::kModeGame;
  EXPECT_FALSE(OpenScreenBuilder(gui, fresh));
  // Found by its name, the builder screen is filled from its file: the file's screen takes its place.
  ASSERT_NE(fresh.root, nullptr);
  EXPECT_EQ(fresh.root->Owner(), &fresh);
  EXPECT_EQ(fresh.WorkArea()->Owner(), &fresh);
  EXPECT_EQ(fresh.buildNotes, "the builder");
  EXPECT_EQ(program.first, &fresh);
  EXPECT_EQ(fresh.next, nullptr);
  EXPECT_FALSE(OpenScreenBuilder(gui, builder));  // not on the GUI manager's list

  // A hot key whose text names it opens it over the main menu's screens (an action that reads its
  // text itself does not); it opens over the map editor's panel and title bar too, and opened again
  // where it is, it keeps the screen it edits.
  fresh.services = &services;
  fresh.gui = &gui;
  gui.mode = CGuiManager::kModeMenu;
  CHap keys(program);
  Cobbox hotKey;
  hotKey.action = 12;
  hotKey.SetUserText("NOSUCH, BUILDERX");
  keys.OnObjectAction(&hotKey);
  EXPECT_EQ(fresh.root->parent, nullptr);
  hotKey.action = 1;
  keys.OnObjectAction(&hotKey);
  EXPECT_EQ(fresh.root->parent, gui.menuScreenParent);
  EXPECT_EQ(fresh.EditedScreen(), nullptr);
  fresh.NewHap();
  ASSERT_TRUE(OpenScreenBuilder(gui, fresh));
  EXPECT_NE(fresh.EditedScreen(), nullptr);
  gui.mode = CGuiManager::kModeMapEditor;
  ASSERT_TRUE(OpenScreenBuilder(gui, fresh));
  EXPECT_EQ(fresh.root->parent, gui.titleBarParent);
  EXPECT_EQ(fresh.EditedScreen(), nullptr);
}

}  // namespace hap_builder_test
