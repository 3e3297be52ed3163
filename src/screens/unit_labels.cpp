/*
 * Builds the texts that stand for a unit on screen. FormatName and FormatLabel answer a null unit
 * first, then hold the units lock until the text is finished; the helpers take no lock themselves,
 * so they must be called under that hold. FormatLabel is a chain of early returns in order of
 * precedence, ending in a designation with the short class name. FormatHexCoordinates stands apart
 * and writes straight into a list.
 */
#include "screens/unit_labels.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/ob_list_box.h"
#include "screens/interface_texts.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kHiddenIdentity = 1u << 29;  // stateFlags: the unit shows as its type only
// FormatLabel gives these types their bare name. NameOf tests kPooled alone, so a structure's full
// name still carries its serial and class.
constexpr uint32_t kPlainTypeFlags = unit_type_flags::kStructure | unit_type_flags::kPooled;
constexpr uint32_t kFriendly = relation_mask::kSelf | relation_mask::kAllied;

std::string Cut(std::string text) {
  if (text.size() > kUnitLabelLimit) text.resize(kUnitLabelLimit);
  return text;
}

// The arguments go to a C variadic call, so strings must be passed as c_str().
template <typename... Args>
std::string Printed(const char* format, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return Cut(text);
}

const std::string& TypeName(const CUnitList& unit) {
  // Static because the function returns a reference, which must outlive the call for a unit
  // without a type.
  static const std::string kNone;
  return unit.type != nullptr ? unit.type->name : kNone;
}

bool HiddenIdentity(const CUnitList& unit) { return (LoadUnitField(unit.rec.stateFlags) & kHiddenIdentity) != 0; }

// The group number to show: a unit's group is the local player's own business.
int ShownGroup(const CWorld& world, const CUnitList& unit) {
  // For another region's unit this is 0, which callers take as "leave out the brackets".
  return LoadUnitField(unit.rec.owner) == LocalRegionIndex(world) ? LoadUnitField(unit.rec.groupNumber) : 0;
}

// "[group] serial<suffix> <class>" (without the group when it is not shown), then `tail` if any.
// Put together piece by piece rather than printed: a region's unit list labels thousands of units,
// and the formatted print was a quarter of its fill.
std::string Designation(const CWorld& world, const CUnitList& unit, const std::string& className,
                        const std::string* tail) {
  const LocalizedTexts& texts = LocalTexts();
  const int group = ShownGroup(world, unit);
  const int serial = LoadUnitField(unit.rec.serial);
  std::string text;
  if (group != 0) text.append("[").append(std::to_string(group)).append("] ");
  text.append(std::to_string(serial))
      .append(OrdinalSuffix(texts, serial).c_str())
      .append(" ")
      .append(className.c_str());
  text = Cut(std::move(text));
  // The tail gets only the room that is left: after a head of 30 characters, a space and four
  // characters of it survive the cut.
  if (tail != nullptr) text.append(" ").append(tail->c_str());
  return Cut(std::move(text));
}

std::string NameOf(CWorld& world, const CUnitList& unit) {
  const bool plain = unit.type == nullptr || (unit.type->typeFlags & unit_type_flags::kPooled) != 0;
  // A missing type counts as plain and leaves here, so the class lookup below can rely on
  // unit.type.
  if (plain || HiddenIdentity(unit)) return Cut(TypeName(unit));
  const std::string& longClass = LocalizedEntry(LocalTexts().milclass, unit.type->classIndex);
  return Designation(world, unit, longClass, &TypeName(unit));
}

}  // namespace

std::string FormatName(CWorld& world, const CUnitList* unit) {
  if (unit == nullptr) return {};
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  return NameOf(world, *unit);
}

std::string FormatLabel(CWorld& world, const CUnitList* unit, bool full) {
  if (unit == nullptr) return {};
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const CUnitList& u = *unit;
  if (!full && !u.ownedText.empty()) {
    const int group = ShownGroup(world, u);
    // Group 12 with the text "Old Guard" gives "[12] Old Guard".
    return group != 0 ? Printed("[%d] %s", group, u.ownedText.c_str()) : Cut(u.ownedText);
  }
  if (u.type == nullptr || (u.type->typeFlags & kPlainTypeFlags) != 0 || HiddenIdentity(u)) return Cut(TypeName(u));
  const uint32_t options = Options().flagWords[0];
  // Both bits are masked so that kFullName overrides kTypeNameOnly: 0x1000 alone ends here, 0x3000
  // goes on.
  if ((options & (unit_label_options::kTypeNameOnly | unit_label_options::kFullName)) ==
      unit_label_options::kTypeNameOnly)
    return Cut(TypeName(u));
  const bool deploying = (LoadOrderWord(u.rec.workingOrders, 15) & order_word15::kUnderRepair) != 0;
  if (u.IsLive() && deploying) return Cut(TypeName(u));
  const CRegion* local = world.localRegion;
  // Without a local region no relation can be tested, so the unit is treated like a stranger's.
  if (local == nullptr || !local->HasRelation(true, LoadUnitField(u.rec.owner), kFriendly)) return Cut(TypeName(u));
  if (full && (options & unit_label_options::kFullName) != 0) return NameOf(world, u);
  // Also reached when `full` is asked but the option is off. The null tail leaves out the type
  // name.
  return Designation(world, u, LocalizedEntry(LocalTexts().milclassshort, u.type->classIndex), nullptr);
}

void FormatHexCoordinates(Coblistbox& list, uint32_t hex) {
  // The selection is saved before the clear and restored once the new row is in.
  list.SaveSelection();
  list.Clear(true);
  char text[32];
  // Hex 0x000C0005 has column 5 and row 12, giving "X:005 Y:012".
  std::snprintf(text, sizeof text, "X:%03d Y:%03d", HexColumn(hex), HexRow(hex));
  list.AddTextRowCopy(text, BindingValue::Number(0), 0, 0, false, true);
  list.RestoreSelection(false);
}
