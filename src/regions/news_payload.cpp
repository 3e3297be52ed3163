// The wire form of a news item (system command 106).
#include <algorithm>
#include <array>
#include <cstring>

#include "world/news_list.h"

namespace {

// ToPayload writes the fixed-size record followed by the item's texts, each closed by a zero byte,
// and notes in the record where each text starts. FromPayload reverses this and returns null, with
// a reason if asked, when the bytes don't fit that layout. Both walk the list below, so its order
// decides which text slot belongs to which member.
std::array<std::string CNewsList::*, kNewsTextCount> TextMembers() {
  return {&CNewsList::definitionText, &CNewsList::composedText, &CNewsList::offerText};
}

}  // namespace

std::vector<uint8_t> CNewsList::ToPayload() const {
  NewsRecord record = rec;
  std::memset(record.listLinks, 0, sizeof record.listLinks);
  std::vector<uint8_t> payload(kNewsRecordSize);
  int slot = 0;
  for (std::string CNewsList::*member : TextMembers()) {
    const std::string& text = this->*member;
    // The offset is taken before the text is added, so even an empty text gets a nonzero one: "ab"
    // and then "" start at kNewsRecordSize and kNewsRecordSize + 3.
    record.textSlots[slot++] = static_cast<uint32_t>(payload.size());
    // A text ends at its first zero, on this machine as on the receiver's.
    payload.insert(payload.end(), text.begin(), std::find(text.begin(), text.end(), '\0'));
    payload.push_back(0);
  }
  // Copied last, because the offsets are complete only now.
  std::memcpy(payload.data(), &record, kNewsRecordSize);
  return payload;
}

std::unique_ptr<CNewsList> CNewsList::FromPayload(std::span<const uint8_t> payload, std::string* why) {
  auto refuse = [why](const char* reason) {
    if (why != nullptr) *why = reason;
    return std::unique_ptr<CNewsList>();
  };
  if (payload.size() < kNewsRecordSize) return refuse("news payload shorter than its record");
  auto item = std::make_unique<CNewsList>();
  std::memcpy(&item->rec, payload.data(), kNewsRecordSize);
  int slot = 0;
  for (std::string CNewsList::*member : TextMembers()) {
    const uint32_t offset = item->rec.textSlots[slot];
    item->rec.textSlots[slot++] = 0;
    // Offset 0 means no text was sent; the member stays empty.
    if (offset == 0) continue;
    if (offset < kNewsRecordSize || offset >= payload.size()) return refuse("news text offset outside the payload");
    const auto start = payload.begin() + offset;
    const auto end = std::find(start, payload.end(), uint8_t{0});
    if (end == payload.end()) return refuse("news text without its closing zero");
    (*item).*member = std::string(start, end);
  }
  if (item->composedText.size() > kNewsTextChars) return refuse("news text longer than its buffer");
  std::memset(item->rec.listLinks, 0, sizeof item->rec.listLinks);
  return item;
}
