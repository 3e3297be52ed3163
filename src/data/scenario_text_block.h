#pragma once
// The scenario's text block: the scenario file's name, six lists of 256 texts, four lists of three
// and one more text. Cleared before a scenario or a saved game is loaded.
#include <array>
#include <string>

struct ScenarioTextBlock {
  std::string fileName;
  std::array<std::array<std::string, 256>, 6> lists;
  std::array<std::array<std::string, 3>, 4> shortLists;
  std::string lastText;
};

// Frees every text of the block.
void FreeScenarioTextTable(ScenarioTextBlock& block);
