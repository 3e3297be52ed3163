#pragma once
// Random game commands of every code that does something, for a region of a world: the arguments
// mostly name what the world holds (regions, units, hexes, unit types, technologies, loans, research
// items), sometimes values out of range or whole random words; code 180 carries an offer text, 304
// a place name, 0x8001 a checksum table. Codes are dealt from a shuffled deck of all of them, so
// every code comes once in each run of as many commands. The same seed and the same world give the
// same stream.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

class CGameCommand;
class CWorld;

class RandomCommandStream {
 public:
  explicit RandomCommandStream(uint32_t seed) : random_(seed) {}

  // Every code whose command group is not "none", in ascending order.
  static const std::vector<uint32_t>& AllCodes();

  // The next command for `region`, its due tick stamped from the world's clock.
  std::unique_ptr<CGameCommand> Next(CWorld& world, int region);
  // A whole number below `count`, from the stream's generator.
  uint32_t Pick(size_t count) { return static_cast<uint32_t>(random_() % count); }

 private:
  int32_t Argument(CWorld& world);
  uint32_t Hex(CWorld& world);
  int32_t UnitId(CWorld& world);
  int32_t ListedId(CWorld& world);
  std::vector<uint8_t> OfferText(CWorld& world, int region);

  uint32_t NextCode();

  std::mt19937 random_;
  std::vector<uint32_t> deck_;  // the codes still to deal in this round
};
