#include "gui/sys_commands.h"

void DrainSysCommands() {}
