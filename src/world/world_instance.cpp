/*
 * Holds the world in a function-local static, so concurrent first calls construct it once.
 */
#include "world/world_instance.h"

#include "world/world.h"

CWorld& World() {
  static CWorld world;
  return world;
}
