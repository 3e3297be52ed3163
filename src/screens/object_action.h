#pragma once
// What a game screen does when one of its objects is activated (a button pressed, a check or radio
// entry turned on, a list row picked, a hot key struck): CHap::OnObjectAction. The object's action
// id ("obAction") selects the body that runs; its four binding bytes ("obUdefxc") select what the
// body works on, resolved into an ActionContext before it runs. After the body a common exit writes
// the binding slot back, closes a popup menu and asks for a full refresh.
//
// Window thread only. Bodies change the game only by posting game commands; the controller, the
// player's settings and the screens are theirs to change directly.
#include <cstdint>

#include "screens/binding_value.h"

class CDipOffer;
class CGameInterface;
class CHap;
class CNewsList;
class CRegion;
class Cobedit;
class Coblistbox;
class Cobjects;
class Cobstring;
class CWorld;
struct DipOfferItems;

inline constexpr int32_t kLastActionId = 2497;
// The platform's screen state in which no screen handler runs.
inline constexpr int kHandlersStopped = 6;

// Resolved afresh for every activation.
struct ActionContext {
  CGameInterface& ui;
  CWorld& world;
  CHap& screen;     // the screen whose object was activated
  Cobjects& object;
  // Resolved for the selection-change handler: the hex owner (18) and the player slot (19) bind
  // nothing, a unit bound with hex code 3 gives its own hex, and no offer is drafted.
  bool forSelectionChange = false;

  // Whether the activated object is checked (on).
  bool Checked() const;

  // The object seen as its class by its type number (3 and 17 text, 17 edit, 19 list box).
  Cobstring* textObject = nullptr;
  Cobedit* editObject = nullptr;
  Coblistbox* listObject = nullptr;

  // The binding slot (the fourth byte, above 99 taken as 99) and copies of its entries; a body may
  // change the value and the word, which the exit writes back.
  int slot = 0;
  BindingValue slotValue;
  uint32_t slotWord = 0;
  Coblistbox* slotList = nullptr;  // the list box that last refreshed the slot

  bool refresh = true;          // ask for a full refresh at the exit
  bool keepPopupOpen = false;   // a popup-menu screen stays open at the exit
  bool shiftDown = false;

  // Third byte: the hex cell bound (0 selected, 1 hovered, 2 the HUD's), or the root value ('b') or
  // open parameter ('c') when the program made it a reference.
  BindingValue boundRecord;
  // Second byte: a value (a number, or a reference the program gave: a list row's unit), an object
  // reference, or a news item. boundNumber is the value as a number (0 for a reference): a number
  // from a screen file is only ever a number, however large.
  BindingValue boundValue;
  int32_t boundNumber = 0;
  BindingValue boundPointer;
  CNewsList* boundItem = nullptr;
  // First byte: a region record; the local player's when the byte's source is missing.
  CRegion* boundRegion = nullptr;
  // The region's research or build entry for boundNumber, or the bound value when it is a reference.
  BindingValue itemEntry;
  // The region the screen deals with: the bound region's number, the focus region in place of the
  // local player's, then a region's overlord in its place.
  int otherRegion = 0;
  BindingValue screenParam;
  CDipOffer* editedOffer = nullptr;             // the offer drafted for otherRegion (none for 0)
  DipOfferItems* editedOfferItems = nullptr;    // its offered items for open parameter 0, else requested
};

// Fills the context from the object's binding bytes, the controller and the world (steps after the
// screen-opening list). Stores the screen's open parameter in the controller's lastOpenParam.
void ResolveActionContext(ActionContext& context);

// A body of an action id. Ids without one only run the exit, asking for no refresh.
using ActionBody = void (*)(ActionContext&);
// The body of an action id, or null for an id without one (negative or above kLastActionId too).
ActionBody FindActionBody(int32_t actionId);

// The common exit: the slot's value and word written back, the has-row flag of a shown list box,
// a popup-menu screen closed unless kept open, the full refresh asked for.
void FinishAction(ActionContext& context);
