// Screen files: a fixture holding every class loads and resolves, saves to a golden file numbered in
// pre-order, and bad or damaged files load what they can without a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_object_factory.h"
#include "gui/hap_files.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/shared_part_screens.h"
#include "support/temp_folder.h"

namespace hap_files_test {

const std::string kFixtures = std::string(VT_FIXTURE_DIR) + "/screens/";

std::string FolderOf(const TempFolder& folder) { return folder.path().string() + "/"; }

// The objects of a tree that its screen file stores, in pre-order.
std::vector<Cobjects*> PreOrder(Cobjects* root) {
  std::vector<Cobjects*> all;
  if (root) ForEachStoredObject(*root, [&](Cobjects& o) { all.push_back(&o); });
  return all;
}

int ScreenCount(const ScreenList& screens) {
  int count = 0;
  for (const CHap* s = screens.first; s; s = s->next) ++count;
  return count;
}

template <typename Class>
Class& Named(CHap& screen, const char* name) {
  Cobjects* found = screen.root ? screen.root->FindByName(name, kUnlimitedDepth) : nullptr;
  auto* object = dynamic_cast<Class*>(found);
  if (object == nullptr) throw std::runtime_error(std::string("no object ") + name);
  return *object;
}

// The saved "ALLCLASSES" read back from the folder it was saved to, with the screens it names.
CHap* ReadBackAllClasses(TempFolder& folder, ScreenList& screens) {
  screens.folder = FolderOf(folder);
  folder.Write("HOLDER.HAPX", TempFolder::Read(kFixtures + "HOLDER.HAPX"));
  folder.Write("TIPS.HAPX", TempFolder::Read(kFixtures + "TIPS.HAPX"));
  return FindHap(screens, "ALLCLASSES");
}

class HapFiles : public testing::Test {
 protected:
  HapFiles() { screens.folder = kFixtures; }
  ScreenList screens;
};

TEST_F(HapFiles, AScreenOfEveryClassLoadsAndResolves) {
  CHap* screen = FindHap(screens, "ALLCLASSES");
  ASSERT_NE(screen, nullptr);
  CHap* tips = screens.Find("TIPS");
  CHap* holder = screens.Find("HOLDER");
  ASSERT_NE(tips, nullptr);
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(FindHap(screens, "ALLCLASSES"), screen);
  EXPECT_EQ(ScreenCount(screens), 3);

  std::vector<std::string> names;
  for (Cobjects* o : PreOrder(screen->root)) {
    names.push_back(o->name);
    EXPECT_EQ(o->Owner(), screen) << o->name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "Panel", "Title", "Entry", "Icon", "List", "Scroll", "Slide",
                                             "Words"}));
  EXPECT_EQ(screen->hapFlags, hap_flags::kAutoRefresh | hap_flags::kRefreshPending);

  // The default parent is an object of the screen that "defaultparhap" names.
  EXPECT_EQ(screen->defaultParent, holder->root->FindByName("Slot", kUnlimitedDepth));
  EXPECT_EQ(screen->currentParent, screen->defaultParent);
  EXPECT_NE(screen->defaultParent, nullptr);

  // A tooltip screen name with a star and no second or third name sets all three star bits.
  auto& panel = Named<Cobbox>(*screen, "Panel");
  EXPECT_EQ(panel.state & 0x70000000u, 0x70000000u);
  EXPECT_EQ(panel.toolTips[0], "TIPS");
  EXPECT_EQ(panel.toolTipScreens[0], tips);

  auto& title = Named<Cobstring>(*screen, "Title");
  EXPECT_EQ(title.parent, &panel);
  EXPECT_EQ(title.UserText(), "abc");
  EXPECT_EQ(title.runtimeBytes[3], 7);
  EXPECT_EQ(title.text.text, "Hello");
  EXPECT_EQ(Named<Cobedit>(*screen, "Entry").editFlags, 0x40u);

  auto& icon = Named<Cobddbitmap>(*screen, "Icon");
  EXPECT_EQ(icon.bitmapStyles, (std::array<int32_t, 2>{4, 5}));
  EXPECT_EQ(icon.currentFrame, 3);
  EXPECT_EQ(icon.udefxc, (std::array<uint8_t, 4>{1, 2, 3, 4}));

  auto& list = Named<Coblistbox>(*screen, "List");
  EXPECT_EQ(list.headerScreen, tips);
  EXPECT_EQ(list.defaultStyle, 7);
  ASSERT_NE(list.scrollBar, nullptr) << "a list box builds its parts once it is read";
  EXPECT_EQ(list.scrollBar->Owner(), &SharedListBoxScreen());

  auto& slide = Named<Cobslidebar>(*screen, "Slide");
  EXPECT_EQ(slide.parent, &Named<Cobscrollbar>(*screen, "Scroll"));
  EXPECT_EQ(slide.bitmapStyles, (std::array<int32_t, 2>{8, 9}));
  EXPECT_FLOAT_EQ(slide.tabSize, 0.5f);
  EXPECT_EQ(Named<Cobwordlist>(*screen, "Words").udef, -3);
}

