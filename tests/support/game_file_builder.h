#pragma once
// Game parts, map parts and saved games laid out byte by byte from their published layouts, without
// the program's writers, so that the readers' tests cannot share a fault with the writers. Every
// value is put at its offset; parts are compressed here with LZO1X-1.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

void PutWord(Bytes& bytes, size_t offset, uint32_t value);
uint32_t WordAt(const Bytes& bytes, size_t offset);
Bytes Lzo1x1(const Bytes& unpacked);

// A game part of version 302 with player slots 0..highestSlot, empty game-data tables (counts 0),
// the fixed side tables and 256 empty text records.
class GamePartBuilder {
 public:
  explicit GamePartBuilder(int highestSlot);

  // A header word of the game-state block, set before Build (Build sets the part sizes and the
  // counts of the records added here).
  void HeaderWord(size_t offset, uint32_t value) { PutWord(header_, offset, value); }
  // A text in the string block: its offset.
  uint32_t Text(std::string_view text);
  // Raw bytes in the string block: their offset.
  uint32_t Block(const Bytes& bytes);
  // The string block's size as stored: the next multiple of 256 above the bytes used.
  uint32_t StringBlockSize() const { return static_cast<uint32_t>((strings_.size() + 256) / 256 * 256); }

  Bytes& Region(int slot) { return regions_[static_cast<size_t>(slot)]; }
  void AddUnit(const Bytes& record) { Append(units_, record, 448); }
  void AddLoan(const Bytes& record) { Append(loans_, record, 64); }
  void AddCommand(const Bytes& record) { Append(commands_, record, 64); }
  void AddResearchItem(int region, const Bytes& record);
  void AddGroupMember(int slot, int group, uint32_t unitId);
  void AddEvent(const Bytes& record) { Append(events_, record, 156); }
  void AddScheduledAction(const Bytes& record) { Append(actions_, record, 88); }
  // Place names: entry 0 empty, then these, in order.
  void PlaceNames(const std::vector<std::string>& names) { placeNames_ = names; }

  Bytes Build();

 private:
  static void Append(Bytes& list, const Bytes& record, size_t size);

  Bytes header_ = Bytes(1504);
  Bytes strings_ = Bytes(1, 0);
  std::vector<Bytes> regions_;
  Bytes units_, loans_, commands_, events_, actions_;
  std::vector<Bytes> research_ = std::vector<Bytes>(256);
  std::vector<std::vector<uint32_t>> groups_ = std::vector<std::vector<uint32_t>>(2560);
  std::vector<std::string> placeNames_;
};

// A map part: the 336-byte header at 0, the block of cells x 16 bytes of cells and cells x 4 bytes
// of value entries at 2048. `cells` holds those 20 bytes per cell.
Bytes BuildMapImage(uint32_t width, uint32_t height, const Bytes& cells);

// A saved game: the header block (save header at 0, session settings at 512), the game part at
// 1024, the map part after it and, when given, the 16 region records after that.
Bytes BuildSaveImage(const Bytes& gamePart, const Bytes& mapPart, const Bytes& regionRecords = {});
