#include "gui/hap_builder.h"

#include "platform/debug_trace.h"
#include "gui/builder_services.h"
#include "gui/gui_manager.h"
#include "gui/gui_object_factory.h"
#include "gui/hap_files.h"
#include "gui/ob_box.h"
#include "gui/ob_text.h"
#include "gui/screen_list.h"
#include "platform/files.h"

namespace {

constexpr const char* kWorkAreaName = "WORKAREA";
constexpr const char* kPickPaneName = "PICKPANE";
constexpr const char* kBackupFolder = "AUTOBACKUP\\";
constexpr const char* kBackupPrefix = "AUTOBACKUP-";
constexpr int32_t kAddedWidth = 32;
constexpr int32_t kNewRootWidth = 224;
constexpr int32_t kNewRootHeight = 125;

// The height of an object the builder adds, by type number.
int32_t AddedHeight(int objectType) {
  switch (objectType) {
    case 2:
    case 3:
    case 17:
    case 18: return 16;
    case 4:
    case 5:
    case 6: return 28;
    case 19:
    case 22:
    case 23: return 64;
    case 20:
    case 21: return 12;
    default: return 32;
  }
}

// A child that belongs to the edited tree as the designer sees it: owned by the edited screen and
// not one of the parts a list box or scroll bar makes for itself.
bool IsEditedChild(const Cobjects& parent, const Cobjects& child, const CHap* screen) {
  return child.Owner() == screen && !parent.IsClonedPart(&child);
}

Cobjects* PickIn(Cobjects& object, const CHap* screen, int x, int y) {
  if (object.state & object_state::kHidden) return nullptr;
  const ObRect rect = object.GetScreenRect();
  if (x < rect[0] || x >= rect[2] || y < rect[1] || y >= rect[3]) return nullptr;
  for (Cobjects* child = object.LastChild(); child; child = child->PreviousSibling()) {
    if (!IsEditedChild(object, *child, screen)) continue;
    if (Cobjects* hit = PickIn(*child, screen, x, y)) return hit;
  }
  return &object;
}

template <typename Visit>
void ForEachEdited(Cobjects& object, const CHap* screen, const Visit& visit) {
  visit(object);
  for (Cobjects* child = object.FirstChild(); child; child = child->NextSibling())
    if (IsEditedChild(object, *child, screen)) ForEachEdited(*child, screen, visit);
}

}  // namespace

CHbuilder::CHbuilder(ScreenList& list) : CHap(list, kScreenName) {}

// The edited screens go first: their roots leave the work area before the builder's tree goes.
CHbuilder::~CHbuilder() { editScreens_.reset(); }

BuilderServices& CHbuilder::Services() { return services != nullptr ? *services : InstalledBuilderServices(); }

Cobjects* CHbuilder::WorkArea() const {
  return root != nullptr ? root->FindByName(kWorkAreaName, kUnlimitedDepth) : nullptr;
}

// ---- Commands ----

Cobjects* CHbuilder::AddObject(int objectType) {
  if (objectType != 0) nextType_ = objectType;
  Cobjects* editedRoot = EditedRoot();
  if (editedRoot == nullptr) return nullptr;
  std::unique_ptr<Cobjects> object = CreateGuiObject(nextType_);
  if (object == nullptr) return nullptr;
  object->rect = {0, 0, kAddedWidth, AddedHeight(nextType_)};
  object->owner = {edited_->name, edited_};
  Cobjects* added = editedRoot->AddChild(object.release());
  Select(added);
  return added;
}

void CHbuilder::LoadHapForEdit(std::string_view screenName) {
  // Copied first: the name may be the builder's own, which closing empties. The backup is written
  // under the old screen's name before the new name is stored.
  const std::string wanted(screenName);
  CloseEditedHap();
  StoreName(wanted);
  ResetEditScreens();
  edited_ = LoadHapFile(*editScreens_, editName_, {});
  if (edited_ == nullptr || edited_->root == nullptr) {
    DebugTrace("builder: no screen \"%s\" to edit; a new one is started\n", editName_.c_str());
    StartScreen();
    return;
  }
  ShowEditedRoot();
}

void CHbuilder::NewHap() {
  CloseEditedHap();
  StartScreen();
}

ResultCode CHbuilder::SaveHap() {
  if (EditedRoot() == nullptr) return kResultFail;
  Select(nullptr);
  // A screen without a name would be written as ".HAPX", a file no screen can be found by.
  if (editName_.empty()) {
    DebugTrace("builder: a screen without a name is not saved\n");
    return kResultFail;
  }
  const ResultCode result = SaveHapFile(*edited_, editName_, List().Folder());
  lastStamp_ = Services().TickCount();
  return result;
}

void CHbuilder::CloseEditedHap() {
  Cobjects* editedRoot = EditedRoot();
  if (editedRoot != nullptr) {
    selected_ = nullptr;
    if (editedRoot->ChildCount() > 0) {
      const std::string folder = List().Folder();
      platform::CreateFolders(platform::ResolvePath(folder + kBackupFolder));
      const std::string backup = std::string(kBackupFolder) + kBackupPrefix + editName_;
      if (SaveHapFile(*edited_, backup, folder) != kResultOk)
        DebugTrace("builder: the backup %s%s could not be written\n", folder.c_str(), backup.c_str());
    }
    edited_ = nullptr;
    editScreens_.reset();  // the edited trees leave the work area with their screens
    lastStamp_ = Services().TickCount();
  }
  editName_.clear();
}

