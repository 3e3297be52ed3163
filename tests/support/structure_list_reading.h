#pragma once
// Reads a map's structure list ("MAPS\\<name>.OOF" of the current folder) into a world through the
// program's own section readers, as a scenario's load reads it.
#include <string>

#include "platform/result_codes.h"

class CWorld;

ResultCode ReadStructureList(CWorld& world, const std::string& name);
