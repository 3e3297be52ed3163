#pragma once
// A screen named by a text of a screen file ("hapname" of an object): read as the screen's name,
// resolved to the screen after loading, and written as the name of the screen it holds.
#include <string>
#include <utility>

class CHap;

struct ScreenLink {
  std::string name;
  CHap* hap = nullptr;

  bool operator==(const ScreenLink& other) const { return name == other.name && hap == other.hap; }

  // The name read from a file: no screen yet.
  static void AssignName(ScreenLink& link, std::string&& name) {
    link.name = std::move(name);
    link.hap = nullptr;
  }
  // The name a file keeps: that of the screen held, else the name read.
  static const std::string& WrittenName(const ScreenLink& link);
};
