#pragma once
// A set of section schemas and the records they fill, as the section reader sees it. The game's
// own catalogue holds the 73 sections of the data files (game_sections.h); tests make small ones.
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

class SchemaCatalogue {
 public:
  virtual ~SchemaCatalogue() = default;
  // The slot of a section keyword (exact, case-sensitive): 0 for "END", -1 when no section has it.
  virtual int FindSlot(std::string_view keyword) const = 0;
  virtual const char* Keyword(int slot) const = 0;
  // The slot's schema, ending with EndOfSchema(). A schema whose first entry has a key is keyed.
  virtual std::span<const DataField> Fields(int slot) const = 0;
  // Step kBeginRecord sets `holder.record` and returns 0, or returns a negative code when there is
  // no record for this line (positional) or section (keyed). The other steps' results are ignored.
  virtual ResultCode OnSectionStep(CSchemaReader& holder, SectionStep step) = 0;
};

inline bool IsKeyedSchema(std::span<const DataField> fields) {
  return !fields.empty() && fields.front().key != nullptr;
}
