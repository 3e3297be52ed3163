#pragma once
// What the clock takes from the machine's settings and the player's options. The simulation thread
// takes one copy at session start and keeps it for the session: the options can change on the window
// thread meanwhile, and the clock reads nothing that another thread writes without a lock.
#include <cstdint>
#include <string>

class CWorld;

struct ClockSettings {
  uint32_t tickReportInterval = 15;    // "SysACKSlices": ticks between two tick reports
  uint32_t peerWaitSleepMs = 5;        // "SysSleepTurnprocDef": the peer wait's periodic sleep
  uint32_t peerWaitSleepSkip = 0;      // "SysSleepSkipDef": waits between two such sleeps, 0 = 120
  int32_t autosaveTurns = 0;           // "autosaveturns": batches between automatic saves, 0 = none
  bool fastTurn = false;               // "fastturn": no pacing at the top single-player speed
  bool noMultiplayerAutosave = false;  // "nomplayautosave": only the host saves a multiplayer game
  bool fullDailyLog = false;           // "outlogdef": the state report's full breakdown every batch
  bool skipTicks = false;              // the console's skip-ticks switch: days without minute ticks
  // Paces each tick to the game speed and sleeps now and then while waiting for the peers. Off for a
  // world run by calls as fast as it goes (tests, benchmarks).
  bool pacing = true;
  std::string autosavePrefix = "Autosave";  // the automatic saves' names begin with it
  std::string playerName;                   // ... and carry the player's name in single player
};

// The program's settings (App()), options (Options()) and player name (the world's port). Window
// thread, at session start.
ClockSettings ProgramClockSettings(CWorld& world);
