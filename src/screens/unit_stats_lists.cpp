/*
 * Fills the statistics popup's list with the members of a unit's stack. FillUnitStatsList takes a
 * read hold on the world first and keeps it until it returns. The load row goes straight into the
 * list, while the members are gathered by group in a ListFill and become rows only at Emit. When
 * Emit reports no rows, one explanation row takes their place. The list's filterMask steers the
 * load row, the choice of members and the wording of the explanation.
 */
#include "screens/unit_stats_lists.h"

#include <string>
#include <vector>

#include "data/localized_texts.h"
#include "data/number_text.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "units/unit_shared_reads.h"
#include "units/unit_stack.h"
#include "units/unit_stack_values.h"
#include "world/world.h"

namespace {

constexpr int kGroups = 2;
// kAny is part of both masks, so a filter with that bit admits attached and free members alike.
constexpr uint32_t kAttachedKinds = unit_stats_filter::kAttached | unit_stats_filter::kAny;
constexpr uint32_t kFreeKinds = unit_stats_filter::kFree | unit_stats_filter::kAny;

std::string Amount(double value) {
  char buffer[kNumberTextChars + 1];
  return FormatNumberText(buffer, value, false, 0, "", false, "", false, false);
}

// The value -1 and the cleared selectable flags keep the load and explanation rows apart from
// member rows, whose value is a unit.
void AddUnpickableRow(Coblistbox& list, const std::string& text) {
  if (Cobstring* row = list.AddTextRowCopy(text.c_str(), BindingValue::Number(-1), 0, 0, false, true))
    row->flags &= ~kSelectableRowFlags;
}

// The first match wins: a missing type, then a nonzero speedFigure, then an empty carrier.
const std::string& Explanation(const CUnitList& unit, uint32_t mask) {
  const LocalizedTexts& texts = LocalTexts();
  const UnitType* type = unit_reads::Type(unit);
  int phrase = unit_stats_phrase::kCarriesNothing;
  if (unit_reads::TypeNumber(unit) == 0 || type == nullptr) {
    phrase = unit_stats_phrase::kNoType;
  } else if (type->speedFigure != 0) {
    phrase = unit_stats_phrase::kCarriedKind;
  } else if ((mask & (unit_stats_filter::kLoadRow | unit_stats_filter::kFree)) && type->capacity > 0.0f) {
    // With a mask of 0 even a type with capacity falls through to kCarriesNothing.
    phrase = unit_stats_phrase::kEmptyCarrier;
  }
  return LocalizedEntry(texts.localphrases, phrase);
}

}  // namespace

int32_t FillUnitStatsList(CGameInterface& ui, Coblistbox& list, CUnitList* unit, bool grouped) {
  CHap* const templates[kGroups] = {ui.RowTemplate("USTAT1B_LB1"), ui.RowTemplate("USTAT1B_LB2")};
  CWorld& world = ui.TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, kGroups);
  if (unit == nullptr) {
    fill.Finish(nullptr, false);
    return 0;
  }
  const uint32_t mask = list.filterMask;
  const UnitType* type = unit_reads::Type(*unit);
  if ((mask & unit_stats_filter::kLoadRow) && type != nullptr && type->capacity > 0.0f) {
    const double load = StackLoad(world, *unit, true, true, true);
    // The type's capacity is per point of strength: 2.5 at strength 4 gives 10.
    const double capacity = static_cast<double>(type->capacity) * LoadUnitField(unit->rec.strength);
    AddUnpickableRow(list, Amount(load) + " / " + Amount(capacity));
  }
  int32_t listed = 0;
  if (LoadUnitField(unit->rec.carrier) == 0 && LoadUnitField(unit->rec.stackNext) != 0) {
    for (CUnitList* member : StackMembers(world, *unit)) {
      if (!(LoadUnitField(member->rec.strength) > 0.0f)) continue;
      const bool attached = (unit_reads::Flags(*member) & unit_flags::kCarried) != 0;
      const uint32_t kinds = attached ? kAttachedKinds : kFreeKinds;
      if (mask != 0 && (kinds & mask) == 0) continue;
      const int group = attached ? 1 : 0;
      ++listed;
      // The member is already counted here, so the return value includes members whose group shows
      // no rows.
      if (!ListsGroupRows(list, grouped, group)) continue;
      const UnitType* memberType = unit_reads::Type(*member);
      const std::string name = memberType != nullptr ? memberType->name : std::string();
      const BindingValue value = BindingValue::Reference(member);
      if (list.sortByValue == 0) {
        fill.AddByText(group, value, name, name);
      } else {
        // Negated so that larger classes come first: class 7 gets key -7, ahead of class 3 with
        // -3.
        fill.AddByKey(group, value, memberType != nullptr ? -static_cast<float>(memberType->classIndex) : 0.0f, name);
      }
    }
  }
  ListFill::RowOptions options;
  options.grouped = grouped;
  const int rows = fill.Emit(templates, options);
  fill.Finish(nullptr, false);
  if (rows == 0) AddUnpickableRow(list, Explanation(*unit, mask));
  return listed;
}
