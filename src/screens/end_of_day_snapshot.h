#pragma once
// What the screens show of the player's region while the end of day runs: the simulation thread is
// then changing the live record, so region code 0 binds a snapshot instead: the record as the end
// of day found it (the image it keeps of the local region at its start), with the live working
// state copied in at every object refreshed, so that the player sees at once the changes he makes
// meanwhile. Both copies are taken under the local region's working-copy lock, which the end of
// day's image and every change of the working state hold too (docs/threads.md), so neither tears.
#include <memory>

class CRegion;
class CWorld;

class EndOfDaySnapshot {
 public:
  EndOfDaySnapshot();
  ~EndOfDaySnapshot();
  EndOfDaySnapshot(const EndOfDaySnapshot&) = delete;
  EndOfDaySnapshot& operator=(const EndOfDaySnapshot&) = delete;

  // The region that region code 0 binds while the end of day runs (the snapshot, its working state
  // brought up to date), or null outside it or while the world has no image of the local region yet:
  // the live record is bound then. The record part is taken once per end of day.
  CRegion* Update(CWorld& world);
  // Drops the snapshot (a new game).
  void Reset() { taken_ = usable_ = false; }

 private:
  std::unique_ptr<CRegion> region_;
  bool taken_ = false;   // the record part was taken in this end of day
  bool usable_ = false;  // and it held the local region's image
};
