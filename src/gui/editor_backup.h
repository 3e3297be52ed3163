#pragma once
// The map editor's backups: the whole map before a flood fill ("BACKUPS\\AUTOBACKUPFILL"), the map
// and its structures when the editor is left ("BACKUPS\\AUTOBACKUPQ") and every ten minutes
// ("BACKUPS\\AUTOSAVE<map>"). They go to "MAPS\\" of the user's game folder: the program's content
// may be read only, and a user's files do not belong there.
#include <string>
#include <string_view>

#include "platform/result_codes.h"

class CGuiManager;
class CWorld;

// "<the user's game folder>/MAPS/": where the backups' names ("BACKUPS\\...") are written.
std::string EditorBackupFolder();

// Writes the map (and, with `structures`, its structure list) as the backup `name`; a failure is
// traced and the editor goes on.
ResultCode WriteEditorMapBackup(CWorld& world, std::string_view name, bool structures);

// Writes the map and its structures as `name` through the manager's hook when a test set one, else
// as WriteEditorMapBackup does.
void WriteEditorBackup(CGuiManager& gui, const std::string& name);

// "BACKUPS\\AUTOSAVE" and the map's name: the timed backup's name.
std::string EditorAutoSaveName(CWorld& world);

// Leaving the map editor: unless the no-backup setting is on, the map and its structures are first
// written as "BACKUPS\\AUTOBACKUPQ"; then the program is asked to quit.
void QuitEditorWithBackup(CGuiManager& gui);
