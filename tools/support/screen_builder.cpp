/*
 * Turns a series of calls into a tree of interface objects and writes that tree to a file. The
 * constructor makes the root box; the building methods hang a new object under a given parent and
 * return a reference, so that the caller can set further fields or use the object as a parent in
 * turn. Richer kinds start from plainer ones: a button is a Text, a group a Box, a check box a
 * Picture with a Text beside it. Save writes what the tree holds at that moment, so it comes last.
 */
#include "screen_builder.h"

#include <cstdio>

#include "gui/hap_files.h"
#include "support/content_output.h"

namespace {

constexpr const char* kScreenFolder = "HAPS\\";

// The owner is the screen's name, and every object built here carries it, the root included. The
// rectangle is stored as given, with no shift by the parent's position.
void Place(Cobjects& object, const std::string& owner, const char* name, layout::Cell rect) {
  object.name = name;
  object.rect = {rect.left, rect.top, rect.right, rect.bottom};
  object.owner.name = owner;
}

}  // namespace

ScreenBuilder::ScreenBuilder(ScreenList& list, const std::string& name, layout::Cell rect, int32_t rootStyle,
                             uint32_t rootFlags)
    : screen_(list, name) {
  // The root has no parent to be added to, so it bypasses Add and is handed to the screen itself.
  auto* root = new Cobbox();
  Place(*root, name, name.c_str(), rect);
  root->style = rootStyle;
  root->flags = rootFlags;
  screen_.SetRoot(root);
}

// Takes a freshly allocated object and links it once it is named and placed. The tree owns it from
// then on, so callers keep only the reference and must not delete it.
template <typename Object>
Object& ScreenBuilder::Add(Cobjects& parent, Object* object, const char* name, layout::Cell rect) {
  Place(*object, screen_.name, name, rect);
  parent.AddChild(object);
  return *object;
}

Cobbox& ScreenBuilder::Box(Cobjects& parent, const char* name, layout::Cell rect, int32_t style, uint32_t flags) {
  Cobbox& box = Add(parent, new Cobbox(), name, rect);
  box.style = style;
  box.flags = flags;
  return box;
}

Cobstring& ScreenBuilder::Text(Cobjects& parent, const char* name, layout::Cell rect, int32_t style, const char* text,
                               int32_t just, uint32_t flags) {
  Cobstring& object = Add(parent, new Cobstring(), name, rect);
  object.style = style;
  object.flags = flags;
  object.text.text = text;
  // The capacity follows the first text: "Close" gets room for 5 characters, an empty one for 127.
  // Code that later puts a longer caption in a filled object must raise the length too, or the
  // caption is cut.
  object.text.length = object.text.text.empty() ? kFilledTextCapacity : static_cast<int32_t>(object.text.text.size());
  object.text.justify = just;
  return object;
}

Cobstring& ScreenBuilder::Button(Cobjects& parent, const char* name, layout::Cell rect, const char* text,
                                 int32_t action, int32_t value, const char* toolTip) {
  Cobstring& button = Text(parent, name, rect, layout::style::kButton, text, kJustCentre, built_flags::kButton);
  button.action = action;
  button.udef = value;
  if (toolTip != nullptr) button.toolTips[0] = toolTip;
  return button;
}

Cobddbitmap& ScreenBuilder::Picture(Cobjects& parent, const char* name, layout::Cell rect, int32_t bitmapStyle,
                                    int32_t style, uint32_t flags) {
  Cobddbitmap& picture = Add(parent, new Cobddbitmap(), name, rect);
  picture.style = style;
  picture.flags = flags;
  picture.bitmapStyles = {bitmapStyle, 0};
  return picture;
}

