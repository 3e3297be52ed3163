#pragma once
// A diplomatic offer: what one region gives another, what it asks for, a few terms and a message.
// Offers travel between regions, machines and saved games only as text (FormatText, ParseText): in a
// news item to the receiving region and, once accepted, as the payload of command 180.
//
// The reader keeps no state outside the offer and its own CDataReader, so offers may be read on the
// simulation, window and AI threads at once.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "world/loans.h"

class CWorld;

inline constexpr int kOfferHexKinds = 4;
inline constexpr int kOfferTreatySlots = 128;  // slots 1..127
// A message longer than this is cut: it rides in news items and commands of bounded size.
inline constexpr size_t kMaxOfferMessage = 1024;
// The entry of the localised "tradeitems" list that names money (0..10 name the products).
inline constexpr int kTradeItemMoney = 12;

// Bits of CDipOffer::flags.
namespace offer_flags {
inline constexpr uint32_t kReply = 0x1;
inline constexpr uint32_t kSecond = 0x2;  // carried as the header's ninth number
}  // namespace offer_flags

// Bits of DipOfferItems::stateFlags.
namespace offer_item_flags {
inline constexpr uint32_t kMayBeEmpty = 0x1;  // the player let this side go empty ("Give nothing", "Ask nothing")
inline constexpr uint32_t kEmpty = 0x2;
}  // namespace offer_item_flags

// One side of an offer.
struct DipOfferItems {
  std::array<uint8_t, kOfferTreatySlots> treaties{};  // slot -> value; 0 = not in the list
  uint32_t hexKindMask = 0;                           // bit k: hexes[k] holds entries
  std::array<std::vector<uint32_t>, kOfferHexKinds> hexes;  // hex positions (column low, row high)
  std::vector<std::unique_ptr<CLoans>> trades;        // recurring payments in money or goods
  // Units by id (a unit may go away while an offer waits) and their values (0 = the unit's own).
  std::vector<uint32_t> unitIds;
  std::vector<int32_t> unitValues;
  std::vector<int32_t> techs;
  std::vector<int32_t> unitTypes;
  float value = 0;  // the list's worth, filled by the evaluation
  uint32_t stateFlags = 0;
  uint32_t droppedUnits = 0;  // units the text named that no longer exist (a deal cannot deliver them)

  // Empties the list; the arrays keep their storage.
  void Clear();
};

class CDipOffer {
 public:
  uint8_t toRegion = 0;
  uint8_t fromRegion = 0;
  uint8_t byteTerm = 0;
  std::array<uint32_t, 4> terms{};  // terms[2] is the expiry day
  DipOfferItems offered;            // what the sender gives
  DipOfferItems requested;          // what the sender asks for
  uint32_t flags = 0;               // offer_flags

  uint32_t ExpiryDay() const { return terms[2]; }
  const std::string& Message() const { return message_; }
  // Quotes become apostrophes and line breaks blanks, so the message cannot break the text form;
  // a message longer than kMaxOfferMessage is cut.
  void SetMessage(std::string_view text);

  // Clears both lists, the text and the message, the reply bit and the expiry day.
  void Clear();

  // Writes the text form into the offer's own buffer and returns it. Units valued 0 are written at
  // the unit's current strength.
  const std::string& FormatText(CWorld& world);
  const std::string& Text() const { return text_; }

  // Fills the offer from a text form: false, leaving the offer as it was, for a text without
  // "DIPOFFER"; false with the offer cleared for a text that is not valid (a territory kind outside
  // 0..3). A missing "ITEMSOFFER" or "ITEMSREQUEST" leaves the rest empty. Treaty slots outside
  // 1..127 and units that do not exist are dropped. With asReply the sender and receiver swap, and
  // so do the two lists. `territoryKinds` (when given) receives the territory kinds met.
  bool ParseText(CWorld& world, std::string_view text, bool asReply, uint32_t* territoryKinds = nullptr);

  // The readable description for news texts, at most `limit` bytes.
  std::string Describe(CWorld& world, size_t limit) const;

 private:
  std::string message_;
  std::string text_;
};
