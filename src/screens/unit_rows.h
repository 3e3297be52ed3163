#pragma once
// What the unit lists share: which groups a list shows rows of, and a unit as a row, labelled and
// sorted as the list asks.
class CUnitList;
class CWorld;
class Coblistbox;
class ListFill;

// Groups open and close by their header rows: a grouped list lists the rows of its open group only,
// a list without a header template (or not grouped) every group's.
bool ListsGroupRows(const Coblistbox& list, bool grouped, int bucket);

// How a list sorted by type number orders it.
enum class TypeNumberOrder { kAscending, kDescending };

// The unit gathered into the bucket under its label (FormatLabel, full), keyed by the list's sort
// selector: 1 the label, 4 the position (column x 10,000 + row), else the type number (ascending
// unless the list asks otherwise).
void GatherUnitRow(CWorld& world, const Coblistbox& list, ListFill& fill, int bucket, CUnitList* unit,
                   TypeNumberOrder typeOrder = TypeNumberOrder::kAscending);

// The gathered units become rows (text rows of their labels with textRows); a grouped list heads
// every group, an empty one too. Only the groups named in shownGroups (bit g for group g) show at
// all, header and rows.
void EmitUnitRows(ListFill& fill, bool grouped, bool textRows, uint32_t shownGroups = 0xFFFFFFFFu);