TEST_F(HapFiles, ASavedScreenEqualsTheGoldenFileAndSavesAgainUnchanged) {
  CHap* screen = FindHap(screens, "ALLCLASSES");
  ASSERT_NE(screen, nullptr);
  TempFolder out;
  ASSERT_EQ(SaveHapFile(*screen, {}, FolderOf(out)), kResultOk);

  int16_t number = 1;
  for (Cobjects* o : PreOrder(screen->root)) {
    EXPECT_EQ(o->sysUse, number++) << o->name;
    EXPECT_EQ(o->sysPar, o->parent ? o->parent->sysUse : 0) << o->name;
  }
  // The root hangs under nothing yet; opened under the holder's slot it names that object's number.
  const std::string saved = TempFolder::Read(out.path() / "ALLCLASSES.HAPX");
  EXPECT_EQ(saved, TempFolder::Read(kFixtures + "ALLCLASSES-saved.golden"));

  // The saved file reads back into the same file.
  ScreenList again;
  CHap* reloaded = ReadBackAllClasses(out, again);
  ASSERT_NE(reloaded, nullptr);
  TempFolder second;
  ASSERT_EQ(SaveHapFile(*reloaded, {}, FolderOf(second)), kResultOk);
  EXPECT_EQ(TempFolder::Read(second.path() / "ALLCLASSES.HAPX"), saved);
}

TEST_F(HapFiles, SavingNumbersTheRootAfterTheObjectItHangsUnder) {
  CHap* screen = FindHap(screens, "ALLCLASSES");
  ASSERT_NE(screen, nullptr);
  screen->Open(0, screen->defaultParent);
  screen->defaultParent->sysUse = 2;
  TempFolder out;
  ASSERT_EQ(SaveHapFile(*screen, "COPY", FolderOf(out)), kResultOk);
  EXPECT_EQ(screen->root->sysPar, 2);
  EXPECT_NE(TempFolder::Read(out.path() / "COPY.HAPX").find("obSyspar\t2, "), std::string::npos);
  EXPECT_EQ(SaveHapFile(*screen, "COPY", FolderOf(out) + "missing/folder/"), kResultFail);
  // A name no form of the file holds would be written nameless and give back no screen.
  screen->name = "A\"B";
  EXPECT_EQ(SaveHapFile(*screen, "ODD", FolderOf(out)), kResultFail);
  EXPECT_FALSE(std::filesystem::exists(out.path() / "ODD.HAPX"));
}

TEST_F(HapFiles, ARoundTripKeepsTheTreeAndRenumbersEveryObject) {
  CHap* screen = FindHap(screens, "ALLCLASSES");
  ASSERT_NE(screen, nullptr);
  // The names and parents' names of the stored tree, in pre-order.
  const auto shape = [](CHap& of) {
    std::vector<std::string> lines;
    for (Cobjects* o : PreOrder(of.root))
      lines.push_back(o->name + " < " + (o->parent != nullptr && o != of.root ? o->parent->name : std::string("-")));
    return lines;
  };
  const std::vector<Cobjects*> objects = PreOrder(screen->root);
  for (size_t i = 0; i < objects.size(); ++i) {
    objects[i]->sysUse = static_cast<int16_t>(900 - i);  // stale numbers from an earlier save
    objects[i]->sysPar = 77;
  }
  TempFolder out;
  ASSERT_EQ(SaveHapFile(*screen, {}, FolderOf(out)), kResultOk);

  ScreenList again;
  CHap* reloaded = ReadBackAllClasses(out, again);
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(shape(*reloaded), shape(*screen));
  int16_t number = 1;
  for (Cobjects* o : PreOrder(reloaded->root)) {
    EXPECT_EQ(o->sysUse, number++) << o->name;
    if (o != reloaded->root) {
      EXPECT_EQ(o->sysPar, o->parent->sysUse) << o->name;
    }
  }
}

