#pragma once
// A unit: a force on the map, a structure standing on a hex, or an entry of a region's reserve.
// The stored record is `rec`; what the record's pointer slots stood for lives beside it.
// Units are owned by the world's unit list and named elsewhere by id or by stored identity.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "world/unit_combat_profile.h"
#include "world/unit_path.h"
#include "world/unit_record.h"

class CWorld;
struct UnitType;
struct UnitScheduleEntry;

inline constexpr size_t kUnitImageSize = sizeof(UnitRecord);

class CUnitList {
 public:
  CUnitList() = default;
  CUnitList(const CUnitList&) = delete;
  CUnitList& operator=(const CUnitList&) = delete;

  UnitRecord rec{};

  const UnitType* type = nullptr;              // the type named by rec.typeNumber
  UnitScheduleEntry* scheduleEntry = nullptr;  // set while the unit is in a schedule list
  std::unique_ptr<CUnitPath> paths[2];         // owned routes
  std::string ownedText;                       // the owned text of slot 16
  std::vector<uint8_t> ownedBuffer;            // the owned buffer of slot 436
  // The combat values of the unit, built on first use (units/unit_combat_profile.h); never stored.
  std::unique_ptr<UnitCombatProfile> combatProfile;
  // This machine's request to deploy the unit from the reserve, made and not yet confirmed: the
  // screens show the unit as pending; no rule of the simulation reads it (units/deploy_from_reserve.h).
  std::atomic<bool> deploymentPending{false};

  // The next unit on the same hex. Changed only under the hex-chain lock, read by any thread.
  std::atomic<CUnitList*> nextOnHex{nullptr};
  // The cell whose chain holds the unit, -1 for none. Read and written under the hex-chain lock.
  int64_t chainCell = -1;

  uint32_t Position() const {
    return static_cast<uint16_t>(rec.column) | static_cast<uint32_t>(static_cast<uint16_t>(rec.row)) << 16;
  }
  bool IsStructure() const { return (rec.flags & unit_flags::kStructure) != 0; }
  // Alive and typed: not dead and of a type other than 0.
  bool IsLive() const { return (rec.flags & unit_flags::kDead) == 0 && rec.typeNumber != 0; }
  bool IsHeldBack() const { return (rec.flags & unit_flags::kHeldBack) != 0; }

  // The repair cost of a structure or a damaged unit.
  float& RepairCost() { return rec.float160; }
  float RepairCost() const { return rec.float160; }

  // Gives the unit a type (0 empties it) and a position byte, resetting everything the type decides,
  // in the selected order block. Unconfirmed, the unit is held back from the hex summaries; confirmed,
  // a typed unit moves to its owner's structure schedule list. Takes the units lock.
  void SetType(CWorld& world, bool confirmed, int typeNumber, uint8_t position);
  // True when the unit can fight where it stands: a type that attacks with its category, supplied
  // (or standing on its own region's hex), and not barred from combat.
  bool NeedsResupply(const CWorld& world) const;
  // Empties a structure in the confirmed copy (with the side structures when it is the centre),
  // takes the links off a hex left without a site, and recounts the hex's capability flags.
  void ClearAtHex(CWorld& world);

  // ---- State setters ------------------------------------------------------------------------------
  // Each changes the selected order block (the confirmed one with `confirmed`, else the working one)
  // and, where said, ends with the counting rule of the two blocks (CountOrderChange). Callers hold
  // the units lock.

  // Full strength and strength change only in the confirmed copy (no counter step). Either one
  // decides the repair state: at full strength the unit is not under repair and costs nothing to
  // repair; below it, the repair cost is the missing strength times the type's base value.
  void SetFullStrength(bool confirmed, float value);
  void SetStrength(bool confirmed, float value);
  // Refit on or off; confirmed, the owner region's refit count follows. Counter step.
  void SetOrderFlag31(CWorld& world, bool confirmed, bool on);
  // The hold state, with `holdValue` in its second bit. Counter step.
  void SetOrderFlag29(CWorld& world, bool confirmed, bool on, bool holdValue);
  void CommitOrderFlag30(bool confirmed, bool on);
  // Switches the unit between active (reserve = false) and reserve, drawing or returning the
  // manpower of a manpower type. Below strength 1.0 an activation without force starts a refit
  // instead. Counter step.
  void SetActiveState(CWorld& world, bool confirmed, bool reserve, bool force);
  // Deploys the units queued at a centre structure on its hex (confirmed copy).
  void ReleaseQueuedUnits(CWorld& world);
  // One day's wear of a structure (confirmed copy); a structure worn to 0 is cleared.
  void WearStructure(CWorld& world);
  // Recomputes the attack and defence values after a change of strength or state.
  void RecomputeCombatValues();
  // The manpower the unit stands for: its type's cost word times its strength (0 without a type).
  float CostValue() const;

  // ---- Hand-overs and values (agreed deals) -------------------------------------------------------
  // Moves up to `most` whole elements of the unit (never more than its rounded strength) into
  // `region`'s reserve unit of its type, made when the region has none; a unit left below one
  // element holds none. Simulation thread, under the simulation lock.
  void ReturnToReserve(CWorld& world, int region, uint32_t most);
  // The unit's worth for the deal valuation.
  float ValueForRegion(const CWorld& world, int mode, int flags) const;

  // The stored image: the record's 448 bytes as they stand.
  void StoreImage(std::span<uint8_t, kUnitImageSize> out) const;
  void LoadImage(std::span<const uint8_t, kUnitImageSize> in);
};

// Copies every stored field of `source` but the class word, and the type. The copy owns nothing of
// the source: its own paths and buffers stay as they were, and it is in no hex chain and no schedule
// list, so the two can never free or unlink each other's parts.
void CopyUnitRecord(CUnitList& destination, const CUnitList& source);
