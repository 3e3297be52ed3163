// Every section of the simulation's data files: one small line (or a few keys) read into its
// record, with the columns landing in the right fields; then the refusals of bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "sim/simulation_sections.h"
#include "support/section_cases.h"
#include "support/world_units.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace simulation_sections_test {

// Feeds small pieces of data-file text through the registered section handlers into an empty world
// with a 20 by 20 map, then compares single record fields with the numbers in the text. Cases()
// pairs a section's text with its check, and one fixture runs the whole list, so regions, unit
// types and units made by one case are still there for the next and the order of the list matters.
// The refusal tests below build a fixture of their own and put several sections into one text.
class SimulationSectionsFixture {
 public:
  SimulationSectionsFixture() {
    world.Reset();
    world.AllocateMap(20, 20, 0);
    SimulationSectionTargets targets{&world, &tables};
    // Loading a map and starting a saved game are replaced by lambdas that note the file name, so
    // the MAP and SAV cases need no files on disk. The lambdas hold this and the targets hold
    // pointers to the members, so a fixture must stay where it was built.
    targets.loadMapFile = [this](const std::string& file) { mapFile = file; };
    targets.startSavedGame = [this](const std::string& file) { savedGame = file; };
    RegisterSimulationSections(sections, targets);
  }

  // The text brings its own "&&NAME number" heads, so one call can hold several sections.
  void Read(const std::string& text) { ReadSections(sections, text); }

  // Finds a region by its scenario id, such as the 77 of "&&CVP 77", not by player slot: no set-up
  // runs in these tests, so no slots are given out.
  CRegion& Region(uint32_t id) {
    CRegion* region = world.FindRegionById(id);
    EXPECT_NE(region, nullptr) << id;
    return *region;
  }

  std::vector<CUnitList*> Units() { return UnitsOf(world); }

  // The handlers in sections write into world and tables. Both are declared before it and so
  // outlive it when the fixture is destroyed.
  CWorld world;
  SimulationTables tables;
  SectionRegistry sections;
  std::string mapFile;
  std::string savedGame;
};

