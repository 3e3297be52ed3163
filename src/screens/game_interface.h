#pragma once
// The in-game interface controller as the main loop, the window timer, the game speed and the GUI
// manager use it. Stand-in: it holds no timed screen calls yet, so a pass over them does nothing; the
// busy and mail flags and the tooltip target are set by the game screens once they exist.
class Cobjects;

class CGameInterface {
 public:
  void RunHapTimers() { ++timerPasses; }
  unsigned timerPasses = 0;
  bool inGame = false;  // a game runs on the in-game screens (speed changes are posted as commands)
  bool paused = false;  // the last speed chosen was 0
  bool busy = false;         // popups are refused while set
  bool mailWaiting = false;  // unread mail: the mail notice opens "EMAIL"
  Cobjects* toolTipTarget = nullptr;
};

// The one interface controller of the program.
CGameInterface& GameInterface();
