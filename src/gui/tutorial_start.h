#pragma once
// The tutorial's start from the main menu: its game, its first step, its highlight frame and popup.
#include "platform/result_codes.h"

class CWorld;

// The tutorial's game, a saved game in the "Cache\\" folder of the content.
inline constexpr char kTutorialGameName[] = "Ashveil";
// The tutorial's game closes on this day number (1 January 2020).
inline constexpr uint32_t kTutorialClosingDay = 2458849;
// The object of "GAM_ROOT" that frames what the current step points at.
inline constexpr char kTutorialFrameName[] = "TutorialFrame";

// Starts chapter `chapter` (1..29) of the tutorial: the interface's tutorial runs on the chapter's
// first step (gui input and refresh hold clicks to what it waits for), the tutorial's game begins
// and is entered, its closing date is set, the game frame's highlight frame becomes the tutorial's
// and "POP_TUT" opens centred, letting clicks past it to the frame beneath. A chapter without steps,
// or a game that does not load or is already decided, leaves the player in the menu with the
// tutorial not running; the application's message says why. Window thread.
ResultCode StartTutorial(CWorld& world, int chapter);
