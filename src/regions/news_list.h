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
  uint32_t reserved32;
  uint8_t recipients[3][32];    // 36, 68, 100: three region sets, their union receives the item
  uint8_t reserved132[2];
  uint16_t word134;
  uint8_t targetRegion;         // 136: the region whose list holds this copy
  uint8_t sourceRegion;         // 137
  uint8_t importance;           // 138
  uint8_t reserved139;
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
static_assert(offsetof(NewsRecord, word134) == 134);
static_assert(offsetof(NewsRecord, targetRegion) == 136);
static_assert(offsetof(NewsRecord, parameters) == 140);
static_assert(offsetof(NewsRecord, textSlots) == 156);
static_assert(offsetof(NewsRecord, flags) == 168);

class CNewsList : public CLListItem {
 public:
  NewsRecord rec{};
  std::string definitionText;
  std::string composedText;
  std::string offerText;

  // The payload of system command 106: the record (links and text slots replaced) and the three
  // texts, each with its closing zero (an absent text as an empty one).
  std::vector<uint8_t> ToPayload() const;
  // Rebuilds an item with its own texts. Nothing, with the reason in `why`, for a payload shorter
  // than the record or a text slot that is not 0 and does not name a zero-terminated text after the
  // record and within the payload.
  static std::unique_ptr<CNewsList> FromPayload(std::span<const uint8_t> payload, std::string* why);

  // Composes the item's text and links it into the news list of `region`. Stand-in until the news
  // lists exist: the item is dropped.
  static void Deliver(CWorld& world, std::unique_ptr<CNewsList> item, int region);
};
