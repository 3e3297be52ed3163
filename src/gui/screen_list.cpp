/*
 * Keeps the chain of existing screens and owns those made by file reads. A lookup by name walks
 * the chain first and reads a file only when no outcome is recorded for it. During a read, a
 * screen is added, settled against a screen made in code under the same name, and then given its
 * objects one by one. Ownership in loaded_ is what tells the two sorts of screen apart, while the
 * chain holds both.
 */
#include "gui/screen_list.h"

#include <algorithm>

#include "platform/app_settings.h"
#include "gui/interface_tables.h"
#include "platform/debug_trace.h"
#include "gui/hap_files.h"
#include "gui/screen.h"

namespace {

// The root display id of the tooltip screen.
constexpr int32_t kToolTipDisplayId = 2108;

}  // namespace

ScreenList::~ScreenList() {
  // Roots first leave the trees they hang in, so no screen's tree reaches a freed object.
  for (const auto& screen : loaded_)
    if (screen->root) screen->root->Unlink();
  // The explicit clear ends the screens while the list's other members still exist.
  loaded_.clear();
}

CHap* ScreenList::Find(std::string_view name) const {
  for (CHap* screen = first; screen; screen = screen->next)
    if (screen->name == name) return screen;
  return nullptr;
}

std::string ScreenList::Folder() const { return folder.empty() ? App().screenFolder : folder; }

// A true result also guarantees that tables is not null, which callers rely on before reading the
// translations.
bool ScreenList::Translating() const {
  return tables != nullptr && tables->guiTranslationLoaded && !tables->guiTranslations.empty();
}

CHap* ScreenList::AddLoadedScreen() {
  loaded_.push_back(std::make_unique<CHap>(*this));
  return loaded_.back().get();
}

void ScreenList::AdoptLoadedObject(std::unique_ptr<Cobjects> object) {
  // Resolving must come first, because the owner and parent tested below are read from its result.
  // An object without an owner is freed on return.
  object->ResolveAfterLoad(*this);
  CHap* owner = object->Owner();
  if (owner == nullptr) {
    DebugTrace("screen object \"%s\" has no screen \"%s\"\n", object->name.c_str(), object->owner.name.c_str());
    return;
  }
  if (object->parent) {
    // Without the release, both the parent and this pointer would delete the object.
    object.release();  // its parent owns it now
  } else if (owner->root == nullptr) {
    // The first parentless object becomes the root; a later one is kept as a loose object, so it
    // is still owned but hangs in no tree.
    owner->SetRoot(object.release());
  } else {
    DebugTrace("screen object \"%s\" of \"%s\" has no parent %d\n", object->name.c_str(), owner->name.c_str(),
               object->sysPar);
    owner->looseObjects.push_back(std::move(object));
  }
}

bool ScreenList::MadeInCode(const CHap& screen) const {
  return std::none_of(loaded_.begin(), loaded_.end(),
                      [&screen](const std::unique_ptr<CHap>& loaded) { return loaded.get() == &screen; });
}

// When a screen made in code takes over, the argument is freed, so the caller must go on with the
// returned pointer only. An unnamed screen is never matched.
CHap* ScreenList::SettleLoadedScreen(CHap* screen) {
  if (screen == nullptr || screen->name.empty()) return screen;
  for (CHap* other = first; other; other = other->next) {
    if (other == screen || other->root != nullptr || other->name != screen->name || !MadeInCode(*other)) continue;
    // Only the HapRecord part is copied, so the older screen keeps its class, its place in the
    // chain and its address.
    static_cast<HapRecord&>(*other) = static_cast<const HapRecord&>(*screen);
    std::erase_if(loaded_, [screen](const std::unique_ptr<CHap>& loaded) { return loaded.get() == screen; });
    return other;
  }
  return screen;
}

// Null means either an unread file or a read that gave no screen; KnowsFile tells them apart.
CHap* ScreenList::FileOutcome(const std::string& fileName) const {
  const auto found = fileOutcomes_.find(fileName);
  return found != fileOutcomes_.end() ? found->second : nullptr;
}

void ScreenList::InvalidateAll(bool clearExempt) {
  for (CHap* screen = first; screen; screen = screen->next) {
    if (clearExempt) screen->hapFlags &= ~hap_flags::kInvalidateExempt;
    // An exempt screen keeps its flags, yet the tooltip root below is hidden even then.
    if ((screen->hapFlags & hap_flags::kInvalidateExempt) == 0)
      screen->hapFlags = (screen->hapFlags & ~hap_flags::kHandlerMark) | hap_flags::kInvalidated;
    if (screen->root && screen->root->data == kToolTipDisplayId) screen->root->SetStateBit(object_state::kHidden, true);
  }
}

void ScreenList::Link(CHap& screen) {
  screen.next = first;
  first = &screen;
}

void ScreenList::Unlink(CHap& screen) {
  // Walking the links rather than the screens lets the first entry be removed like any other; a
  // screen not on the chain changes nothing.
  for (CHap** link = &first; *link; link = &(*link)->next) {
    if (*link == &screen) {
      *link = screen.next;
      screen.next = nullptr;
      return;
    }
  }
}

ScreenList& Screens() {
  // Never destroyed: screens and objects outlive every other static that their teardown touches.
  static ScreenList* const screens = [] {
    auto* list = new ScreenList;
    list->tables = &UiTables();
    return list;
  }();
  return *screens;
}

CHap* FindHap(ScreenList& screens, std::string_view name) {
  if (name.empty()) return nullptr;
  const std::string fileName(name);
  if (CHap* screen = screens.Find(name)) {
    // A screen made in code without a tree (the builder) gets the tree of its file.
    if (screen->root != nullptr || !screens.MadeInCode(*screen) || screens.KnowsFile(fileName)) return screen;
    // If the file gives nothing, the screen made in code is still returned, just without a tree.
    // Once the outcome is recorded, later calls stop at the test above.
    CHap* filled = LoadHapFile(screens, fileName, {});
    return filled != nullptr ? filled : screen;
  }
  if (screens.KnowsFile(fileName)) return screens.FileOutcome(fileName);
  return LoadHapFile(screens, fileName, {});
}
