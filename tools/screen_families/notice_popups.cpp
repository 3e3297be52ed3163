// The mail popup "EMAIL", the notices "POP_CONQUER", "POP_ELECT", "POP_UNI" and "POP_VIC", the end
// screen "VICTORY", the tooltip screen "TOOLTIP" and the map's tooltip "TOOLTIPMAP".
#include <string>
#include <string_view>

#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

// The mail popup's display ids: the list of mail, a message's headline, importance and whole text,
// and an answer button's words and presence.
constexpr int32_t kMailList = 1057, kHeadline = 1008, kImportanceName = 1092, kMailText = 1011;
constexpr int32_t kAnswerWords = 1012, kAnswerGiven = 1118;
// The action that gives the answer of the message's button "obUdef" (0..3).
constexpr int32_t kAnswerMessage = 1139, kAnswerButtons = 4;
// The binding slot the inbox keeps its picked message in, which the message's text reads.
constexpr uint8_t kMailSlot = 40;
constexpr char kMailRowScreen[] = "EMAIL_LB";

// A row of the inbox: the message's headline and its importance.
void MailRow(ScreenList& list, std::deque<ScreenBuilder>& built) {
  ScreenBuilder& s = built.emplace_back(list, kMailRowScreen, At(0, 0, 392, 20), style::kNone, built_flags::kInert);
  Cobstring& headline = s.Text(s.root(), "Headline", At(4, 2, 300, 16), style::kText, "");
  headline.data = kHeadline;
  headline.udefxc[binding::kValueByte] = binding::kOpenParam;
  Cobstring& importance = s.Text(s.root(), "Importance", At(308, 2, 80, 16), style::kSmallText, "", kJustRight);
  importance.data = kImportanceName;
  importance.udefxc[binding::kValueByte] = binding::kOpenParam;
}

}  // namespace

