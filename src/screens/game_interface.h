#pragma once
// The in-game interface controller as the main loop and the window timer use it.
// Stand-in: it holds no timed screen calls yet, so a pass over them does nothing.
class CGameInterface {
 public:
  void RunHapTimers() { ++timerPasses; }
  unsigned timerPasses = 0;
};

// The one interface controller of the program.
CGameInterface& GameInterface();
