#pragma once
// The screen builder: the screen "BUILDERX", whose controls show and edit the fields of one selected
// object of the screen being edited, and whose buttons add objects and create, load, save and close
// screens. The edited screen's root hangs under the builder's work area ("WORKAREA"), so it shows
// live while it changes; a press on the pick pane ("PICKPANE", laid over the work area) selects the
// edited object under the pointer.
//
// Each control carries one field id as its display id (what it shows) and its action id (what it
// edits or does); a control's "obUdef" picks the bit, the byte or the arrow's direction.
//
// The edited screen and the screens its file names (tooltip and header screens, its default
// parent's screen) live on a screen list of their own, which New, Load and Close empty: the
// program's screens stay loaded and reachable, and an edited file is always read afresh and never
// translated.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gui/screen.h"
#include "platform/result_codes.h"

class BuilderServices;
class CGuiManager;

namespace builder_id {
inline constexpr int32_t kTypeKeyword = 1;
inline constexpr int32_t kData = 3;
inline constexpr int32_t kAction = 4;
inline constexpr int32_t kUdef = 5;
inline constexpr int32_t kDataFormat = 6;
inline constexpr int32_t kName = 7;
inline constexpr int32_t kText = 8;
inline constexpr int32_t kAddObject = 10;
inline constexpr int32_t kFlagBit = 11;
inline constexpr int32_t kStateBit = 12;
inline constexpr int32_t kAutoRefresh = 13;
inline constexpr int32_t kPopupMenu = 14;
inline constexpr int32_t kToHead = 15;
inline constexpr int32_t kToTail = 16;
inline constexpr int32_t kToolTip = 20;  // 20, 21, 22: "ToolTip", "ToolTipSel", "ToolTipGrid"
inline constexpr int32_t kToolTipSel = 21;
inline constexpr int32_t kToolTipGrid = 22;
inline constexpr int32_t kStyle = 23;
inline constexpr int32_t kTextLength = 25;
inline constexpr int32_t kJustify = 26;
inline constexpr int32_t kEditFlags = 27;
inline constexpr int32_t kHapName = 28;  // the edited screen's name (and the builder's)
inline constexpr int32_t kFirstBitmapStyle = 29;
inline constexpr int32_t kSecondBitmapStyle = 30;
inline constexpr int32_t kNew = 31;
inline constexpr int32_t kSave = 32;
inline constexpr int32_t kShowAll = 33;
inline constexpr int32_t kQuit = 34;
inline constexpr int32_t kDeselect = 35;
inline constexpr int32_t kLoad = 36;
inline constexpr int32_t kLeft = 40;
inline constexpr int32_t kTop = 41;
inline constexpr int32_t kWidth = 42;
inline constexpr int32_t kHeight = 43;
inline constexpr int32_t kJustifyAlign = 44;   // "teJust" bits 0x7
inline constexpr int32_t kJustifyBottom = 45;  // "teJust" bit 0x8
inline constexpr int32_t kBuildNotes = 46;
inline constexpr int32_t kDefaultParHap = 47;
inline constexpr int32_t kDefaultParOb = 48;
inline constexpr int32_t kUserText = 49;
inline constexpr int32_t kDefaultStyle = 50;
inline constexpr int32_t kReloadStyles = 51;
inline constexpr int32_t kEditFlagBit = 52;
inline constexpr int32_t kLoadSecond = 53;  // the name typed into "LOAD2"
inline constexpr int32_t kLoadThird = 54;   // "LOAD3"
inline constexpr int32_t kCurrentFrame = 55;
inline constexpr int32_t kTextSel = 56;
inline constexpr int32_t kBindingByte = 61;
// "headerhap" on an edit control; on a button, loads the name typed into "LOAD4".
inline constexpr int32_t kHeaderHap = 62;
// A text that shows the builder's last message (why a typed text was not taken); nothing else.
inline constexpr int32_t kMessage = 63;
}  // namespace builder_id

class CHbuilder final : public CHap {
 public:
  static constexpr char kScreenName[] = "BUILDERX";
  static constexpr size_t kMaxNameLength = 63;
  static constexpr int32_t kMaxStyle = 255;
  static constexpr int32_t kMaxBitmapStyle = 1023;

  // The builder screen "BUILDERX" on `list`, without its tree until its file is read.
  explicit CHbuilder(ScreenList& list);
  ~CHbuilder() override;

