// Damaged and hostile texts read through every section of the program's data files: the reader scans
// in place, so a cut, a stray byte or an absurd number must end in skipped lines, never in a read
// beside the text or a record.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/data_reader.h"
#include "data/data_sections.h"
#include "data/game_date.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "data/schema_section_reader.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "sim/simulation_sections.h"
#include "support/hang_watch.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace damaged_input_test {

using namespace std::string_literals;

const std::string kDamagedBodies[] = {
    "\"unterminated",
    "1, \"open, 2",
    "&",
    "&&",
    "#",
    "#ifset",
    "#include",
    "5, ab\0cd, 7\r\n8, 9"s,
    "\0"s,
    "99999999999999999999999, -99999999999999999999, 1e99999, -1e-99999, 0x1FFFFFFFFFFFFFFFF, nan",
    ",;,;= \t,,,;;==\r\n,\r\n;",
    "\r\r\n\n\r",
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35",
    "key\tvalue, //",
    "/",
};

const int32_t kSectionNumbers[] = {INT32_MIN, -1, 0, 3, 17, 12899, 12900, INT32_MAX};

class DamagedInput : public testing::Test {
 protected:
  DamagedInput() {
    world.Reset();
    world.AllocateMap(8, 8, 0);
    RegisterDataSections(sections, {&options, &texts});
    RegisterSimulationSections(sections, {&world, &tables});
    RegisterInterfaceSections(sections, {&interfaceTables});
  }
  ~DamagedInput() override { CalendarMonthNames() = MonthNames{}; }

  void Read(const std::string& text, int firstSlot) {
    CDataReader reader;
    reader.OpenText(text);
    reader.sections = &sections;
    ReadDataFileSections(reader, firstSlot);
  }

  CWorld world;
  GameOptions options;
  LocalizedTexts texts;
  SimulationTables tables;
  InterfaceTables interfaceTables;
  SectionRegistry sections;
};

TEST_F(DamagedInput, EverySectionReadsDamagedLinesWithoutAFault) {
  HangWatch watch;
  // Every slot up to the last registered one and the one after it, those nobody registered too.
  const int slotLimit = sections.Slots().back() + 2;
  for (int slot = 0; slot < slotLimit; ++slot) {
    const std::string keyword = sections.Keyword(slot);
    for (const std::string& body : kDamagedBodies) {
      watch.Step("slot " + std::to_string(slot) + " (" + keyword + "), body \"" + body + "\"");
      // The text as the start of a section, and as a file that begins inside it.
      Read(body, slot);
      if (keyword.empty()) continue;
      for (const int32_t number : kSectionNumbers) {
        const std::string header = "&&" + keyword + "\t" + std::to_string(number) + ", \r\n";
        Read(header + body, 0);
        Read(header + "1, " + body + "\r\n2, " + body, 0);
        Read(header + body + "\r\n&&END\r\n" + body, 0);
      }
    }
  }
}

TEST_F(DamagedInput, ATextCutAtAnyByteReadsWithoutAFault) {
  const std::string text =
      "&&UNITS\t0, \r\n5, \"Rifles\", 3, 0x10, 1.5\r\n&&CVP\t7, \r\nregionname\t\"Land\"\r\ntreasury 1e3\r\n"
      "&&GMC\t0, \r\nstartymd: 1939, 9, 1\r\n#ifset 1\r\n&&TERRAIN 0\r\nPlain, 1\r\n#endifset\r\n"
      "&&OOB\t101, \r\n1, 3, 4, \"X\", 2.5\r\n&&HAPOB\t3, \r\nname \"a\"\r\n";
  HangWatch watch;
  for (size_t length = 0; length <= text.size(); ++length) {
    watch.Step("text cut to " + std::to_string(length) + " bytes");
    Read(text.substr(0, length), 0);
  }
}

}  // namespace damaged_input_test
