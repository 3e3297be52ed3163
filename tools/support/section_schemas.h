#pragma once
// The keywords and schemas of every section of the game's data files, for the tools' writers: the
// data layer's, the simulation's and the interface's, bound to nothing.
#include "data/section_registry.h"

const SectionRegistry& GameSectionSchemas();
