// The text form of a diplomatic offer. Every line ends with a line feed; an item list is six
// sections, each closed by a line "-1": treaties, trade entries, units, territory, technologies,
// unit types.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/debug_trace.h"
#include "data/data_reader.h"
#include "platform/float_mode.h"
#include "platform/float_text.h"
#include "regions/dip_offer.h"
#include "world/hex_position.h"
#include "world/world.h"

namespace {

constexpr char kOfferKey[] = "DIPOFFER";
constexpr char kOfferedKey[] = "ITEMSOFFER";
constexpr char kRequestedKey[] = "ITEMSREQUEST";
constexpr int32_t kEndOfSection = -1;

template <typename... Args>
void AppendLine(std::string& text, const char* format, Args... args) {
  char line[160];
  const int length = std::snprintf(line, sizeof line, format, args...);
  // snprintf returns the length the whole line would have needed, so it is capped at the 159
  // characters the buffer can hold.
  if (length > 0) text.append(line, static_cast<size_t>(std::min<int>(length, sizeof line - 1)));
}

// The writer leaves out slots the world's treaty table does not have, while the reader checks only
// the range 1..127.
bool TreatyExists(const CWorld& world, int slot) {
  return slot >= 1 && slot < kOfferTreatySlots && static_cast<size_t>(slot) < world.treaties.size();
}

int32_t RoundToInt(double value) { return platform::TruncateToInt32(std::round(value)); }

// The order of the sections and of the fields in a line must match ItemsReader::Read, which tells
// sections apart by position alone. An empty section therefore still writes its closing "-1".
void WriteItems(CWorld& world, const DipOfferItems& items, std::string& text) {
  for (int slot = 1; slot < kOfferTreatySlots; ++slot)
    if (items.treaties[static_cast<size_t>(slot)] != 0 && TreatyExists(world, slot))
      AppendLine(text, "%d, %d\n", slot, items.treaties[static_cast<size_t>(slot)]);
  text += "-1\n";
  for (const auto& trade : items.trades) {
    const LoanRecord& t = trade->rec;
    // The instalment is written without decimals, so a fraction does not survive the trip through
    // text.
    text += std::to_string((t.flags & loan_flags::kGoods) != 0 ? 1 : 0) + ", " + std::to_string(t.id) + ", " +
            std::to_string(t.scheduleKind) + ", " + std::to_string(t.paymentsLeft) + ", " +
            std::to_string(t.productIndex) + ", " + platform::FormatFixed(t.instalment, 0) + "\n";
  }
  text += "-1\n";
  for (size_t i = 0; i < items.unitIds.size(); ++i) {
    int32_t value = i < items.unitValues.size() ? items.unitValues[i] : 0;
    // A unit that no longer exists keeps the value 0 and its line is still written, so a reader
    // that cannot find it either counts it in `droppedUnits`.
    if (value == 0) {
      if (CUnitList* unit = world.FindUnitById(items.unitIds[i])) value = RoundToInt(unit->rec.strength);
    }
    AppendLine(text, "%u, %d\n", items.unitIds[i], value);
  }
  text += "-1\n";
  for (int kind = 0; kind < kOfferHexKinds; ++kind) {
    // The mask decides what is written: hexes in a list whose bit is not set stay out of the text.
    if ((items.hexKindMask & (1u << kind)) == 0) continue;
    // Each half of the packed position is read as a signed 16-bit number: 0xFFFF0003 gives column
    // 3, row -1.
    for (uint32_t hex : items.hexes[static_cast<size_t>(kind)])
      AppendLine(text, "%x, %d, %d\n", kind, static_cast<int16_t>(hex & 0xFFFF), static_cast<int16_t>(hex >> 16));
  }
  text += "-1\n";
  for (int32_t tech : items.techs) AppendLine(text, "%d\n", tech);
  text += "-1\n";
  // Unit-type indices keep their low 24 bits, sign-extended.
  for (int32_t type : items.unitTypes) AppendLine(text, "%d\n", static_cast<int32_t>(static_cast<uint32_t>(type) << 8) >> 8);
  text += "-1\n";
}

// Reads the sections of one list. False when the text is not valid (a territory kind outside 0..3).
class ItemsReader {
 public:
  ItemsReader(CWorld& world, CDataReader& reader, uint32_t* territoryKinds)
      : world_(world), reader_(reader), territoryKinds_(territoryKinds) {}

