#pragma once
// Who is an enemy of whom at a place, and who knows of a unit: the tests every target search of a
// unit's turn shares. They read the confirmed relations and sharing words only, so every machine
// finds the same enemies.
#include <array>
#include <cstdint>
#include <optional>

class CUnitList;
class CWorld;

// Whether region `viewer` knows of the unit: always without limited sighting; else its own units,
// units it or a region it shares sight with has spotted, and units of a region it shares sight with.
bool UnitKnownTo(CWorld& world, int viewer, const CUnitList& unit);

// The war part of the test below: whether a unit of region `b` on `hexB` is fair game for region `a`
// acting from `hexA` by the wars of the two and of the holders of the two hexes alone. A shot asks it.
bool IsWarEnemy(CWorld& world, int a, int b, uint32_t hexA, uint32_t hexB);

// Whether a unit of region `b` standing on `hexB` is an enemy of region `a` acting from `hexA`: at
// war with `a`, or with the region that holds `hexA` for `a` (its ally or act-for partner, or that
// one's controlling region), or, through the holder of `hexB` that `b` is bound to, at war with `a`'s
// side; failing that, on ground `a` or its partners guard without passage there (`candidate`'s
// branch and its exemption decide).
bool IsContactEnemy(CWorld& world, int a, int b, uint32_t hexA, uint32_t hexB, const CUnitList& candidate);

// The test above for the candidates of one hex, as a walk of its stack asks it: what the owner
// decides alone (the wars, the holders of the two hexes, whether the ground is guarded) is worked out
// once per owner, not once per unit of a big stack. The hex is the first candidate's; a candidate
// standing elsewhere is tested on its own. It reads the same confirmed state, so it answers as the
// test does while that state stays as it is.
class HexContactEnemies {
 public:
  HexContactEnemies(CWorld& world, int a, uint32_t hexA);
  // IsContactEnemy(world, a, candidate's owner, hexA, candidate's hex, candidate).
  bool Test(const CUnitList& candidate);

  enum class Verdict : uint8_t { kUnknown, kEnemy, kNotEnemy, kGuardedGround };

 private:
  CWorld& world_;
  int a_;
  uint32_t hexA_;
  std::optional<uint32_t> hexB_;
  std::array<Verdict, 256> verdicts_{};  // by owner region number
};

// Whether region `s` as a whole is an enemy of region `a` acting from `hexA` (the war part of the
// test above, without the ground of the enemy's units).
bool IsEnemyRegion(CWorld& world, int a, int s, uint32_t hexA);
