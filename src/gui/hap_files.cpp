#include "gui/hap_files.h"

#include "data/data_reader.h"
#include "data/data_writer.h"
#include "data/schema_section_reader.h"
#include "data/schema_writer.h"
#include "gui/interface_sections.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "platform/debug_trace.h"

namespace {

constexpr const char* kScreenExtension = ".HAPX";

}  // namespace

CHap* LoadHapFile(ScreenList& screens, const std::string& name, const std::string& folder) {
  // Known before the read, so that a file whose objects name the file itself is read once.
  screens.SetFileOutcome(name, nullptr);
  const std::string directory = folder.empty() ? screens.Folder() : folder;
  CDataReader reader;
  if (reader.OpenFile(name.c_str(), directory.c_str(), kScreenExtension) != kResultOk) {
    DebugTrace("no screen file \"%s%s%s\"\n", directory.c_str(), name.c_str(), kScreenExtension);
    return nullptr;
  }
  SectionRegistry sections;
  RegisterInterfaceSections(sections, {.screens = &screens});
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);
  CHap* screen = screens.Find(name);
  screens.SetFileOutcome(name, screen);
  if (screen == nullptr) {
    DebugTrace("screen file \"%s%s\" holds no screen of that name\n", name.c_str(), kScreenExtension);
    return nullptr;
  }
  screen->RequestRefresh();
  return screen;
}

void ForEachStoredObject(Cobjects& object, const std::function<void(Cobjects&)>& visit) {
  visit(object);
  for (Cobjects* child = object.FirstChild(); child; child = child->NextSibling())
    if (!object.IsClonedPart(child)) ForEachStoredObject(*child, visit);
}

void WriteHapObjectSection(HapObjectWriter& out, Cobjects& object) {
  object.sysUse = out.nextNumber++;
  object.sysPar = object.parent != nullptr ? object.parent->sysUse : 0;
  if (out.writer == nullptr || out.sections == nullptr) return;
  out.writer->EndLine();
  const uint32_t liveFlags = object.flags;
  object.flags = object.StoredFlags();
  out.sections->WriteSection(section_slot::kHapob, object.type, &object);
  object.flags = liveFlags;
}

ResultCode SaveHapFile(CHap& screen, std::string_view name, std::string_view folder) {
  const std::string fileName(name.empty() ? std::string_view(screen.name) : name);
  const std::string directory(folder.empty() ? std::string_view(screen.List().Folder()) : folder);
  CDataWriter writer;
  // A screen is found by its name: one that no form of the file holds (a name read from a file with
  // an unpaired double quote) would be written nameless, and the file would give back no screen. Such
  // a screen is refused before anything is written.
  const bool nameWritable = WrittenTextForm(screen.name) != TextForm::kNone;
  if (!nameWritable)
    DebugTrace("screen \"%s\" not saved: its name has no form a screen file holds\n", screen.name.c_str());
  const bool created =
      nameWritable && writer.Create(fileName.c_str(), directory.c_str(), kScreenExtension) == kResultOk;
  SectionRegistry sections;
  RegisterInterfaceSections(sections);
  CSchemaWriter out(writer, sections);
  // The objects are numbered even when the file cannot be written.
  HapObjectWriter objects{created ? &writer : nullptr, created ? &out : nullptr};
  if (created) out.WriteSection(section_slot::kHaps, 0, static_cast<const HapRecord*>(&screen));
  if (screen.root) ForEachStoredObject(*screen.root, [&](Cobjects& object) { WriteHapObjectSection(objects, object); });
  return created ? writer.Close() : kResultFail;
}