  // ForEachLine takes the first field of a line and each lambda reads the rest in written order.
  // Returning true goes on to the next line, also after a dropped entry; only the territory
  // section stops early.
  bool Read(DipOfferItems& items) {
    ForEachLine(First::kSigned, [&](int64_t slot) {
      const int32_t value = reader_.ReadInt(0);
      if (slot < 1 || slot >= kOfferTreatySlots) return Dropped("treaty slot", slot);
      items.treaties[static_cast<size_t>(slot)] = static_cast<uint8_t>(value);
      return true;
    });
    ForEachLine(First::kSigned, [&](int64_t goods) {
      auto trade = std::make_unique<CLoans>();
      LoanRecord& t = trade->rec;
      if (goods != 0) t.flags |= loan_flags::kGoods;
      t.id = reader_.ReadUnsigned(0);
      t.scheduleKind = static_cast<uint8_t>(reader_.ReadInt(0));
      t.paymentsLeft = static_cast<int16_t>(reader_.ReadInt(0));
      t.productIndex = static_cast<uint8_t>(reader_.ReadInt(0));
      // An infinite or NaN instalment becomes 0, so it cannot spread into later sums.
      t.instalment = Finite(reader_.ReadFloat(0));
      items.trades.push_back(std::move(trade));
      return true;
    });
    ForEachLine(First::kUnsigned, [&](int64_t first) {
      const int32_t value = reader_.ReadInt(0);
      // Id 0 names no unit (its lookup would only empty the cache).
      const uint32_t id = first > 0 ? static_cast<uint32_t>(first) : 0;
      if (id == 0 || world_.FindUnitById(id) == nullptr) {
        ++items.droppedUnits;
        return Dropped("unit", first);
      }
      // Ids and values are added together so that the same index in both vectors means the same
      // unit.
      items.unitIds.push_back(id);
      items.unitValues.push_back(value);
      return true;
    });
    bool valid = true;
    ForEachLine(First::kHex, [&](int64_t kind) {
      const int32_t column = reader_.ReadInt(0);
      const int32_t row = reader_.ReadInt(0);
      // ForEachLine returns nothing, so `valid` carries the refusal out. A kind that is not a hex
      // number arrives as a negative value and is refused here too. The test must come before the
      // shifts and the array access below.
      if (kind < 0 || kind >= kOfferHexKinds) {
        DebugTrace("Offer text with a territory kind outside 0..3 refused\n");
        valid = false;
        return false;
      }
      items.hexes[static_cast<size_t>(kind)].push_back(PackHexPosition(column, row));
      items.hexKindMask |= 1u << kind;
      // Bits are only added, so the caller sets the starting value; kinds met before a refusal
      // stay reported.
      if (territoryKinds_ != nullptr) *territoryKinds_ |= 1u << kind;
      return true;
    });
    if (!valid) return false;
    ForEachLine(First::kSigned, [&](int64_t tech) { return Index(items.techs, tech, "technology"); });
    ForEachLine(First::kSigned, [&](int64_t type) { return Index(items.unitTypes, type, "unit type"); });
    return true;
  }

 private:
  static float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
  // Returns true so that a section can drop an entry and go on in one statement.
  static bool Dropped(const char* what, int64_t value) {
    DebugTrace("Offer text: %s %lld dropped\n", what, static_cast<long long>(value));
    return true;
  }
  // Only the 32-bit range is checked, which also drops a field that was no number; whether the
  // index exists in the world's table is not tested.
  static bool Index(std::vector<int32_t>& list, int64_t value, const char* what) {
    if (value < INT32_MIN || value > INT32_MAX) return Dropped(what, value);
    list.push_back(static_cast<int32_t>(value));
    return true;
  }

  // How the first field of a line reads.
  enum class First { kSigned, kUnsigned, kHex };

  // Runs `line` on each line of one section, with its first field as a 64-bit number, until a first
  // field of -1, the end of the text, or `line` returning false. A first field that is no number of
  // its kind gives a value that each section refuses or drops.
  template <typename Line>
  void ForEachLine(First kind, Line&& line) {
    while (reader_.cursor != nullptr && *reader_.cursor != '\0') {
      const std::string field = reader_.ReadString("", false).value_or("");
      // The closing mark is compared as text before any parsing, so it works alike in the signed,
      // unsigned and hex sections. Stepping past it leaves the reader on the first line of the
      // next section.
      if (field == "-1") {
        reader_.NextLine(true);
        return;
      }
      const bool goOn = line(ParseFirst(field, kind));
      // Skips whatever fields the lambda left unread, so a dropped entry cannot shift the lines
      // after it.
      reader_.NextLine(true);
      if (!goOn) return;
    }
  }

  static int64_t ParseFirst(const std::string& field, First kind) {
    constexpr int64_t kNoNumber = INT64_MIN;
    const char* begin = field.data();
    const char* end = begin + field.size();
    int64_t value = 0;
    std::from_chars_result parsed{};
    if (kind == First::kHex) {
      uint64_t hex = 0;
      parsed = std::from_chars(begin, end, hex, 16);
      // Capping keeps a huge hex number positive and out of range instead of letting the cast turn
      // it negative.
      value = static_cast<int64_t>(std::min<uint64_t>(hex, INT64_MAX));
    } else {
      parsed = std::from_chars(begin, end, value, 10);
    }
    // The whole field must be used up: "12x", an empty field and a number too large for 64 bits
    // all count as no number.
    if (parsed.ec != std::errc() || parsed.ptr != end) return kNoNumber;
    // Without this check 4294967297 would be narrowed to 1 and name a different unit.
    if (kind == First::kUnsigned && (value < 0 || value > UINT32_MAX)) return kNoNumber;
    return value;
  }

