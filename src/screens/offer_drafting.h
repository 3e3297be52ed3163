#pragma once
// Drafting a diplomatic offer on the diplomacy screen: items put into one side of the draft (with
// the prerequisites they need), taken out (with what depends on them), the draft's running worth,
// and the draft opened toward a region and sent to it as offer news.
//
// Window thread only. The draft is the player's own; nothing here changes the world: a sent offer
// travels as a news item, and only the receiver's acceptance (command 180) carries it out.
#include <array>
#include <cstdint>
#include <string_view>

#include "screens/binding_value.h"
#include "screens/offer_item_defaults.h"

class CDipOffer;
class CGameInterface;
class CWorld;
struct DipOfferItems;

// The kinds of item the drafting operations take, and the candidate lists' kinds.
namespace offer_item_kind {
inline constexpr int kTreaty = 1;
inline constexpr int kTrade = 3;  // money or a product
inline constexpr int kTechnology = 4;
inline constexpr int kUnitType = 5;
inline constexpr int kUnit = 6;
inline constexpr int kTerritory = 8;     // territory item 1..4 (offer_territory.h)
inline constexpr int kSpecialUnit = 66;  // units of type class 8, listed as kind 6 once drafted
}  // namespace offer_item_kind

// The second value of an items-list row: what the row shows, and what RemoveOfferItem takes.
namespace offer_row {
inline constexpr int32_t kTreaty = 0;
inline constexpr int32_t kMoney = 1;
inline constexpr int32_t kUnit = 2;
inline constexpr int32_t kTerritory = 3;
inline constexpr int32_t kTechnology = 4;
inline constexpr int32_t kUnitType = 5;
inline constexpr int32_t kProduct = 6;
inline constexpr int32_t kAttachedUnit = 7;
}  // namespace offer_row

// A treaty candidate the two regions already share carries this on top of its slot: choosing it
// asks for the treaty's end.
inline constexpr int32_t kSharedTreatyMark = 1000;
// The treaty bytes of an item list: proposed, or the existing treaty to be ended.
inline constexpr uint8_t kTreatyProposed = 1;
inline constexpr uint8_t kTreatyEnded = 129;

// 1 when the slot, or a slot up its chain of parent treaties, is flagged in the list; a loop in the
// data ends the walk.
bool HasTreatyOrAncestor(const CWorld& world, const DipOfferItems& items, int slot);

// Who gives and who receives an item of a side: side 0, the local region gives to `region`;
// otherwise `region` gives to the local region.
struct OfferParties {
  int giver = 0;
  int receiver = 0;
};
OfferParties PartiesOf(const CWorld& world, int region, int side);

// Puts an item of `kind` into the list (or finds it there): a treaty (id = slot, plus
// kSharedTreatyMark to end a shared one), money (id kTradeItemMoney) or a product 0..10 from the
// giving side's defaults (an amount below 1 makes none; defaults naming an agreement end it), a
// technology or a unit type with each prerequisite the receiver lacks, a unit (id = the unit's id)
// with the count of the defaults as its quantity, a territory item 1..4 with the hexes it holds now
// (none when it holds none). With recompute the list's worth is counted again.
void GetOrCreateOfferItem(CWorld& world, DipOfferItems& items, int kind, int32_t id, int region, int side,
                          const OfferItemDefaults& defaults, bool recompute);

// Takes an item out by its items-list row (second value and value): a technology takes with it the
// technologies and unit types that need it; a territory item takes its hexes. With recompute the
// list's worth is counted again.
void RemoveOfferItem(CWorld& world, DipOfferItems& items, int32_t rowKind, const BindingValue& value, bool recompute);

// The money a side pays: its money items' payments times their count (0 counting once), agreements
// ended left out.
float MoneyTotal(const DipOfferItems& items);

// Counts the list's worth and its empty flag again (what the items list shows, without rows): money
// and goods (at the player's price) by their payments, ended agreements taken away, units at their
// quantity, unit types at their class scale and category weight, technologies by their time.
void RecountOfferItems(CWorld& world, DipOfferItems& items);

// Focuses the region and opens the diplomacy popup with a fresh draft toward it, read from
// `offerText` when one is given (asReply: an offer the region made, its two sides swapped so the
// draft answers it). Nothing for the local region or a number outside 1..255.
void OpenDiplomacyWithPlayer(CGameInterface& ui, int region, std::string_view offerText, bool asReply);

// Sends the draft: stamped with the tick and the day (open for its period), marked at war when the
// two regions are, its text written and posted to the receiver as offer news (405 for a reply, else
// 400) from the local region. False when no news item could be made (news off, an event the game
// data lacks) or the draft is empty both ways.
bool SubmitDiplomaticOffer(CWorld& world, CDipOffer& offer);