// An entry is the section's name, its text and its check, then, where needed, the section number
// and a step that prepares the world before the text is read. New cases must respect what earlier
// ones leave: GROUPING leaves a gap in region 77's list that REGIONINCL fills, and OOB needs the
// unit type 5 that UNITS made.
std::vector<SectionCase<SimulationSectionsFixture>> Cases() {
  using Fx = SimulationSectionsFixture;
  std::vector<SectionCase<Fx>> cases;
  // Makes region 77, which the later region cases go on using. This section is read by key, not by
  // column, so the order of its keys carries no meaning for the checks.
  cases.push_back({"CVP",
                   "regionname \"Avalon\"\r\nblocknum 3\r\nworldavail ABC\r\ntreasury 1500.5\r\nnocapland 1\r\n"
                   "milspendresearch 0.25\r\ncapitalx 12\r\ncapitaly 34\r\nbwmmember 1\r\ninfluence 1, 2, 3, 4\r\n"
                   "parentregion 900\r\ndomsubsidyrating 0.5\r\ntheatrehome 7\r\n",
                   [](Fx& f) {
                     CRegion& r = f.Region(77);
                     EXPECT_EQ(r.name, "Avalon");
                     EXPECT_EQ(r.regionId, 77);
                     // No key in the text gives a status: a region named by a CVP section comes
                     // out as an active computer player without one.
                     EXPECT_EQ(r.status, region_status::kActiveComputer);
                     EXPECT_EQ(r.blockNum, 3);
                     // Letters become bits counted from bit 1: A is 2, B is 4, C is 8, together
                     // 0xE. The "AB" of the UNITS line gives 0x6 by the same rule.
                     EXPECT_EQ(r.worldAvailMask, 0xEu);
                     EXPECT_FLOAT_EQ(r.treasury, 1500.5f);
                     // Compares the whole word, so the check also fails if another key sets a flag
                     // by mistake.
                     EXPECT_EQ(r.regionFlags, region_flags::kNoCapitalLand);
                     // The spending level and the capital go into the confirmed copy of the
                     // region's state, not into the region record itself.
                     EXPECT_FLOAT_EQ(r.confirmed.researchLevels[0], 0.25f);
                     EXPECT_EQ(r.confirmed.capitalX, 12);
                     EXPECT_EQ(r.confirmed.capitalY, 34);
                     EXPECT_EQ(r.confirmed.stateFlags, state_flags::kWorldMarketMember);
                     EXPECT_EQ(r.influence[3], 4);
                     EXPECT_EQ(r.parentRegion, 900);
                     EXPECT_FLOAT_EQ(r.domSubsidyRating, 0.5f);
                     EXPECT_EQ(r.theatreHome, 7);
                   },
                   77});
  // A unit type's line as written before the defence ratings had their column; the case after it
  // gives them.
  const std::string tankLine =
       Line({"5", "\"Tank\"", "3", "100", "1", "2", "3", "4", "9", "6", "7", "1", "AB", "10", "11", "12", "13", "14",
             "15", "16", "17", "18", "19", "20", "21", "1.5", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
             "1, 2, 3, 4, 5, 6, 7, 8, 9", "1, 2, 3, 4", "1, 2, 3, 4", "0, 0, 0, 1", Repeat("0", 24),
             "0, 0, 0, 0, 0, 0, 1", Repeat("0", 16), "1", "50", "51", "2.5", "60, 61, 62, 63, 64, 65, 66, 67, 68, 69",
             "70", "71, 72", "0x100", "1, 2, 3, 4, 5, 6", "7, 8, 9, 10"});
  // The full line: tankLine, then the four defence ratings and the slot count. Neighbouring
  // columns mostly hold different numbers, so a column read one place too early or late shows up
  // as a wrong value.
  cases.push_back(
      {"UNITS", tankLine + "11, 12, 13, 14, 6",
       [](Fx& f) {
         const UnitType& t = f.world.unitTypes[5];
         EXPECT_EQ(t.name, "Tank");
         EXPECT_EQ(t.classIndex, 3);
         EXPECT_EQ(t.listingWord, 100);
         EXPECT_EQ(t.kindByte, 4);
         EXPECT_EQ(t.category, 1);  // the kind's category replaces column 7
         EXPECT_EQ(t.group, 6);
         EXPECT_EQ(t.availabilityMask, 0x6u);
         EXPECT_EQ(t.strength, 10);
         EXPECT_EQ(t.speed, 16);
         EXPECT_EQ(t.requiredTechs[1], 21);
         EXPECT_FLOAT_EQ(t.baseValue, 1.5f);
         // This column is written in millions: 2 becomes 2,000,000.
         EXPECT_FLOAT_EQ(t.value48, 2e6f);
         EXPECT_FLOAT_EQ(t.materialRates[1], 5.0f);
         // Supply need and consumption are worked out while reading, not copied: the first is a
         // ratio of two columns, 12 / 11 or about 1.09.
         EXPECT_FLOAT_EQ(t.supplyNeed, 12.0f / 11.0f);
         // The 16 is the speed checked above, so the inner ratio is 8 / 16 = 0.5 and the result 10
         // / 0.5 = 20.
         EXPECT_FLOAT_EQ(t.consumption, 10.0f / (8.0f / 16.0f));
         EXPECT_EQ(t.statWords[8], 9);
         EXPECT_EQ(t.levelWords[3], 4);
         EXPECT_FLOAT_EQ(t.agedValues[3], 4.0f);
         // Both flag words are compared whole, so a flag column that lands on a wrong bit fails
         // even when the expected bits are set.
         EXPECT_EQ(t.typeFlags, 0x8u | unit_type_flags::kSideStructure);
         EXPECT_EQ(t.typeFlags2, unit_type_flags2::kCity | 0x10000000u);
         EXPECT_EQ(t.byte153, 51);
         EXPECT_FLOAT_EQ(t.threshold, 2.5f);
         EXPECT_EQ(t.placementByte, 60);
         EXPECT_EQ(t.terrainRequirement, 69);
         EXPECT_EQ(t.productMask, 70);
         EXPECT_EQ(t.words176[1], 72);
         // The column is written as "0x100": number columns take hexadecimal as well as decimal.
         EXPECT_EQ(t.branchWord, 0x100u);
         EXPECT_EQ(t.bytes184[5], 6);
         EXPECT_EQ(t.moveCosts[3], 10);
         EXPECT_EQ(t.defenceRatings[0], 11);
         EXPECT_EQ(t.defenceRatings[3], 14);
         EXPECT_EQ(t.byte13, 6);  // the slot count: a base's places
       }});
  // Type 5 still has the ratings 11 to 14 and slot count 6 from the case before. Finding zeros
  // here shows that columns missing at the end of a line are cleared, not left over.
  cases.push_back({"UNITS", tankLine, [](Fx& f) {
                     const UnitType& t = f.world.unitTypes[5];
                     EXPECT_EQ(t.moveCosts[3], 10);
                     for (uint16_t rating : t.defenceRatings) EXPECT_EQ(rating, 0);
                     EXPECT_EQ(t.byte13, 0);
                   }});
  cases.push_back({"UNITSTEXT", "5, Heavy tank\r\n", [](Fx& f) { EXPECT_EQ(f.world.unitTypes[5].name, "Heavy tank"); }});
  // The preparing step marks type 6 as a producer before the text is read, because the section
  // gives production figures to producers alone. Type 5 has a line too but no such flag, so its
  // line leaves no record.
  cases.push_back({"RAWPROD", "6, " + Repeat("1.5", 11) + ", 12\r\n5, 9\r\n",
                   [](Fx& f) {
                     // The figures are held by pointer, which stays null for a type that produces
                     // nothing, so this must stop the case before the next line follows it.
                     ASSERT_NE(f.world.unitTypes[6].production, nullptr);
                     EXPECT_FLOAT_EQ((*f.world.unitTypes[6].production)[11], 12.0f);
                     EXPECT_EQ(f.world.unitTypes[5].production, nullptr);  // not a producer
                   },
                   0, [](Fx& f) { f.world.unitTypes[6].typeFlags2 = unit_type_flags2::kProducer; }});
  // The line has no index column: the position of the line in the section is the terrain's number,
  // so the first one fills record 0 and the type count becomes 1.
  cases.push_back(
      {"TERRAIN",
       Line({"\"Plains\"", "1, 2, 3, 4, 5, 6", Repeat("9", 15) + ", 16", "0.5, 1.5, 2.5, 3.5", "7, 8, 9",
             "1, 0, 1, 0, 0, 1", "10, 20, 30, 40",
             "7, 1.5, 1, 1, 8, 2.5, 0, 1, 9, 10, 3.5, 4.5, 1, 0, 11, 12, 5.5, 6.5, 0, 1"}),
       [](Fx& f) {
         const TerrainType& t = f.world.terrainTypes[0];
         EXPECT_EQ(t.name, "Plains");
         EXPECT_EQ(t.bytes4[5], 6);
         EXPECT_EQ(t.values12[15], 16);
         EXPECT_FLOAT_EQ(t.factors76[3], 3.5f);
         EXPECT_EQ(t.words92[2], 9);
         // The columns 1, 0, 1, 0, 0, 1 are bits 0 to 5: 1 + 4 + 32 = 0x25.
         EXPECT_EQ(t.terrainFlags, 0x25u);
         // The columns are 10, 20, 30, 40, so the sums are 30 + 10 = 40 and 40 + 20 = 60.
         EXPECT_EQ(t.counts108[2], 40);  // columns 19 and 20 are added onto 21 and 22
         EXPECT_EQ(t.counts108[3], 60);
         EXPECT_EQ(t.groupBytes[0][0], 7);
         EXPECT_EQ(t.groupBytes[5][0], 12);
         // The byte and the value of a late group do not stand side by side in the line: group 5
         // has 12 and 6.5, with 5.5 between them.
         EXPECT_FLOAT_EQ(t.groupValues[5][0], 6.5f);
         EXPECT_EQ(t.groupFlags[0][0], 0x4u | 0x1u | 0x8u);
         EXPECT_EQ(t.groupFlags[1][0], 0x1u | 0x2u);
         EXPECT_EQ(t.atlasRight, 32);  // the atlas cell stays
         EXPECT_EQ(f.world.gameState.terrainTypeCount, 1u);
       }});
  // Unlike TERRAIN, the text section names its record in the first column, so it can rename
  // terrain 3 without lines for 0 to 2.
  cases.push_back({"TERRAINTEXT", "3, Desert sand\r\n",
                   [](Fx& f) { EXPECT_EQ(f.world.terrainTypes[3].name, "Desert sand"); }});
  // The last column is a count, so the first line makes three units. The section number carries
  // the owner, and the third line uses a type number above 21000 to show that it is lowered by
  // 1000.
  cases.push_back({"OOB",
                   Line({"5", "3", "4", "\"Lighthouse\"", "1.5", "1", "7", "\"First Army\"", "6", "10", "12", "2",
                         "0.25", "0.7", "0.8", "3"}) +
                       "\r\n0, 1, 1\r\n" +
                       Line({"21005", "2", "2", "", "0", "0", "0", "", "0", "0", "0", "0", "0", "0", "0", "1"}) + "\r\n",
                   [](Fx& f) {
                     const std::vector<CUnitList*> units = f.Units();
                     // Three from the first line, none from the second, one from the third. It
                     // must hold before the checks below index up to units[3].
                     ASSERT_EQ(units.size(), 4u);  // three of the first line; the unit of type 0 is dropped
                     const UnitRecord& rec = units[0]->rec;
                     EXPECT_EQ(rec.typeNumber, 5);
                     EXPECT_EQ(rec.column, 3);
                     EXPECT_EQ(rec.row, 4);
                     EXPECT_FLOAT_EQ(rec.facing, 1.5f);
                     EXPECT_EQ(rec.confirmedOrders.word[15], 0x3u);  // reserve code 1, damaged
                     EXPECT_EQ(rec.serial, 7);
                     EXPECT_EQ(units[0]->ownedText, "First Army");
                     EXPECT_EQ(rec.positionByte, 6);
                     EXPECT_FLOAT_EQ(rec.strength, 9.0f);  // 12 less a quarter of damage
                     EXPECT_FLOAT_EQ(rec.fullStrength, 12.0f);
                     EXPECT_EQ(rec.groupNumber, 2);
                     EXPECT_EQ(units[1]->rec.serial, 8);   // a copy's serial follows the line's
                     // The number splits at the hundreds: 105 % 100 = 5 is the owner and 105 / 100
                     // = 1 goes into byte 23.
                     EXPECT_EQ(rec.owner, 5);  // section 105: owner 5, byte 23 = 1
                     EXPECT_EQ(rec.byte23, 1);
                     EXPECT_NE(rec.id & 0x800000u, 0u);
                     // A unit points at its type's record inside the world's table and has no copy
                     // of it, so a later change to the type shows through the unit.
                     EXPECT_EQ(units[0]->type, &f.world.unitTypes[5]);
                     EXPECT_EQ(units[3]->rec.typeNumber, 20005);  // lowered in a later "OOB" section
                   },
                   105});
  // The section number would give owner 3, but the preparing step makes type 5 a structure and
  // gives hex (2, 2) to owner 9, and the hex wins.
  cases.push_back({"OOF", Line({"5", "2", "2", "", "0", "0", "0", "", "6", "1", "1", "0", "0", "0", "0", "0",
                                "1, 2, 3, 4"}),
                   [](Fx& f) {
                     bool found = false;
                     for (CUnitList* unit : f.Units()) {
                       // The units of the OOB case are still in the world, so the new one is
                       // picked out by its fourth counter, 4.
                       if (unit->rec.counters[3] != 4) continue;
                       found = true;
                       EXPECT_EQ(unit->rec.counters[0], 1);
                       EXPECT_EQ(unit->rec.owner, 9);  // a structure takes its hex's owner
                     }
                     // Without this the case would pass when the line made no unit, since the loop
                     // would then check nothing.
                     EXPECT_TRUE(found);
                   },
                   3,
                   [](Fx& f) {
                     f.world.unitTypes[5].typeFlags = unit_type_flags::kStructure;
                     f.world.map.CellAt(PackHexPosition(2, 2))->owner = 9;
                   }});
  // The CVP case left region 77 with the no-capital-land flag. Equality with three other flags
  // shows that this line replaces the word and does not add to it.
  cases.push_back({"REGIONSCEN", "77, 1, 0, 1, 0, 0, 1\r\n", [](Fx& f) {
                     EXPECT_EQ(f.Region(77).regionFlags, region_flags::kInScenario | region_flags::kLossForceEnd |
                                                             region_flags::kNonPlayable);
                   }});
  // The first column picks the row and the rest fill it: row 2, third value 30.5. The region must
  // exist already, as this section makes none.
  cases.push_back({"REGIONPRODUCTS", "2, 10.5, 20.5, 30.5\r\n",
                   [](Fx& f) { EXPECT_FLOAT_EQ(f.Region(77).productRows[2].word[2], 30.5f); }, 77});
  cases.push_back({"REGIONSOCIALS", "3, 0.75\r\n",
                   [](Fx& f) { EXPECT_FLOAT_EQ(f.Region(77).socialEffects[3], 0.75f); }, 77});
  cases.push_back({"REGIONRELIGIONS", "11, 0.5\r\n",
                   [](Fx& f) { EXPECT_FLOAT_EQ(f.Region(77).religionValues[11], 0.5f); }, 77});
  // Reading stops at the 0, so 104 is dropped and entry 2 stays free. The next case depends on
  // that free entry.
  cases.push_back({"GROUPING", "101, 102, 0, 104\r\n",
                   [](Fx& f) {
                     EXPECT_EQ(f.Region(77).groupList[1], 102);
                     EXPECT_EQ(f.Region(77).groupList[2], 0);  // up to the first zero
                   },
                   77});
  // Marks both ids as present. The second column joins the region's group list, which holds 101
  // and 102 from the case above, so 103 lands at index 2.
  cases.push_back({"REGIONINCL", "55, 201\r\n77, 103\r\n", [](Fx& f) {
                     EXPECT_EQ(f.world.regionIdPresent[55], 1);
                     EXPECT_EQ(f.world.regionIdPresent[77], 1);
                     EXPECT_EQ(f.Region(77).groupList[2], 103);  // into the first empty entry
                   }});
  // A row is 32 bits, with the section's region id in the low half and the technology in the high
  // half: 77 + 301 * 65536 = 19726413. The lines keep their order, so index 1 is the second.
  cases.push_back({"REGIONTECHS", "300\r\n301\r\n",
                   [](Fx& f) {
                     ASSERT_EQ(f.world.regionTechs.count, 2u);
                     EXPECT_EQ(*static_cast<uint32_t*>(f.world.regionTechs.At(1)), 77u | 301u << 16);
                   },
                   77});
  // Packed like REGIONTECHS, but into a table of its own: 77 + 5 * 65536 = 327757.
  cases.push_back({"REGIONUNITDESIGNS", "5\r\n",
                   [](Fx& f) {
                     ASSERT_EQ(f.world.regionUnitDesigns.count, 1u);
                     EXPECT_EQ(*static_cast<uint32_t*>(f.world.regionUnitDesigns.At(0)), 77u | 5u << 16);
                   },
                   77});
  // The region id comes from the section number, not from the line, whose columns are two whole
  // numbers and three factors.
  cases.push_back({"CVPREL", "1, 2, 0.5, 0.25, 0.125\r\n",
                   [](Fx& f) {
                     ASSERT_EQ(f.world.regionRelations.count, 1u);
                     const auto& row = *static_cast<RegionRelationRow*>(f.world.regionRelations.At(0));
                     EXPECT_EQ(row.regionId, 77);
                     EXPECT_EQ(row.values[1], 2);
                     EXPECT_FLOAT_EQ(row.factors[2], 0.125f);
                   },
                   77});
  // Two lines for the same region add up: the first gives texts 0 and 2, the second text 1 and
  // leaves text 0 alone because its column is empty.
  cases.push_back({"REGIONTEXT", "77, \"Avalonia\", , \"the Avalonians\"\r\n77, , Realm\r\n", [](Fx& f) {
                     const auto& texts = f.tables.regionTexts[77].texts;
                     EXPECT_EQ(texts[0], "Avalonia");  // an empty text replaces nothing
                     EXPECT_EQ(texts[1], "Realm");
                     EXPECT_EQ(texts[2], "the Avalonians");
                   }});
  // The list keys take as many values as are given: two for battstrdefault, one for
  // socialdefaults. The base read here is what a region without its own "gdpc" gets at scenario
  // set-up.
  cases.push_back({"WMDATA", "gdpcbase 1000\r\nbattstrdefault 1, 2\r\nsocadj 0.5\r\nsocialdefaults 8\r\n",
                   [](Fx& f) {
                     const WorldEconomyTable& w = *f.world.economy;
                     EXPECT_FLOAT_EQ(w.gdpcBase, 1000.0f);
                     EXPECT_FLOAT_EQ(w.battStrDefault[1], 2.0f);
                     EXPECT_FLOAT_EQ(w.socAdj, 0.5f);
                     EXPECT_FLOAT_EQ(w.socialDefaults[0], 8.0f);
                   }});
  // The section number is the product's row in the world economy, here row 4.
  cases.push_back({"WMPRODDATA", "wmbasecost 5\r\nbwmterrain 1\r\nproducefrom 1, 2, 3\r\nwmmargin 0.25\r\n",
                   [](Fx& f) {
                     const WorldMarketRow& row = f.world.economy->rows[4];
                     EXPECT_FLOAT_EQ(row.baseCost, 5.0f);
                     EXPECT_EQ(row.terrainFlags, 1u);
                     EXPECT_FLOAT_EQ(row.produceFrom[2], 3.0f);
                     EXPECT_FLOAT_EQ(row.margin, 0.25f);
                   },
                   4});
  cases.push_back({"PEOPLE",
                   Line({"12", "1", "\"John\"", "\"Smith\"", "", "", "1", "4", "5", "6", "0.5", "1", "2", "3", "77",
                         "78", "9", "0.1", "0.2", "0x10", "1, 2, 3, 4, 5, 6"}),
                   [](Fx& f) {
                     const LeaderRecord& l = f.world.leaders[12];
                     EXPECT_EQ(l.number, 12u);
                     EXPECT_EQ(l.status, 1);
                     EXPECT_EQ(l.names[1], "Smith");
                     EXPECT_EQ(l.leaderFlags, 1u);
                     EXPECT_EQ(l.race, 4);
                     EXPECT_EQ(l.usable, 6);
                     EXPECT_FLOAT_EQ(l.politics, 0.5f);
                     EXPECT_EQ(l.homeRegion, 78);
                     EXPECT_EQ(l.word76, 0x10u);
                     EXPECT_EQ(l.words132[5], 6u);
                   }});
  // The -1 has to survive as a signed value. The six flag columns 1, 0, 0, 0, 0, 1 are bits 0 to
  // 5, so 1 + 32 = 0x21.
  cases.push_back({"TTR", "7, 2, 3, -1, 5, 6, 1, 2, 0.5, 0.25, 100, 30, 1, 2, 3, 1, 0, 0, 0, 0, 1, 9.5\r\n",
                   [](Fx& f) {
                     const TechRecord& t = f.world.techs[7];
                     EXPECT_EQ(t.category, 2);
                     EXPECT_EQ(t.word2, -1);
                     EXPECT_EQ(t.prerequisites[1], 6);
                     EXPECT_EQ(t.bytes16[1], 2);
                     EXPECT_FLOAT_EQ(t.values20[1], 0.25f);
                     EXPECT_FLOAT_EQ(t.cost, 100.0f);
                     EXPECT_FLOAT_EQ(t.values36[2], 3.0f);
                     EXPECT_EQ(t.techFlags, 0x21u);
                     EXPECT_FLOAT_EQ(t.value52, 9.5f);
                   }});
  cases.push_back({"TTRTEXT", "7, Radar, Detects aircraft\r\n", [](Fx& f) {
                     EXPECT_EQ(f.world.techs[7].name, "Radar");
                     EXPECT_EQ(f.world.techs[7].description, "Detects aircraft");
                   }});
  // The event table holds pointers, and the line makes the definition it names; hence the check
  // for null before the fields are read.
  cases.push_back({"NEWSITEMS",
                   "42, 1, 2, 3, 4, 5, 6, 7, 1, 1, 0x10, 8, 9, 10, 11, 12, 31, 6, 0, 0, 1.5, 2.5, 3.5, 4.5, 1, 2, 3, "
                   "4, 5, 6, 7, 8, 9\r\n",
                   [](Fx& f) {
                     ASSERT_NE(f.world.eventDefinitions[42], nullptr);
                     const EventDefinition& e = *f.world.eventDefinitions[42];
                     EXPECT_EQ(e.id, 42);
                     EXPECT_EQ(e.deliveryFlags, 1);
                     EXPECT_EQ(e.byte8, 7);
                     EXPECT_EQ(e.eventFlags, 0x5u);
                     EXPECT_EQ(e.word16, 0x10u);
                     EXPECT_EQ(e.sound, 8);
                     EXPECT_EQ(e.words22[3], 12);
                     EXPECT_EQ(e.parameterKinds[0], 31);
                     EXPECT_FLOAT_EQ(e.values36[3], 4.5f);
                     EXPECT_EQ(e.bytes52[3], 4);
                     EXPECT_EQ(e.byte56, 5);
                     EXPECT_EQ(e.bytes57[3], 9);
                   }});
  // Adds texts to the definition 42 made by the case above. The nine columns after the number fill
  // texts 0 to 8 in order.
  cases.push_back({"NEWSITEMSTEXT", "42, War, declared, a, b, c, d, e, f, g\r\n", [](Fx& f) {
                     const EventDefinition& e = *f.world.eventDefinitions[42];
                     EXPECT_EQ(e.texts[1], "declared");
                     EXPECT_EQ(e.texts[4], "c");
                     EXPECT_EQ(e.texts[8], "g");
                   }});
  cases.push_back({"THEATRES", "3, Europe, Western, 5, 6, 7\r\n", [](Fx& f) {
                     const TheatreRecord& t = f.world.theatres[3];
                     EXPECT_EQ(t.secondText, "Western");
                     EXPECT_EQ(t.value8, 5);
                     EXPECT_EQ(t.words12[1], 7);
                   }});
  // This text section also carries a number: value8 was 5 after the THEATRES case and becomes 8.
  cases.push_back({"THEATRESTEXT", "3, Europa, West, 8\r\n", [](Fx& f) {
                     EXPECT_EQ(f.world.theatres[3].name, "Europa");
                     EXPECT_EQ(f.world.theatres[3].value8, 8);
                   }});
  // Here the keys end in a colon. Switches go to two different words: fogofwar to the option
  // flags, debtfree to the set-up flags.
  cases.push_back({"GMC", "maplevel: 4\r\nstartymd: 1939, 9, 1\r\nfogofwar: 1\r\ndebtfree: 1\r\ndefaultregion: 77\r\n",
                   [](Fx& f) {
                     const SessionSettings& s = f.world.sessionSettings;
                     EXPECT_EQ(s.mapLevel, 4);
                     EXPECT_EQ(s.startYmd.year, 1939);
                     EXPECT_EQ(s.startYmd.day, 1);
                     EXPECT_EQ(s.optionFlags, session_options::kFogOfWar);
                     EXPECT_EQ(s.setupFlags, session_setup::kDebtFree);
                     EXPECT_EQ(s.defaultRegion, 77);
                   }});
  // The name reaches the callback as written, without its quotes and with the space inside them
  // kept. SAV takes an unquoted name the same way.
  cases.push_back({"MAP", "mapfile \"World 1939\"\r\n", [](Fx& f) { EXPECT_EQ(f.mapFile, "World 1939"); }});
  cases.push_back({"SAV", "savfile Autosave\r\n", [](Fx& f) { EXPECT_EQ(f.savedGame, "Autosave"); }});
  // Flags come from two runs of columns: 1, 0, 1, 0, 0 are bits 0 to 4 and the closing 1, 0, 0, 1
  // are bits 5 to 8, together 0x125.
  cases.push_back({"SEVENTS", "100, 5, 3, 1, 2, 3, 1, 0, 1, 0, 0, 4, 5, 6, 7, 0.5, 0.5, 0.5, 0.5, 1, 0, 0, 1\r\n",
                   [](Fx& f) {
                     ASSERT_EQ(f.world.scheduledActions.Count(), 1u);
                     const ScheduledAction& a = *f.world.scheduledActions.First();
                     // Delay 100, current tick 1000, and a spread below 5 taken from the session's
                     // random number: 17 % 5 = 2, so the action is due at 1102.
                     EXPECT_EQ(a.dueTick, 100u + 1000u + 17u % 5u);
                     EXPECT_EQ(a.actionCode, 3u);
                     EXPECT_EQ(a.otherRegionId, 3);
                     EXPECT_EQ(a.actionFlags, 0x1u | 0x4u | 0x20u | 0x100u);
                     EXPECT_EQ(a.arguments[3], 7);
                   },
                   0, [](Fx& f) {
                     // The due tick is worked out while the line is read, so both numbers must be
                     // set beforehand.
                     f.world.gameState.currentTick = 1000;
                     f.world.sessionSettings.sessionRandom = 17;
                   }});
  // Two 1s stand among thirty zeros, and one bit turns up in each flag word. Comparing whole words
  // catches a column that lands in the wrong word.
  cases.push_back({"PICNUMS",
                   Line({"9", "1, 2, 3, 4", "1", Repeat("0", 15), "5, 6, 7, 8", Repeat("0", 15), "1", "10, 11",
                         "a.x, b.x, c.x, d.x", "0"}),
                   [](Fx& f) {
                     const PictureRecord& p = f.world.pictures[9];
                     EXPECT_EQ(p.bytes0[3], 4);
                     EXPECT_EQ(p.flags4, 0x80u);
                     EXPECT_EQ(p.flags12, 0x10000000u);
                     EXPECT_EQ(p.words16[1], 11);
                     EXPECT_EQ(p.meshNames[3], "d.x");
                     EXPECT_FLOAT_EQ(p.scale, 1.0f);  // a scale of 0 means 1
                   }});
  cases.push_back({"CONTINENTS", "2, Europe, 5\r\n", [](Fx& f) { EXPECT_EQ(f.world.continents[2].value, 5); }});
  // Three runs of 32 flag columns, with the first column as bit 0. A 1 in the first place gives 1,
  // in the last 0x80000000, in the second 2.
  cases.push_back({"ORDERS",
                   Line({"10", "Move", "0x12", "1, 2, 3, 4", "1", Repeat("0", 31), Repeat("3", 12), "5",
                         Repeat("0", 31), "1", "6", "0, 1", Repeat("0", 30), "7", "1, 2, 3, 4", "0.5, 0.5, 0.5, 2.5"}),
                   [](Fx& f) {
                     const OrderDefinition& o = f.tables.orders[10];
                     EXPECT_EQ(o.name, "Move");
                     EXPECT_EQ(o.orderWord, 0x12u);
                     EXPECT_EQ(o.flagsA, 1u);
                     EXPECT_EQ(o.bytes35[11], 3);
                     EXPECT_EQ(o.byte36, 5);
                     EXPECT_EQ(o.flagsB, 0x80000000u);
                     EXPECT_EQ(o.byte69, 6);
                     EXPECT_EQ(o.flagsC, 2u);
                     EXPECT_EQ(o.value102, 7);
                     EXPECT_FLOAT_EQ(o.factors104[3], 2.5f);
                   }});
  // Goes into a display text of its own and leaves the order's name alone, whereas UNITSTEXT
  // replaces the name.
  cases.push_back({"ORDERSTEXT", "10, Move out\r\n", [](Fx& f) { EXPECT_EQ(f.tables.orders[10].displayText, "Move out"); }});
  // The table is flat: the first two columns, 2 and 5, give index 2 * kCabinetPriorityCount + 5.
  // Post and concern are kept as masks with one bit set, 32 and 2, not as plain numbers.
  cases.push_back({"CABPRIORITIES", "2, 5, 1, 9, 33\r\n", [](Fx& f) {
                     const CabinetPriorityRow& row = f.tables.cabinetPriorities[2 * kCabinetPriorityCount + 5];
                     EXPECT_EQ(row.postMask, 1 << 5);
                     EXPECT_EQ(row.weight, 9);
                     EXPECT_EQ(row.concernMask, 1 << 1);
                   }});
  cases.push_back({"CABPRIORITIESTEXT", "2, 5, a, b, c, d\r\n", [](Fx& f) {
                     EXPECT_EQ(f.tables.cabinetPriorities[2 * kCabinetPriorityCount + 5].texts[3], "d");
                   }});
  // The section number takes the part that the first column plays in CABPRIORITIES: number 1 and
  // entry 3 give index 1 * kCabinetPriorityCount + 3. The value is already a mask and is stored as
  // it stands.
  cases.push_back({"CABCONCERNS", "3, 0x8\r\n",
                   [](Fx& f) { EXPECT_EQ(f.tables.cabinetConcerns[1 * kCabinetPriorityCount + 3].concerns, 8u); }, 1});
  cases.push_back({"RTREATIES", "10, 3, 1, 2, 0.5\r\n", [](Fx& f) {
                     EXPECT_EQ(f.world.treaties[10].parentSlot, 3);
                     EXPECT_FLOAT_EQ(f.world.treaties[10].weight, 0.5f);
                   }});
  cases.push_back({"RTREATIESTEXT", "10, Alliance, Mutual defence\r\n",
                   [](Fx& f) { EXPECT_EQ(f.world.treaties[10].secondText, "Mutual defence"); }});
  cases.push_back({"WTREATIES", "11, 4, 5, 0.25\r\n", [](Fx& f) {
                     EXPECT_EQ(f.world.worldTreaties[11].bytes[1], 5);
                     EXPECT_FLOAT_EQ(f.world.worldTreaties[11].weight, 0.25f);
                   }});
  cases.push_back({"WTREATIESTEXT", "11, x, y\r\n", [](Fx& f) { EXPECT_EQ(f.world.worldTreaties[11].name, "x"); }});
  // A line with nothing but its number is valid and leaves the name empty; the text section below
  // supplies the words.
  cases.push_back({"WMVOTES", "5\r\n", [](Fx& f) { EXPECT_EQ(f.world.worldVotes[5].name, ""); }});
  cases.push_back({"WMVOTESTEXT", "5, Sanctions, Trade embargo\r\n",
                   [](Fx& f) { EXPECT_EQ(f.world.worldVotes[5].description, "Trade embargo"); }});
  cases.push_back({"TRAINING", "3, 0.5, 0.6, 7, 0.7, 0.8\r\n", [](Fx& f) {
                     EXPECT_EQ(f.world.training[3].word, 7u);
                     EXPECT_FLOAT_EQ(f.world.training[3].factors3[1], 0.8f);
                   }});
  cases.push_back({"TRAININGTEXT", "3, Green, Untrained\r\n", [](Fx& f) { EXPECT_EQ(f.world.training[3].name, "Green"); }});
  // No index column here: rows are counted from 0 as they are read, and all sixteen columns are
  // steps.
  cases.push_back({"BUILDSEQUENCE", Repeat("1", 15) + ", 16\r\n",
                   [](Fx& f) { EXPECT_EQ(f.tables.buildSequences[0].steps[15], 16u); }});
  cases.push_back({"UNITWEIGHTING", Repeat("0.5", 29) + ", 2\r\n",
                   [](Fx& f) { EXPECT_FLOAT_EQ(f.tables.unitWeightings[0].weights[29], 2.0f); }});
  // The empty first line counts as a row, so the weights land in row 1, not row 0.
  cases.push_back({"MISSILEWEIGHTING", "\r\n" + Repeat("0.5", 30) + "\r\n",
                   [](Fx& f) { EXPECT_FLOAT_EQ(f.tables.missileWeightings[1].weights[0], 0.5f); }});
  cases.push_back({"AIREQRESPONSE", Repeat("-1", 23) + ", 24\r\n",
                   [](Fx& f) { EXPECT_EQ(f.tables.aiRequestResponses[0].values[23], 24); }});
  cases.push_back({"SPOTTING", "599, 2.5, 3\r\n", [](Fx& f) { EXPECT_EQ(f.world.spotting[599].value, 3); }});
  cases.push_back({"TECHEFFECTSTEXT", "255, Faster research\r\n",
                   [](Fx& f) { EXPECT_EQ(f.tables.techEffectTexts[255], "Faster research"); }});
  return cases;
}

