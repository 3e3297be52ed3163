#pragma once
// A set of section schemas and the records they fill, as the section reader sees it. The program's
// sections are those its subsystems register (section_registry.h); tests make small catalogues.
#include <cstdint>
#include <span>
#include <string_view>

#include "data/data_field.h"
#include "platform/result_codes.h"

class CSchemaReader;

// The steps of a section's records, in the order the reader takes them.
enum class SectionStep : int32_t {
  kBeginRecord = 1,  // supply the record of this line (positional) or section (keyed)
  kEndRecord = 2,    // the record's values are read
  kEndSection = 3,   // the section is over
};

// The keywords and schemas of a set of sections: what the section writer needs.
class SectionSchemas {
 public:
  virtual ~SectionSchemas() = default;
  // The slot of a section keyword (exact, case-sensitive): 0 for "END", -1 when no section has it.
  virtual int FindSlot(std::string_view keyword) const = 0;
  virtual const char* Keyword(int slot) const = 0;
  // The slot's schema, ending with EndOfSchema(). A schema whose first entry has a key is keyed.
  virtual std::span<const DataField> Fields(int slot) const = 0;
  // Whether a record of type `sectionNumber` of a keyed section carries the keys that belong to
  // records of type `keyType` (extra word 1000 + keyType): by default those of its own type only.
  virtual bool CarriesKeysOf(int slot, int32_t sectionNumber, int32_t keyType) const {
    (void)slot;
    return sectionNumber == keyType;
  }
};

// The schemas and the supply of the records they fill.
class SchemaCatalogue : public SectionSchemas {
 public:
  // Step kBeginRecord sets `holder.record` and returns 0, or returns a negative code when there is
  // no record for this line (positional) or section (keyed). The other steps' results are ignored.
  virtual ResultCode OnSectionStep(CSchemaReader& holder, SectionStep step) = 0;
};

inline bool IsKeyedSchema(std::span<const DataField> fields) {
  return !fields.empty() && fields.front().key != nullptr;
}
