#pragma once
// What an object of a screen shows is chosen by its four binding bytes ("obUdefxc"): a region code,
// a value code, a hex code and a slot byte. Each is a number 0..99 or a character. The content
// refresh turns them into the object's data sources: a binding slot, a bound hex, a bound value with
// the unit, unit type, news item and item entry it implies, a bound region and the region shown.
//
// Values are BindingValues: the object's "obUdef", a screen's open parameter and root value are
// numbers unless the program itself made them references (a row screen opened with a unit); a
// number of any size or sign is never taken for a record.
#include <array>
#include <cstdint>

#include "screens/binding_value.h"

class CGameInterface;
class CHap;
class CNewsList;
class CRegion;
class CResearchList;
class CUnitList;
class Coblistbox;
class Cobjects;
class CWorld;
struct DipOfferItems;
struct HexCell;
struct UnitType;

// The binding bytes in "obUdefxc" order, and the character codes they share.
namespace binding_byte {
inline constexpr int kRegion = 0;
inline constexpr int kValue = 1;
inline constexpr int kHex = 2;
inline constexpr int kSlot = 3;

inline constexpr uint8_t kRootUnit = 'X';           // value code: the root value as a unit
inline constexpr uint8_t kParamUnit = 'Y';          // value code: the open parameter as a unit
// value code: the type of the structure at the root value's position
inline constexpr uint8_t kRootStructureType = '`';
inline constexpr uint8_t kRootValue = 'a';          // value code
inline constexpr uint8_t kRoot = 'b';               // the owner screen's root value
inline constexpr uint8_t kParam = 'c';              // the owner screen's open parameter
inline constexpr int kLastSlot = 99;
}  // namespace binding_byte

// Where one object's refresh takes its sources from.
struct BindingContext {
  CGameInterface& ui;
  CWorld& world;
  CHap& refreshed;  // the screen being refreshed
  CHap& owner;      // the screen that owns the object (the refreshed one for an object without one)
};

struct BindingSources {
  int slot = 0;                       // the binding slot, 0..99
  BindingValue slotValueAtEntry;      // the slot's value and selection flag when the refresh began
  uint8_t slotFlagAtEntry = 0;
  uint8_t ownSlotFlag = 0;            // the entries of the object's own slot byte
  Coblistbox* ownSlotList = nullptr;
  HexCell* hex = nullptr;
  BindingValue value;                 // the bound value
  CUnitList* unit = nullptr;
  const UnitType* unitType = nullptr;
  CNewsList* news = nullptr;
  BindingValue record;                // the bound value when it is a reference, else the number 0
  CResearchList* itemEntry = nullptr;
  CRegion* region = nullptr;          // never null while the world has a region for the local player
  int shownRegion = 0;                // the region number the object shows
  const DipOfferItems* offerItems = nullptr;
  bool shiftHeld = false;
};

// Resolves the object's binding bytes into its sources and leaves in the controller what the
// refresh records of every object: the binding slot, the per-year factor, the bound region number
// (before the shown region's replacements), the bound value and the screen's open parameter.
BindingSources ResolveBindingSources(const BindingContext& context, const Cobjects& object);

// The region a region number shows: the number itself, the focus region in place of the local
// player's, then the parent region when it has one other than the local player's.
int ShownRegionNumber(CGameInterface& ui, CWorld& world, int number);
