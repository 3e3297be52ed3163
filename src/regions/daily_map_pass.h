#pragma once
// The daily pass over every hex of the map: border drift toward hostile neighbours, each hex's
// population value and product output, the work, upkeep and effects of its structures and
// facilities, development, the building and wear of its links and the theatre-area tallies. Runs on
// the simulation thread on the confirmed state, at the end of each day after the regions' snapshot
// and once at game start; its sums feed the regions' day.
class CWorld;

// Screen modes of the interface that the pass reads (the simulation itself has no screen: tests
// and servers pass the mode they stand for).
inline constexpr int kScreenModeMapEditor = 0;
inline constexpr int kScreenModeGame = 2;

struct DailyMapPassOptions {
  int screenMode = kScreenModeGame;
  // This machine's "cheat breakground" console switch: a refitting structure under work reaches full
  // strength at once. Honoured only outside a multiplayer game, where no other machine would follow.
  bool breakGround = false;
};

void DailyMapPass(CWorld& world, const DailyMapPassOptions& options);
