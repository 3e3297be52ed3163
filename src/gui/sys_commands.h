#pragma once
// The queue of system commands that run on the window thread. Stand-in: nothing is queued.
void DrainSysCommands();