  CWorld& world_;
  CDataReader& reader_;
  uint32_t* territoryKinds_;
};

// Moves the reader to the line after the keyword line; false when the keyword is missing.
bool FindLine(CDataReader& reader, const char* key) {
  if (reader.FindKey(key, true, true, true) == nullptr) return false;
  reader.NextLine(true);
  return true;
}

}  // namespace

void DipOfferItems::Clear() {
  treaties.fill(0);
  hexKindMask = 0;
  for (auto& list : hexes) list.clear();
  trades.clear();
  unitIds.clear();
  unitValues.clear();
  techs.clear();
  unitTypes.clear();
  value = 0;
  droppedUnits = 0;
  // The list is marked empty and the player's permission for that is withdrawn; other bits stay.
  stateFlags = (stateFlags & ~offer_item_flags::kMayBeEmpty) | offer_item_flags::kEmpty;
}

// The two regions, `byteTerm`, the other three terms and the kSecond bit keep their values;
// ParseText overwrites them from the header line.
void CDipOffer::Clear() {
  offered.Clear();
  requested.Clear();
  text_.clear();
  message_.clear();
  flags &= ~offer_flags::kReply;
  terms[2] = 0;
}

void CDipOffer::SetMessage(std::string_view text) {
  message_.assign(text.substr(0, std::min(text.size(), kMaxOfferMessage)));
  // Each character is replaced one for one, so the length stays within the cut. A zero character
  // is replaced as well, because the reader takes it as the end of the text.
  for (char& c : message_) {
    if (c == '"') c = '\'';
    else if (c == '\n' || c == '\r' || c == '\0') c = ' ';
  }
}

// The returned reference is to the offer's own buffer, so its content changes with the next
// FormatText, Clear or successful start of a parse.
const std::string& CDipOffer::FormatText(CWorld& world) {
  text_.clear();
  text_.reserve(4096);
  text_ += kOfferKey;
  text_ += '\n';
  // These nine numbers are read back by position in ParseText, so both must change together.
  AppendLine(text_, "%d, %d, %d, %d, %u, %u, %u, %u, %d\n", toRegion, fromRegion, (flags & offer_flags::kReply) ? 1 : 0,
             byteTerm, terms[0], terms[1], terms[2], terms[3], (flags & offer_flags::kSecond) ? 1 : 0);
  text_ += kOfferedKey;
  text_ += '\n';
  WriteItems(world, offered, text_);
  text_ += kRequestedKey;
  text_ += '\n';
  WriteItems(world, requested, text_);
  // The message is appended directly because AppendLine would cut it at 159 characters.
  text_ += '"';
  text_ += message_;
  text_ += "\"\n";
  return text_;
}

// Works forward through one reader: header, offered list, requested list, message. The text buffer
// is left empty, so Text() returns nothing until FormatText is called.
bool CDipOffer::ParseText(CWorld& world, std::string_view text, bool asReply, uint32_t* territoryKinds) {
  CDataReader reader;
  reader.OpenText(text);
  // Raw reading throughout: a text from another machine runs no "#" directive.
  if (!FindLine(reader, kOfferKey)) return false;
  // Clearing waits until the keyword is found, which is what leaves the offer untouched by a text
  // that is no offer.
  Clear();
  const int32_t a = reader.ReadInt(0);
  const int32_t b = reader.ReadInt(0);
  const int32_t reply = reader.ReadInt(0);
  byteTerm = reader.ReadByte(0);
  for (uint32_t& term : terms) term = reader.ReadUnsigned(0);
  const int32_t second = reader.ReadInt(0);
  reader.NextLine(true);
  // A header starting "3, 7" gives receiver 3 and sender 7; read as a reply, receiver 7 and sender
  // 3.
  toRegion = static_cast<uint8_t>(asReply ? b : a);
  fromRegion = static_cast<uint8_t>(asReply ? a : b);
  flags = (asReply || reply != 0 ? offer_flags::kReply : 0) | (second != 0 ? offer_flags::kSecond : 0);

  ItemsReader items(world, reader, territoryKinds);
  if (!FindLine(reader, kOfferedKey)) return true;
  // In a reply, what the first sender gave is what the new sender asks for, so the first list goes
  // into `requested`.
  if (!items.Read(asReply ? requested : offered)) {
    Clear();
    return false;
  }
  if (!FindLine(reader, kRequestedKey)) return true;
  if (!items.Read(asReply ? offered : requested)) {
    Clear();
    return false;
  }
  // Reading the last list leaves the reader on the quoted line. SetMessage applies the same cut
  // and replacements to a received message as to one typed here.
  if (std::optional<std::string> quoted = reader.ReadString("", false)) SetMessage(*quoted);
  return true;
}
