/*
 * Chooses the name to save by reference, so the result lasts only as long as the link or its
 * screen.
 */
#include "gui/screen_link.h"

#include "gui/screen.h"

const std::string& ScreenLink::WrittenName(const ScreenLink& link) {
  return link.hap != nullptr ? link.hap->name : link.name;
}
