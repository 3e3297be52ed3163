#pragma once
// The numbers that tie the interface content together: which style and bitmap style each kind of
// object uses, where each picture lies on the interface sheets, the screen size and the action
// ids the screens' buttons carry. The sheet, style and screen tools all read them from here, so a
// cell moved on a sheet moves in the styles with it.
#include <array>
#include <cstdint>

namespace layout {

inline constexpr int32_t kScreenWidth = 1024;
inline constexpr int32_t kScreenHeight = 768;

// A rectangle on a sheet or a screen: left, top, right, bottom (right and bottom exclusive).
struct Cell {
  int32_t left, top, right, bottom;
  constexpr int32_t Width() const { return right - left; }
  constexpr int32_t Height() const { return bottom - top; }
};

// Font slots (docs/content.md).
namespace font {
inline constexpr int32_t kBody = 0, kBold = 1, kSmall = 2, kChat = 3, kTitle = 4, kHeading = 5, kTiny = 6;
}

// Interface sheets: index into the sheet table ("GRAPHICS\\VTBITS" + "0-9A-R", then the flags).
namespace sheet {
inline constexpr uint8_t kMain = 0;     // frames, arrows, buttons, icons, the shading pattern
inline constexpr uint8_t kTitles = 3;   // localised: the title logo
inline constexpr uint8_t kBanners = 5;  // localised: the victory and defeat banners
inline constexpr uint8_t kFlags = 28;   // "GRAPHICS\\FLAGBITS0.PNG"
inline constexpr int32_t kMainSize = 512;
inline constexpr int32_t kTitlesWidth = 512, kTitlesHeight = 64;
inline constexpr int32_t kBannersWidth = 512, kBannersHeight = 256;
inline constexpr int32_t kFlagsWidth = 256, kFlagsHeight = 128;
}  // namespace sheet

// Cells of the main sheet. The framed look reads its 64 by 16 cells at fixed places.
namespace cell {
inline constexpr Cell kFrameOff{6, 390, 70, 406};
inline constexpr Cell kFrameOn{78, 390, 142, 406};
inline constexpr Cell kShading{0, 0, 64, 64};
inline constexpr Cell kEmblem{256, 0, 384, 128};
inline constexpr Cell kArrowUp{0, 96, 16, 112}, kArrowUpOn{16, 96, 32, 112};
inline constexpr Cell kArrowDown{32, 96, 48, 112}, kArrowDownOn{48, 96, 64, 112};
inline constexpr Cell kClose{64, 96, 80, 112}, kCloseHover{80, 96, 96, 112};
inline constexpr Cell kCheckOff{0, 128, 16, 144}, kCheckOn{16, 128, 32, 144};
inline constexpr Cell kTrack{0, 160, 128, 168};
inline constexpr Cell kThumb{0, 176, 16, 192};
inline constexpr Cell kMail{0, 224, 32, 256}, kChat{32, 224, 64, 256}, kGlobe{64, 224, 96, 256};
inline constexpr Cell kBallot{96, 224, 128, 256}, kCrown{128, 224, 160, 256};
// The busy spinner: 8 frames of 16 by 16 in one row, each 2 pixels after the last.
inline constexpr Cell kSpinner{0, 280, 16, 296};
inline constexpr int32_t kSpinnerFrames = 8;
// The products' chips: one frame of 16 by 16 per product (0..10) in one row, each 2 pixels after the
// last; a product picture shows the frame of its product.
inline constexpr Cell kProductChip{0, 304, 16, 320};
inline constexpr int32_t kProductChips = 11;
// Localised sheets.
inline constexpr Cell kTitleLogo{0, 0, 512, 64};
inline constexpr Cell kVictoryBanner{0, 0, 512, 96};
inline constexpr Cell kDefeatBanner{0, 128, 512, 224};
// Flags: 4 by 2 cells of 60 by 40, 2 pixels apart.
inline constexpr int32_t kFlagCount = 8, kFlagWidth = 60, kFlagHeight = 40, kFlagsPerRow = 4;
constexpr Cell Flag(int32_t index) {
  const int32_t x = 2 + (index % kFlagsPerRow) * (kFlagWidth + 2);
  const int32_t y = 2 + (index / kFlagsPerRow) * (kFlagHeight + 2);
  return {x, y, x + kFlagWidth, y + kFlagHeight};
}
}  // namespace cell

// Object styles ("OBSTYLES" rows). Types 1, 3, 6, 17, 19, 20, 21 and 23 start with the style of
// their own number, so those rows are each class's plain look.
namespace style {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kPanel = 1;         // boxes: translucent panel, thin frame
inline constexpr int32_t kBackdrop = 2;      // a whole screen's opaque background
inline constexpr int32_t kText = 3;          // text objects: body text
inline constexpr int32_t kTitle = 4;         // screen titles
inline constexpr int32_t kHeading = 5;       // panel headings
inline constexpr int32_t kPicture = 6;       // bitmaps: untinted
inline constexpr int32_t kButton = 7;        // framed-look buttons
inline constexpr int32_t kWindow = 8;        // popups: opaque window with a gold frame
inline constexpr int32_t kSmallText = 9;     // status lines, captions
inline constexpr int32_t kToolTip = 10;      // the tooltip's box and text
inline constexpr int32_t kListRow = 11;      // rows of lists
inline constexpr int32_t kChatText = 12;     // chat lines
inline constexpr int32_t kIconButton = 13;   // bitmaps that light up under the pointer
inline constexpr int32_t kTitleBar = 14;     // the editor's and the game's top strip
inline constexpr int32_t kToolTipText = 15;  // the tooltip's words
inline constexpr int32_t kHighlight = 16;    // the tutorial's frame round what its step points at
inline constexpr int32_t kEdit = 17;         // typed text
inline constexpr int32_t kList = 19;         // list boxes
inline constexpr int32_t kScroll = 20;
inline constexpr int32_t kSlide = 21;
inline constexpr int32_t kWords = 23;           // word lists
inline constexpr int32_t kMinimapPicture = 28;  // the minimap's picture: untinted, no fill
inline constexpr int32_t kMinimapView = 29;     // the minimap's view rectangle: a frame, no fill
// The level histogram's bars take style 105 + the level they count from (0..4): a slide bar's look
// in the level's colour.
inline constexpr int32_t kFirstLevelBar = 105, kLevelBars = 5;
inline constexpr int32_t kCount = kFirstLevelBar + kLevelBars;  // rows written
}  // namespace style

// Bitmap styles ("BITMAPS" rows). Entry 1 is the shading drawn over dimmed objects.
namespace bitmap {
inline constexpr int32_t kShading = 1, kEmblem = 2, kArrowUp = 3, kArrowDown = 4, kClose = 5, kCheck = 6, kTrack = 7,
                         kThumb = 8, kTitleLogo = 9, kVictoryBanner = 10, kDefeatBanner = 11,
                         kFirstFlag = 12;  // 8 flags: 12..19
inline constexpr int32_t kMail = 20, kChat = 21, kGlobe = 22, kBallot = 23, kCrown = 24, kSpinner = 25,
                         kProductChips = 26;
inline constexpr int32_t kCount = 27;  // rows written
}  // namespace bitmap

// Action ids that the screens' buttons carry, as the screen actions will handle them.
namespace action {
inline constexpr int32_t kOpenNamedScreens = 1;  // nothing of its own: the screens its text names open
inline constexpr int32_t kQuitProgram = 3;       // hide, draw a frame, quit
inline constexpr int32_t kOpenPopupByText = 12;  // opens the screen its own text names as a popup
inline constexpr int32_t kQuitByMode = 13;       // quit the menu, leave the editor or the game
inline constexpr int32_t kClosePopups = 14;
inline constexpr int32_t kEditorUnitType = 23;  // the unit type the editor places
inline constexpr int32_t kPickHexUnit = 25;     // the unit picked on the selected hex
inline constexpr int32_t kClearHex = 28;
inline constexpr int32_t kRemovePickedUnit = 30;
inline constexpr int32_t kSaveMap = 35;
inline constexpr int32_t kQuitEditor = 36;
inline constexpr int32_t kReloadMap = 37;        // a backup, then the editor's scenario read again
inline constexpr int32_t kNameAutoSave = 38;     // the timed backup named after the map
inline constexpr int32_t kPlaceEditorUnit = 57;  // obUdef: the placed kind (6 the centre)
inline constexpr int32_t kTheatresFromRegions = 61;
inline constexpr int32_t kClearHexLayer = 85;   // obUdef: the layer, 0 or 1
inline constexpr int32_t kPickPlacedKind = 88;  // obUdef: the placed kind
inline constexpr int32_t kFixHexStructures = 90;
inline constexpr int32_t kStepLayerValue = 689;  // obUdef 1 up, 0 down
inline constexpr int32_t kFloodFill = 64;
inline constexpr int32_t kBrushTerrain = 70;  // a picked terrain row (value = type + 1) is the brush's
inline constexpr int32_t kPaintTerrain = 75;  // the brush paints its terrain
inline constexpr int32_t kSixNeighbours = 76;
inline constexpr int32_t kEditMap = 80;  // without it a click on the map changes nothing
inline constexpr int32_t kKeepPopupOpen = 159;
inline constexpr int32_t kMail = 597;
inline constexpr int32_t kDeployPickedUnits = 677;  // the reserve units picked in the slot's list
inline constexpr int32_t kDepartment = 680;
inline constexpr int32_t kTipStep = 830;         // obUdef 1 the next tip, 0 the one before
inline constexpr int32_t kChatLine = 841;        // the game's chat line to the chosen players
inline constexpr int32_t kDeployReserve = 1026;  // every unit the reserve list (1056) shows
inline constexpr int32_t kOptions = 1115;
inline constexpr int32_t kConsoleLine = 1116;  // the line typed is carried out as a console command
inline constexpr int32_t kOptionBit = 1200;    // switches option bit obUdef (word x 32 + bit)
inline constexpr int32_t kVolume = 1201;       // the slide bar sets volume obUdef
inline constexpr int32_t kQuickSave = 1140;
// The map's camera.
inline constexpr int32_t kZoomOut = 1145, kZoomIn = 1147, kCentreOnSelectedHex = 1149, kCentreOnCapital = 1158;
inline constexpr int32_t kPause = 1141;
inline constexpr int32_t kSlower = 1142;
inline constexpr int32_t kFaster = 1143;
inline constexpr int32_t kFastest = 1144;
inline constexpr int32_t kBackToFrame = 1261;  // obUdef 0 from a single-player lobby, 1 leaving the network
inline constexpr int32_t kSpeedLevel = 1301;   // a speed entry: level = its value + 1
inline constexpr int32_t kPauseOrResume = 1302;
inline constexpr int32_t kScorePopup = 1390;
inline constexpr int32_t kLeaveGame = 1392;
inline constexpr int32_t kSaveGameAs = 1424;  // the edit stores the name, the button saves under it
inline constexpr int32_t kNoTipAtStart = 1431;
inline constexpr int32_t kTipDepartment = 1438;
inline constexpr int32_t kHostPick = 1501;          // a picked row's game is the one Join joins
inline constexpr int32_t kSearchNetwork = 1502;     // unchecked: the local network; checked: the address
inline constexpr int32_t kHostAddress = 1512;       // the address typed is asked for games
inline constexpr int32_t kSessionName = 1513;       // the host names the game
inline constexpr int32_t kChooseGovernment = 1504;  // the picked entry's value + 1 is the type chosen
inline constexpr int32_t kChooseAttitude = 1537;    // the picked entry's value is the band chosen
inline constexpr int32_t kHostSession = 1505;
inline constexpr int32_t kJoinSession = 1506;
inline constexpr int32_t kLobbyPageTab = 1510;  // the lobby's tabs: the page of the tab turned on
inline constexpr int32_t kChatSend = 1515;
inline constexpr int32_t kLobbyReady = 1517;
inline constexpr int32_t kLobbyStart = 1518;
inline constexpr int32_t kPlayerPick = 1519;  // a picked row's seat is the one a nation is given to
inline constexpr int32_t kRegionPick = 1520;  // a picked row makes its region the focus region
inline constexpr int32_t kBeginGame = 1521;
inline constexpr int32_t kSavedGamePick = 1523;  // a picked row's name becomes the chosen game
inline constexpr int32_t kScenarioPick = 1534;   // a picked row's file becomes the scenario
inline constexpr int32_t kAssignNation = 1535;   // gives the chosen seat the focus region
inline constexpr int32_t kPlayerName = 1570;
inline constexpr int32_t kPopupMenuRelay = 1572;  // a popup menu's list runs the picked row's action
inline constexpr int32_t kMultiplayer = 1602;
inline constexpr int32_t kTutorialPick = 1605;  // a picked row's value goes to the binding slot
inline constexpr int32_t kTutorial = 1606;      // starts the tutorial the binding slot holds

// The main menu gives way to the map editor.
inline constexpr int32_t kOpenMapEditor = 2305;
inline constexpr int32_t kHotKeyPopup = 1649;
inline constexpr int32_t kDifficulty = 1668;
inline constexpr int32_t kResources = 1669;
inline constexpr int32_t kInitialFunds = 1670;
inline constexpr int32_t kCloseScreen = 1683;
// The rules of the game being set up: each flips its setting, and its check box's display id is
// the same number, checked while the rule is on.
inline constexpr int32_t kGovernmentChoice = 1702;
inline constexpr int32_t kFogOfWar = 1703;
inline constexpr int32_t kUnitsFallWithRegion = 1705;
inline constexpr int32_t kFastBuild = 1710;
inline constexpr int32_t kMassDestruction = 1711;
inline constexpr int32_t kThirdParties = 1712;
inline constexpr int32_t kAlliedVictory = 1713;
inline constexpr int32_t kGameLength = 1720;
inline constexpr int32_t kTechTrade = 1780;
inline constexpr int32_t kTutorialStep = 1919;  // obUdef 0 ends the tutorial, else the next step
inline constexpr int32_t kRulesPopup = 2173;    // obUdef 0 the zone's settings, 1 the theatre's
// A region's settings of the selected hex's zone and theatre: each choice group sets and shows its
// setting under the same id.
inline constexpr int32_t kZonePriority = 2230, kZoneFocus = 2231;
inline constexpr int32_t kTheatrePriority = 2232, kTheatreFocus = 2233, kTheatreDiplomacy = 2234,
                         kTheatreEspionage = 2235;
inline constexpr int32_t kOrderSelectionHere = 2060;  // the selected units get order kind obUdef here
inline constexpr int32_t kSlotTakesRow = 1691;        // a list's picked row's value goes to the binding slot
inline constexpr int32_t kUnitRowDetails = 565;       // a double click on a unit's row: its type's detail popup
inline constexpr int32_t kOrderPickedTarget = 1927;   // the popup's order at the row's unit (or hex)
inline constexpr int32_t kChooseOrderKind = 2176;     // the group's value: the order the next map click gives
inline constexpr int32_t kStopSelection = 1650;       // the selected units stop; the selection ends
inline constexpr int32_t kTargetHotspot = 1851;       // the next map click marks the player's hotspot
// The hot-key groups' keys, obUdef the group: select it, add it to the selection, make the selection
// the group, add the selection to it.
inline constexpr int32_t kSelectGroup = 1154, kAddGroupToSelection = 1155, kSelectionToGroup = 1156,
                         kAddSelectionToGroup = 1157;
inline constexpr int32_t kPickListedUnits = 1926;  // the unit popup's picked rows become the selection
inline constexpr int32_t kScenarioLobby = 1789;
inline constexpr int32_t kDisplaySize = 1796;  // a group of screen sizes: its entry's size
inline constexpr int32_t kWindowed = 1800;
inline constexpr int32_t kQuitPopup = 1935;
inline constexpr int32_t kChatPopup = 1950;
inline constexpr int32_t kCampaignLobby = 2200;
inline constexpr int32_t kHelpLink = 2490;
inline constexpr int32_t kFreeConqueredRegion = 2410;  // the conquered region, its land handed back, is set free
inline constexpr int32_t kJoinConqueredRegion = 2411;  // the conquered region, its land handed back, joins the player
inline constexpr int32_t kTakeConqueredRegion = 2412;  // the conquered region becomes a dependent
}  // namespace action

// Display ids the screens bind to.
namespace display {
inline constexpr int32_t kFitToOpenText = 6;           // takes the screen's text, sized to it with its parent
inline constexpr int32_t kMapMenuList = 19;            // a map menu's entries for the selected hex ("MENUMAP")
inline constexpr int32_t kEditorUnitTypes = 23;        // one row per named unit type, value = the type
inline constexpr int32_t kSelectedHexUnits = 25;       // the structures on the selected hex, value = the unit
inline constexpr int32_t kTerrainList = 70;            // one row per named terrain type, value = type + 1
inline constexpr int32_t kGameDate = 100;              // the game's date
inline constexpr int32_t kRegionName = 102;            // the bound region's name
inline constexpr int32_t kUnitLabel = 423;             // the bound unit's label
inline constexpr int32_t kUnitTypeName = 424;          // the bound unit type's name, hidden without one
inline constexpr int32_t kTypeBaseValue = 433;         // the bound type's scaled base value, hidden at 0
inline constexpr int32_t kTypeCost = 440;              // the bound unit's (or type's) cost
inline constexpr int32_t kTypeValue = 447;             // the bound type's scaled value
inline constexpr int32_t kTypeAttack = 449;            // the bound type's attack figure
inline constexpr int32_t kChatLines = 828;             // the chat's recent lines
inline constexpr int32_t kReserveUnits = 1056;         // the bound region's reserve units of the branch chosen
inline constexpr int32_t kUnitsNotReady = 565;         // the reserve's units of the branch chosen being built or refitted
inline constexpr int32_t kSelectionOrderTypes = 1525;  // the order types the selected units take
inline constexpr int32_t kHexOrderTypes = 1526;        // the order types given on the bound hex
inline constexpr int32_t kUnitPopupList = 1926;        // the units a click on the map gathered
inline constexpr int32_t kTargetList = 1927;           // the bound hex's units the popup's order may aim at
inline constexpr int32_t kFocusedEdit = 841;           // an edit line that takes the keys and keeps its text
inline constexpr int32_t kSpeedLevel = 1301;           // the speed entries' group: level - 1
inline constexpr int32_t kPaused = 1302;               // checked while paused
inline constexpr int32_t kSpeedName = 1303;            // gamespeed[1 + bound value]
inline constexpr int32_t kOptionBit = 1200;            // checked while option bit obUdef is on
inline constexpr int32_t kVolume = 1201;               // the slide bar shows volume obUdef
inline constexpr int32_t kMessageText = 1266;          // the application's message: why a game did not load
inline constexpr int32_t kSaveName = 1424;             // the save name's edit takes the pointer
inline constexpr int32_t kSinglePlayerOnly = 1429;
inline constexpr int32_t kNoTipAtStart = 1431;
inline constexpr int32_t kTipText = 1432;
inline constexpr int32_t kTipDepartmentName = 1435;
inline constexpr int32_t kTipSubDepartmentName = 1437;
inline constexpr int32_t kTipLink = 1438;      // shown when the tip names a department
inline constexpr int32_t kSlotWaiting = 1452;  // network slot v (the bound value) not yet playing
inline constexpr int32_t kSlotPlaying = 1453;
inline constexpr int32_t kSlotInUse = 1456;
inline constexpr int32_t kSlotFlag = 1473;
inline constexpr int32_t kSessionStatus = 1500;
inline constexpr int32_t kHostList = 1501;
inline constexpr int32_t kLastHostAddress = 1512;  // the address last asked for games
inline constexpr int32_t kGovernmentName = 1508;   // govtype[1 + bound value]
inline constexpr int32_t kPoliticName = 1459;      // politic[bound value]
inline constexpr int32_t kAttitudeGroup = 1537;    // the band of the attitude chosen in the lobby
inline constexpr int32_t kLobbyPage = 1510;        // hangs the lobby page "LOB_MUL1B1".."B4" inside
inline constexpr int32_t kLobbyTabs = 1511;        // the lobby's tabs: shown to the host and alone, on the page
inline constexpr int32_t kSessionName = 1513;      // the host's edit of the game's name
inline constexpr int32_t kKeepsText = 1515;        // an edit line the refresh leaves as typed
inline constexpr int32_t kChatLog = 1516;
inline constexpr int32_t kLocalReady = 1517;  // hidden once the local slot is ready
inline constexpr int32_t kCanStart = 1518;    // the host's start, once every player is ready
inline constexpr int32_t kPlayerList = 1519;
inline constexpr int32_t kRegionPick = 1520;
inline constexpr int32_t kRegionFocused = 1521;
inline constexpr int32_t kNetworkLine = 1522;  // the game frame's line: whom the game waits for, who left
inline constexpr int32_t kSavedGames = 1523;
inline constexpr int32_t kScenarioList = 1534;
inline constexpr int32_t kNotJoining = 1509;  // hidden in a joiner's lobby: the host's controls

inline constexpr int32_t kSlotReady = 1547;
inline constexpr int32_t kDifficultyName = 1553;
inline constexpr int32_t kResourcesName = 1554;
inline constexpr int32_t kInitialFundsName = 1558;
inline constexpr int32_t kPlayerName = 1570;
inline constexpr int32_t kCredits = 1598;
inline constexpr int32_t kTutorialList = 1605;
inline constexpr int32_t kPositive = 1606;  // shown while the bound value is above 0
inline constexpr int32_t kDifficultyGroup = 1668;
inline constexpr int32_t kResourcesGroup = 1669;
inline constexpr int32_t kInitialFundsGroup = 1670;
inline constexpr int32_t kDifficultyChoice = 1671;    // gamediff[bound value]
inline constexpr int32_t kResourcesChoice = 1672;     // gameresource[bound value]
inline constexpr int32_t kInitialFundsChoice = 1673;  // setinitialfunds[bound value]
inline constexpr int32_t kGameLength = 1719;
inline constexpr int32_t kGameLengthGroup = 1720;
inline constexpr int32_t kGameLengthChoice = 1724;   // gamelen[bound value]
inline constexpr int32_t kDisplaySizeChoice = 1796;  // the group's entry of the settings' screen size
inline constexpr int32_t kDisplaySizeName = 1797;    // screen size v (the bound value), "1280x1024"
inline constexpr int32_t kCurrentDisplaySize = 1798;
inline constexpr int32_t kWindowed = 1800;  // checked while the game plays in a window
inline constexpr int32_t kTutorialTitle = 1915;
inline constexpr int32_t kTutorialWaitMark = 1916;  // shown while the step waits for a click
inline constexpr int32_t kTutorialBody = 1917;
inline constexpr int32_t kTutorialContinue = 1919;  // shown when the step waits for no target
inline constexpr int32_t kToolTipRoot = 2108;
inline constexpr int32_t kTerrainName = 77;          // the bound hex's terrain
inline constexpr int32_t kHexPlaceOrPosition = 872;  // the bound hex's place name, else "X:001 Y:002"
inline constexpr int32_t kFocusRegionName = 2413;
inline constexpr int32_t kHexPlaceName = 26;      // the bound hex's place name, empty without one
inline constexpr int32_t kStackUnitBar = 2500;    // the HUD's bar of the stack's unit numbered by "obUdef"
inline constexpr int32_t kHexTheatreName = 2166;  // the bound hex's theatre's name
inline constexpr int32_t kUnitFlagEmblem = 2115;  // the unit bar's flag: the stack's owner, else a fixed frame
// The agreements a region pays: the bound region to the world market, to the player's region, and
// the player's region to the bound region.
inline constexpr int32_t kAgreementsToMarket = 307, kAgreementsToUs = 546, kAgreementsToThem = 547;
inline constexpr int32_t kStatusBand = 1643;      // regionoverview word of the bound region on measure "obUdef"
inline constexpr int32_t kLevelHistogram = 2098;  // the nations at level "obUdef" or above, of all
// The region's units (1389) and structures (1388) in service of branch "obUdef" (3: all four).
inline constexpr int32_t kStructuresByBranch = 1388, kUnitsByBranch = 1389;
inline constexpr int32_t kOccupiedHex = 1982;            // shown while a structure stands on the bound hex
inline constexpr int32_t kCentreStructureQuality = 1612;  // the first quality of the hex centre's structure
inline constexpr int32_t kLastOrderDay = 1363;            // the day of the bound unit's last order
inline constexpr int32_t kUnitQualityBar = 1775;          // the bound unit's third quality factor
inline constexpr int32_t kMainProduct = 1381;             // the product the bound unit's type makes most of
inline constexpr int32_t kMaskProduct = 1318;             // product "obUdef" of the bound type's product mask
}  // namespace display

// Binding bytes ("obUdefxc") the screens set.
namespace binding {
inline constexpr int kRegionByte = 0, kValueByte = 1, kHexByte = 2, kSlotByte = 3;
inline constexpr uint8_t kHoveredHex = 1;       // hex: the hex under the map's pointer
inline constexpr uint8_t kOpenParam = 'c';      // region or value: the screen's open parameter (a list row's value)
inline constexpr uint8_t kOpenParamUnit = 'Y';  // value: the screen's open parameter as a unit (a unit row's)
// The binding slot the tutorial list stores its pick in and the start button reads.
inline constexpr uint8_t kTutorialSlot = 1;
// The binding slot the reserve list and its deploy button share.
inline constexpr uint8_t kReserveSlot = 2;
// The binding slot the order lists store the picked order type in, which the order button gives.
inline constexpr uint8_t kOrderSlot = 3;
inline constexpr uint8_t kSlotValue = 1;  // value: the binding slot's value
// The binding slot that names the unit type the detail popups "POP_UNIT" and "POP_MIS" show.
inline constexpr uint8_t kDetailSlot = 8;
// In the slot byte: the object takes clicks while the tutorial holds them to what its step awaits.
inline constexpr uint8_t kPassesTutorial = 'b';
}  // namespace binding

}  // namespace layout
