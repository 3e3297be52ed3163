/*
 * Builds the frame of a department's screen and the parts its pages are put together from.
 * DepartmentScreen lays out the title, the tabs and an empty box for the page, while
 * DepartmentPage starts each page as a screen of its own, sized to fit that box. Both append their
 * builder to the caller's deque, where adding at the end leaves references to earlier builders
 * valid. The remaining helpers add captions, sliders, lists and buttons to a page, placed relative
 * to the page's own corner.
 */
#include "screen_families/department_parts.h"

#include <string>

#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace department_parts {

namespace {

constexpr int32_t kTitleHeight = 36, kTabTop = 44, kTabHeight = 28, kPageTop = 80;
constexpr int32_t kLabelWidth = 120, kValueWidth = 60, kRowHeight = 22;
// The sub-department tabs: a choice of a sub-department of the department "obUdef".
constexpr int32_t kSubDepartmentTab = 681;
// Opens the cabinet "CAB3" in the box "GAM_B3", over the page.
constexpr int32_t kOpenCabinet = 579;

}  // namespace

// "pages" must hold at least one name, since the tab width is divided by their count.
void DepartmentScreen(std::deque<ScreenBuilder>& built, ScreenList& list, const char* prefix, int32_t department,
                      const char* title, std::initializer_list<const char*> pages) {
  ScreenBuilder& s =
      built.emplace_back(list, std::string(prefix) + "1", At(0, 0, kScreenWidth, kScreenHeight), style::kPanel);
  Cobjects& root = s.root();
  s.Text(root, "Title", At(0, 8, kScreenWidth, kTitleHeight - 8), style::kHeading, title, kJustCentre);
  const int32_t count = static_cast<int32_t>(pages.size());
  // Whole-number division: what doesn't divide evenly stays free to the right of the last tab, and
  // the group is made just as wide as its tabs.
  const int32_t tabWidth = (kScreenWidth - 16) / count;
  Cobbox& tabs =
      s.Group(root, "SUBDEPTX", At(8, kTabTop, tabWidth * count, kTabHeight), 0, kSubDepartmentTab, department);
  int32_t page = 0;
  for (const char* name : pages) {
    // Placed within the group, so the first tab starts at 0, not 8. The tab's value counts from 0.
    s.RadioEntry(tabs, ("Tab" + std::to_string(page)).c_str(), At(page * tabWidth, 0, tabWidth - 2, kTabHeight), name,
                 page, 0);
    ++page;
  }
  s.Box(root, "PAGEHOST", At(8, kPageTop, kPageWidth, kPageHeight), style::kNone, object_flags::kPassThrough);
  // The cabinet covers the page while open; the page's tabs close it.
  s.Button(root, "Cabinet", At(kScreenWidth - 96, 8, 88, 24), "Cabinet", kOpenCabinet, 0,
           "The department's cabinet posts");
  // Same rectangle as "PAGEHOST", so the two must be moved or resized together.
  s.Box(root, "GAM_B3", At(8, kPageTop, kPageWidth, kPageHeight), style::kNone, object_flags::kPassThrough);
}

// The name joins prefix and number: "STA" and 1 give "STA2_1". Only the root is returned; the
// builder is the newest entry of "built" until another is added.
Cobjects& DepartmentPage(std::deque<ScreenBuilder>& built, ScreenList& list, const char* prefix, int32_t page) {
  ScreenBuilder& s = built.emplace_back(list, std::string(prefix) + "2_" + std::to_string(page),
                                        At(0, 0, kPageWidth, kPageHeight), style::kNone);
  return s.root();
}

void Caption(ScreenBuilder& s, Cobjects& page, const char* name, int32_t y, const char* text) {
  s.Text(page, name, At(0, y, kPageWidth, 18), style::kSmallText, text);
}

// The suffixes L, S and V keep the names of the row's parts apart. The slider is 8 lower and 8
// less high than the row's 22, so at y 24 it spans 28 to 42, centred beside its label.
void SliderRow(ScreenBuilder& s, Cobjects& page, const char* name, int32_t y, const char* label, int32_t action,
               int32_t display, int32_t valueDisplay, int32_t entry, int32_t format) {
  const std::string base(name);
  s.Text(page, (base + "L").c_str(), At(0, y, kLabelWidth, kRowHeight), style::kText, label);
  Cobslidebar& bar =
      s.SlideBar(page, (base + "S").c_str(),
                 At(kLabelWidth, y + 4, kPageWidth - kLabelWidth - kValueWidth - 8, kRowHeight - 8), action, display);
  bar.udef = entry;
  // Without a value display the slider keeps its width, so it still lines up with rows that have
  // one; "format" then goes unused.
  if (valueDisplay != 0) {
    Cobstring& value = s.Text(page, (base + "V").c_str(), At(kPageWidth - kValueWidth, y, kValueWidth, kRowHeight),
                              style::kText, "", kJustRight);
    value.data = valueDisplay;
    // The same entry as the slider's, so that both stand for one item.
    value.udef = entry;
    value.dataFormat = format;
  }
}

Coblistbox& SlotList(ScreenBuilder& s, Cobjects& page, const char* name, Cell rect, int32_t display, int32_t action,
                     uint8_t slot) {
  Coblistbox& list = s.List(page, name, rect, display, action);
  list.udefxc[binding::kSlotByte] = slot;
  // One row is picked at a time: choosing the row already picked (as the refresh does when it keeps
  // the pick) tells nobody, so the action runs only on a change.
  list.flags |= list_box_flags::kRadioList;
  return list;
}

// The slot goes into its own byte, apart from the action's value, so a button can carry both.
Cobstring& SlotButton(ScreenBuilder& s, Cobjects& page, const char* name, Cell rect, const char* text, int32_t action,
                      int32_t value, uint8_t slot, const char* toolTip) {
  Cobstring& button = s.Button(page, name, rect, text, action, value, toolTip);
  button.udefxc[binding::kSlotByte] = slot;
  return button;
}

}  // namespace department_parts
