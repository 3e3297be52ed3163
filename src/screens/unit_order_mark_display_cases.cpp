// The marks of the bound unit's orders on the hex and unit panels: 1210 the order mark (hidden for a
// placed unit standing on its own, its tooltip naming a confirmed halt), 1212 to 1215 the bits of
// working order words 12 and 15 that mark a unit held back, waiting or on its way.
#include "screens/unit_order_mark_display_cases.h"

#include "screens/display_case_helpers.h"
#include "units/unit_shared_reads.h"
#include "world/unit.h"
#include "world/unit_record.h"

namespace {

constexpr int kModeWord = 12;
constexpr int kStateWord = 15;
constexpr uint32_t kStateHidden = 0x1;  // word 15 bit 0
constexpr uint32_t kStateHeld = 0x2;    // word 15 bit 1
constexpr uint32_t kModeSet = 1u << 31;
constexpr uint32_t kModeBit30 = 1u << 30;
constexpr uint32_t kModeBit29 = 1u << 29;
constexpr int kHeldToolTip = 4;  // "butgrid" entry

// A placed unit that is alive and of a type.
bool Live(const CUnitList& unit) {
  const uint32_t flags = unit_reads::Flags(unit);
  return (flags & unit_flags::kStructure) != 0 && (flags & unit_flags::kDead) == 0 && unit_reads::TypeNumber(unit) != 0;
}

uint32_t ConfirmedOrderWord(const CUnitList& unit, int index) { return LoadOrderWord(unit.rec.confirmedOrders, index); }

void OrderMark(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  call.visible = unit != nullptr;
  if (unit == nullptr) return;
  const bool live = Live(*unit);
  call.visible = !(live && (unit_reads::WorkingOrderWord(*unit, kStateWord) & kStateHidden) == 0 &&
                   LoadUnitField(unit->rec.carrier) == 0);
  if (live && (ConfirmedOrderWord(*unit, kStateWord) & kStateHeld) != 0) {
    ShowToolTip(call, LocalizedEntry(LocalTexts().butgrid, kHeldToolTip));
    call.dimmed = true;
  }
}

// 1212, 1214: held (word 15 bit 1) with its mode set (word 12 bit 31), 1212 also without bit 30.
template <bool WithoutBit30>
void HeldWithMode(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr) {
    call.visible = false;
    return;
  }
  const uint32_t mode = unit_reads::WorkingOrderWord(*unit, kModeWord);
  call.visible = (unit_reads::WorkingOrderWord(*unit, kStateWord) & kStateHeld) != 0 && (mode & kModeSet) != 0 &&
                 (!WithoutBit30 || (mode & kModeBit30) == 0);
}

template <uint32_t Bit>
void ModeBit(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  call.visible = unit != nullptr && (unit_reads::WorkingOrderWord(*unit, kModeWord) & Bit) != 0;
}

constexpr CaseEntry kCases[] = {
    {1210, OrderMark},           {1212, HeldWithMode<true>},  {1213, ModeBit<kModeBit30>},
    {1214, HeldWithMode<false>}, {1215, ModeBit<kModeBit29>},
};

}  // namespace

std::span<const CaseEntry> UnitOrderMarkDisplayCases() { return kCases; }
