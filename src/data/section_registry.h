#pragma once
// The sections that data files may hold, as their owners register them. Each subsystem registers
// its own sections (slot, keyword, schema) together with the maker of their record supply, bound
// to the objects those sections fill; the data layer knows none of them beyond the localised texts
// and the options (data_sections.h). A read of a file fills the sections of the registry it is
// given and passes over every other section as it passes over an unknown one.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "data/schema_catalogue.h"

// One section of the data files.
struct SectionDefinition {
  int slot = 0;
  const char* keyword = "";
  std::span<const DataField> fields;  // ending with EndOfSchema()
  // For a keyed section of records of several types (the section number): whether a record of
  // type `sectionNumber` also carries the keys of type `keyType` (extra word 1000 + keyType).
  // Null: a record carries the keys of its own type only.
  bool (*carriesKeysOf)(int32_t sectionNumber, int32_t keyType) = nullptr;
};

// Supplies the records of one owner's sections while one file is read. Made afresh for every file,
// so the scratch records a section fills before handing them over live in it.
class SectionSupply {
 public:
  virtual ~SectionSupply() = default;
  // The record of this line (positional) or section (keyed), or null when there is none.
  virtual void* BeginRecord(CSchemaReader& holder) = 0;
  // The record's values are read (called only for a record BeginRecord gave).
  virtual void EndRecord(CSchemaReader& holder) { (void)holder; }
  // The section is over.
  virtual void EndSection(CSchemaReader& holder) { (void)holder; }
};

class SectionRegistry : public SectionSchemas {
 public:
  using SupplyMaker = std::function<std::unique_ptr<SectionSupply>()>;

  // Knows "END" (slot 0) alone.
  SectionRegistry();

  // Registers one owner's sections with the maker of their record supply; without a maker the
  // sections are known (to write them) but read no records. A slot registered before is taken
  // over, with its keyword and schema: an owner registers again to bind its sections to other
  // objects.
  void Register(std::span<const SectionDefinition> sections, SupplyMaker supply = nullptr);

  // The slot of a keyword (exact, case-sensitive): 0 for "END", -1 when no registered section has
  // it (an empty keyword names none).
  int FindSlot(std::string_view keyword) const override;
  // The keyword of a slot; "" for a slot nobody registered.
  const char* Keyword(int slot) const override;
  // The schema of a slot; an empty schema (positional, no columns) for a slot nobody registered.
  std::span<const DataField> Fields(int slot) const override;
  bool CarriesKeysOf(int slot, int32_t sectionNumber, int32_t keyType) const override;
  // The registered slots but "END", ascending.
  std::vector<int> Slots() const;

  // The registration that supplies the records of a slot (an index below RegistrationCount()), or
  // -1 when none does.
  int SupplierOf(int slot) const;
  size_t RegistrationCount() const { return makers_.size(); }
  // A new record supply of registration `registration` (null when it has no maker).
  std::unique_ptr<SectionSupply> MakeSupply(size_t registration) const;

 private:
  struct Entry {
    SectionDefinition definition;
    int registration = -1;  // -1: the slot is not registered
  };
  const Entry* EntryOf(int slot) const;

  std::vector<Entry> entries_;  // by slot
  std::vector<SupplyMaker> makers_;
};

// The sections of a registry as the reader of one file sees them: the records of each registration's
// sections come from a supply made for this file when the first of them is read.
class SectionCatalogue : public SchemaCatalogue {
 public:
  explicit SectionCatalogue(const SectionRegistry& registry);

  int FindSlot(std::string_view keyword) const override { return registry_.FindSlot(keyword); }
  const char* Keyword(int slot) const override { return registry_.Keyword(slot); }
  std::span<const DataField> Fields(int slot) const override { return registry_.Fields(slot); }
  bool CarriesKeysOf(int slot, int32_t sectionNumber, int32_t keyType) const override {
    return registry_.CarriesKeysOf(slot, sectionNumber, keyType);
  }
  ResultCode OnSectionStep(CSchemaReader& holder, SectionStep step) override;

 private:
  SectionSupply* SupplyOf(int slot);

  const SectionRegistry& registry_;
  std::vector<std::unique_ptr<SectionSupply>> supplies_;  // by registration, made when first needed
  std::vector<bool> made_;
};

// The registry that the program's reads use when they name none: empty until the program registers
// its subsystems' sections at start-up.
SectionRegistry& ProgramSections();