Cobddbitmap& ScreenBuilder::CheckBox(Cobjects& parent, const char* name, int32_t x, int32_t y, int32_t captionWidth,
                                     const char* caption, int32_t action, int32_t display) {
  // The picture is 16 units square and the caption starts 6 units after it: x = 10 with a caption
  // width of 100 puts the picture at 10 to 26 and the words at 32 to 132.
  Cobddbitmap& box = Picture(parent, name, {x, y, x + 16, y + 16}, layout::bitmap::kCheck, layout::style::kIconButton,
                             built_flags::kCheckBox);
  box.action = action;
  box.data = display;
  const std::string captionName = std::string(name) + "Text";
  // The caption is a sibling of the picture, not its child, so both rectangles count from the same
  // parent. It keeps Text's inert flags, so only the picture takes clicks.
  Text(parent, captionName.c_str(), {x + 22, y, x + 22 + captionWidth, y + 16}, layout::style::kText, caption);
  return box;
}

Cobbox& ScreenBuilder::Group(Cobjects& parent, const char* name, layout::Cell rect, int32_t display, int32_t action,
                             int32_t value) {
  Cobbox& group = Box(parent, name, rect, layout::style::kNone, built_flags::kGroup);
  group.data = display;
  group.action = action;
  // Shares its scale with the entries' udef: a group started at 2 stands for the entry built with
  // value 2.
  group.udef = value;
  return group;
}

Cobstring& ScreenBuilder::RadioEntry(Cobbox& group, const char* name, layout::Cell rect, const char* text,
                                     int32_t value, int32_t display) {
  Cobstring& entry = Text(group, name, rect, layout::style::kButton, text, kJustCentre, built_flags::kRadioEntry);
  entry.udef = value;
  entry.data = display;
  return entry;
}

Cobedit& ScreenBuilder::Edit(Cobjects& parent, const char* name, layout::Cell rect, int32_t length, int32_t action) {
  Cobedit& edit = Add(parent, new Cobedit(), name, rect);
  edit.style = layout::style::kEdit;
  edit.text.length = length;
  edit.action = action;
  return edit;
}

Coblistbox& ScreenBuilder::List(Cobjects& parent, const char* name, layout::Cell rect, int32_t display,
                                int32_t action) {
  Coblistbox& list = Add(parent, new Coblistbox(), name, rect);
  list.style = layout::style::kList;
  list.defaultStyle = layout::style::kListRow;
  list.data = display;
  list.action = action;
  return list;
}

Coblistbox& ScreenBuilder::TemplateList(Cobjects& parent, const char* name, layout::Cell rect, int32_t display,
                                        int32_t action, const char* rowScreen, const char* headerScreen) {
  Coblistbox& list = List(parent, name, rect, display, action);
  // A null name leaves its field untouched, so with both null the result is the same as a plain
  // List.
  if (rowScreen != nullptr) list.SetUserText(rowScreen);
  if (headerScreen != nullptr) list.headerHap = headerScreen;
  return list;
}

Cobwordlist& ScreenBuilder::Words(Cobjects& parent, const char* name, layout::Cell rect, int32_t style,
                                  int32_t display) {
  Cobwordlist& words = Add(parent, new Cobwordlist(), name, rect);
  words.style = style;
  words.defaultStyle = style;
  words.data = display;
  return words;
}

Cobslidebar& ScreenBuilder::SlideBar(Cobjects& parent, const char* name, layout::Cell rect, int32_t action,
                                     int32_t display) {
  Cobslidebar& bar = Add(parent, new Cobslidebar(), name, rect);
  bar.style = layout::style::kSlide;
  bar.flags = slide_bar_flags::kScrollLook;  // filled up to its value, which reads as a level
  bar.action = action;
  bar.data = display;
  bar.iMax = 1;
  return bar;
}

bool ScreenBuilder::Save() {
  const std::string file = std::string(kScreenFolder) + screen_.name + ".HAPX";
  // The output path is prepared first, and an empty result skips the write. SaveHapFile gets the
  // folder and the screen, not this path, so the path built above has to agree with the one it
  // writes.
  if (PrepareOutputFile(file).empty() || SaveHapFile(screen_, {}, kScreenFolder) != kResultOk) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}
