#pragma once
// The outstanding-change steps that one pass of one game command makes on its region, counted on the
// thread that runs the pass. The executor compares a command's confirmed pass with the immediate pass
// that this machine made of it, so that an applier that returns early in the confirmed pass (the
// state already holds) cannot leave the region's counter above 0 for good.
class CRegion;

class CommandPassTally {
 public:
  explicit CommandPassTally(const CRegion& region);
  ~CommandPassTally();
  CommandPassTally(const CommandPassTally&) = delete;
  CommandPassTally& operator=(const CommandPassTally&) = delete;

  int Raises() const { return raises_; }
  int Lowers() const { return lowers_; }

  // Called by every counter step of a region: the innermost tally of this thread counts it when it
  // watches that region (a command posted from inside another command's pass has its own tally).
  static void Note(const CRegion& region, bool confirmed);

 private:
  const CRegion& region_;
  CommandPassTally* outer_;
  int raises_ = 0;
  int lowers_ = 0;
};
