#pragma once
// The in-game interface controller as the main loop, the window timer and the game speed use it.
// Stand-in: it holds no timed screen calls yet, so a pass over them does nothing.
class CGameInterface {
 public:
  void RunHapTimers() { ++timerPasses; }
  unsigned timerPasses = 0;
  bool inGame = false;  // a game runs on the in-game screens (speed changes are posted as commands)
  bool paused = false;  // the last speed chosen was 0
};

// The one interface controller of the program.
CGameInterface& GameInterface();
