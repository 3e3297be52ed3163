/*
 * Lays out the controls that choose a session's settings. Choices describes three settings in a
 * table, has ChoiceColumn turn each into a caption, a current value and a radio group, and then
 * adds the game length, whose entries run in rows instead of one column. RuleChecks stands apart
 * and stacks check boxes. An entry's value is its position in its list, so reordering a list
 * changes what its entries store.
 */
#include "screen_families/session_settings_parts.h"

#include <string>
#include <vector>

#include "screen_families/screen_parts.h"

namespace session_settings {

using namespace layout;
using namespace screen_parts;

namespace {

// Entries stand 4 pixels apart.
constexpr int32_t kEntryHeight = 24, kEntryStep = 28;
// Columns stand 8 pixels apart, and three of them take 2 * 112 + 104 = 328 pixels, which is
// kWidth. A change here has to keep that sum.
constexpr int32_t kColumnWidth = 104, kColumnStep = 112;

// A column of radio entries under its caption and the name of the current choice; the entries
// are named from a localised list by their value, their texts here being what the list says.
struct Choice {
  const char* name;
  const char* caption;
  int32_t nameDisplay;   // the current choice's name
  int32_t groupDisplay;  // the group's value
  int32_t action;        // stores the chosen value
  int32_t entryDisplay;  // an entry's name by its value
  std::vector<const char*> entries;
};

// Stacks the caption at y, the current name at y + 16 and the group at y + 40, so the entries of
// all columns begin level.
void ChoiceColumn(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y, const Choice& choice) {
  s.Text(parent, (std::string(choice.name) + "Caption").c_str(), At(x, y, kColumnWidth, 16), style::kSmallText,
         choice.caption);
  // The text starts empty; the display id set on it stands for the current choice.
  s.Text(parent, (std::string(choice.name) + "Name").c_str(), At(x, y + 16, kColumnWidth, 18), style::kText, "").data =
      choice.nameDisplay;
  const auto count = static_cast<int32_t>(choice.entries.size());
  Cobbox& group =
      s.Group(parent, choice.name, At(x, y + 40, kColumnWidth, count * kEntryStep), choice.groupDisplay, choice.action);
  int32_t value = 0;
  for (const char* text : choice.entries) {
    const std::string name = std::string(choice.name) + std::to_string(value);
    // Entries are placed from the group's corner, so the first is at 0. The value serves as name
    // suffix, row and stored number alike.
    s.RadioEntry(group, name.c_str(), At(0, value * kEntryStep, kColumnWidth, kEntryHeight), text, value,
                 choice.entryDisplay);
    ++value;
  }
}

}  // namespace

void Choices(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y) {
  const Choice columns[] = {
      {"Difficulty",
       "Difficulty",
       display::kDifficultyName,
       display::kDifficultyGroup,
       action::kDifficulty,
       display::kDifficultyChoice,
       {"Very easy", "Easy", "Normal", "Hard", "Very hard"}},
      {"Resources",
       "Resources",
       display::kResourcesName,
       display::kResourcesGroup,
       action::kResources,
       display::kResourcesChoice,
       {"Very scarce", "Scarce", "Normal", "Plentiful", "Abundant"}},
      {"Funds",
       "Starting funds",
       display::kInitialFundsName,
       display::kInitialFundsGroup,
       action::kInitialFunds,
       display::kInitialFundsChoice,
       {"Low", "Normal", "High", "Very high"}},
  };
  // The bound must match the number of rows in `columns`.
  for (int32_t i = 0; i < 3; ++i) ChoiceColumn(s, parent, x + i * kColumnStep, y, columns[i]);

  // The game length: its current text, and one entry per length in rows of three.
  const int32_t lengthTop = y + 40 + 5 * kEntryStep + 8;
  // The length block starts below the longest column: 40 down to the entries, five entries of 28
  // and a gap of 8 put it at y + 188. A sixth entry in any column would run into it.
  s.Text(parent, "LengthCaption", At(x, lengthTop, 120, 16), style::kSmallText, "Game length");
  s.Text(parent, "LengthName", At(x + 120, lengthTop, kWidth - 120, 16), style::kText, "").data = display::kGameLength;
  const char* lengths[] = {"No limit", "6 months", "1 year",  "18 months", "2 years", "3 years", "4 years",
                           "5 years",  "6 years",  "7 years", "8 years",   "9 years", "10 years"};
  // Thirteen lengths in threes need five rows. The group ends at 188 + 22 + 140 = 350 below y, the
  // figure kChoicesHeight gives to callers.
  Cobbox& group = s.Group(parent, "Length", At(x, lengthTop + 22, kWidth, 5 * kEntryStep), display::kGameLengthGroup,
                          action::kGameLength);
  for (int32_t value = 0; value < 13; ++value) {
    const std::string name = "Length" + std::to_string(value);
    // Value 7 goes to column 7 % 3 = 1 and row 7 / 3 = 2, at (112, 56) in the group.
    s.RadioEntry(group, name.c_str(),
                 At((value % 3) * kColumnStep, (value / 3) * kEntryStep, kColumnWidth, kEntryHeight), lengths[value],
                 value, display::kGameLengthChoice);
  }
}

void RuleChecks(ScreenBuilder& s, Cobjects& parent, int32_t x, int32_t y, std::initializer_list<Rule> rules) {
  for (const Rule& rule : rules) {
    s.CheckBox(parent, rule.name, x, y, kWidth - 22, rule.caption, rule.id, rule.id);
    y += 24;
  }
}

}  // namespace session_settings
