/*
 * Empties the text block by assigning a newly constructed one over it.
 */
#include "data/scenario_text_block.h"

void FreeScenarioTextTable(ScenarioTextBlock& block) { block = ScenarioTextBlock{}; }
