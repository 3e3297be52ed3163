/*
 * Builds the one settings object at its first use, then returns it.
 */
#include "platform/app_settings.h"

CApp& App() {
  static CApp app;
  return app;
}
