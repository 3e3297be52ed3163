#pragma once
// What the event and news code reads of an event definition. The scenario's columns whose meaning
// the data description leaves open are given it here (docs/news-and-events.md): column 6 is the
// news kind, column 9 the news flags, column 20 (first byte) the sub-kind, column 21 the map mark;
// the texts are the definition text, the alternate text and three variants.
#include <cstdint>
#include <string>

#include "world/game_data_records.h"
#include "world/world.h"

// Bits of the delivery flags (column 0).
namespace event_delivery {
inline constexpr uint8_t kFirstKind = 0x1;
inline constexpr uint8_t kSecondKind = 0x2;
inline constexpr uint8_t kFollowUp = 0x4;
inline constexpr uint8_t kStatusLine = 0x8;
}  // namespace event_delivery

// Bits of the news flags.
namespace event_news_flags {
inline constexpr uint32_t kNoMapMark = 0x8;
inline constexpr uint32_t kLinkAnyway = 0x10;
inline constexpr uint32_t kNotLinked = 0x100;  // without kLinkAnyway: the item is never listed
}  // namespace event_news_flags

inline constexpr uint8_t kOfferNewsKind = 20;
inline constexpr uint8_t kOfferNewsSubKind = 12;

// The definition of event `id`, or null for an id of 1,500 and above or one the scenario leaves out.
inline const EventDefinition* FindEventDefinition(const CWorld& world, uint32_t id) {
  if (id >= kEventDefinitionCapacity || id >= world.eventDefinitions.size()) return nullptr;
  return world.eventDefinitions[id].get();
}
inline EventDefinition* FindEventDefinition(CWorld& world, uint32_t id) {
  return const_cast<EventDefinition*>(FindEventDefinition(static_cast<const CWorld&>(world), id));
}

inline uint8_t NewsKind(const EventDefinition& def) { return def.byte8; }
inline uint8_t NewsSubKind(const EventDefinition& def) { return def.bytes52[0]; }
// Column 20 also names the answers the news popup's four buttons give (news item actions 1..57; the
// first is the sub-kind: an offer's first answer, 12, accepts it).
inline uint8_t NewsAnswer(const EventDefinition& def, int button) {
  return button >= 0 && button < 4 ? def.bytes52[static_cast<size_t>(button)] : 0;
}
inline uint32_t NewsFlags(const EventDefinition& def) { return def.word16; }
inline uint8_t MapMark(const EventDefinition& def) { return def.byte56 & 7; }
inline bool IsOfferNews(const EventDefinition& def) {
  return NewsKind(def) == kOfferNewsKind && NewsSubKind(def) == kOfferNewsSubKind;
}
inline const std::string& DefinitionText(const EventDefinition& def) { return def.texts[0]; }
inline const std::string& AlternateText(const EventDefinition& def) { return def.texts[1]; }
inline const std::string& TextVariant(const EventDefinition& def, int k) { return def.texts[static_cast<size_t>(2 + k % 3)]; }
