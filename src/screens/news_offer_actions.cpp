/*
 * A table pairs action ids with small bodies that work on an already resolved ActionContext. The
 * news bodies pass the bound item to the controller or change its flags in place, while the offer
 * bodies edit the draft directly. Bodies that need an item or a draft do nothing when the context
 * has none.
 */
#include "screens/news_offer_actions.h"

#include <algorithm>

#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "regions/dip_offer.h"
#include "screens/game_interface.h"
#include "screens/map_unit_actions.h"
#include "world/news_list.h"
#include "world/world.h"

namespace {

// A news item's own flag that the news list's check box keeps.
constexpr uint32_t kKeptNewsItem = 0x80;
constexpr uint32_t kLastOfferChoice = 2;

void StartReply(ActionContext& c) {
  // The object's udef is the reply mode: 0 answers the sender alone, another value the other
  // recipients as well.
  if (c.boundItem != nullptr) c.ui.StartNewsReply(c.boundItem, c.object.udef);
}
void SendReply(ActionContext& c) { c.ui.SendNewsReply(); }
void DeleteItem(ActionContext& c) {
  c.ui.Gui().ClosePopups();
  if (c.boundItem != nullptr) c.ui.DeleteNewsItem(c.boundItem);
}
// 1001: the item's first value is the hex it tells of.
void CentreOnItem(ActionContext& c) {
  if (c.boundItem != nullptr) SelectAndCentreOnHex(c, c.boundItem->GetValue(c.world, 0));
}
void KeepItem(ActionContext& c) {
  if (c.boundItem == nullptr) return;
  uint32_t& flags = c.boundItem->rec.flags;
  flags = c.Checked() ? flags | kKeptNewsItem : flags & ~kKeptNewsItem;
}

// 868: the list being drafted empties; its slot shows no pick.
void ClearOfferList(ActionContext& c) {
  if (c.editedOfferItems != nullptr) c.editedOfferItems->Clear();
  // Written directly because the common exit recomputes this flag only for a visible list box; the
  // slot value below is written back by that exit.
  c.ui.slotHasRow[static_cast<size_t>(c.slot)] = 0;
  c.slotValue = BindingValue::Number(0);
}
void OfferChoice(ActionContext& c) {
  if (c.editedOffer != nullptr)
    c.editedOffer->byteTerm =
        static_cast<uint8_t>(std::min<uint32_t>(static_cast<uint32_t>(c.object.GetValue()), kLastOfferChoice));
}
void OfferListFlag(ActionContext& c) {
  if (c.editedOfferItems == nullptr) return;
  uint32_t& flags = c.editedOfferItems->stateFlags;
  flags = c.Checked() ? flags | offer_item_flags::kMayBeEmpty : flags & ~offer_item_flags::kMayBeEmpty;
}

constexpr BodyEntry kNewsOfferBodies[] = {
    {1000, StartReply}, {1001, CentreOnItem},  {1002, SendReply},   {1013, DeleteItem},
    {1064, KeepItem},   {868, ClearOfferList}, {1277, OfferChoice}, {1282, OfferListFlag},
};

}  // namespace

std::span<const BodyEntry> NewsOfferActions() { return kNewsOfferBodies; }
