/*
 * Assembles save files in memory, byte by byte, for tests that need one with known contents.
 * GamePartBuilder gathers records and strings in separate lists, and Build joins them into five
 * LZO-compressed parts behind a header that gives their sizes and record counts. BuildMapImage
 * does the same for a single block of cells, and BuildSaveImage puts the finished images behind
 * one more header. Offsets inside a part's header count from that part's own start, so a part can
 * be placed anywhere in the save.
 */
#include "support/game_file_builder.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <memory>

namespace {

constexpr size_t kRegionImage = 43604;
constexpr size_t kEconomyTable = 2552;
constexpr size_t kPartsAt = 2048;
constexpr size_t kPlaceNameTable = 262144;

void AppendBytes(Bytes& to, const Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }

// Makes room first, because PutWord writes into existing bytes and does not grow the vector.
void AppendWord(Bytes& to, uint32_t value) {
  const size_t at = to.size();
  to.resize(at + 4);
  PutWord(to, at, value);
}

}  // namespace

void PutWord(Bytes& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t WordAt(const Bytes& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[offset + static_cast<size_t>(i)]) << (8 * i);
  return value;
}

Bytes Lzo1x1(const Bytes& unpacked) {
  static const int initialised = lzo_init();
  (void)initialised;
  // LZO1X can enlarge data it cannot compress, by up to a sixteenth plus 67 bytes: 4,096 bytes may
  // need 4,419. The buffer is cut to the real length afterwards.
  Bytes out(unpacked.size() + unpacked.size() / 16 + 64 + 3);
  auto work = std::make_unique<uint8_t[]>(LZO1X_1_MEM_COMPRESS);
  lzo_uint length = 0;
  lzo1x_1_compress(unpacked.data(), unpacked.size(), out.data(), &length, work.get());
  out.resize(length);
  return out;
}

GamePartBuilder::GamePartBuilder(int highestSlot) : regions_(static_cast<size_t>(highestSlot) + 1, Bytes(kRegionImage)) {
  PutWord(header_, 0, 1504);
  PutWord(header_, 8, 302);
  PutWord(header_, 1156, static_cast<uint32_t>(highestSlot));
  PutWord(header_, 152, 256);  // text records
  for (int slot = 0; slot <= highestSlot; ++slot) regions_[static_cast<size_t>(slot)][4] = static_cast<uint8_t>(slot);
}

// Returns the text's offset in the unpacked strings, for a record to refer to. Strings are only
// appended, so earlier offsets stay valid.
uint32_t GamePartBuilder::Text(std::string_view text) {
  const auto offset = static_cast<uint32_t>(strings_.size());
  strings_.insert(strings_.end(), text.begin(), text.end());
  strings_.push_back(0);
  return offset;
}

// Adds no terminating zero, unlike Text, so the block's length must be known from elsewhere.
uint32_t GamePartBuilder::Block(const Bytes& bytes) {
  const auto offset = static_cast<uint32_t>(strings_.size());
  AppendBytes(strings_, bytes);
  return offset;
}

// Forces the record to its fixed size: a short one is filled with zeros, a long one is cut. Build
// divides list lengths by these sizes to get the counts.
void GamePartBuilder::Append(Bytes& list, const Bytes& record, size_t size) {
  Bytes copy = record;
  copy.resize(size);
  AppendBytes(list, copy);
}

void GamePartBuilder::AddResearchItem(int region, const Bytes& record) { Append(research_[static_cast<size_t>(region)], record, 44); }

void GamePartBuilder::AddGroupMember(int slot, int group, uint32_t unitId) {
  // Ten groups per slot in one flat list: slot 2, group 3 is entry 23. A group outside 0 to 9
  // would land in another slot's entries.
  groups_[static_cast<size_t>(slot * 10 + group)].push_back(unitId);
}

