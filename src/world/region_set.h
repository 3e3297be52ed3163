#pragma once
// A set of regions by region number (0..255): 256 bits as eight little-endian 32-bit words, region r
// being bit (r mod 32) of word (r div 32). Stored as is inside region and unit records.
#include <atomic>
#include <bit>
#include <cstdint>

struct RegionSet {
  uint32_t words[8];

  // Numbers outside 0..255 are never members and are never added.
  bool Has(int region) const {
    return region >= 0 && region < 256 && (words[region >> 5] >> (region & 31) & 1u) != 0;
  }
  void Add(int region) {
    if (region >= 0 && region < 256) words[region >> 5] |= 1u << (region & 31);
  }
  void Remove(int region) {
    if (region >= 0 && region < 256) words[region >> 5] &= ~(1u << (region & 31));
  }
  void Assign(int region, bool member) { member ? Add(region) : Remove(region); }
  // The number of members.
  int Count() const {
    int count = 0;
    for (uint32_t w : words) count += std::popcount(w);
    return count;
  }
  // The eight words folded together: bit b is set when a member's number is b mod 32.
  uint32_t Folded() const {
    uint32_t folded = 0;
    for (uint32_t w : words) folded |= w;
    return folded;
  }
  // Without a branch a word: the hex queries ask this of a region's war set for every unit that
  // moves, and most regions are at war with no one.
  bool Any() const { return Folded() != 0; }
  bool Overlaps(const RegionSet& other) const {
    uint32_t common = 0;
    for (int i = 0; i < 8; ++i) common |= words[i] & other.words[i];
    return common != 0;
  }
  // A set that one thread changes while others read it (a region's sighting partners: a treaty
  // changes them on the simulation thread while the map frame reads them): word by word, atomically.
  // Each word is whole; a reader may see a change in one word and not yet in another.
  RegionSet LoadShared() const {
    RegionSet copy;
    for (int i = 0; i < 8; ++i)
      copy.words[i] = std::atomic_ref<uint32_t>(const_cast<uint32_t&>(words[i])).load(std::memory_order_relaxed);
    return copy;
  }
  // The shared set folded (as Folded) with `except` left out, read word by word atomically and
  // folded as it is read: a copy written word by word and then read back whole waits on its own
  // stores, and the hex queries ask this for every unit that moves.
  uint32_t FoldedSharedWithout(int except) const {
    uint32_t folded = 0;
    for (int i = 0; i < 8; ++i) {
      uint32_t word = std::atomic_ref<uint32_t>(const_cast<uint32_t&>(words[i])).load(std::memory_order_relaxed);
      if (except >= 0 && except < 256 && (except >> 5) == i) word &= ~(1u << (except & 31));
      folded |= word;
    }
    return folded;
  }
  void AssignShared(int region, bool member) {
    if (region < 0 || region >= 256) return;
    std::atomic_ref<uint32_t> word(words[region >> 5]);
    const uint32_t bit = 1u << (region & 31);
    member ? word.fetch_or(bit, std::memory_order_relaxed) : word.fetch_and(~bit, std::memory_order_relaxed);
  }
  void Clear() {
    for (uint32_t& w : words) w = 0;
  }
};
static_assert(sizeof(RegionSet) == 32);
