#include "mapview/map_passes.h"

MapPasses& ProgramMapPasses() {
  static MapPasses passes;
  return passes;
}
