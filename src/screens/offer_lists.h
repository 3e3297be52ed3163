#pragma once
// The diplomacy screen's lists: the agreements and treaties that bind two regions, the things one
// side of a draft could still put in (by kind of item), and the items of a draft with their worth.
// Each list is rebuilt at every refresh of its object; the selection is kept by the row's value.
#include <cstdint>

class CGameInterface;
class Coblistbox;
struct DipOfferItems;

// Text rows: with treaties, each named treaty slot that region A's working treaty set holds toward
// B (value = slot, second value 0); then each open agreement B pays to A: "%dx %s %s" (count, item,
// amount) or "%s %s" for a single payment, the amount as money or as the product's quantity (value
// = the agreement's id, second value 1 money, 6 goods).
void FillItemCountList(CGameInterface& ui, Coblistbox& list, int regionA, int regionB, bool withTreaties);

// The candidates of one kind (offer_item_kind) that one side of the draft (side 0: the local region
// gives to `region`; otherwise `region` gives) could still take in: treaties the pair's relation
// allows that neither the draft nor its parent treaties hold (value = slot, plus kSharedTreatyMark
// and the text after "End:" for a treaty they already share); money then products 0..10; technologies the giver knows
// and the receiver may learn (7 groups, by category); unit types the giver may build and the receiver may not (22
// groups by class, 5 while the branch filter is 3); the giver's own units of the branch filter (22 groups; only on the
// offered side, else one row that cannot be picked); the territory items whose hexes the giver holds
// that the draft does not hold yet (value = item 1..4, text rows). The current binding slot's group
// counts count every candidate.
// Returns what the selection's restore gave.
int32_t FillOfferCandidateList(CGameInterface& ui, Coblistbox& list, int kind, int region, int side,
                               const DipOfferItems* items);

// Text rows of a draft's items, in this order: treaties (an ended one after "End:"), money and goods,
// units, unit types, territory, technologies; the second value tells RemoveOfferItem what the row is
// (offer_row). The list's worth and empty flag are counted again as the rows are made. Returns what
// the selection's restore gave.
int32_t FillOfferItemsList(CGameInterface& ui, Coblistbox& list, DipOfferItems& items);
