#pragma once
// The production department's list of the eleven products.
#include <cstdint>

class CGameInterface;
class Coblistbox;

// Counts the placed producing units per product into the controller's productionCounts (a unit
// counts for every product its type's output row names), filtered by owner and second owner as the
// land list filters (the scope selector widens them), and lists the eleven products 0..10 in order
// as rows of "PRO1_LB1". Every placed unit that passed the filters counts in `totalCount`, those not
// in the reserve in `activeCount`. Returns the number of rows.
int32_t FillProductionList(CGameInterface& ui, Coblistbox& list, int32_t ownerFilter, int32_t secondFilter,
                           int32_t* totalCount, int32_t* activeCount);

// Product kinds a detail list's filterMask selects, and the summary rows' option.
namespace product_kind {
inline constexpr uint32_t kAny = 0x1;
inline constexpr uint32_t kMade = 0x2;            // the region makes some of it
inline constexpr uint32_t kUsedBySelected = 0x4;  // the selected product needs it
inline constexpr uint32_t kUsesSelected = 0x8;    // it needs the selected product
inline constexpr uint32_t kSummary = 0x10;        // two summary rows for the selected product
}  // namespace product_kind

// Where the summary rows' labels live among the localised phrases (each "%s" takes the next text).
namespace product_phrase {
inline constexpr int kMilitaryOutput = 77;  // products 3 and 10: the label, the amount, the unit
inline constexpr int kCivilOutput = 78;     // the other products
// The amount, the unit. Not 79: the stock panel shows entry 79 for a stock that never runs out.
inline constexpr int kCivilUse = 84;
}  // namespace product_phrase

// The bound region's products whose kinds share a bit with the list's filterMask, keyed by the sort
// selector (1 production, 2 the link to the selected product, else the product number; largest
// first), as rows of the list's row template or text rows of the product names, valued by the
// product. With kSummary, up to two rows valued 11 for the selected product: its output (yearly
// unless the per-year option is on) from "PRO2_LBM" (products 3 and 10) or "PRO2_LBC", and its civil
// use from "PRO2_LBCIV", or text rows when those screens are missing. Returns the number listed.
int32_t FillProductionDetailList(CGameInterface& ui, Coblistbox& list, bool grouped, bool textRows, int32_t* totalCount,
                                 int32_t* activeCount);
