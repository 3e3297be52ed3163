// Writes the seed corpus of the fuzz targets through the project's own writers:
//   make_fuzz_seeds <folder>   ->  <folder>/<subject>/<seed>
// The committed tests/fuzz/corpus/ is this program's output; a test reruns it and compares, so the
// seeds always match what the writers make today. Every seed is the same bytes on every run.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_sections.h"
#include "data/data_writer.h"
#include "data/game_options.h"
#include "data/schema_writer.h"
#include "game_part_seeds.h"
#include "interface_seeds.h"
#include "net/net_messages.h"
#include "regions/dip_offer.h"
#include "sim/simulation_sections.h"
#include "sound/wave_file_writer.h"
#include "units/unit_section_writer.h"
#include "units/unit_sections.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/mapx_file.h"
#include "world/scheduled_action.h"
#include "world/sys_command.h"
#include "world/world.h"
#include "world/world_sections.h"

namespace {

namespace fs = std::filesystem;

// The base of both overloads: raw bytes with their length, written unchanged because the stream is
// binary. The stream is a temporary, so the file is closed when the statement ends.
void Save(const fs::path& folder, const char* subject, const char* seed, const void* data, size_t size) {
  fs::create_directories(folder / subject);
  std::ofstream(folder / subject / seed, std::ios::binary | std::ios::trunc)
      .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Passes the size along with the text, so the zero byte that ends a data file is written too.
void Save(const fs::path& folder, const char* subject, const char* seed, const std::string& text) {
  Save(folder, subject, seed, text.data(), text.size());
}

// A data file's text ends as the writer ends a file.
std::string AsFile(const CDataWriter& writer) { return writer.Text() + std::string("\r\n\0", 3); }

// A small world: a map with terrain, owners, a link and place names, some units and structures.
void BuildWorld(CWorld& world, uint32_t width, uint32_t height, uint32_t flags) {
  world.Reset();
  world.AllocateMap(width, height, flags);
  world.header.hexSize = 10000;
  world.header.scale = 4.0f;
  std::strcpy(world.header.imageryName, "Seed");
  // The fields repeat with different periods, so neighbouring cells differ and a mixed-up field
  // shows. Cell 9 gets terrain 2, owner 0, theatre 1 and the value 4 * 4 + 2 = 18.
  for (uint32_t i = 0; i < world.map.CellCount(); ++i) {
    HexCell& cell = *world.map.Cell(i);
    cell.terrain = static_cast<uint8_t>(i % 7);
    cell.owner = static_cast<uint8_t>(i % 3);
    cell.theatre = static_cast<uint8_t>(i % 4);
    *world.map.ValueEntry(i) = (i % 5) * 4 + 2;
  }
  // Width + 1 is column 1 of row 1. A map of one cell has no cell 2, hence the test before the
  // link is written.
  if (HexCell* linked = world.map.Cell(width + 1)) {
    linked->linkSlots[0] = 0xB6;
    linked->confirmedLinkFlags = linked->workingLinkFlags = 0x03;
  }
  world.SetHexPlaceName(width + 1, "Aven");
  // Units 1 to 4 get types 11 to 14 and columns 1 to 4 of row 1. The even ones are structures of
  // region 1, the odd ones are ordinary units of region 2, so both kinds of unit section have
  // something to write.
  for (uint16_t i = 1; i <= 4; ++i) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = world.DrawObjectId();
    unit->rec.typeNumber = static_cast<uint16_t>(10 + i);
    unit->rec.column = static_cast<int16_t>(i);
    unit->rec.row = 1;
    unit->rec.owner = static_cast<uint8_t>(i % 2 + 1);
    unit->rec.flags = i % 2 == 0 ? unit_flags::kStructure : 0;
    unit->rec.strength = 1.5f;
    unit->rec.positionByte = kHexCentrePosition;
    unit->ownedText = "Unit " + std::to_string(i);
    world.AddUnit(std::move(unit));
  }
}

void MapSeeds(const fs::path& folder) {
  // An ordinary map, one with wrapping columns and the smallest possible one.
  const struct {
    const char* name;
    uint32_t width, height, flags;
  } maps[] = {{"small", 8, 6, 0}, {"wrapping", 12, 3, map_flags::kWrapColumns}, {"one_cell", 1, 1, 0}};
  for (const auto& map : maps) {
    CWorld world;
    BuildWorld(world, map.width, map.height, map.flags);
    std::vector<uint8_t> image = BuildMapxImage(world);
    // The header stands at the start of the image, so the field's offset within it is also its
    // offset in the file.
    std::memset(image.data() + offsetof(MapxHeader, written), 0, sizeof(StoredDateTime));  // no clock in seeds
    Save(folder, "mapx", map.name, image.data(), image.size());
  }
}

// Writes one world in two ways: the structures alone as an "oof" seed, then both kinds of unit
// section in one text as a general data file.
void UnitSectionSeeds(const fs::path& folder) {
  CWorld world;
  BuildWorld(world, 8, 6, 0);
  SectionRegistry sections;
  RegisterDataSections(sections);
  // Registered without targets: writing needs only the layout of the sections, as the records are
  // handed over with each call.
  RegisterSimulationSections(sections);
  CDataWriter structures;
  structures.CreateText();
  CSchemaWriter oof(structures, sections);
  WriteUnitSections(oof, world, section_slot::kOof);
  Save(folder, "oof", "structures", AsFile(structures));

  CDataWriter both;
  both.CreateText();
  CSchemaWriter out(both, sections);
  WriteUnitSections(out, world, section_slot::kOob);
  WriteUnitSections(out, world, section_slot::kOof);
  Save(folder, "data_file", "order_of_battle", AsFile(both));
}

// Stores the same text under two subjects, so the options target and the general data file target
// both start from it.
void OptionSeeds(const fs::path& folder) {
  GameOptions options;
  // Sets the defaults that give the seed its name; it has to come before the record is written.
  ResetGameOptions(options);
  SectionRegistry sections;
  RegisterDataSections(sections);
  RegisterSimulationSections(sections);
  CDataWriter writer;
  writer.CreateText();
  CSchemaWriter(writer, sections).WriteSection(section_slot::kOptions, 0, &options);
  Save(folder, "options", "defaults", AsFile(writer));
  Save(folder, "data_file", "options", AsFile(writer));
}

void ScenarioSeeds(const fs::path& folder) {
  CWorld world;
  BuildWorld(world, 8, 6, 0);
  SectionRegistry sections;
  RegisterDataSections(sections);
  RegisterSimulationSections(sections);
  CDataWriter writer;
  writer.CreateText();
  CSchemaWriter out(writer, sections);
  // The settings come first and the unit sections after them, the order in which a scenario file
  // holds its keys and sections.
  out.WriteSection(section_slot::kGmc, 0, &world.sessionSettings);
  WriteUnitSections(out, world, section_slot::kOob);
  Save(folder, "scenario", "settings_and_units", AsFile(writer));
}

// Runs of scheduled actions between the regions of the target's world (ids 10..40).
void ScheduledActionSeeds(const fs::path& folder) {
  struct Seed {
    const char* name;
    std::vector<ScheduledAction> actions;
  };
  // Builds one record from the fields that matter here and leaves the others as initialised. The
  // due tick is among those: the target sets it to 100 in the first record and holds it to 99 at
  // most in the later ones.
  const auto make = [](uint32_t code, int32_t eventId, int32_t acting, int32_t other, std::array<int32_t, 4> arguments,
                       float value) {
    ScheduledAction action{};
    action.actionCode = code;
    action.eventId = eventId;
    action.actingRegionId = acting;
    action.otherRegionId = other;
    std::copy(arguments.begin(), arguments.end(), action.arguments);
    action.values[0] = value;
    return action;
  };
  const Seed seeds[] = {
      {"war_and_treaties",
       {make(2, 0, 10, 20, {}, 0), make(4, 0, 30, 40, {}, 0), make(5, 7, 10, 30, {1, 1, 0, 0}, 0),
        make(3, 0, 30, 40, {}, 0)}},
      {"strikes_and_land",
       {make(36, 0, 10, 0, {3, 2, 0, 0}, 0.5f), make(41, 0, 20, 0, {1, 2, 0, 0}, 1.0f), make(40, 0, 10, 20, {}, 0),
        make(44, 0, 20, 30, {2, 2, 0, 0}, 0)}},
      {"money_and_values",
       {make(6, 0, 10, 20, {0, 0, 1, 2}, 50.0f), make(13, 4, 10, 0, {}, 0), make(14, 0, 10, 20, {1, 0, 0, 1}, 0.5f),
        make(53, 0, 30, 0, {}, 0.2f), make(46, 0, 20, 0, {3, 0, 0, 0}, 0)}},
  };
  // The records are written as they lie in memory, back to back, since the target walks the input
  // in steps of the record size. The last seed has five records of 88 bytes, so 440 bytes.
  for (const Seed& seed : seeds)
    Save(folder, "scheduled_action", seed.name, seed.actions.data(), seed.actions.size() * sizeof(ScheduledAction));
}

void CommandSeeds(const fs::path& folder) {
  namespace code = command_code;
  // One row for each command: its code, its three arguments and the length of its payload. Only
  // the deal carries a payload.
  const struct {
    const char* name;
    uint32_t code;
    uint32_t arg0;
    int32_t arg1, arg2;
    size_t payload;
  } commands[] = {
      {"speed", code::kSetGameSpeed, 0, 8, 0, 0},
      {"region_status", code::kSetRegionStatus, 0, 1, 0, 0},
      {"budget_rate", code::kSetBudgetRate, 0, 2, 0x3F000000, 0},
      {"product_word", code::kSetProductWord0, 0, 3, 7, 0},
      {"declare_war", code::kDeclareWar, 0, 2, 0, 0},
      {"take_loan", code::kTakeLoan, 0, 2, 1000, 0},
      {"deal_with_payload", code::kExecuteDeal, 0, 2, 0, 24},
      {"destination_hex", code::kSetDestinationHex, 0x00030002, 0, 0, 0},
  };
  for (const auto& c : commands) {
    CGameCommand command;
    command.rec.code = c.code;
    command.rec.region = 2;
    // Gives 0x02000001: the region set above in the top byte and the number 1 below it.
    command.rec.sequence = (2u << 24) | 1;
    command.rec.dueTick = 105;
    command.rec.arg0 = c.arg0;
    command.rec.arg1 = c.arg1;
    command.rec.arg2 = c.arg2;
    std::vector<uint8_t> payload(c.payload);
    // The bytes count up from 0, so a shifted or shortened payload can be told from the right one.
    // With length 0 the loop does nothing and an empty payload is set.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i);
    command.SetPayload(payload);
    command.rec.messageType = kGameCommandMessageType;
    // The message is made from the record and the payload as they stand, so everything has to be
    // set before this call.
    const std::vector<uint8_t> message = command.ToMessage();
    Save(folder, "command", c.name, message.data(), message.size());
  }
}

void SysCommandSeeds(const fs::path& folder) {
  namespace code = sys_command_code;
  CWorld world;
  world.Reset();
  // Filler that counts from 0 to 175, not an encoded news item; the seeds under "news" hold real
  // ones.
  std::vector<uint8_t> news(176);
  for (size_t i = 0; i < news.size(); ++i) news[i] = static_cast<uint8_t>(i);
  const struct {
    const char* name;
    uint32_t code;
    std::vector<uint8_t> payload;
  } commands[] = {
      {"join_check", code::kJoinCheck, std::vector<uint8_t>(kFileChecksumBlockSize, 7)},
      {"start_from_settings", code::kStartFromSettings, {}},
      {"begin_game", code::kBeginGame, {}},
      {"news", code::kNews, news},
      {"report_tick", code::kReportTick, {}},
      {"player_settings", code::kPlayerSettings, std::vector<uint8_t>(kPlayerSettingsPayloadSize, 1)},
  };
  for (const auto& c : commands) {
    const std::unique_ptr<SysCommand> command = SysCommand::SysCommandWithPayload(world, c.code, c.payload);
    // The sender and the argument are not among the factory's parameters, so they are filled in
    // between making the command and encoding it.
    command->rec.senderRegion = 2;
    command->rec.argument = 3;
    const std::vector<uint8_t> message = command->ToMessage();
    Save(folder, "sys_command", c.name, message.data(), message.size());
  }
}

// Session and game messages as their encoders write them, each led by the byte that says which
// player of the fuzz target's session sends it (0 the host, 1 a client).
void NetMessageSeeds(const fs::path& folder) {
  namespace id = net_message;
  // All slots start empty and only slot 1 is put in use, so the table seed has both kinds.
  NetSlotTable slots{};
  slots[1].state = net_slot_state::kInUse;
  std::strcpy(slots[1].name, "Host");
  MapInfoBlock info;
  std::strcpy(info.mapName, "Marrowsea");
  SessionSettingsRecord settings{};
  // The settings record carries its own message id and size, so both are filled in here before it
  // is encoded.
  settings.messageId = id::kSessionSettings;
  settings.messageSize = id::kSessionSettingsSize;
  settings.tickWindow = 25;
  // Eight bytes stand in for a saved game; the zero among them shows that the content is carried
  // by length and not as text.
  const uint8_t savedGame[] = {'S', 'A', 'V', 0, 1, 2, 3, 4};
  const struct {
    const char* name;
    uint8_t sender;
    std::vector<uint8_t> message;
  } messages[] = {
      {"slot_assignment", 0, EncodeSlotMessage(id::kSlotAssignment, 2)},
      {"slot_table", 0, EncodeSlotTable(slots)},
      {"ready", 1, EncodeSlotMessage(id::kReady, 2)},
      {"not_ready", 1, EncodeSlotMessage(id::kNotReady, 2)},
      {"start", 0, EncodeHeaderOnly(id::kStart)},
      {"chat", 1, EncodeChatPacket(MakeChatPacket(2, 0xFFFFFFFF, "hello"))},
      {"session_settings", 0, EncodeSessionSettings(settings)},
      {"state_request", 1, EncodeHeaderOnly(id::kStateRequest)},
      {"tick_report", 1, EncodeTickReport({2, 1440})},
      {"map_info", 0, EncodeMapInfo(info)},
      {"saved_game", 0, EncodeSavedGame("Marrowsea", savedGame)},
  };
  for (const auto& m : messages) {
    // The braces make a vector of one byte holding the sender. With parentheses the number would
    // be taken as a length, and the host's 0 would give no leading byte at all.
    std::vector<uint8_t> input{m.sender};
    input.insert(input.end(), m.message.begin(), m.message.end());
    Save(folder, "net_message", m.name, input.data(), input.size());
  }
}

// Offer texts as the writer makes them: an empty offer and one with an item of every kind.
void OfferSeeds(const fs::path& folder) {
  CWorld world;
  world.Reset();
  // The target's world has the same number of treaty slots, so an offer written here meets a table
  // of equal size when it is read.
  world.treaties.resize(kOfferTreatySlots);
  CDipOffer offer;
  offer.toRegion = 2;
  offer.fromRegion = 1;
  // Written before any item is added. The same offer is filled further below, so both seeds go
  // from region 1 to region 2.
  Save(folder, "offer_text", "empty", offer.FormatText(world));
  offer.terms = {1, 2, 2460000, 4};
  offer.offered.treaties[3] = 1;
  auto trade = std::make_unique<CLoans>();
  trade->rec.id = 9;
  trade->rec.scheduleKind = 3;
  trade->rec.paymentsLeft = 12;
  trade->rec.instalment = 1500.0f;
  // The offer takes over the trade, so its fields are set before this line.
  offer.offered.trades.push_back(std::move(trade));
  offer.offered.unitIds = {0x01800001};
  // One value for the one unit id above; the two lists run side by side.
  offer.offered.unitValues = {5};
  // Bits 0 and 2 are set, matching the two hex lists filled below, 0 and 2.
  offer.requested.hexKindMask = 0x5;
  offer.requested.hexes[0] = {0x00030002};
  offer.requested.hexes[2] = {0xFFFF0001};
  offer.requested.techs = {12};
  offer.requested.unitTypes = {40};
  offer.SetMessage("Peace");
  Save(folder, "offer_text", "items", offer.FormatText(world));
}

// Sound files of formats the content does not use (its effects are 16-bit PCM): an ADPCM file
// with extra format bytes, and 8-bit stereo PCM with an odd data size and a chunk before the format.
void WaveSeeds(const fs::path& folder) {
  const std::vector<uint8_t> adpcm(256, 0x5A);
  // The data is exactly one block of 256 bytes. The extra bytes F9 01 are 505 with the low byte
  // first, the samples of such a block: one in its 4-byte head and two in each of the other 252
  // bytes.
  Save(folder, "wave", "ima_adpcm", WaveFileBytes({kWaveFormatImaAdpcm, 1, 22050, 11100, 256, 4, {0xF9, 0x01}}, adpcm));
  // A stereo frame of 8-bit samples takes 2 bytes, so 101 bytes are 50 whole frames and one byte
  // over.
  const std::vector<uint8_t> pcm8(101, 0x80);
  std::string stereo8 = WaveFileBytes({kWaveFormatPcm, 2, 11025, 22050, 2, 8, {}}, pcm8);
  // Offset 12 is just behind "RIFF", the file size and "WAVE", where the first chunk starts. The
  // new chunk has a 4-byte name, a length of 4 and 4 bytes of data; the explicit 12 keeps the
  // zeros inside the literal.
  stereo8.insert(12, std::string("LIST\x04\0\0\0info", 12));
  // The size in a RIFF header leaves out its first 8 bytes and has to grow with the inserted
  // chunk. Writing the lowest of its four bytes is enough, because this file stays under 256
  // bytes: 101 of data, 12 inserted and a few short headers.
  stereo8[4] = static_cast<char>(stereo8.size() - 8);
  Save(folder, "wave", "pcm8_stereo", stereo8);
}

}  // namespace

int main(int argc, char** argv) {
  // Exactly one argument is taken. Anything else ends with code 2 before a file is written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  // Each of these calls builds its own worlds and writers and shares nothing but the folder, so
  // their order does not affect the seeds.
  MapSeeds(folder);
  UnitSectionSeeds(folder);
  OptionSeeds(folder);
  ScenarioSeeds(folder);
  ScheduledActionSeeds(folder);
  CommandSeeds(folder);
  SysCommandSeeds(folder);
  NetMessageSeeds(folder);
  OfferSeeds(folder);
  WriteGamePartSeeds(folder);
  WriteInterfaceSeeds(folder);
  WaveSeeds(folder);
  return 0;
}
