/*
 * Counts confirmed and unconfirmed notes for one region through a per-thread chain of nested
 * tallies.
 */
#include "world/command_pass_tally.h"

namespace {
thread_local CommandPassTally* tInnermostTally = nullptr;
}  // namespace

CommandPassTally::CommandPassTally(const CRegion& region) : region_(region), outer_(tInnermostTally) {
  tInnermostTally = this;
}

// Tallies must end in reverse order of their creation, or the chain would point at a dead one.
CommandPassTally::~CommandPassTally() { tInnermostTally = outer_; }

void CommandPassTally::Note(const CRegion& region, bool confirmed) {
  CommandPassTally* tally = tInnermostTally;
  // Only the innermost tally is asked; a note for another region is not passed outward.
  if (tally == nullptr || &tally->region_ != &region) return;
  if (confirmed) ++tally->lowers_;
  else ++tally->raises_;
}