// One fixture serves the whole list, so a case that fails to make its record can bring down later
// cases that build on it. Look at the first failure first.
TEST(SimulationSections, EverySectionReadsItsLineIntoItsRecord) {
  SimulationSectionsFixture fixture;
  ExpectEverySectionReadsItsLine(fixture, Cases());
}

// Tries numbers just past the end of a table and the last valid one. In most of these sections the
// bad line comes first, which also shows that a refused line does not end its section.
TEST(SimulationSections, LinesWithAnIndexOutOfRangeAreSkipped) {
  SimulationSectionsFixture f;
  f.Read(
      "&&UNITSTEXT 0\r\n22000, too high\r\n0, too low\r\n21999, last\r\n"
      "&&TERRAINTEXT 0\r\n256, too high\r\n-5, negative\r\n255, last\r\n"
      "&&PEOPLE 0\r\n2400, 1\r\n2399, 7\r\n"
      "&&NEWSITEMS 0\r\n1500, 1\r\n0, 1\r\n"
      "&&REGIONTEXT 0\r\n12900, far\r\n12899, near\r\n"
      "&&TRAINING 0\r\n30, 1\r\n29, 2\r\n");
  EXPECT_EQ(f.world.unitTypes[21999].name, "last");
  // Number 0 is refused for unit types and events, though it is a valid terrain.
  EXPECT_EQ(f.world.unitTypes[0].name, "");
  EXPECT_EQ(f.world.terrainTypes[255].name, "last");
  EXPECT_EQ(f.world.leaders[2399].status, 7);
  EXPECT_EQ(f.world.eventDefinitions[0], nullptr);
  EXPECT_EQ(f.tables.regionTexts[12899].texts[0], "near");
  EXPECT_FLOAT_EQ(f.world.training[29].factors[0], 2.0f);
}

