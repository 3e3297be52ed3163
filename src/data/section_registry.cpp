/*
 * Keeps a table of section definitions indexed by slot, beside a list of supply makers indexed by
 * registration; an entry's registration number links the two. Lookups by slot go through EntryOf,
 * which gives null for a slot that is out of range or unclaimed, and its callers turn that null
 * into a neutral answer. For one read, a catalogue follows the chain from the reader's slot to its
 * registration to a supply, and keeps that supply for the later steps.
 */
#include "data/section_registry.h"

#include <utility>

#include "data/schema_reader.h"

namespace {

constexpr DataField kNoFields[] = {EndOfSchema()};
constexpr const char* kEndKeyword = "END";

}  // namespace

// Slot 0 keeps registration -1: it has a keyword and a schema but no supplier, so EntryOf has to
// admit it by its number.
SectionRegistry::SectionRegistry() : entries_(1) { entries_[0].definition = {0, kEndKeyword, kNoFields}; }

void SectionRegistry::Register(std::span<const SectionDefinition> sections, SupplyMaker supply) {
  // Taken before the push, so it is the index the new maker gets. A call without a maker uses up
  // an index too, which keeps the numbers in the entries in step with the list.
  const int registration = static_cast<int>(makers_.size());
  makers_.push_back(std::move(supply));
  for (const SectionDefinition& section : sections) {
    if (section.slot <= 0) continue;  // slot 0 is "END"
    const auto slot = static_cast<size_t>(section.slot);
    // Slots may come in any order. Registering slot 5 first grows the table to six entries, and 1
    // to 4 stay unclaimed at -1.
    if (slot >= entries_.size()) entries_.resize(slot + 1);
    // A takeover replaces the entry only. The earlier maker stays in the list, because removing it
    // would shift the numbers other entries hold.
    entries_[slot] = Entry{section, registration};
  }
}

const SectionRegistry::Entry* SectionRegistry::EntryOf(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= entries_.size()) return nullptr;
  const Entry& entry = entries_[static_cast<size_t>(slot)];
  return slot == 0 || entry.registration >= 0 ? &entry : nullptr;
}

int SectionRegistry::FindSlot(std::string_view keyword) const {
  if (keyword.empty()) return -1;
  for (size_t slot = 0; slot < entries_.size(); ++slot) {
    const Entry* entry = EntryOf(static_cast<int>(slot));
    if (entry != nullptr && keyword == entry->definition.keyword) return static_cast<int>(slot);
  }
  return -1;
}

const char* SectionRegistry::Keyword(int slot) const {
  const Entry* entry = EntryOf(slot);
  return entry != nullptr ? entry->definition.keyword : "";
}

std::span<const DataField> SectionRegistry::Fields(int slot) const {
  const Entry* entry = EntryOf(slot);
  // A section registered with an empty span also gets the end marker, so code that walks the
  // fields up to it has one to find.
  return entry != nullptr && !entry->definition.fields.empty() ? entry->definition.fields
                                                               : std::span<const DataField>(kNoFields);
}

bool SectionRegistry::CarriesKeysOf(int slot, int32_t sectionNumber, int32_t keyType) const {
  const Entry* entry = EntryOf(slot);
  if (entry != nullptr && entry->definition.carriesKeysOf != nullptr)
    return entry->definition.carriesKeysOf(sectionNumber, keyType);
  return sectionNumber == keyType;
}

std::vector<int> SectionRegistry::Slots() const {
  std::vector<int> slots;
  for (size_t slot = 1; slot < entries_.size(); ++slot)
    if (entries_[slot].registration >= 0) slots.push_back(static_cast<int>(slot));
  return slots;
}

int SectionRegistry::SupplierOf(int slot) const {
  const Entry* entry = EntryOf(slot);
  return entry != nullptr ? entry->registration : -1;
}

std::unique_ptr<SectionSupply> SectionRegistry::MakeSupply(size_t registration) const {
  if (registration >= makers_.size() || !makers_[registration]) return nullptr;
  return makers_[registration]();
}

// Both lists get their size here, so sections must be registered before the catalogue is made; a
// later registration would have an index past their end.
SectionCatalogue::SectionCatalogue(const SectionRegistry& registry)
    : registry_(registry), supplies_(registry.RegistrationCount()), made_(registry.RegistrationCount(), false) {}

SectionSupply* SectionCatalogue::SupplyOf(int slot) {
  const int registration = registry_.SupplierOf(slot);
  if (registration < 0) return nullptr;
  const auto index = static_cast<size_t>(registration);
  // The flag is separate from the pointer because a registration without a maker yields null; that
  // null is remembered and not asked for again.
  if (!made_[index]) {
    supplies_[index] = registry_.MakeSupply(index);
    made_[index] = true;
  }
  return supplies_[index].get();
}

ResultCode SectionCatalogue::OnSectionStep(CSchemaReader& holder, SectionStep step) {
  SectionSupply* supply = SupplyOf(holder.slot);
  switch (step) {
    case SectionStep::kBeginRecord:
      // The record stays in the holder between steps: null fails this step and also keeps
      // kEndRecord from reaching the supply.
      holder.record = supply != nullptr ? supply->BeginRecord(holder) : nullptr;
      return holder.record != nullptr ? kResultOk : kResultFail;
    case SectionStep::kEndRecord:
      if (supply != nullptr && holder.record != nullptr) supply->EndRecord(holder);
      return kResultOk;
    case SectionStep::kEndSection:
      if (supply != nullptr) supply->EndSection(holder);
      return kResultOk;
  }
  return kResultFail;
}

SectionRegistry& ProgramSections() {
  // Built on the first call, so it exists whenever a caller registers, even during static
  // initialisation.
  static SectionRegistry registry;
  return registry;
}
