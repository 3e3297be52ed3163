#pragma once
// The screen builder's services as the program runs them: the tick count, the style file, the GUI
// manager's textures and the shell's quit. Installed for the builder at start-up.
#include "gui/builder_services.h"

BuilderServices& ProgramBuilderServices();
