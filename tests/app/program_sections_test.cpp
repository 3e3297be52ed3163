// The program's sections: every subsystem's, at the slots and under the keywords its data files use,
// bound to the program's own objects.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/program_sections.h"
#include "data/data_reader.h"
#include "data/schema_section_reader.h"
#include "data/section_registry.h"
#include "gfx/texture.h"
#include "gfx/texture_list.h"
#include "support/section_cases.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace program_sections_test {

// Slot by slot; slots 1, 4 and 73 are named by no file.
constexpr std::array<const char*, 74> kKeywords = {
    "END",          "",                 "UNITS",         "TERRAIN",          "",
    "LOCALIZE",     "GMC",              "OOB",           "OOF",              "CVP",
    "HAPS",         "HAPOB",            "OBSTYLES",      "BITMAPS",          "FONTS",
    "FONTWIDTH",    "PICNUMS",          "GROUPING",      "REGIONINCL",       "HOTKEYS",
    "MAP",          "RAWPROD",          "CONTINENTS",    "WMDATA",           "WMPRODDATA",
    "ORDERS",       "ORDERSTEXT",       "CABPRIORITIES", "CABPRIORITIESTEXT", "CABCONCERNS",
    "RTREATIES",    "RTREATIESTEXT",    "WTREATIES",     "WTREATIESTEXT",    "WMVOTES",
    "WMVOTESTEXT",  "PEOPLE",           "TRAINING",      "TRAININGTEXT",     "TTR",
    "TTRTEXT",      "BUILDSEQUENCE",    "UNITWEIGHTING", "MISSILEWEIGHTING", "AIREQRESPONSE",
    "NEWSITEMS",    "NEWSITEMSTEXT",    "SAV",           "MENUMAP",          "MENUMAPTEXT",
    "TIPOFDAY",     "OPTIONS",          "REGIONTEXT",    "REGIONTECHS",      "REGIONUNITDESIGNS",
    "REGIONPRODUCTS", "REGIONSOCIALS",  "REGIONRELIGIONS", "SPOTTING",       "TECHEFFECTSTEXT",
    "TERRAINTEXT",  "HOTKEYSTEXT",      "TUTORIALTEXT",  "GUITRANS",         "UNITSTEXT",
    "REGIONSCEN",   "CVPREL",           "TUTORIAL",      "FILETEXT",         "SEVENTS",
    "THEATRESTEXT", "THEATRES",         "TIPOFDAYTEXT",  "",
};

// Walks the keyword table and checks the registry in both directions: slot to keyword, and keyword
// back to slot. The second direction is skipped for slots 1, 4 and 73, which share the empty
// keyword.
TEST(ProgramSections, EverySubsystemsSectionsAreRegisteredAtTheirSlotsUnderTheirKeywords) {
  InstallProgramSections();
  InstallProgramSections();  // a second call changes nothing
  const SectionRegistry& sections = ProgramSections();
  std::vector<int> named;
  for (int slot = 0; slot < static_cast<int>(kKeywords.size()); ++slot) {
    EXPECT_STREQ(sections.Keyword(slot), kKeywords[static_cast<size_t>(slot)]) << slot;
    // Slot 0 has the keyword END but is left out here, so the list that Slots() must return begins
    // with 2, 3, 5.
    if (slot > 0 && *kKeywords[static_cast<size_t>(slot)] != '\0') {
      named.push_back(slot);
      EXPECT_EQ(sections.FindSlot(kKeywords[static_cast<size_t>(slot)]), slot);
    }
  }
  // The vector comparison also fixes the order: Slots() has to report the slots in ascending
  // order.
  EXPECT_EQ(sections.Slots(), named);
  EXPECT_EQ(sections.RegistrationCount(), 7u);  // data, world, regions twice, units, simulation, interface
}

TEST(ProgramSections, APictureTheProgramReadsRegistersItsMeshTexturesOnTheProgramsList) {
  InstallProgramSections();
  World().Reset();
  const int32_t texturesBefore = Textures().Count();
  CDataReader reader;
  // The keyword PICNUMS sends the line to the section at slot 16, and the first field, 9, is the
  // picture's index in World().pictures. The mesh field holds four comma-separated entries, of
  // which one has a name.
  reader.OpenText("&&PICNUMS 0\r\n" + Line({"9", "1, 2, 3, 4", "1", Repeat("0", 15), "5, 6, 7, 8", Repeat("0", 15),
                                           "1", "10, 11", "TANK.MSH, , , ", "0"}));
  ReadDataFileSections(reader, 0);
  const PictureRecord& picture = World().pictures[9];
  // TANK.MSH becomes a texture name with a folder in front and another extension. The blank second
  // entry gives a null pointer, and the list grows by one, not four.
  ASSERT_NE(picture.meshTextures[0], nullptr);
  EXPECT_EQ(picture.meshTextures[0]->name, "GRAPHICS\\MESHES\\TANK.DDS");
  EXPECT_EQ(picture.meshTextures[1], nullptr);
  EXPECT_FLOAT_EQ(picture.scale, 1.0f);
  EXPECT_EQ(Textures().Count(), texturesBefore + 1);
  // The pointer is kept before the world is reset, because the reset does not free the texture.
  // Deleting it takes it off the shared list, which brings the count back to where the test began.
  Texture* registered = picture.meshTextures[0];
  World().Reset();
  delete registered;
  EXPECT_EQ(Textures().Count(), texturesBefore);
}

}  // namespace program_sections_test