TEST_F(HapFiles, LookupsAreByExactNameAndEachFileIsReadOnce) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(FindHap(screens, ""), nullptr);
  EXPECT_EQ(FindHap(screens, "NOSUCH"), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no screen file"), std::string::npos);

  ASSERT_NE(FindHap(screens, "TIPS"), nullptr);
  const int loaded = ScreenCount(screens);
  // File names match whatever their case, screen names do not: the file holds "TIPS", not "tips".
  EXPECT_EQ(FindHap(screens, "tips"), nullptr);
  EXPECT_EQ(ScreenCount(screens), loaded + 1);
  EXPECT_EQ(FindHap(screens, "tips"), nullptr);
  EXPECT_EQ(ScreenCount(screens), loaded + 1);  // not read again
}

TEST(HapFileInput, BadSectionsAndKeysLoadWhatTheyCan) {
  TempFolder folder;
  folder.Write("ODD.HAPX",
               "&&HAPS 0\r\nhapname \"ODD\"\r\n"
               "&&HAPOB 0\r\nobName \"Root\"\r\nobSysuse 1\r\nhapname \"ODD\"\r\n"
               // Types without a class: nothing is made and their keys reach no other object.
               "&&HAPOB 2\r\nobName \"Text\"\r\nobSyspar 1\r\nhapname \"ODD\"\r\n"
               "&&HAPOB 24\r\nobName \"Future\"\r\nobSyspar 1\r\nhapname \"ODD\"\r\n"
               // Keys of other classes are passed over; "currframe" stays within 16 bits.
               "&&HAPOB 6\r\nobName \"Bitmap\"\r\nobSysuse 2\r\nobSyspar 1\r\nteText \"no\"\r\n"
               "imax 9\r\ncurrframe 70000\r\nobUdef 5\r\nhapname \"ODD\"\r\n"
               "&&HAPOB 21\r\nobName \"Bar\"\r\nobSyspar 1\r\ncurrframe 4\r\nbitmapstyles 7, 8\r\nhapname \"ODD\"\r\n"
               "&&HAPOB 3\r\nobName \"Text2\"\r\nobSyspar 1\r\nbitmapstyles 7, 8\r\nheaderhap \"ODD\"\r\nhapname \"ODD\"\r\n"
               // A parent number that names no object, and an owner that does not exist.
               "&&HAPOB 1\r\nobName \"Lost\"\r\nobSyspar 99\r\nhapname \"ODD\"\r\n"
               "&&HAPOB 1\r\nobName \"Orphan\"\r\nhapname \"NOWHERE\"\r\n");
  ScreenList screens;
  screens.folder = FolderOf(folder);
  testing::internal::CaptureStderr();
  CHap* screen = FindHap(screens, "ODD");
  const std::string traces = testing::internal::GetCapturedStderr();
  ASSERT_NE(screen, nullptr);

  std::vector<std::string> names;
  for (Cobjects* o : PreOrder(screen->root)) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Root", "Bitmap", "Bar", "Text2"}));
  const auto& bitmap = Named<Cobddbitmap>(*screen, "Bitmap");
  EXPECT_EQ(bitmap.currentFrame, static_cast<int16_t>(70000 - 65536));
  EXPECT_EQ(bitmap.udef, 5);
  EXPECT_EQ(Named<Cobslidebar>(*screen, "Bar").bitmapStyles, (std::array<int32_t, 2>{7, 8}));
  EXPECT_EQ(Named<Cobstring>(*screen, "Text2").text.text, "");

  ASSERT_EQ(screen->looseObjects.size(), 1u);
  EXPECT_EQ(screen->looseObjects[0]->name, "Lost");
  EXPECT_NE(traces.find("no parent 99"), std::string::npos);
  EXPECT_NE(traces.find("\"Orphan\" has no screen \"NOWHERE\""), std::string::npos);
}

// Rows built on their first draw are made at run time: a file's object that asks to be one (here a
// box that would show its own screen) keeps its other flags without that one.
TEST(HapFileInput, AFileCannotMakeARowBuiltOnItsFirstDraw) {
  TempFolder folder;
  folder.Write("SELFROW.HAPX",
               "&&HAPS 0\r\nhapname \"SELFROW\"\r\n"
               "&&HAPOB 1\r\nobName \"Root\"\r\nobSysuse 1\r\nobRect 0, 0, 100, 40\r\nhapname \"SELFROW\"\r\n"
               "&&HAPOB 1\r\nobName \"Row\"\r\nobSysuse 2\r\nobSyspar 1\r\nobFlags 0x20100001\r\n"
               "obRect 0, 0, 100, 12\r\nhapname \"SELFROW\"\r\n");
  ScreenList screens;
  screens.folder = FolderOf(folder);
  testing::internal::CaptureStderr();
  CHap* screen = FindHap(screens, "SELFROW");
  const std::string traces = testing::internal::GetCapturedStderr();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Named<Cobbox>(*screen, "Row").flags, 0x100001u);
  EXPECT_NE(traces.find("\"Row\" of \"SELFROW\": the run-time row flag 0x20000000 is dropped"), std::string::npos)
      << traces;
}

