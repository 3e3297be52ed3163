#pragma once
// A news item: one copy per receiving region. An item for a region that a remote player holds
// travels to that player's machine as system command 106: the 176-byte record followed by the
// definition text, the composed text and the offer text, each with its closing zero, the record's
// three text slots holding the texts' offsets from the start of the payload.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/intrusive_list.h"

class CWorld;

inline constexpr uint32_t kNewsRecordSize = 176;
inline constexpr int kNewsTextCount = 3;

static_assert(std::endian::native == std::endian::little, "records are copied as little-endian bytes");

struct NewsRecord {
  uint8_t listLinks[12];        // 0: the list links of the sender's copy; meaningless here
  uint32_t eventId;             // 12: event definition (0 = none)
  uint32_t mapPositions[2];     // 16: hex positions
  uint32_t dayNumber;           // 24
  uint32_t tick;                // 28
  uint32_t level;               // 32: the event definition's level
  uint8_t recipients[3][32];    // 36, 68, 100: three region sets, their union receives the item
  uint8_t subject;              // 132: the acting region the item names
  uint8_t tag;                  // 133: the raiser's tag
  uint16_t value;               // 134: a value the raiser gives (cleared by the constructor)
  uint8_t targetRegion;         // 136: the region whose list holds this copy
  uint8_t sourceRegion;         // 137
  uint8_t importance;           // 138
  uint8_t category;             // 139: the event definition's category
  uint32_t parameters[4];       // 140
  uint32_t textSlots[kNewsTextCount];  // 156: definition, composed, offer text; on the wire their
                                       // offsets in the payload (0 = none), 0 in memory
  uint32_t flags;               // 168
  uint32_t reserved172;
};
static_assert(sizeof(NewsRecord) == kNewsRecordSize);
static_assert(offsetof(NewsRecord, eventId) == 12);
static_assert(offsetof(NewsRecord, dayNumber) == 24);
static_assert(offsetof(NewsRecord, recipients) == 36);
static_assert(offsetof(NewsRecord, level) == 32);
static_assert(offsetof(NewsRecord, subject) == 132);
static_assert(offsetof(NewsRecord, value) == 134);
static_assert(offsetof(NewsRecord, category) == 139);
static_assert(offsetof(NewsRecord, targetRegion) == 136);
static_assert(offsetof(NewsRecord, parameters) == 140);
static_assert(offsetof(NewsRecord, textSlots) == 156);
static_assert(offsetof(NewsRecord, flags) == 168);

// Bits of NewsRecord::flags.
namespace news_flags {
inline constexpr uint32_t kFirstKind = 0x1;         // news of the first kind (its own sound option)
inline constexpr uint32_t kTwoRegions = 0x2;        // concerns two regions
inline constexpr uint32_t kPropagationBits = 0x3C;  // bits 2..5, cleared by propagation
inline constexpr uint32_t kFresh = 0x20;
inline constexpr uint32_t kAlternateText = 0x40;    // compose from the definition's alternate text
inline constexpr uint32_t kNeverExpires = 0x80;
inline constexpr uint32_t kPositionsFilled = 0x100;
}  // namespace news_flags

// Composed texts hold at most this many characters; parameter texts at most kNewsParameterChars.
inline constexpr size_t kNewsTextChars = 4095;
inline constexpr size_t kNewsParameterChars = 39;

class CNewsList : public CLListItem {
 public:
  // Links, texts and parameters clear; flags 0x1 and 0x20; the source region.
  explicit CNewsList(int sourceRegion = 0);

  NewsRecord rec{};
  std::string definitionText;
  std::string composedText;
  std::string offerText;

  // A copy with its own texts, in no list.
  std::unique_ptr<CNewsList> CopyFrom() const;

  // Stamps the item with the day and tick and hands a copy to every region of its recipient sets
  // that is in play: delivered here for a region this machine acts for, sent as system command 106
  // to the machine of any other. The item itself is not linked.
  void Propagate(CWorld& world);

  // Fills the composed text from the event definition and the parameters. The template is never a
  // printf format: "%s" takes the next parameter text (the empty text after the fourth) and any
  // other "%" stands as it is.
  void ComposeText(CWorld& world);
  // Map position k (0 or 1) the item names, or 0.
  uint32_t GetValue(CWorld& world, int k) const;
  // The text the item shows: its composed text, else its definition text, else "".
  const std::string& GetText() const { return !composedText.empty() ? composedText : definitionText; }
  // The regions named by region parameters: 0 (none), 1 (first) or 2 (first and second differ).
  int GetRegions(const CWorld& world, int* first, int* second) const;

  // The payload of system command 106: the record (links and text slots replaced) and the three
  // texts, each with its closing zero (an absent text as an empty one).
  std::vector<uint8_t> ToPayload() const;
  // Rebuilds an item with its own texts. Nothing, with the reason in `why`, for a payload shorter
  // than the record, a text slot that is not 0 and does not name a zero-terminated text after the
  // record and within the payload, or a composed text longer than kNewsTextChars.
  static std::unique_ptr<CNewsList> FromPayload(std::span<const uint8_t> payload, std::string* why);

  // Composes the item's text and links it at the head of the news list of `region` (1..255); an
  // item that its definition keeps out of the lists, or that an automatic answer consumed, is
  // destroyed. Returns the item when linked.
  static CNewsList* Deliver(CWorld& world, std::unique_ptr<CNewsList> item, int region);
};