// Sections that count their rows have no index to check, so the counter itself must stop at the
// table's end.
TEST(SimulationSections, RowsPastACounterTableAreRefused) {
  SimulationSectionsFixture f;
  std::string text = "&&BUILDSEQUENCE 0\r\n";
  for (int row = 1; row <= kBuildSequenceRows + 2; ++row) text += std::to_string(row) + "\r\n";
  text += "&&TERRAIN 0\r\n";
  for (int row = 0; row < 300; ++row) text += "T" + std::to_string(row) + "\r\n";
  f.Read(text);
  // Row i holds i + 1, so the last row must hold the row count. One or two more would mean that a
  // surplus line had overwritten it.
  EXPECT_EQ(f.tables.buildSequences.back().steps[0], static_cast<uint32_t>(kBuildSequenceRows));
  EXPECT_EQ(f.world.terrainTypes[255].name, "T255");
  // The section has 300 lines; the count stops at the 256 records that were filled.
  EXPECT_EQ(f.world.gameState.terrainTypeCount, 256u);
}

// Numbers beyond a table, below zero, or naming a region that does not exist. 4242 is a possible
// region id, but REGIONPRODUCTS does not create a region as CVP does.
TEST(SimulationSections, SectionNumbersPastTheirTableAreRefused) {
  SimulationSectionsFixture f;
  // Counted before reading, so the test does not depend on how many region records a reset world
  // holds.
  const int regionsBefore = static_cast<int>(
      std::count_if(f.world.regionTable.begin(), f.world.regionTable.end(), [](const auto& r) { return r != nullptr; }));
  f.Read(
      "&&WMPRODDATA 12\r\nwmbasecost 5\r\n"
      "&&CVP 12900\r\ntreasury 5\r\n"
      "&&CVP -1\r\ntreasury 5\r\n"
      "&&CABCONCERNS 6\r\n1, 1\r\n"
      "&&REGIONPRODUCTS 4242\r\n1, 2\r\n");
  EXPECT_EQ(std::count_if(f.world.regionTable.begin(), f.world.regionTable.end(),
                          [](const auto& r) { return r != nullptr; }),
            regionsBefore);
}

// The second line gives a number and a name and nothing more. Class 4 and the mask 0x6 from the
// first must be gone, so a later file that redefines a type has to write its line in full.
TEST(SimulationSections, AUnitTypeLineStartsFromAnEmptyRecord) {
  SimulationSectionsFixture f;
  f.Read("&&UNITS 0\r\n8, \"Old\", 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, AB\r\n&&UNITS 0\r\n8, \"New\"\r\n");
  const UnitType& type = f.world.unitTypes[8];
  EXPECT_EQ(type.name, "New");
  EXPECT_EQ(type.classIndex, 0);
  EXPECT_EQ(type.availabilityMask, 0u);
}

}  // namespace simulation_sections_test