// Coordinates far beyond any screen are held to the bound that keeps rectangle sums from
// overflowing.
TEST(HapFileInput, FarOffCoordinatesAreHeldToTheirBound) {
  TempFolder folder;
  folder.Write("FAR.HAPX",
               "&&HAPS 0\r\nhapname \"FAR\"\r\n"
               "&&HAPOB 1\r\nobName \"Root\"\r\nobSysuse 1\r\nobRect 2147483647, -2147483648, 16777216, 5\r\n"
               "hapname \"FAR\"\r\n");
  ScreenList screens;
  screens.folder = FolderOf(folder);
  testing::internal::CaptureStderr();
  CHap* screen = FindHap(screens, "FAR");
  const std::string traces = testing::internal::GetCapturedStderr();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->root, nullptr);
  EXPECT_EQ(screen->root->rect, (ObRect{kMaxStoredCoordinate, -kMaxStoredCoordinate, kMaxStoredCoordinate, 5}));
  EXPECT_NE(traces.find("coordinate 2147483647 held to 16777216"), std::string::npos) << traces;
}

// A file that names itself through another screen name is read once, not forever.
TEST(HapFileInput, AFileWhoseObjectsNameItsFileIsReadOnce) {
  TempFolder folder;
  folder.Write("LOOP.HAPX",
               "&&HAPS 0\r\nhapname \"OTHER\"\r\ndefaultparhap \"LOOP\"\r\n"
               "&&HAPOB 0\r\nobName \"Root\"\r\nhapname \"LOOP\"\r\n"
               "&&HAPOB 0\r\nobName \"Second\"\r\nhapname \"OTHER\"\r\n");
  ScreenList screens;
  screens.folder = FolderOf(folder);
  testing::internal::CaptureStderr();
  EXPECT_EQ(FindHap(screens, "LOOP"), nullptr);
  testing::internal::GetCapturedStderr();
  CHap* other = screens.Find("OTHER");
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other->root, nullptr);
  EXPECT_EQ(other->root->name, "Second");
  EXPECT_EQ(ScreenCount(screens), 1);
}

// Damaged files: cut anywhere, or with bytes flipped, they give a screen or none, never a crash; a
// screen that comes out has a consistent tree and saves.
TEST(HapFileInput, DamagedFilesNeverCrash) {
  const std::string whole = TempFolder::Read(kFixtures + "ALLCLASSES.HAPX");
  ASSERT_FALSE(whole.empty());
  std::vector<std::string> damaged;
  for (size_t cut = 0; cut < whole.size(); cut += 37) damaged.push_back(whole.substr(0, cut));
  for (size_t at = 5; at < whole.size(); at += 53) {
    std::string flipped = whole;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
    damaged.push_back(flipped);
  }
  damaged.push_back(std::string("&&HAPOB 3\r\nteLen -5\r\nteText \"") + std::string(5000, 'x') + "\"\r\n");
  damaged.push_back("&&HAPS 0\r\nhapname \"ALLCLASSES\"\r\n&&HAPOB 0\r\nhapname \"ALLCLASSES\"\r\nobSysuse 1\r\n"
                    "&&HAPOB 0\r\nobSyspar 1\r\nobSysuse 1\r\nhapname \"ALLCLASSES\"\r\n"
                    "&&HAPOB 0\r\nobSyspar 1\r\nobSysuse 1\r\nhapname \"ALLCLASSES\"\r\n");
  damaged.push_back(std::string("&&HAPS 0\r\nhapname \"ALLCLASSES\0\r\n", 33) + "\"\r\n&&");

  testing::internal::CaptureStderr();
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    TempFolder folder;
    folder.Write("ALLCLASSES.HAPX", damaged[i]);
    ScreenList screens;
    screens.folder = FolderOf(folder);
    CHap* screen = FindHap(screens, "ALLCLASSES");
    if (screen == nullptr) continue;
    for (Cobjects* o : PreOrder(screen->root)) {
      int counted = 0;
      for (Cobjects* c = o->FirstChild(); c; c = c->NextSibling(), ++counted) EXPECT_EQ(c->parent, o);
      EXPECT_EQ(counted, o->ChildCount());
    }
    EXPECT_EQ(SaveHapFile(*screen, {}, FolderOf(folder)), kResultOk);
  }
  testing::internal::GetCapturedStderr();
}

}  // namespace hap_files_test