void CHbuilder::ClearSelectionFlags() {
  Cobjects* editedRoot = EditedRoot();
  if (editedRoot == nullptr) return;
  selected_ = nullptr;
  ForEachEdited(*editedRoot, edited_, [](Cobjects& object) {
    object.SetState(object.state & ~object_state::kHidden, true);
    object.flags &= ~object_flags::kNeverHit;
  });
  RefreshPanel();
}

void CHbuilder::Quit() {
  CloseEditedHap();
  Services().ReleaseInterfaceTextures();
  Services().RequestQuit();
}

// ---- Selection ----

void CHbuilder::Select(Cobjects* object) {
  selected_ = object;
  RefreshPanel();
}

Cobjects* CHbuilder::PickObject(int x, int y) const {
  Cobjects* editedRoot = EditedRoot();
  return editedRoot != nullptr ? PickIn(*editedRoot, edited_, x, y) : nullptr;
}

void CHbuilder::HandleMessage(uint32_t, uint32_t, int32_t, int message, uint32_t, int x, int y, Cobjects* object, int) {
  if (message != gui_message::kLeftDown || object == nullptr || root == nullptr) return;
  if (object != root->FindByName(kPickPaneName, kUnlimitedDepth)) return;
  if (Cobjects* picked = PickObject(x, y)) Select(picked);
}

// ---- Buttons ----

void CHbuilder::OnObjectAction(Cobjects* control) {
  // Enter and Tab in a field report an action too; the field ids that are also buttons (62) must
  // not run their command from a field.
  if (control == nullptr || control->type == gui_type::kEdit) return;
  const int32_t value = control->udef;
  switch (control->action) {
    case builder_id::kAddObject: AddObject(value); break;
    case builder_id::kFlagBit:
    case builder_id::kStateBit:
    case builder_id::kEditFlagBit: ApplyBitButton(*control); break;
    case builder_id::kNew: NewHap(); break;
    case builder_id::kSave: SaveHap(); break;
    case builder_id::kShowAll: ClearSelectionFlags(); break;
    case builder_id::kQuit: Quit(); break;
    case builder_id::kDeselect:
      if (EditedRoot() != nullptr) Select(nullptr);
      break;
    case builder_id::kLoad: LoadHapForEdit(editName_); break;
    case builder_id::kReloadStyles: Services().ReloadStyles(); break;
    case builder_id::kLoadSecond: LoadNamedIn("LOAD2"); break;
    case builder_id::kLoadThird: LoadNamedIn("LOAD3"); break;
    case builder_id::kHeaderHap: LoadNamedIn("LOAD4"); break;
    default: break;
  }
}

// ---- Helpers ----

void CHbuilder::LoadNamedIn(const char* fieldName) {
  Cobjects* field = root != nullptr ? root->FindByName(fieldName, kUnlimitedDepth) : nullptr;
  if (auto* text = dynamic_cast<Cobstring*>(field)) LoadHapForEdit(text->GetText());
}

void CHbuilder::RefreshPanel() {
  RefreshState();
  RefreshContent();
}

void CHbuilder::ResetEditScreens() {
  edited_ = nullptr;
  selected_ = nullptr;
  editScreens_ = std::make_unique<ScreenList>();
  editScreens_->folder = List().folder;
}

void CHbuilder::StoreName(std::string_view screenName) { editName_.assign(screenName.substr(0, kMaxNameLength)); }

void CHbuilder::StartScreen() {
  ResetEditScreens();
  edited_ = editScreens_->AddLoadedScreen();
  edited_->name = editName_;
  auto* editedRoot = new Cobbox();
  editedRoot->rect = {0, 0, kNewRootWidth, kNewRootHeight};
  editedRoot->owner = {edited_->name, edited_};
  edited_->SetRoot(editedRoot);
  ShowEditedRoot();
}

void CHbuilder::ShowEditedRoot() {
  if (Cobjects* area = WorkArea()) area->AddChild(edited_->root);
  Select(edited_->root);
}

CHbuilder& HapBuilder() {
  // Never destroyed, like the program's screen list it lives on.
  static CHbuilder* const builder = new CHbuilder(Screens());
  return *builder;
}

void CHbuilder::Attach(Cobjects* parent) {
  CGuiManager& manager = gui != nullptr ? *gui : GuiManager();
  // Opened by name without a parent (a hot key's screen list), it hangs over the screens of the main
  // menu or, in the map editor, in the last holder, over the editor's panel and title bar.
  if (parent == nullptr && defaultParent == nullptr) {
    if (manager.mode == CGuiManager::kModeMenu) parent = manager.menuScreenParent;
    if (manager.mode == CGuiManager::kModeMapEditor) parent = manager.titleBarParent;
  }
  // A builder that comes up anew starts with no screen edited.
  if (root == nullptr || root->parent == nullptr || root->parent != parent) CloseEditedHap();
  CHap::Attach(parent);
}

bool OpenScreenBuilder(CGuiManager& gui, CHbuilder& builder) {
  if (&builder.List() != &gui.ScreenSet() || FindHap(gui.ScreenSet(), CHbuilder::kScreenName) != &builder) return false;
  if (builder.root == nullptr || gui.mode == CGuiManager::kModeGame) return false;
  builder.gui = &gui;
  builder.Open(0, nullptr);
  return true;
}
