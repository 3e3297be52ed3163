#pragma once
// Leaving a running game: the session is ended and the world freed, and the menu (or the victory
// screen) takes the place of the game screens; with a network role or in the map editor the
// program then quits.
class CGuiManager;
class ShellServices;

void LeaveGame(CGuiManager& gui, ShellServices& services, bool victory);
