/*
 * Wires a world, screen list, GUI manager and controller together, then opens an in-memory holder
 * screen under which fixture screens can open. Deliveries find their object by name through Named
 * and call the object's or its owner's handler directly, with no message queue between. A missing
 * screen or object throws, so a test stops at the faulty step. The platform state and the key
 * source are shared by the whole program: the constructor sets them and the destructor resets
 * them, so only one harness should live at a time.
 */
#include "shell_support/screen_harness.h"

#include <stdexcept>

#include "gui/gui_object_factory.h"
#include "gui/hotkey_table.h"
#include "gui/key_modifiers.h"
#include "gui/ob_list_box.h"
#include "gui/platform_object.h"
#include "gui/screen_operations.h"
#include "platform/window_messages.h"
#include "support/sample_game.h"
#include "world/region.h"

namespace {

// Serves as both the screen's name and its root object's name; Write also uses it as the default
// parent.
constexpr const char* kHolderScreen = "HOLDER";
constexpr const char* kPanelsObject = "PANELS";
constexpr const char* kSideObject = "SIDE";

// A full-screen object of the holder screen.
std::unique_ptr<Cobjects> HolderObject(CHap& holder, const char* name) {
  std::unique_ptr<Cobjects> object = CreateGuiObject(gui_type::kNull);
  object->name = name;
  object->rect = {0, 0, 800, 600};
  object->owner.hap = &holder;
  return object;
}

// Built in code, so no fixture file is needed for it. Each release() gives the raw pointer to the
// tree, and this function no longer deletes it.
std::unique_ptr<CHap> MakeHolder(ScreenList& screens) {
  auto holder = std::make_unique<CHap>(screens, kHolderScreen);
  std::unique_ptr<Cobjects> root = HolderObject(*holder, kHolderScreen);
  root->AddChild(HolderObject(*holder, kPanelsObject).release());
  root->AddChild(HolderObject(*holder, kSideObject).release());
  holder->SetRoot(root.release());
  return holder;
}

// Takes the rectangle as left, top, right, bottom in screen coordinates: {10, 20, 50, 41} gives
// (30, 30), the half dropped by integer division.
std::pair<int, int> Centre(const Cobjects& object) {
  const ObRect r = object.GetScreenRect();
  return {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
}

}  // namespace

void ScreenHarness::SampleGame(CWorld& world) {
  if (LoadSampleGame(world) < 0) throw std::runtime_error("the sample game does not load");
}

// The fill runs before the wiring, because the focus region below depends on the world it leaves.
// An empty function leaves the world as constructed.
ScreenHarness::ScreenHarness(const WorldFill& fill) {
  if (fill) fill(world);
  // A focus region chosen by the fill is kept; only 0 is replaced by the local player's region.
  if (world.localRegion != nullptr && ui.focusRegion == 0) ui.focusRegion = world.localRegion->regionNumber;
  // The result is dropped on purpose, so that commands from the fill don't mix with those the test
  // causes.
  sink.TakeCommands();

  screens.folder = folder.path().string() + "/";
  screens.host = &gui;
  gui.screens = &screens;
  gui.services = &out;
  out.controller = &ui;
  ui.gui = &gui;
  ui.world = &world;
  gui.mapView.world = &world;
  gui.ShowRoot(gui.menuRoot);
  holder_ = MakeHolder(screens);
  holder_->Open(0, gui.menuScreenParent);

  // Saved before it is overwritten, for the destructor to put back.
  savedScreenState_ = Platform().screenState;
  Platform().screenState = 3;
  // The lambda looks into held_ at each query, so Hold takes effect at once. It captures this, so
  // it must be removed before the harness goes.
  SetKeyStateSource([this](uint32_t key) { return held_.count(key) != 0; });
}

ScreenHarness::~ScreenHarness() {
  SetKeyStateSource({});
  CPlatform& platform = Platform();
  // These pointers may refer to objects of this harness's screens, while the platform object
  // outlives them. Clearing them here, before the members are destroyed, keeps them from dangling.
  platform.hoverObject = platform.pressedObject = platform.focusObject = nullptr;
  platform.screenState = savedScreenState_;
  platform.hoverActivation = false;
  gui.mapView.AttachMinimap(nullptr);
  gui.mapBoxObject = nullptr;
}

// Takes a copy, so filling in the parent leaves the caller's screen unchanged. Without a default
// screen both names are replaced: a defaultObject of "SIDE" given alone still becomes "PANELS". To
// use "SIDE", name "HOLDER" as well.
void ScreenHarness::Write(FixtureScreen screen) {
  if (screen.defaultScreen.empty()) {
    screen.defaultScreen = kHolderScreen;
    screen.defaultObject = kPanelsObject;
  }
  if (WriteFixtureScreen(screens.folder, screen) != kResultOk)
    throw std::runtime_error("fixture screen " + screen.name + " not written");
}

CHap* ScreenHarness::Find(std::string_view name) { return FindHap(screens, name); }

CHap& ScreenHarness::Open(std::string_view name, const BindingValue& param) {
  CHap* screen = OpenHap(screens, name, param, nullptr, BindingValue::Number(kKeepRootValue), 0);
  if (screen == nullptr) throw std::runtime_error("no screen " + std::string(name));
  return *screen;
}

CHap& ScreenHarness::OpenPopup(std::string_view name, const BindingValue& param, int x, int y) {
  CHap* screen = OpenHapPopup(screens, name, param, x, y, BindingValue::Number(kKeepRootValue), false);
  if (screen == nullptr) throw std::runtime_error("no screen " + std::string(name));
  return *screen;
}

// Asking may itself load the screen through Find, but a loaded screen whose root has no parent
// still counts as closed.
bool ScreenHarness::IsOpen(std::string_view name) {
  const CHap* screen = Find(name);
  return screen != nullptr && screen->root != nullptr && screen->root->parent != nullptr;
}

// Searches the whole tree below the root. The screen need not be open, only loadable.
Cobjects& ScreenHarness::Named(std::string_view screen, std::string_view object) {
  CHap* found = Find(screen);
  if (found == nullptr || found->root == nullptr) throw std::runtime_error("no screen " + std::string(screen));
  Cobjects* named = found->root->FindByName(std::string(object), kUnlimitedDepth);
  if (named == nullptr) throw std::runtime_error("no object " + std::string(object) + " on " + std::string(screen));
  return *named;
}

Cobjects& ScreenHarness::Object(std::string_view screen, std::string_view object) { return Named(screen, object); }

// The GUI manager keeps a pointer to the box, not a copy, so the box must stay alive while the map
// is shown; the destructor clears the pointer.
void ScreenHarness::ShowMapBox(Cobjects& box) {
  gui.mode = CGuiManager::kModeGame;
  box.rect = {0, 0, 800, 600};
  gui.mapBoxObject = &box;
  gui.mapView.ResetZoomLimits();
  gui.mapView.CreateMeshes();
  gui.mapView.Activate();
}

// Both messages go straight to the object without a hit test, so one covered by another still gets
// them. The release carries 0 because the button is no longer held.
void ScreenHarness::Click(std::string_view screen, std::string_view object) {
  Cobjects& target = Named(screen, object);
  const auto [x, y] = Centre(target);
  target.OnMouseButton(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  target.OnMouseButton(WM_LBUTTONUP, 0, x, y);
}

void ScreenHarness::DoubleClick(std::string_view screen, std::string_view object) {
  Cobjects& target = Named(screen, object);
  const auto [x, y] = Centre(target);
  target.OnMouseButton(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  target.OnMouseButton(WM_LBUTTONUP, 0, x, y);
  // Windows sends the second press as WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN, so the
  // object sees a full single click first.
  target.OnMouseButton(WM_LBUTTONDBLCLK, MK_LBUTTON, x, y);
  target.OnMouseButton(WM_LBUTTONUP, 0, x, y);
}

// Skips the mouse rules that Click goes through, so the object's flags are not consulted here. The
// object needs an owner.
void ScreenHarness::Activate(std::string_view screen, std::string_view object) {
  Cobjects& target = Named(screen, object);
  target.Owner()->OnObjectAction(&target);
}

void ScreenHarness::ChangeSelection(std::string_view screen, std::string_view object) {
  Cobjects& target = Named(screen, object);
  target.Owner()->OnSelectionChanged(&target);
}

void ScreenHarness::PickRow(std::string_view screen, std::string_view list, const BindingValue& value) {
  // Casting the pointer gives null for another type, which allows an error naming the object in
  // place of std::bad_cast.
  auto* box = dynamic_cast<Coblistbox*>(&Named(screen, list));
  if (box == nullptr) throw std::runtime_error(std::string(list) + " is not a list box");
  box->SelectRowByValue(value, false, false, true, true);
  if (CHap* owner = box->Owner()) owner->OnObjectAction(box);
}

// The text is set before the commit, so the owner's handler reads the new value.
void ScreenHarness::Edit(std::string_view screen, std::string_view object, const std::string& text) {
  Cobjects& target = Named(screen, object);
  target.SetText(text.c_str(), false);
  target.Owner()->OnEditCommit(&target);
}

// Only the first argument is filled; the others keep the entry's defaults.
void ScreenHarness::HotKey(int32_t action, int32_t argument, const std::string& text) {
  HotkeyEntry entry;
  entry.actionId = action;
  entry.arguments[0] = argument;
  entry.text = text;
  gui.RunHotKeyEntry(entry);
}