  // ---- The builder's own controls ----
  // Empties a field's edit control and turns a toggling button off, without notice.
  void RefreshObjectState(Cobjects* control) override;
  // Shows the field of the control's display id: "%d" for numbers (0 leaves the control empty), the
  // text for texts, the on bit for bit controls; nothing without an edited object it applies to.
  void RefreshObjectContent(Cobjects* control) override;
  // The buttons: add, flag and state bits, new, save, show all, quit, deselect, load, styles.
  void OnObjectAction(Cobjects* control) override;
  // The field of the control's action id takes the control's value or text.
  void OnSelectionChanged(Cobjects* control) override;
  // Without a parent (and no default parent), the GUI manager's holder of the main menu's or the
  // map editor's screens; a builder attached anew closes what it edited.
  void Attach(Cobjects* parent) override;
  void HandleMessage(uint32_t oldState, uint32_t newState, int32_t actionId, int message, uint32_t wparam, int x, int y,
                     Cobjects* object, int extra) override;
  void OnObjectDoubleClick(Cobjects*) override {}
  void NotifyObject(Cobjects*) override {}
  void OnNotify(int, int) override {}
  int OnTimer(int) override { return 0; }

  // ---- Commands ----
  // Makes an object of `objectType` (0: the type of the last one added) under the edited root, as
  // high as its type's row of the size table and 32 wide, and selects it. Null when no screen is
  // edited or the type has no class.
  Cobjects* AddObject(int objectType);
  // Closes the edited screen (with its backup) and edits the screen file of that name; a file that
  // gives no screen with a root gives a new empty screen of that name.
  void LoadHapForEdit(std::string_view screenName);
  // Closes the edited screen (with its backup) and starts a new one under the builder's name.
  void NewHap();
  // Writes the edited screen under the builder's name into the screens folder. kResultFail without
  // an edited screen, without a name, or when the file was not written.
  ResultCode SaveHap();
  // Writes the backup "AUTOBACKUP\\AUTOBACKUP-<name>" of an edited screen that has objects, then
  // destroys it. The name becomes empty.
  void CloseEditedHap();
  // Shows and unlocks every object of the edited tree (hidden state and never-hit flag cleared).
  void ClearSelectionFlags();
  // Closes the edited screen, releases the interface textures and asks the program to quit.
  void Quit();

  // ---- Selection ----
  // Selects an object of the edited tree (or nothing) and shows its fields.
  void Select(Cobjects* object);
  // The edited object under the screen point: the deepest one that is shown, also where hit tests
  // pass through or never hit, the parts of list boxes and scroll bars counting as their owner.
  Cobjects* PickObject(int x, int y) const;

  Cobjects* WorkArea() const;
  CHap* EditedScreen() const { return edited_; }
  Cobjects* EditedRoot() const { return edited_ != nullptr ? edited_->root : nullptr; }
  Cobjects* Selected() const { return selected_; }
  const std::string& EditName() const { return editName_; }
  int32_t NextType() const { return nextType_; }
  uint32_t LastStamp() const { return lastStamp_; }
  // Why the last typed text was not taken; empty once a typed text is.
  const std::string& Message() const { return message_; }

  // The program's services and GUI manager unless set.
  BuilderServices& Services();
  BuilderServices* services = nullptr;
  CGuiManager* gui = nullptr;

 private:
  // The field of `control` on the selected object or the edited screen (see hap_builder_fields.cpp).
  void ShowField(Cobjects& control);
  void ApplyField(Cobjects& control);
  // A flag, state or edit-flag bit button: the bit follows the button's on bit.
  void ApplyBitButton(Cobjects& control);
  // Refreshes the builder's own controls: states first, then contents.
  void RefreshPanel();
  // A new empty screen list for edited screens; the previous one goes with its screens.
  void ResetEditScreens();
  void StoreName(std::string_view screenName);
  // A new screen of the builder's name whose root is an empty box, shown and selected.
  void StartScreen();
  // Hangs the edited root under the work area and selects it.
  void ShowEditedRoot();
  // Loads the screen named by the text of the builder's object of that name.
  void LoadNamedIn(const char* fieldName);
  // The message becomes `text` and every control showing it shows it.
  void SetMessage(std::string text);

  std::string editName_;
  std::unique_ptr<ScreenList> editScreens_;
  CHap* edited_ = nullptr;
  Cobjects* selected_ = nullptr;
  int32_t nextType_ = 1;
  uint32_t lastStamp_ = 0;  // tick of the last save or close
  std::string message_;
};

// The program's screen builder, on the program's screen list.
CHbuilder& HapBuilder();

// Opens the builder's screen (its tree read from its file on first use) over the screens of the
// main menu or the map editor, with no screen edited. False in game, or when the builder has no
// tree (its file is missing) or is not on the GUI manager's screen list.
bool OpenScreenBuilder(CGuiManager& gui, CHbuilder& builder);
