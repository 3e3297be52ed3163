// Schemas of the localised text block ("LOCALIZE") and of the options file ("OPTIONS").
#include "data/data_sections.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "data/schema_build.h"

namespace {

using F = FieldType;
using O = GameOptions;

// VT_LOCALIZED_LISTS applies the macro to its entries, and each application yields one text field
// bound to a LocalizedTexts member, with its key and its count of values. The macro brings its own
// trailing comma, so EndOfSchema() can follow the list directly as the closing entry. The key list
// itself is kept outside this table.
constexpr DataField kLocalize[] = {
#define VT_LOCALIZED_KEY(member, key, count) Key<LocalizedTexts, &LocalizedTexts::member>(key, F::kText, count),
    VT_LOCALIZED_LISTS(VT_LOCALIZED_KEY)
#undef VT_LOCALIZED_KEY
        EndOfSchema()};
// 255 keys plus the end entry. A field with a count above one is still one entry, so this number
// changes only when keys are added or removed, and the build stops until it is updated.
static_assert(std::size(kLocalize) == 255 + 1);

// The flag keys of each options flag word, bit 0 upward; null where a bit has no key.
constexpr const char* kFlagKeys[4][32] = {
    {"tabstay:",          "tabturnstay:",       "sidescreens:",       "minimapfloattop:",
     "blistboxstyle:",    "bigmaps:",           "bunitcolor:",        "bunitpcolor:",
     "bnewsatbottom:",    "bnewsheadonly:",     "bnoconfirmturn:",    "bspeeddouble:",
     "bshowequipinlists:", "bshowmixedinlists:", "bshowallulistob:",  "bshowequipulistob:",
     "bfullzoom:",        "bfullmapshow:",      "bunithudon:",        "bunithudmulti:",
     "bunithudcenter:",   "bunithudnozoom:",    "bunithudpcolor:",    "bunithudssize:",
     "bunithudthinbar:",  "bunitnozoom:",       "bunitdiscon:",       "bunittoponly:",
     "buniteffecton:",    "bunitallpath:",      "bdistancehexes:",    "bunithudflag:"},
    {"buiresetubuilddef:", "buishowspecsliders:", "buiprogbarstyle:", "bchatpname:",
     "chatplayercol:",    "ovshowgrid:",        "ovshowborders:",     "ovshowresources:",
     "ovshowsupply:",     "ovshowloyalty:",     "ovshowownership:",   "ovshowlos:",
     "ovshowhighground:", "ovshowwater:",       "ovshowmunitions:",   "ovshowweather:",
     "ovshowgrounddef:",  "ovshowclosecombat:", "ovshowrangecircle:", "ovshowrangeline:",
     "ovshowcitynames:",  "ovshowupgrades:",    "ovshowunits:",       "mapnoedgerot:",
     "bautomappitch:",    "bmouseptzoom:",      "ovshowgridnolos:",   "ovshowtagsset:",
     "bmapshowugsmall:",  "ovshowgarrisons:",   "ovshowcurrbord:",    "ovshowhotspots:"},
    {"bautoselstack:",    "bautoselrband:",     "bautoselsingle:",    "bunitorderdef:",
     "brevwheelzoom:",    "brevmousebuts:",     "brevmapdrag:",       "brevmousesecbuts:",
     "bclicklmaptab:",    "bclickrmaptab:",     "bclickrmenu:",       "bmapautopanel2:",
     "bmapkeepopen:",     "bspacecentre:",      "bspacepanels:",      "bshowprevpane:",
     "bpanelslide:",      "b24hformat:",        "dayannual:",         "bautopicknext:",
     "bautodeployset:",   "bcontinuousset:",    "bsoundmute:",        "bmusicmute:",
     "bsoundmuteui:",     "bsoundmutestatus:",  "bsoundmuteemail:",   "bsoundmutenews:",
     "bsoundmutevoice:",  "bsoundmuteshot:",    "bsoundmutemove:",    "bsoundmutechat:"},
    {nullptr,             "outlogdef:",         "statlinetooltips:",  "bmuteminimize:",
     "bmuteuserswitch:",  nullptr,              "fastturn:",          "syncpause:",
     "nomplayautosave:",  "bfilterunits:",      "bfilterunitsunres:", "bfilterunitsviewfav:",
     "bfilterunitsviewrep:", "bfilterunitsviewexclude:", "bfilterunitsviewobsol:", "bfiltershownbc:",
     "bemaildelonreply:", "brepeatplace:",      "bnotipshow:",        "bshowmapettemtpy:",
     "bshowmapettzoomout:", "bshowmapettextended:", "bdippopdclick:",  "bformationmoveshift:",
     "bbattlegroupten:",  "breversename:",      "bpauseonevent:",     "bformationmovespeed:",
     nullptr,             "bextemails:",        "bextbgett:",         "bomneffectoff:"},
};

// The word index is a template parameter because Reach takes the accessor as a template argument:
// each word needs a function of its own. The unnamed index argument is ignored, so the flags of
// one word all reach the same uint32_t and differ only by their mask.
template <int Word>
uint32_t* FlagWord(O& options, int32_t) {
  return &options.flagWords[Word];
}

// Sizes the flag table at compile time. Of the 4 * 32 = 128 slots three are null (bits 0, 5 and 28
// of the last word), which gives 125.
consteval size_t FlagKeyCount() {
  size_t count = 0;
  // A row with fewer than 32 strings would be padded with nulls. They must be left out here
  // exactly as AddFlagKeys passes over them, or the array and its contents would differ in size.
  for (const auto& word : kFlagKeys)
    for (const char* key : word) count += key != nullptr ? 1 : 0;
  return count;
}

// Appends the keys of one word from position `at` and leaves `at` behind the last one, so
// successive calls pack their fields without gaps. As this runs only at compile time, a write past
// the end of the array fails the build.
template <int Word, size_t N>
consteval void AddFlagKeys(std::array<DataField, N>& fields, size_t& at) {
  // The mask comes from the column, not from the place in the packed table: "fastturn:" is bit 6
  // of word 3, so its mask is 64, though it is only the fifth key of that word. Moving a string
  // within kFlagKeys therefore changes which bit it sets.
  for (uint32_t bit = 0; bit < 32; ++bit)
    if (const char* key = kFlagKeys[Word][bit]) fields[at++] = Reach<O, &FlagWord<Word>>(F::kFlag, 0, 1, 1u << bit, key);
}

consteval std::array<DataField, FlagKeyCount()> FlagKeyFields() {
  std::array<DataField, FlagKeyCount()> fields{};
  size_t at = 0;
  // The word is a template argument, so a loop variable cannot supply it. A further row in
  // kFlagKeys needs its own call here: FlagKeyCount would already include it, and its entries
  // would otherwise stay blank.
  AddFlagKeys<0>(fields, at);
  AddFlagKeys<1>(fields, at);
  AddFlagKeys<2>(fields, at);
  AddFlagKeys<3>(fields, at);
  return fields;
}

// Flag fields come first, then the plain values, with the end entry last. The closing colon keeps
// one key from being a prefix of another, as "bfilterunits:" and "bfilterunitsunres:" show.
constexpr auto kOptions = JoinFields(
    FlagKeyFields(),
    Fields(Key<O, &O::popupAlpha>("popupalpha:", F::kUInt8),
           Key<O, &O::unitDiscAlpha>("unitdiscalpha:", F::kUInt8),
           Key<O, &O::minimapButtons>("minimapbuts:", F::kUInt8),
           Key<O, &O::prodGraphStock>("prodgraphstock:", F::kUInt8),
           Key<O, &O::optionColors>("optioncolors:", F::kUInt32, 20),
           Key<O, &O::playerColors>("playercolor:", F::kUInt32, 256),
           Key<O, &O::fontStyles>("fontstyles:", F::kInt32, 8),
           Key<O, &O::showLevels>("showlevels:", F::kInt32, 4),
           Key<O, &O::newsDelDays>("newsdeldays:", F::kInt32),
           Key<O, &O::chatShowLines>("chatshowlines:", F::kInt32),
           Key<O, &O::chatSaveHistory>("chatsavehistory:", F::kInt32),
           Key<O, &O::chatSoundNum>("chatsoundnum:", F::kInt32),
           Key<O, &O::mailSoundNum>("mailsoundnum:", F::kInt32),
           Key<O, &O::statLineLoc>("statlineloc:", F::kInt32),
           Key<O, &O::statLineHistory>("statlinehistory:", F::kInt32),
           Key<O, &O::statShowLines>("statshowlines:", F::kInt32),
           Key<O, &O::listSliderWidth>("listsliderwidth:", F::kInt32),
           Key<O, &O::unitOrderDefault>("unitorderdefault:", F::kInt32),
           Key<O, &O::zoomValues>("zoomvalues:", F::kFloat, 14),
           Key<O, &O::mapPitchMax>("mappitchmax:", F::kFloat),
           Key<O, &O::zoomWheelFactor>("zoomwheelfactor:", F::kFloat),
           Key<O, &O::zoomMultFactor>("zoommultfactor:", F::kFloat),
           Key<O, &O::mapScrollSpeed>("mapscrollspeed:", F::kFloat),
           Key<O, &O::gammaLevel>("gammalevel:", F::kFloat),
           Key<O, &O::unitScaleAdj>("unitscaleadj:", F::kFloat),
           Key<O, &O::opDelaysMs>("opdelaysms:", F::kUInt32, 8),
           Key<O, &O::useCurrency>("usecurr:", F::kUInt8, 4),
           Key<O, &O::useDateOrder>("usedateorder:", F::kInt32),
           Key<O, &O::saveGameLocation>("savegameloc:", F::kInt32),
           Key<O, &O::ovShowTags>("ovshowtags:", F::kUInt32),
           Key<O, &O::emailFilterMask>("emailfiltmask:", F::kUInt32),
           Key<O, &O::emailDelDays>("emaildeldays:", F::kUInt32),
           Key<O, &O::autosaveTurns>("autosaveturns:", F::kInt32),
           Key<O, &O::nextTipOfDay>("nexttipofday:", F::kInt32),
           Key<O, &O::defaultTurnType>("opdef_turntype:", F::kInt32),
           Key<O, &O::turnLength>("opturnlength:", F::kInt32),
           Key<O, &O::turnTimer>("optbtimer:", F::kInt32),
           Key<O, &O::startupTimer>("opstartuptimer:", F::kInt32),
           Key<O, &O::difficulty>("opdifficulty:", F::kUInt8),
           Key<O, &O::resources>("opresources:", F::kUInt8),
           Key<O, &O::initialFunds>("opinitialfunds:", F::kUInt8),
           Key<O, &O::reserveLimit>("opreservelimit:", F::kUInt8),
           Key<O, &O::aiStance>("opaistance:", F::kUInt8),
           Key<O, &O::volumes>("opvolume:", F::kFloat, 16),
           Key<O, &O::speedRateSlices>("speedrateslices:", F::kInt32, 7), EndOfSchema()));
// 125 flag keys and 45 value keys, plus the end entry. Filling a null slot in kFlagKeys also
// raises this count.
static_assert(kOptions.size() == 170 + 1);

// Ties each slot to the section name and the field table.
constexpr SectionDefinition kSections[] = {
    {section_slot::kLocalize, "LOCALIZE", kLocalize},
    {section_slot::kOptions, "OPTIONS", kOptions},
};

}  // namespace

// The span views a constant with static storage, so it stays valid for the whole run and nothing
// is copied.
std::span<const SectionDefinition> DataSectionDefinitions() { return kSections; }
