// The data layer's own sections: the localised text block (whose end names the calendar's
// months) and the options, each read into its record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_sections.h"
#include "data/game_date.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "support/section_cases.h"

namespace data_sections_test {

class DataSectionsFixture {
 public:
  // The registry is handed the addresses of the two records, which are already built when the
  // constructor body runs.
  DataSectionsFixture() { RegisterDataSections(sections, {&options, &texts}); }
  // Reading LOCALIZE fills the calendar's global month names. Without this reset, later tests in
  // the same program would find January and February there.
  ~DataSectionsFixture() { CalendarMonthNames() = MonthNames{}; }

  void Read(const std::string& text) { ReadSections(sections, text); }

  GameOptions options;
  LocalizedTexts texts;
  SectionRegistry sections;
};

std::vector<SectionCase<DataSectionsFixture>> Cases() {
  using Fx = DataSectionsFixture;
  std::vector<SectionCase<Fx>> cases;
  cases.push_back({"LOCALIZE", "departments Land, Production, Research\r\nmonthsinyearl January, February\r\n",
                   [](Fx& f) {
                     EXPECT_EQ(f.texts.departments[2], "Research");
                     EXPECT_EQ(f.texts.departments[3], "");
                     EXPECT_EQ(CalendarMonthNames().longNames[1], "February");
                   }});
  cases.push_back({"OPTIONS", "bsoundmute: 1\r\npopupalpha: 99\r\n", [](Fx& f) {
                     // Bit 22 is off by default, so the key adds it: 0x0034DC22 becomes
                     // 0x0074DC22.
                     EXPECT_EQ(f.options.flagWords[2], GameOptions{}.flagWords[2] | 1u << 22);
                     EXPECT_EQ(f.options.popupAlpha, 99);
                   }});
  return cases;
}

TEST(DataSections, EverySectionReadsItsLineIntoItsRecord) {
  // One fixture serves both cases, so what the first section read is still there when the second
  // one is read.
  DataSectionsFixture fixture;
  ExpectEverySectionReadsItsLine(fixture, Cases());
}

}  // namespace data_sections_test
