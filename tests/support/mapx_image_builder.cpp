/*
 * Packs a map's cells and entries into one LZO1X-1 block and puts it behind a zero-filled header
 * area, with an optional legacy block last. Both blocks are packed before the header is written,
 * because it stores their packed sizes. Setting cellCount or storedSize changes only the header
 * word, not the data.
 */
#include "support/mapx_image_builder.h"

#include <lzo/lzo1x.h>

#include <algorithm>
#include <cstring>

namespace {

std::vector<uint8_t> Pack(const std::vector<uint8_t>& bytes) {
  lzo_init();
  std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
  // Incompressible input grows, and the compressor does not check the output's bounds, so this
  // reserves LZO's worst case.
  std::vector<uint8_t> out(bytes.size() + bytes.size() / 16 + 67);
  lzo_uint length = 0;
  lzo1x_1_compress(bytes.data(), bytes.size(), out.data(), &length, work.data());
  out.resize(length);
  return out;
}

}  // namespace

void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  // Low byte first on any host: 336 becomes 50 01 00 00 in hex. The caller must ensure that offset
  // + 3 is inside the vector.
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return value;
}

std::vector<uint8_t> MapxImageBuilder::Build() const {
  const size_t count = static_cast<size_t>(width) * height;
  std::vector<uint8_t> payload(count * 20);
  if (!cells.empty()) std::memcpy(payload.data(), cells.data(), std::min(cells.size(), count * 16));
  for (size_t i = 0; i < std::min(entries.size(), count); ++i) PutU32(payload, count * 16 + i * 4, entries[i]);
  // The default 8 x 6 map has 960 bytes, so a delta of -4 leaves 956; a cut must not exceed the
  // payload.
  payload.resize(static_cast<size_t>(static_cast<long long>(payload.size()) + payloadDelta), 0x5A);
  const std::vector<uint8_t> main = Pack(payload);
  const std::vector<uint8_t> legacyBlock = legacy.empty() ? std::vector<uint8_t>{} : Pack(legacy);

  // mainOffset must be at least 336, since the last header word ends there.
  std::vector<uint8_t> image(mainOffset);
  PutU32(image, 0, headerSize);
  PutU32(image, 4, 768);
  PutU32(image, 8, cellRecordSize);
  PutU32(image, 12, cellEntrySize);
  PutU32(image, 16, 19792272);
  PutU32(image, 48, hexSize);
  uint32_t scaleBits;
  std::memcpy(&scaleBits, &scale, 4);
  PutU32(image, 52, scaleBits);
  PutU32(image, 60, width);
  PutU32(image, 64, height);
  PutU32(image, 68, cellCount.value_or(static_cast<uint32_t>(count)));
  PutU32(image, 76, mapFlags);
  std::memcpy(image.data() + 104, "imagery", 8);
  std::memcpy(image.data() + 204, "companion", 10);
  PutU32(image, 312, fileChecksum);
  PutU32(image, 320, static_cast<uint32_t>(legacy.size()));
  PutU32(image, 324, mainOffset);
  PutU32(image, 328, storedSize.value_or(static_cast<uint32_t>(main.size())));
  PutU32(image, 332, static_cast<uint32_t>(legacyBlock.size()));
  image.insert(image.end(), main.begin(), main.end());
  image.insert(image.end(), legacyBlock.begin(), legacyBlock.end());
  return image;
}
