#pragma once
// The list of every screen in existence, the screens loaded from ".HAPX" files (loaded once, by
// name, on first use, and kept until the list ends) and what screens need of the program around
// them: the screen folder, the interface translations and the host that shows popups.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CHap;
class Cobjects;
struct InterfaceTables;

// What the GUI manager does for screens: the screen's size, the last pointer position, and showing
// and closing popups.
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  virtual int PointerX() const = 0;
  virtual int PointerY() const = 0;
  // Shows `root` as a popup at (x, y); option 0x80 for popup menus.
  virtual void OpenPopup(Cobjects& root, int x, int y, int option) = 0;
  // Closes the popup `root`; without noReopen, a popup that had replaced another reopens that one.
  virtual void ClosePopup(Cobjects& root, bool noReopen) = 0;
};

class ScreenList {
 public:
  ScreenList() = default;
  ScreenList(const ScreenList&) = delete;
  ScreenList& operator=(const ScreenList&) = delete;
  // Frees the loaded screens. Screens made elsewhere must end before their list.
  ~ScreenList();

  // The first screen of that exact name (case-sensitive), newest first; null when none.
  CHap* Find(std::string_view name) const;
  // The folder of the screen files: `folder`, or the "HAPS Directory" setting when it is empty.
  std::string Folder() const;
  // True when a translation list was read ("GUITRANS", the translation setting) and holds entries.
  bool Translating() const;

  // For the screen-file reader: a new screen that the list owns; an object read for a screen,
  // resolved and placed in its owner's tree (or kept by it), dropped when it has no owner.
  CHap* AddLoadedScreen();
  void AdoptLoadedObject(std::unique_ptr<Cobjects> object);
  // Once a file's "HAPS" section is read into `screen` (from AddLoadedScreen): a screen made in code
  // under the same name that has no tree yet (a screen class of its own, such as the builder) takes
  // the section's values in its place, so that the file's objects become its tree; the new screen
  // goes. Returns the screen that the file fills.
  CHap* SettleLoadedScreen(CHap* screen);
  // True for a screen that no file read made (the list does not own it).
  bool MadeInCode(const CHap& screen) const;

  // What a read of a screen file gave: the screen of the file's name, or null (also while the file
  // is being read, so that a file naming itself is not read again).
  bool KnowsFile(const std::string& fileName) const { return fileOutcomes_.count(fileName) != 0; }
  CHap* FileOutcome(const std::string& fileName) const;
  void SetFileOutcome(const std::string& fileName, CHap* screen) { fileOutcomes_[fileName] = screen; }

  // Every screen: with clearExempt, clears the exempt flag first; a screen not exempt gets its
  // handler mark cleared and the invalidated flag set; the tooltip screen's root is hidden.
  void InvalidateAll(bool clearExempt);

  CHap* first = nullptr;       // every screen, newest first
  std::string folder;          // empty: the "HAPS Directory" setting
  const InterfaceTables* tables = nullptr;  // the GUI translations ("GUITRANS")
  ScreenHost* host = nullptr;  // no host: popups are placed but not shown
  int32_t openNesting = 0;     // raised while CHap::Open attaches and refreshes

 private:
  friend class CHap;
  void Link(CHap& screen);
  void Unlink(CHap& screen);

  std::vector<std::unique_ptr<CHap>> loaded_;
  std::map<std::string, CHap*> fileOutcomes_;
};

// The program's screens.
ScreenList& Screens();

// The screen of that name: null for an empty name; else the first on the list (a screen made in
// code without a tree first gets its file read, once); else the outcome of an earlier read of the
// file of that name; else the file is read (LoadHapFile).
CHap* FindHap(ScreenList& screens, std::string_view name);
