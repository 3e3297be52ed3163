// The state refresh's tooltips from the localised word lists and the training levels: the entries
// of a choice (the direct children by value) take one word each, and a few objects take their own
// by their value.
#include <array>
#include <span>
#include <string>

#include "data/localized_texts.h"
#include "gui/gui_object.h"
#include "screens/game_interface.h"
#include "screens/state_refresh_call.h"
#include "world/world.h"

namespace {

using Words = std::span<const std::string>;

// An index outside the list gives an empty text instead of a read past its end, so callers may
// pass ranges longer than a list or an unchecked udef. Otherwise the pointer is into the list's
// own string; nothing is copied.
const char* Word(Words words, int index) {
  return index >= 0 && index < static_cast<int>(words.size()) ? words[static_cast<size_t>(index)].c_str() : "";
}

// Child i (first..last) takes word i + shift.
void ChildTooltips(Cobjects& object, Words words, int first, int last, int shift = 0) {
  // Both ends are included, and a value without a child is skipped. With shift 1, child 0 takes
  // word 1 and child 2 takes word 3.
  for (int i = first; i <= last; ++i)
    if (Cobjects* child = object.FindByValue(i, 1, true, 0)) child->SetToolTip(Word(words, i + shift), 0);
}

Words SubDepartmentWords(const LocalizedTexts& t, int department) {
  // The position in this array is the department number, so the order matters. The array is local,
  // but the spans view strings held by t and so outlive it.
  const std::array<Words, 8> lists = {t.lansubdept, t.prosubdept, t.ressubdept, t.tresubdept,
                                      t.stasubdept, t.opssubdept, t.defsubdept, t.unisubdept};
  return department >= 0 && department < 8 ? lists[static_cast<size_t>(department)] : Words{};
}

Words InitiativeWords(const LocalizedTexts& t, int branch) {
  switch (branch) {
    case 0:
      return t.landinit;
    case 1:
      return t.airinit;
    case 2:
      return t.seainit;
    default:
      return {};
  }
}

// The training choice: entry i (1..6) shows the name of training level i + 1.
void TrainingTooltips(Cobjects& object, const CWorld& world) {
  // Reads levels 2 to 7 without the bounds check Word makes, so world.training must hold at least
  // eight entries.
  for (int i = 1; i <= 6; ++i)
    if (Cobjects* child = object.FindByValue(i, 1, true, 0))
      child->SetToolTip(world.training[static_cast<size_t>(i + 1)].name.c_str(), 0);
}

}  // namespace

// The object's data picks the case, and in some cases its udef then picks the list or the word.
// True means the number is handled here, even if no tooltip changed; false is returned before
// anything is touched.
bool RunTooltipCase(StateCall& c) {
  const LocalizedTexts& t = LocalTexts();
  Cobjects& o = c.object;
  const auto radioOff = [&] { o.ClearRadioSiblings(false); };
  const auto slotNone = [&] { c.ui.slotValues[static_cast<size_t>(c.slot)] = BindingValue::Number(-1); };
  switch (o.data) {
    case 167:
      ChildTooltips(o, InitiativeWords(t, o.udef), 0, 4);
      break;
    case 225:
      ChildTooltips(o, t.resinfo, 0, 2, 1);
      break;
    case 515:
      // Zero lies outside the entries 1 to 6 that get tooltips.
      c.ui.slotValues[static_cast<size_t>(c.slot)] = BindingValue::Number(0);
      TrainingTooltips(o, c.world);
      break;
    case 532:
      ChildTooltips(o, t.buildmilbranch, 0, 3);
      break;
    case 606:
      ChildTooltips(o, t.techcategory, 0, 6);
      break;
    case 607:
      ChildTooltips(o, t.milclass, 0, 21);
      break;
    case 608:
      ChildTooltips(o, t.milplatformtype, 0, 4);
      break;
    case 647:
      ChildTooltips(o, t.resinfounit, 0, 2, 1);
      break;
    case 680:
      ChildTooltips(o, t.departments, 0, 8);
      break;
    case 681:
    case 2062:
      ChildTooltips(o, SubDepartmentWords(t, o.udef), 0, 9);
      break;
    case 687:
      ChildTooltips(o, SubDepartmentWords(t, o.udef), 0, 9);
      radioOff();
      break;
    case 859:
      ChildTooltips(o, t.tradeitems, 0, 12);
      break;
    case 901:
      ChildTooltips(o, t.socialst, 0, 7);
      slotNone();
      radioOff();
      break;
    case 909:
      ChildTooltips(o, t.taxest, 0, 7);
      slotNone();
      radioOff();
      break;
    case 1136:
      ChildTooltips(o, t.payfrequency, 0, 4);
      break;
    case 2230:
      ChildTooltips(o, t.bzpriority, 0, 3);
      break;
    case 2231:
      ChildTooltips(o, t.bzfocus, 0, 3);
      break;
    case 2232:
      ChildTooltips(o, t.thpriority, 0, 3);
      break;
    case 2233:
      ChildTooltips(o, t.thfocus, 0, 3);
      break;
    case 2234:
      ChildTooltips(o, t.thdipfocus, 0, 3);
      break;
    case 2235:
      ChildTooltips(o, t.thespfocus, 0, 3);
      break;
    case 2491:
      ChildTooltips(o, t.levelword, 1, 4);
      break;
    case 139:
      o.SetToolTip(Word(t.defcons, o.udef), 0);
      break;
    case 1153:
      // Zero and up pick a product's word, -1 takes the fixed word 3 of hexspec, and anything
      // lower keeps its tooltip yet still counts as handled.
      if (o.udef >= 0)
        o.SetToolTip(Word(t.products, o.udef), 0);
      else if (o.udef == -1)
        o.SetToolTip(Word(t.hexspec, 3), 0);
      break;
    default:
      return false;
  }
  return true;
}
