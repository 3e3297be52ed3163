#pragma once
// Scenario files: "<name>.Scenario" in a scenario folder, a list of "GMC" keys (the game settings,
// read into the world's SessionSettings) that may go on with further "&&" sections.
#include <cstdint>
#include <functional>

#include "platform/result_codes.h"
#include "world/scenario_choice.h"

class CWorld;
class SectionRegistry;
struct PictureRecord;
struct SimulationSectionTargets;
struct SimulationTables;

// Reads the scenario `name` from `folder` (or the folder of the menus' choice) with the condition
// mask `mask` into the simulation's targets (targets.world, whose region texts in targets.tables are
// cleared first), then completes the settings: "DEFAULT" and "AllLoad" for missing file names, the
// dates as day numbers, the bloc leaders 2989 and 1188 (889 for a start from 1946 on), and the
// game state's scenario name and folder. Without useScenarioSettings the 168 bytes that the peers
// share keep their values. The file's other sections fill those of `others` (none when null). 0
// when the file was read, else kResultFail (the settings are completed either way).
ResultCode LoadScenario(const SimulationSectionTargets& targets, const char* name, const char* folder, uint32_t mask,
                        bool useScenarioSettings, ScenarioChoice choice = {}, const SectionRegistry* others = nullptr);

// Reads again the pictures ("PICNUMS") of the scenario named in the world's game state (its name
// and folder there), each registering its textures through `registerTextures` when given, over an
// emptied picture table; nothing else of the world changes. A saved game carries no pictures: the
// map draws its units with those of the scenario the game began from. 0 when the scenario was read,
// else kResultFail (the table then stays empty).
ResultCode ReloadScenarioPictures(CWorld& world, const std::function<void(PictureRecord& picture)>& registerTextures);

// Reads again the tables of the scenario named in the world's game state into `tables`, over
// emptied ones: the order kinds ("ORDERS", "ORDERSTEXT"), the computer players' tables
// ("BUILDSEQUENCE", "AIREQRESPONSE", the weightings), the cabinet tables, the technology effect texts
// and the region texts; nothing of the world changes. A saved game carries none of them, and a
// program that loads one without having read its scenario would give every order an empty record
// (no work for the unit, no aim at a unit) and its computer players nothing to buy and no answer to
// their own requests: no unit sent to an attack, a defence or a hotspot. 0 when the scenario was
// read, else kResultFail (the tables then stay empty).
ResultCode ReloadScenarioTables(const CWorld& world, SimulationTables& tables);