void NoticePopups(ScreenList& list, std::deque<ScreenBuilder>& built) {
  MailRow(list, built);
  ScreenBuilder& mail = built.emplace_back(list, "EMAIL", Centred(440, 420), style::kWindow);
  Cobjects& m = PopupWindow(mail, bitmap::kMail, "Messages", nullptr);
  // The player's mail, a row per message; the message picked shows whole below.
  Coblistbox& inbox =
      mail.TemplateList(m, "Inbox", At(16, 66, 408, 120), kMailList, action::kSlotTakesRow, kMailRowScreen, nullptr);
  inbox.udefxc[binding::kSlotByte] = kMailSlot;
  Cobwordlist& body = mail.Words(m, "Body", At(16, 196, 408, 120), style::kWords, kMailText);
  body.udefxc[binding::kValueByte] = binding::kSlotValue;
  body.udefxc[binding::kSlotByte] = kMailSlot;
  // The answers the message's event offers, each worded by the mail's responses and shown only while
  // the message's button gives one.
  constexpr int32_t kAnswerWidth = 99;
  for (int32_t k = 0; k < kAnswerButtons; ++k) {
    const std::string name = "Answer" + std::to_string(k);
    Cobbox& frame = mail.Box(m, name.c_str(), At(16 + k * (kAnswerWidth + 4), 326, kAnswerWidth, kButtonHeight),
                             style::kNone, object_flags::kPassThrough);
    Cobstring& answer =
        mail.Button(frame, (name + "B").c_str(), At(0, 0, kAnswerWidth, kButtonHeight), "", kAnswerMessage, k);
    frame.data = kAnswerGiven;
    answer.data = kAnswerWords;
    for (Cobjects* bound : {static_cast<Cobjects*>(&frame), static_cast<Cobjects*>(&answer)}) {
      bound->udef = k;
      bound->udefxc[binding::kValueByte] = binding::kSlotValue;
      bound->udefxc[binding::kSlotByte] = kMailSlot;
    }
  }
  mail.Button(m, "Reply", At(104, 370, 110, kButtonHeight), "Reply", action::kMail, 1, "Answer this message");
  mail.Button(m, "CloseMail", At(226, 370, 110, kButtonHeight), "Close", action::kClosePopups);

  struct Notice {
    const char* name;
    int32_t icon;
    const char* title;
    const char* message;
    bool canLeave;
  };
  const Notice notices[] = {
      {"POP_CONQUER", bitmap::kFirstFlag, "Conquest", "A region has fallen to your forces. Decide its fate.", false},
      {"POP_ELECT", bitmap::kBallot, "Election", "The people have chosen a new government.", false},
      {"POP_UNI", bitmap::kGlobe, "World council", "The world council has given its verdict.", true},
      {"POP_VIC", bitmap::kCrown, "The war is decided", "The game has been decided.", true},
  };
  for (const Notice& notice : notices) {
    const bool conquest = notice.name == std::string_view("POP_CONQUER");
    ScreenBuilder& s = built.emplace_back(list, notice.name, Centred(380, conquest ? 206 : 170), style::kWindow);
    Cobjects& root = PopupWindow(s, notice.icon, notice.title, notice.message);
    if (conquest) {
      // The player decides what becomes of the conquered region: set free or joined to his region
      // once its land is handed back, his dependent, or gone for good.
      s.Button(root, "FreeRegion", At(40, 118, 140, kButtonHeight), "Set free", action::kFreeConqueredRegion, 0,
               "The region gets back the land you took and goes its own way");
      s.Button(root, "JoinRegion", At(200, 118, 140, kButtonHeight), "Join us", action::kJoinConqueredRegion, 0,
               "The region gets back the land you took and joins your nation with all it has");
      s.Button(root, "TakeRegion", At(40, 156, 140, kButtonHeight), "Make dependent", action::kTakeConqueredRegion, 0,
               "The region returns on its own land you took, as your dependent");
      s.Button(root, "KeepLand", At(200, 156, 140, kButtonHeight), "Keep the land", action::kCloseScreen, 0,
               "The region stays eliminated and its land yours");
    } else if (notice.canLeave) {
      s.Button(root, "Continue", At(40, 118, 140, kButtonHeight), "Continue", action::kCloseScreen);
      s.Button(root, "LeaveGame", At(200, 118, 140, kButtonHeight), "Leave game", action::kLeaveGame, 0,
               "Return to the main menu");
    } else {
      s.Button(root, "Continue", At(120, 118, 140, kButtonHeight), "Continue", action::kCloseScreen);
    }
  }

  ScreenBuilder& v = built.emplace_back(list, "VICTORY", kFullScreen, style::kBackdrop);
  Cobjects& root = CentredFrame(v, v.root());
  v.Picture(root, "Logo", At(256, 8, 512, 64), bitmap::kTitleLogo);
  v.Picture(root, "Banner", At(256, 80, 512, 96), bitmap::kVictoryBanner);
  v.Picture(root, "Emblem", At(448, 196, 128, 128), bitmap::kEmblem);
  v.Text(root, "Title", At(212, 340, 600, 36), style::kTitle, "The game is over", kJustCentre);
  Cobbox& scores = v.Box(root, "ScorePanel", At(262, 392, 500, 240), style::kPanel);
  v.Text(scores, "ScoreHeading", At(0, 10, 500, 24), style::kHeading, "Final standing", kJustCentre);
  v.List(scores, "Scores", At(16, 44, 468, 180), 0, 0);
  v.Button(root, "MainMenu", At(422, 660, 180, kButtonHeight), "Main menu", action::kBackToFrame, 0,
           "Back to the main menu");

  // The tooltip: a box sized to its words when shown; its root's display id marks it as the tooltip.
  ScreenBuilder& t = built.emplace_back(list, "TOOLTIP", At(0, 0, 240, 22), style::kToolTip, built_flags::kInert);
  t.root().data = display::kToolTipRoot;
  // The words fit the tooltip to their length.
  t.Text(t.root(), "Tip", At(4, 2, 232, 16), style::kToolTipText, "").data = display::kFitToOpenText;

  // The map's tooltip: the place (or the position) and the terrain of the hex under the pointer.
  ScreenBuilder& mapTip =
      built.emplace_back(list, "TOOLTIPMAP", At(0, 0, 180, 40), style::kToolTip, built_flags::kInert);
  mapTip.root().data = display::kToolTipRoot;
  const struct {
    const char* name;
    int32_t display;
  } lines[] = {{"Place", display::kHexPlaceOrPosition}, {"Terrain", display::kTerrainName}};
  for (int32_t line = 0; line < 2; ++line) {
    Cobstring& text =
        mapTip.Text(mapTip.root(), lines[line].name, At(6, 3 + line * 17, 168, 16), style::kToolTipText, "");
    text.data = lines[line].display;
    text.udefxc[binding::kHexByte] = binding::kHoveredHex;
  }
}
