#pragma once
// The translation check ("-tcheck"): every screen file of the screen folder is loaded, so that the
// translation of loaded screen texts runs over all of them; each screen goes to the session log.
class ScreenList;

// Loads every ".HAPX" file of the list's folder when a screen translation table is loaded; returns
// how many screens were loaded (0 without a table).
int LoadAllScreensForTranslationCheck(ScreenList& screens);
