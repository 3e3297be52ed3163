// 1432: the tip's words; 1433: its picture (two bitmap styles and a frame), centred across its
// parent; 1434 to 1438: the department link, shown only when the tip names a department: its
// picture (frame: the department), its name, the sub-department's picture and name, and the button.
#include "screens/tip_of_day_display_cases.h"

#include <array>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "gui/interface_tables.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/object_style.h"
#include "gui/style_tables.h"
#include "screens/display_case_helpers.h"
#include "screens/tip_of_day.h"

namespace {

// The picture columns of a tip: its two bitmap styles (the first 0: no picture) and its frame.
constexpr int kTipFirstStyleColumn = 1;
constexpr int kTipSecondStyleColumn = 2;
constexpr int kTipFrameColumn = 3;
// The department pictures' bitmap styles follow one another from this one, department 0 first.
constexpr int32_t kDepartmentBitmapStyleBase = 34;

const TipOfDayRow* CurrentTip() {
  const int32_t tip = Options().nextTipOfDay;
  const std::vector<TipOfDayRow>& tips = UiTables().tipsOfDay;
  if (tip < 0 || tip >= kTipOfDayCount || static_cast<size_t>(tip) >= tips.size()) return nullptr;
  return &tips[static_cast<size_t>(tip)];
}

int32_t TipDepartment(const TipOfDayRow* tip) { return tip != nullptr ? tip->values[kTipDepartmentColumn] : 0; }

void TipText(DisplayCall& call) {
  const TipOfDayRow* tip = CurrentTip();
  if (call.views.words != nullptr) call.views.words->SetText(tip != nullptr ? tip->text.c_str() : "", 0, false);
  call.KeepText();
}

void TipPicture(DisplayCall& call) {
  call.KeepText();
  const TipOfDayRow* tip = CurrentTip();
  call.visible = tip != nullptr && tip->values[kTipFirstStyleColumn] != 0;
  Cobddbitmap* picture = call.views.picture;
  if (!call.visible || picture == nullptr) return;
  picture->bitmapStyles = {tip->values[kTipFirstStyleColumn], tip->values[kTipSecondStyleColumn]};
  ShowFrame(call, tip->values[kTipFrameColumn]);
  ObRect& rect = picture->rect;
  const int32_t width = rect[2] - rect[0];
  int32_t height = rect[3] - rect[1];
  if (const BitmapStyle* style = BitmapStyleEntry(picture->bitmapStyles[0])) {
    height = style->normalCell[3] - style->normalCell[1];
  }
  int32_t left = rect[0];
  if (const Cobjects* parent = picture->parent) left = (parent->rect[2] - parent->rect[0] - width) / 2;
  rect = {left, rect[1], left + width, rect[1] + height};
}

void DepartmentPicture(DisplayCall& call) {
  call.KeepText();
  const int32_t department = TipDepartment(CurrentTip());
  call.visible = department != 0;
  if (call.visible) ShowFrame(call, department);
}

void DepartmentName(DisplayCall& call) {
  const int32_t department = TipDepartment(CurrentTip());
  call.visible = department != 0;
  if (call.visible) call.HandText(LocalizedEntry(LocalTexts().departments, department));
}

void SubDepartmentPicture(DisplayCall& call) {
  call.KeepText();
  const TipOfDayRow* tip = CurrentTip();
  const int32_t department = TipDepartment(tip);
  call.visible = department != 0;
  if (!call.visible || call.views.picture == nullptr) return;
  call.views.picture->bitmapStyles[0] = department + kDepartmentBitmapStyleBase;
  ShowFrame(call, tip->values[kTipSubDepartmentColumn]);
}

// Entry `sub` of department `department`'s own list of sub-department names.
const std::string& SubDepartmentWord(int32_t department, int32_t sub) {
  static const std::string kNone;
  const LocalizedTexts& t = LocalTexts();
  const std::array<const std::array<std::string, 10>*, 8> lists = {
      &t.lansubdept, &t.prosubdept, &t.ressubdept, &t.tresubdept,
      &t.stasubdept, &t.opssubdept, &t.defsubdept, &t.unisubdept,
  };
  if (department < 0 || department >= static_cast<int32_t>(lists.size())) return kNone;
  return LocalizedEntry(*lists[static_cast<size_t>(department)], sub);
}

void SubDepartmentName(DisplayCall& call) {
  const TipOfDayRow* tip = CurrentTip();
  const int32_t department = TipDepartment(tip);
  call.visible = department != 0;
  if (call.visible) call.HandText(SubDepartmentWord(department, tip->values[kTipSubDepartmentColumn]));
}

void DepartmentLink(DisplayCall& call) {
  call.KeepText();
  call.visible = TipDepartment(CurrentTip()) != 0;
}

constexpr CaseEntry kCases[] = {
    {1432, TipText},        {1433, TipPicture},           {1434, DepartmentPicture},
    {1435, DepartmentName}, {1436, SubDepartmentPicture}, {1437, SubDepartmentName},
    {1438, DepartmentLink},
};

}  // namespace

std::span<const CaseEntry> TipOfDayDisplayCases() { return kCases; }
