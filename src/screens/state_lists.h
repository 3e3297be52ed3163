#pragma once
// The region lists of the state department and the score popup, the theatre list, a counted run of
// values and the twelve fixed choices.
#include <cstdint>

class CGameInterface;
class CHap;
class Coblistbox;
class CRegion;
class CWorld;

// What a region list sorts by: a text (the name) or a number (listed largest first).
struct RegionSortKey {
  bool byName = false;
  float number = 0.0f;
};

// The figure of region `region` (its number `n`) that sort code `code` selects, toward the
// reference region. Codes 61..104 address the product rows: product (code - 61) mod 11 in the column
// of code 10 + (code - 61) div 11. A code without its own figure gives the region number.
RegionSortKey RegionSortFigure(CWorld& world, const CRegion& region, int n, int code, int reference);

struct StateListRequest {
  CHap* rowTemplate = nullptr;
  int32_t referenceRegion = 0;
  int32_t groupMode = 0;  // 0 continent, 1 32 groups, 2 four groups, 3 the theatre of the capital
  int32_t sortCode = 1;
  bool skipReference = false;  // the reference region comes first, in a row of its own
  bool positiveOnly = false;   // a number key of 0 or less is not listed
  bool grouped = false;
  bool textRows = false;
};

// Every active region of the player slots, filtered by the list's filterMask (0x80000000 every
// region; 0x1 regions whose theatre set holds the selected theatre, 0x2 those whose capital lies in
// it; 0x4 leaves out regions with a parent region), grouped and sorted as asked, rows valued by the
// region number. Counts each region in its group. Returns the number counted.
int32_t FillStateList(CGameInterface& ui, Coblistbox& list, const StateListRequest& request, int32_t* totalCount,
                      int32_t* activeCount);

// The theatre of the region's capital (the confirmed one), or -1 without one on the map.
int CapitalTheatre(const CWorld& world, const CRegion& region);

// The named theatres (slots 0..31), sorted by name (sort mode 1) or by their value, largest first,
// rows of the list's row template (or text rows of their names) valued by the slot.
int32_t FillTheatreList(CGameInterface& ui, Coblistbox& list, int32_t sortMode, bool positiveOnly, bool textRows,
                        int32_t* totalCount);

// The values 0..count-1, ascending or descending, as rows of `rowTemplate`.
void FillSortedValueList(Coblistbox& list, CHap* rowTemplate, int32_t count, bool ascending);

// The twelve fixed choices, valued 10..21: rows of the list's row template, else text rows of the
// victory conditions' texts.
void FillFixedChoiceList(Coblistbox& list);
