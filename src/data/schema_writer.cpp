/*
 * Writes records out as data file text, driven by the same kind of schemas that the section reader
 * uses. A keyed section goes through WriteSection, which puts out the header and one line per key
 * that applies; a positional one takes WriteHeader and then WriteRecordLine for each record. Both
 * paths end in WriteFields and WriteElements, which work on the slot and record set by the call
 * before them.
 */
#include "data/schema_writer.h"

#include <string>

#include "data/data_writer.h"

void CSchemaWriter::WriteHeader(int headerSlot, int32_t number) {
  slot = headerSlot;
  sectionNumber = number;
  const std::string name = std::string("&&") + catalogue->Keyword(headerSlot);
  writer->WriteSectionHeader(name.c_str(), number);
}

void CSchemaWriter::WriteSection(int sectionSlot, int32_t number, const void* sectionRecord) {
  WriteHeader(sectionSlot, number);
  record = sectionRecord;
  // The header is already out, so a null record leaves a section without lines.
  if (record == nullptr) return;
  for (const DataField& entry : catalogue->Fields(sectionSlot)) {
    if (entry.IsEnd()) break;
    // Entries without a key are passed here, because WriteFields has put them on the line of the
    // key before them.
    if (entry.key != nullptr && KeyApplies(entry)) WriteKeyedEntry(entry);
  }
}

bool CSchemaWriter::KeyApplies(const DataField& entry) const {
  if (Element(entry, 0) == nullptr) return false;
  // A flag's extra word is its mask, not an object type.
  if (entry.type == FieldType::kFlag || entry.extra <= kExtraObjectTypeBase) return true;
  // An extra word of 1003 names type 3, which by default only a section numbered 3 carries.
  return catalogue->CarriesKeysOf(slot, sectionNumber, static_cast<int32_t>(entry.extra - kExtraObjectTypeBase));
}

void CSchemaWriter::WriteRecordLine(int lineSlot, const void* lineRecord, std::optional<int32_t> leadingColumn) {
  slot = lineSlot;
  record = lineRecord;
  // Tests whether a column was given, not its value, so a leading 0 is still written.
  if (leadingColumn) writer->WriteInt(*leadingColumn);
  const std::span<const DataField> fields = catalogue->Fields(lineSlot);
  if (!fields.empty()) WriteFields(fields.data());
  writer->EndLine();
}

void CSchemaWriter::WriteKeyedEntry(const DataField& entry) {
  writer->WriteKey(entry.key);
  WriteFields(&entry);
  writer->EndLine();
}

void CSchemaWriter::WriteFields(const DataField* entry) {
  if (entry->IsEnd()) return;
  // The first entry may have a key of its own, so the test for the next key comes only after it is
  // written.
  do {
    WriteElements(*entry);
    ++entry;
  } while (!entry->IsEnd() && entry->key == nullptr);
}

void CSchemaWriter::WriteElements(const DataField& field) {
  for (int32_t i = 0; i < field.Elements(); ++i) {
    const void* element = Element(field, i);
    if (element == nullptr) {
      // A missing field still takes up its place, since the reader skips one value for it and
      // later columns must stay aligned.
      writer->WriteString(static_cast<const char*>(nullptr));
      continue;
    }
    switch (field.type) {
      case FieldType::kInt32:
        writer->WriteInt(*static_cast<const int32_t*>(element));
        break;
      case FieldType::kUInt32:
        writer->WriteUnsigned(*static_cast<const uint32_t*>(element), true);
        break;
      case FieldType::kFloat:
        writer->WriteFloat(*static_cast<const float*>(element));
        break;
      case FieldType::kText: {
        // An empty text is written as no text; both read back as empty.
        const std::string& text =
            field.IsLinkedText() ? field.linked->text(element) : *static_cast<const std::string*>(element);
        if (text.empty()) writer->WriteString(static_cast<const char*>(nullptr));
        else writer->WriteString(std::string_view(text));
        break;
      }
      case FieldType::kUInt8:
        writer->WriteByte(*static_cast<const uint8_t*>(element));
        break;
      case FieldType::kInt16:
        writer->WriteInt(*static_cast<const int16_t*>(element));
        break;
      case FieldType::kUInt16:
        writer->WriteUnsigned(*static_cast<const uint16_t*>(element), false);
        break;
      case FieldType::kFlag:
        // The mask moves with the position as in the reader: 0x1 at i = 4 tests 0x10.
        writer->WriteBool((*static_cast<const uint32_t*>(element) & (field.extra << i)) != 0);
        break;
      case FieldType::kEnd:
        return;
    }
  }
}
