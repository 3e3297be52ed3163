// Writes the English interface texts of "Localize\\LOCALEN\\": the word lists of "Variables.INI"
// (read from inside their section, so the file has no section line), the hot-key names of
// "LocalText-GUI", the tips of "Tipofday" and the scenario file names of "LocalText-START".
#include <cstdio>
#include <string>
#include <vector>

#include "data/data_sections.h"
#include "data/data_writer.h"
#include "data/localized_texts.h"
#include "data/schema_writer.h"
#include "data/text_pair.h"
#include "gui/hotkey_table.h"
#include "gui/interface_sections.h"
#include "world/sys_command.h"
#include "regions/dip_offer.h"
#include "screens/figure_phrases.h"
#include "screens/offer_territory.h"
#include "screens/production_lists.h"
#include "screens/relation_gauges.h"
#include "screens/unit_stats_lists.h"
#include "screens/tip_of_day.h"
#include "support/content_output.h"
#include "support/department_words.h"
#include "support/government_words.h"
#include "support/section_schemas.h"
#include "world/elimination_phrase.h"
#include "world/file_checksums.h"

namespace {

constexpr const char* kLanguageFolder = "Localize\\LOCALEN\\";
// The word of "localwords" that the host list shows as its caption row while it looks for games.
constexpr size_t kHostListCaptionWord = 32;

template <size_t N>
void Fill(std::array<std::string, N>& list, std::initializer_list<const char*> texts) {
  size_t i = 0;
  for (const char* text : texts) {
    if (i < N) list[i++] = text;
  }
}

LocalizedTexts EnglishTexts() {
  LocalizedTexts t;
  Fill(t.monthsinyearl, {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                         "October", "November", "December"});
  Fill(t.monthsinyearsh, {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
  Fill(t.daynames, {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
  Fill(t.yesnocap, {"Yes", "No"});
  Fill(t.offon, {"Off", "On"});
  Fill(t.winlost, {"Won", "Lost"});
  Fill(t.gametypes, {"Scenario", "Campaign", "Multiplayer", "Tutorial"});
  Fill(t.gamespeed, {"Paused", "Slowest", "Slow", "Normal", "Fast", "Faster", "Fastest"});
  // Whom a chat line went to, which the line shows in brackets before its words.
  Fill(t.chatrel, {"To all", "To allies", "To neutrals", "To enemies", "Private", "To self"});
  Fill(t.gamediff, {"Very easy", "Easy", "Normal", "Hard", "Very hard"});
  // The lobby's settings; their radio entries in the screens carry the same words.
  Fill(t.gameresource, {"Very scarce", "Scarce", "Normal", "Plentiful", "Abundant"});
  Fill(t.setinitialfunds, {"Low", "Normal", "High", "Very high"});
  Fill(t.gamelen, {"No limit", "6 months", "1 year", "18 months", "2 years", "3 years", "4 years", "5 years",
                   "6 years", "7 years", "8 years", "9 years", "10 years"});
  Fill(t.setadvfogofwar, {"Fog of war", "Advanced fog of war"});
  Fill(t.setspeedcontrol, {"Host sets the speed", "Every player may set the speed"});
  // The host list's caption row while it looks for games.
  t.localwords[kHostListCaptionWord] = "Looking for games on the network";
  Fill(t.loadmsg, {"Loading the map", "Loading the scenario", "Starting the game"});
  Fill(t.statmsg, {"Ready", "Saving", "Loading", "Waiting for players"});
  Fill(t.errortext, {"The file could not be read.", "The file could not be written.",
                     "The connection was lost.", "The game could not be started."});
  Fill(t.playerstatus, {"Open", "Closed", "Human", "Computer", "Ready", "Observer"});
  Fill(t.currencysymbol, {"$", "K", "M", "B", "T", "Q"});
  Fill(t.chatfont, {"Small", "Medium", "Large"});
  Fill(t.chatoptions, {"Everyone", "Allies", "Private", "Off"});
  Fill(t.chattarget, {"All players", "My allies", "My enemies", "One player"});
  Fill(t.emailoptions, {"Reply", "Accept", "Decline", "Forward", "Delete", "Archive", "Close"});
  Fill(t.emailcontrols, {"Inbox", "Sent", "Archive", "New", "Reply", "Delete", "Previous", "Next"});
  Fill(t.helplevels, {"None", "Basic", "Detailed", "Full"});
  Fill(t.uitext, {"Vantrell Kelvane", "Main menu", "Single player", "Campaign", "Multiplayer", "Tutorial",
                  "Options", "Quit", "Back", "Close", "Continue", "Leave game", "Save", "Load", "Send",
                  "Map editor", "Messages", "Chat", "Victory", "Defeat"});
  Fill(t.wintext, {"Your nation stands victorious.", "Every rival has yielded.", "Your allies share the victory.",
                   "The world council names you its leader.", "Your economy leads the world.",
                   "Your research leads the world.", "The deadline passed with you in the lead.",
                   "Every objective is held.", "Your sphere spans the world.", "The vote went your way.",
                   "Your campaign is complete.", "The scenario is won."});
  Fill(t.losetext, {"Your nation has fallen.", "Your capital is lost.", "Your government was overthrown.",
                    "A rival reached victory first.", "Your allies abandoned you.", "The people voted you out.",
                    "Your treasury ran dry.", "Your forces were destroyed.", "The deadline passed.",
                    "Your territory was annexed.", "The campaign is lost.", "The scenario is lost."});
  // The join check's lines (the version line is also the host's version notice).
  t.localphrases[kJoinCheckNoticePhrase] = "A player's file check arrived damaged: the files were not compared.";
  t.localphrases[kVersionMismatchPhrase] = "The program versions differ.";
  t.localphrases[kFileMismatchPhrase] = "The %s file differs between the players.";
  // The relation gauges' tooltips, their relation words (index 0..6) and tension words (1..3); the row
  // of an empty department list; the victory conditions the lobby's list offers.
  t.localphrases[gauge_phrase::kTension] = "Tension of %s: %s toward %s";
  t.localphrases[gauge_phrase::kWeightedOpinion] = "Regard of %s: %s toward %s";
  t.localphrases[gauge_phrase::kOpinion] = "Opinion of %s: %s toward %s";
  t.localphrases[gauge_phrase::kIntegrity] = "Treaty integrity of %s: %s";
  t.localphrases[gauge_phrase::kRelationTension] = "%s and %s: %s";
  t.localphrases[gauge_phrase::kWorldIntegrity] = "World standing of %s: %s";
  t.localphrases[gauge_phrase::kSubsidy] = "Subsidies of %s: %s";
  t.localphrases[product_phrase::kMilitaryOutput] = "Output for the forces: %s %s";
  t.localphrases[product_phrase::kCivilOutput] = "Output: %s %s";
  t.localphrases[product_phrase::kCivilUse] = "Civil use: %s %s";
  t.localphrases[unit_stats_phrase::kNoType] = "No unit";
  t.localphrases[unit_stats_phrase::kCarriedKind] = "This unit is carried by others";
  t.localphrases[unit_stats_phrase::kEmptyCarrier] = "Nothing aboard";
  t.localphrases[unit_stats_phrase::kCarriesNothing] = "This unit carries nothing";
  Fill(t.wmopinion, {"Hostile", "Unfriendly", "Cool", "Neutral", "Cordial", "Friendly", "Close"});
  Fill(t.hotrelations, {"", "Calm", "Strained", "Tense"});
  Fill(t.noitems, {"Nothing to show", "None"});
  Fill(t.gamevictory, {"Conquest", "Capitals", "Economy", "Research", "Score", "Time limit", "Alliance",
                       "World council", "Sphere", "Objectives", "Campaign", "Scenario"});
  // The end of the chat line that tells every player of a region's elimination.
  t.localphrases[kEliminationPhrase] = "has been eliminated.";
  // The territory a deal may give, by item, and the line of its row in an offer.
  t.localphrases[territory_phrase::kFirstItemName + 0] = "Border hexes";
  t.localphrases[territory_phrase::kFirstItemName + 1] = "Border belt";
  t.localphrases[territory_phrase::kFirstItemName + 2] = "Nearest city";
  t.localphrases[territory_phrase::kFirstItemName + 3] = "Border province";
  t.localphrases[territory_phrase::kLine] = "%s: %s sq km (%s hexes)";
  t.localphrases[territory_phrase::kLineOneHex] = "%s: %s sq km (%s hex)";
  // The words of an offer's description: payment schedules, money among the trade items, branches.
  Fill(t.payfrequency, {"Once", "Daily", "Weekly", "Monthly", "Yearly"});
  // The government types by number; the lobby offers them from type 1 on.
  Fill(t.govtype, government_words::kNames);
  t.tradeitems[kTradeItemMoney] = "Money";
  // The products by row, as the sample's economy makes them; the daily state report, the news and
  // the offers name them.
  Fill(t.products, {"Grain", "Timber", "Ore", "Oil", "Power", "Consumer goods", "Machinery", "Services", "Munitions",
                    "Building materials", "Luxuries"});
  Fill(t.milbranchunit, {"army unit", "air unit", "naval unit", "strategic unit"});
  // The departments by index and the pages of those the frame's tabs open, as their screens name
  // them (the tabs' tooltips and the tips' links read them); the budget's lines likewise.
  Fill(t.departments, {"Land", "Production", "Research", "Trade and treasury", "State", "Operations", "Defence",
                       "Units"});
  Fill(t.lansubdept, {"Places", "Production"});
  Fill(t.ressubdept, {"Research", "Technologies", "Designs"});
  Fill(t.tresubdept, {"Taxes", "Spending", "Trade", "Loans", "Market"});
  Fill(t.stasubdept, {"Nations", "Figures", "Standing"});
  Fill(t.opssubdept, {"Operations"});
  Fill(t.defsubdept, {"Defences", "Readiness"});
  Fill(t.taxest, department_words::kTaxLines);
  Fill(t.socialst, department_words::kSpendingLines);
  // The state's figures and the treasury's market page: the nation's leaning and stance, whether it
  // is at war, the product's name and its trade levels, and the days its stock lasts.
  Fill(t.politic, {"Left", "Centre", "Right"});
  // The region overview's word for a region's band on one of its measures (low to high).
  Fill(t.regionoverview, {"Low", "Moderate", "High"});
  Fill(t.stance, {"Ourselves", "Allied", "Neutral", "At war"});
  t.localphrases[figure_phrase::kAtPeace] = "At peace";
  t.localphrases[figure_phrase::kAtWar] = "At war";
  t.localphrases[figure_phrase::kNoDemand] = "No demand";
  t.localphrases[figure_phrase::kNeverRunsOut] = "Never";
  Fill(t.productsl, {"Grain and food", "Timber", "Ore and minerals", "Oil and fuel", "Electric power", "Consumer goods",
                     "Machinery", "Services", "Munitions", "Building materials", "Luxury goods"});
  Fill(t.prodimport, {"Little bought in", "Some bought in", "Much bought in"});
  Fill(t.prodexport, {"Little sold abroad", "Some sold abroad", "Much sold abroad"});
  return t;
}

// The localised word lists, starting inside their section: only the lists with a text are written.
bool WriteVariables(const SectionSchemas& catalogue) {
  const LocalizedTexts texts = EnglishTexts();
  CDataWriter writer;
  if (writer.Create("Variables", kLanguageFolder, ".INI") != kResultOk) return false;
  CSchemaWriter out(writer, catalogue);
  out.slot = section_slot::kLocalize;
  out.record = &texts;
  for (const DataField& entry : catalogue.Fields(section_slot::kLocalize)) {
    if (entry.IsEnd()) break;
    bool filled = false;
    for (int32_t i = 0; i < entry.Elements() && !filled; ++i) {
      const auto* text = static_cast<const std::string*>(entry.element(const_cast<LocalizedTexts*>(&texts), i));
      filled = text != nullptr && !text->empty();
    }
    if (filled) out.WriteKeyedEntry(entry);
  }
  return writer.Close() == kResultOk;
}

// Names of the hot keys for the hot-key help: key, what it does, where it works.
bool WriteGuiTexts(const SectionSchemas& catalogue) {
  const std::vector<HotkeyTextRow> rows = {
      {{"Esc", "Quit", "Main menu"}},           {{"F1", "Tutorial", "Main menu"}},
      {{"F10", "Options", "Main menu"}},        {{"Esc", "Game menu", "In game"}},
      {{"F10", "Options", "In game"}},          {{"Enter", "Chat", "In game"}},
      {{"Ctrl+S", "Quick save", "In game"}},    {{"`", "Console", "In game"}},
      {{"+", "Zoom in", "In game"}},
      {{"-", "Zoom out", "In game"}},           {{"Home", "Your capital", "In game"}},
      {{"Space", "The selected place", "In game"}}, {{"Ctrl+S", "Save map", "Map editor"}},
      {{"Esc", "Leave the editor", "Map editor"}},  {{"Del", "Clear hex", "Map editor"}},
      {{"Ctrl+F", "Flood fill", "Map editor"}},
  };
  CDataWriter writer;
  if (writer.Create("LocalText-GUI", kLanguageFolder, ".CSV") != kResultOk) return false;
  CSchemaWriter out(writer, catalogue);
  out.WriteHeader(section_slot::kHotkeysText, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    out.WriteRecordLine(section_slot::kHotkeysText, &rows[i], static_cast<int32_t>(i));
  }
  return writer.Close() == kResultOk;
}

struct Tip {
  const char* title;
  const char* text;
  int32_t department;
  int32_t subDepartment;
};

constexpr Tip kTips[] = {
    {"Pausing", "Press Esc in game to pause and open the game menu.", 0, 0},
    {"Saving", "Ctrl+S saves the game at once under its current name.", 0, 0},
    {"Talking", "Press Enter to talk to the other players of a multiplayer game.", 0, 0},
    {"Mail", "Offers from other nations arrive as mail; the envelope lights up when one waits.", 4, 0},
    {"Elections", "An election can change your government: keep the people content before the vote.", 5, 1},
    {"Victory", "Each scenario names its own victory conditions; read them before you start.", 0, 0},
};

bool WriteTips(const SectionSchemas& catalogue) {
  CDataWriter writer;
  if (writer.Create("Tipofday", kLanguageFolder, ".CSV") != kResultOk) return false;
  CSchemaWriter out(writer, catalogue);
  std::vector<TipOfDayRow> rows;
  for (const Tip& tip : kTips) {
    TipOfDayRow row;
    row.values[kTipPresentColumn] = 1;
    row.values[kTipDepartmentColumn] = tip.department;
    row.values[kTipSubDepartmentColumn] = tip.subDepartment;
    row.title = tip.title;
    row.text = tip.text;
    rows.push_back(row);
  }
  out.WriteHeader(section_slot::kTipOfDay, 0);
  for (size_t i = 0; i < rows.size(); ++i) out.WriteRecordLine(section_slot::kTipOfDay, &rows[i], static_cast<int32_t>(i));
  out.WriteHeader(section_slot::kTipOfDayText, 0);
  for (size_t i = 0; i < rows.size(); ++i) {
    out.WriteRecordLine(section_slot::kTipOfDayText, &rows[i], static_cast<int32_t>(i));
  }
  return writer.Close() == kResultOk;
}

// The start screens' file texts: a file name and what the lobby shows for it.
bool WriteStartTexts(const SectionSchemas& catalogue) {
  const std::vector<TextPair> pairs = {
      {"MapEditor", "Map editor: an empty world"},
      {"Tutorial", "Tutorial: the first steps"},
      {"Sample", "Sample scenario: three nations"},
  };
  CDataWriter writer;
  if (writer.Create("LocalText-START", kLanguageFolder, ".CSV") != kResultOk) return false;
  CSchemaWriter out(writer, catalogue);
  out.WriteHeader(section_slot::kFileText, 0);
  for (const TextPair& pair : pairs) out.WriteRecordLine(section_slot::kFileText, &pair);
  return writer.Close() == kResultOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv) || PrepareOutputFile("Localize\\LOCALEN\\Variables.INI").empty()) return 1;
  const SectionRegistry& sections = GameSectionSchemas();
  const struct {
    bool (*write)(const SectionSchemas&);
    const char* file;
  } kFiles[] = {{WriteVariables, "Variables.INI"},
                {WriteGuiTexts, "LocalText-GUI.CSV"},
                {WriteTips, "Tipofday.CSV"},
                {WriteStartTexts, "LocalText-START.CSV"}};
  for (const auto& file : kFiles) {
    if (!file.write(sections)) {
      std::fprintf(stderr, "make_texts: cannot write %s%s\n", kLanguageFolder, file.file);
      return 1;
    }
  }
  return 0;
}
