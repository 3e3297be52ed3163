#pragma once
// Leaving the map editor: unless the no-backup setting is on, the map and its structures are first
// written as "BACKUPS\\AUTOBACKUPQ"; then the program is asked to quit.
class CGuiManager;

void QuitEditorWithBackup(CGuiManager& gui);
