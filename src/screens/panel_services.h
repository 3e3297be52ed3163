#pragma once
// Small services of the panels and their lists: texts of places and players, stepping through the
// regions, the cabinet page of a department, and list helpers. Texts are returned by value.
#include <cstdint>
#include <string>

struct CLList;
struct CGrowArray;
class CLListItem;
class Coblistbox;
class CUnitList;
class CWorld;
struct HexCell;
struct RegionSet;

// A cell's place-name index and level byte, read whole: the simulation thread names hexes and the
// end of day develops them while the screens read (docs/threads.md).
uint16_t LoadPlaceNameIndex(const HexCell& hex);
uint8_t LoadLevel(const HexCell& hex);

// The place name of the hex at `position` (at most 47 characters); empty when the position is off
// the map. With `withPosition`, a hex without a name gives "X:%03d Y:%03d" of its column and row.
std::string FormatHexPosition(const CWorld& world, uint32_t position, bool withPosition);

// A place {name, position}: its own name when set; empty for position 0; else the hex's place name
// or its column and row.
std::string FormatPlaceName(const CWorld& world, const std::string& name, uint32_t position);

// The names of the regions in the set (every region without one), "; " between them, each with
// " (" + its player's name + ")" in a network game. A list that grows past 1,003 characters ends
// with " ..." after a name, or "..." after a player's name.
std::string FormatPlayerNameList(const CWorld& world, const RegionSet* regions);

// "[%2d] %s" of the number and the text ("--" for a missing text).
std::string FormatIndexedName(int32_t number, const char* text);

// The next region from `current` by `step` (0 means -1), wrapping between 1 and the highest player
// slot, that is not `skip` and whose status is neither 0 nor 5 (eliminated). `current` itself when
// no other region qualifies.
int NextActiveRegion(const CWorld& world, int current, int step, int skip);

// The cabinet page of a department: department - 1 held to 0..5, with page 4 folded into 5 (the
// departments from 5 up share the last page).
int GetDepartmentPage(int department);

// The index of a hex in the map's cell array (row x width + column, the column wrapped into the
// map); -1 off the map.
int64_t HexIndexOf(const CWorld& world, uint32_t position);

// Whether the mask shares a bit with the first (which = 0) or second of two mask words.
bool TestOrderMask(const uint32_t (&words)[2], int which, uint32_t mask);

// Whether the list box shows no row.
bool ListBoxIsEmpty(const Coblistbox& list);

// The first item of the list whose data (CLListItem::GetData) is `key`, or null.
CLListItem* FindListItemByKey(CLList& list, const void* key);

// Copies every CLListEntry of `source` (payload and key) to the tail of `target`, which is emptied
// first unless `append` (its items freed).
void CopyListEntries(CLList& target, const CLList& source, bool append);

// Unlinks and frees the first item of the list whose data is `data`; nothing when none is.
void RemoveListEntryByData(CLList& list, const void* data);

// In an array of 4-byte values: the 1-based place of a value (0 when absent); the element at an
// index taken out (the rest moving down); the first element of a value taken out. An index outside
// the array, a missing value or an array of another element size changes nothing.
uint32_t FindArrayValue(const CGrowArray& array, uint32_t value);
void IntArrayRemoveAt(CGrowArray& array, int64_t index);
void IntArrayRemoveValue(CGrowArray& array, uint32_t value);

// The list's first row is chosen again, so that its scroll follows the selection.
void RestoreListScroll(Coblistbox& list);

// The n-th (from 0) unit on the hex's chain that is neither dead, placed nor attached and has a type,
// when that unit waits in the reserve by its confirmed orders (bit 1 of order word 15); else null.
CUnitList* FindNthSelectableUnitAtHex(CWorld& world, uint32_t position, int n);
