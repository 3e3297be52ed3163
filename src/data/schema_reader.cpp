#include "data/schema_reader.h"

#include <optional>
#include <string>

#include "data/data_reader.h"

void CSchemaReader::ReadFile() {
  // An empty text holds no line, not even inside a starting section.
  if (reader->cursor == nullptr || *reader->cursor == '\0') return;
  while (!reader->endOfData) {
    if (slot != 0) {
      ReadSectionRecords();
      slot = 0;
      continue;
    }
    record = nullptr;
    recordIndex = 0;
    reader->atSection = 0;
    const std::optional<std::string> keyword = reader->FindSection();
    if (!keyword || reader->endOfData) return;
    sectionNumber = reader->ReadInt(0);
    const int found = catalogue->FindSlot(*keyword);
    if (found > 0) slot = found;
    // An unknown section (and "END") is passed line by line up to the next "&&"; directives in it
    // still run.
    reader->NextLine(false);
  }
}

void CSchemaReader::ReadSectionRecords() {
  const std::span<const DataField> fields = catalogue->Fields(slot);
  if (IsKeyedSchema(fields)) {
    if (catalogue->OnSectionStep(*this, SectionStep::kBeginRecord) >= 0) {
      while (!reader->atSection) ReadKeyedLine(fields.data());
      catalogue->OnSectionStep(*this, SectionStep::kEndRecord);
    }
    // Without a record the section's lines are passed over by the search for the next section.
  } else {
    while (!reader->atSection) {
      if (catalogue->OnSectionStep(*this, SectionStep::kBeginRecord) >= 0) {
        ReadFields(fields.data());
        catalogue->OnSectionStep(*this, SectionStep::kEndRecord);
      }
      reader->NextLine(false);
    }
  }
  catalogue->OnSectionStep(*this, SectionStep::kEndSection);
  record = nullptr;
}

void CSchemaReader::ReadKeyedLine(const DataField* schema) {
  if (const std::optional<std::string> key = reader->ReadString(nullptr, true)) {
    // A key may appear once per kind of record that has it (at a different place in each): the
    // entry whose field this record has wins, else the first, whose values are then passed over.
    const DataField* chosen = nullptr;
    for (const DataField* entry = schema; !entry->IsEnd(); ++entry) {
      if (entry->key == nullptr || *key != entry->key) continue;
      if (chosen == nullptr) chosen = entry;
      if (record != nullptr && entry->element(record, 0) != nullptr) {
        chosen = entry;
        break;
      }
    }
    if (chosen != nullptr) ReadFields(chosen);
  }
  reader->NextLine(false);
}

void CSchemaReader::ReadFields(const DataField* entry) {
  if (entry->IsEnd()) return;
  do {
    ReadElements(*entry);
    ++entry;
  } while (!entry->IsEnd() && entry->key == nullptr);
}

void CSchemaReader::ReadElements(const DataField& field) {
  for (int32_t i = 0; i < field.Elements(); ++i) {
    void* element = record != nullptr ? field.element(record, i) : nullptr;
    if (element == nullptr) {
      // The record has no such field: its values are passed over.
      reader->SkipField(false);
      continue;
    }
    switch (field.type) {
      case FieldType::kInt32:
        *static_cast<int32_t*>(element) = reader->ReadInt(0);
        break;
      case FieldType::kUInt32:
        *static_cast<uint32_t*>(element) = reader->ReadUnsigned(0);
        break;
      case FieldType::kFloat:
        *static_cast<float*>(element) = reader->ReadFloat(0.0f);
        break;
      case FieldType::kText: {
        std::optional<std::string> text = reader->ReadString(nullptr, false);
        std::string value = text ? std::move(*text) : std::string();
        if (field.IsLinkedText()) {
          field.linked->assign(element, std::move(value));
        } else {
          *static_cast<std::string*>(element) = std::move(value);
        }
        break;
      }
      case FieldType::kUInt8:
        *static_cast<uint8_t*>(element) = reader->ReadByte(0);
        break;
      case FieldType::kInt16:
        *static_cast<int16_t*>(element) = static_cast<int16_t>(reader->ReadInt(0));
        break;
      case FieldType::kUInt16:
        *static_cast<uint16_t*>(element) = static_cast<uint16_t>(reader->ReadUnsigned(0));
        break;
      case FieldType::kFlag: {
        const uint32_t mask = field.extra << i;
        auto* word = static_cast<uint32_t*>(element);
        *word = reader->ReadBool(0) != 0 ? (*word | mask) : (*word & ~mask);
        break;
      }
      case FieldType::kEnd:
        return;
    }
  }
}