Bytes GamePartBuilder::Build() {
  Bytes part1(kEconomyTable);
  // Slot s starts at 2,552 + 43,604 * s, so empty slots need their full image too.
  for (const Bytes& region : regions_) AppendBytes(part1, region);

  Bytes part2;
  AppendBytes(part2, units_);
  AppendBytes(part2, loans_);
  AppendBytes(part2, commands_);
  part2.resize(part2.size() + 1024);  // no news
  // The counts of all the lists come first and then all the items, so the two loops cannot be
  // merged; the groups below follow the same pattern.
  for (const Bytes& items : research_) AppendWord(part2, static_cast<uint32_t>(items.size() / 44));
  for (const Bytes& items : research_) AppendBytes(part2, items);
  for (const auto& group : groups_) AppendWord(part2, static_cast<uint32_t>(group.size()));
  for (const auto& group : groups_)
    for (uint32_t id : group) AppendWord(part2, id);
  AppendBytes(part2, events_);
  part2.resize(part2.size() + 128 * 16 + 128 * 20 + 128 * 16 + 30 * 40 + 600 * 8);  // side tables
  // The 256 here must match the number of text records the constructor puts at header offset 152.
  part2.resize(part2.size() + 256 * 32);                                             // text records
  AppendBytes(part2, actions_);

  Bytes table(kPlaceNameTable);
  // The leading zero keeps offset 0 from being a name, and names are numbered from 1. "Oslo" and
  // "Rome" get offsets 1 and 6, the text is 11 bytes long, and the count at 92 is 3 because it
  // includes the unused entry 0.
  Bytes text(1, 0);
  for (size_t i = 0; i < placeNames_.size(); ++i) {
    PutWord(table, (i + 1) * 4, static_cast<uint32_t>(text.size()));
    text.insert(text.end(), placeNames_[i].begin(), placeNames_[i].end());
    text.push_back(0);
  }
  PutWord(header_, 92, placeNames_.empty() ? 0 : static_cast<uint32_t>(placeNames_.size() + 1));
  PutWord(header_, 96, static_cast<uint32_t>(text.size() + 100));
  PutWord(header_, 100, static_cast<uint32_t>(text.size()));

  PutWord(header_, 128, static_cast<uint32_t>(units_.size() / 448));
  PutWord(header_, 132, static_cast<uint32_t>(loans_.size() / 64));
  PutWord(header_, 136, static_cast<uint32_t>(commands_.size() / 64));
  PutWord(header_, 124, static_cast<uint32_t>(events_.size() / 156));
  PutWord(header_, 156, static_cast<uint32_t>(actions_.size() / 88));

  Bytes strings = strings_;
  // Rounds up to a multiple of 256 with at least one zero byte to spare: 255 becomes 256, but 256
  // becomes 512.
  strings.resize((strings.size() + 256) / 256 * 256);
  const Bytes stored[5] = {Lzo1x1(part1), Lzo1x1(part2), Lzo1x1(table), Lzo1x1(text), Lzo1x1(strings)};
  PutWord(header_, 52, kPartsAt);
  // The parts lie end to end from offset 2,048, so a part's place follows from the sizes before
  // it. The order of stored must therefore match the order of these fields.
  for (int part = 0; part < 4; ++part) PutWord(header_, 56 + 4 * static_cast<size_t>(part), static_cast<uint32_t>(stored[part].size()));
  PutWord(header_, 84, static_cast<uint32_t>(stored[4].size()));
  PutWord(header_, 88, static_cast<uint32_t>(strings.size()));

  Bytes image = header_;
  image.resize(kPartsAt);
  for (const Bytes& part : stored) AppendBytes(image, part);
  return image;
}

// The cells must already hold width * height entries in their stored layout; nothing here compares
// the two.
Bytes BuildMapImage(uint32_t width, uint32_t height, const Bytes& cells) {
  Bytes image(kPartsAt);
  const Bytes block = Lzo1x1(cells);
  PutWord(image, 0, 336);
  PutWord(image, 4, 768);
  PutWord(image, 8, 16);
  PutWord(image, 12, 4);
  PutWord(image, 16, 19792272);
  PutWord(image, 60, width);
  PutWord(image, 64, height);
  PutWord(image, 68, width * height);
  PutWord(image, 324, kPartsAt);
  PutWord(image, 328, static_cast<uint32_t>(block.size()));
  AppendBytes(image, block);
  return image;
}

Bytes BuildSaveImage(const Bytes& gamePart, const Bytes& mapPart, const Bytes& regionRecords) {
  Bytes image(1024);
  PutWord(image, 0, 128);
  PutWord(image, 8, 302);
  PutWord(image, 512, 0x20003);
  PutWord(image, 516, 168);
  PutWord(image, 80, 1024);
  AppendBytes(image, gamePart);
  // The offset is taken before the map is appended: a game part of 5,000 bytes puts the map at
  // 6,024. Without region records, the word at 92 stays zero.
  PutWord(image, 88, static_cast<uint32_t>(image.size()));
  AppendBytes(image, mapPart);
  if (!regionRecords.empty()) {
    PutWord(image, 92, static_cast<uint32_t>(image.size()));
    AppendBytes(image, regionRecords);
  }
  return image;
}
