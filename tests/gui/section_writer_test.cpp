// Writing screen sections back: a screen with objects of several classes, each written with the keys
// of its class, its owner by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_reader.h"
#include "data/data_writer.h"
#include "data/schema_section_reader.h"
#include "data/schema_writer.h"
#include "gui/gui_object_factory.h"
#include "gui/interface_sections.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"

namespace section_writer_test {

// Parses the text from memory through the given registry. Nothing is returned: what the sections
// create ends up in the targets the registry was set up with. The reader holds only a pointer to
// the registry, so the registry has to live until the read is done.
void ReadInto(const SectionRegistry& sections, const std::string& text) {
  CDataReader reader;
  reader.OpenText(text);
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);
}

TEST(SectionWriter, AScreenReadsBackWithTheKeysOfEachObjectsClass) {
  ScreenList written;
  CHap screen(written, "MAIN");
  screen.hapFlags = 0x8;
  screen.buildNotes = "notes";
  std::vector<Cobjects*> objects;
  for (int type : {gui_type::kEdit, gui_type::kSlideBar, gui_type::kWordList}) {
    // The unique_ptr gives the object up here, so from now on it is reached through the screen's
    // tree. The vector keeps plain pointers that remember the writing order.
    Cobjects* object = CreateGuiObject(type).release();
    object->name = "object " + std::to_string(type);
    object->owner.hap = &screen;
    object->rect = {1, 2, 3, type};
    // The numbers tie children to their parent: the objects get sysUse 1, 2 and 3, and a sysPar of
    // 1 hangs the second and third under the first, which is the root with sysPar 0.
    object->sysUse = static_cast<int16_t>(objects.size() + 1);
    object->sysPar = objects.empty() ? 0 : 1;
    // The casts follow inheritance, so one object can match several. The edit field takes both the
    // text and editFlags, and the word list takes headerHap as a list box.
    if (auto* text = dynamic_cast<Cobstring*>(object)) text->text.text = "typed";
    if (auto* edit = dynamic_cast<Cobedit*>(object)) edit->editFlags = 0x40;
    if (auto* bar = dynamic_cast<Cobslidebar*>(object)) {
      bar->bitmapStyles = {5, 6};
      bar->tabSize = 0.25f;
    }
    if (auto* list = dynamic_cast<Coblistbox*>(object)) list->headerHap = "HEADER";
    if (objects.empty()) screen.SetRoot(object);
    else screen.root->AddChild(object);
    objects.push_back(object);
  }

  CDataWriter writer;
  writer.CreateText();
  // Writing needs only the key layouts, so this registry gets no targets. The second registry,
  // used for reading, is given the screen list to fill.
  SectionRegistry schemas;
  RegisterInterfaceSections(schemas);
  CSchemaWriter out(writer, schemas);
  // The screen goes out before its objects and the root before its children, so the text has an
  // owner and a parent ahead of whatever refers to them.
  out.WriteSection(section_slot::kHaps, 0, static_cast<const HapRecord*>(&screen));
  for (const Cobjects* object : objects) out.WriteSection(section_slot::kHapob, object->type, object);

  ScreenList screens;
  SectionRegistry sections;
  RegisterInterfaceSections(sections, {.screens = &screens});
  ReadInto(sections, writer.Text());
  const CHap* read = screens.Find("MAIN");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->hapFlags, 0x8u);
  const auto* edit = dynamic_cast<const Cobedit*>(read->root);
  ASSERT_NE(edit, nullptr);
  ASSERT_EQ(edit->ChildCount(), 2);
  EXPECT_EQ(edit->Owner(), read);
  EXPECT_EQ(edit->text.text, "typed");  // edit fields carry the text objects' keys
  EXPECT_EQ(edit->editFlags, 0x40u);

  // Children come back in the order they were written: the slide bar first, the word list last.
  const auto* slideBar = dynamic_cast<const Cobslidebar*>(edit->FirstChild());
  ASSERT_NE(slideBar, nullptr);
  EXPECT_EQ(slideBar->bitmapStyles[1], 6);  // the slide bar's own "bitmapstyles", not the bitmaps'
  EXPECT_FLOAT_EQ(slideBar->tabSize, 0.25f);

  const auto* wordList = dynamic_cast<const Cobwordlist*>(edit->LastChild());
  ASSERT_NE(wordList, nullptr);
  EXPECT_EQ(wordList->headerHap, "HEADER");  // word lists carry the list boxes' keys
  EXPECT_EQ(wordList->rect[3], gui_type::kWordList);
  EXPECT_EQ(writer.Text().find("currframe"), std::string::npos);
  EXPECT_NE(writer.Text().find("hapname\t\"MAIN\", "), std::string::npos);
}

}  // namespace section_writer_test
