// Offers drafted and sent with real pointer events on a real window: the State page's Diplomacy
// opens the diplomacy popup toward the nation picked, a double click on a treaty and on the money
// puts each into the offer (the "In the offer" list of "We give" shows it), "Send offer" closes the
// popup; after three days at Fast the nations' answers stand in the popup's news and the treaty
// agreed in its "Between us"; the program ends with exit status 0. Skipped where Xvfb, xdotool or
// xwd are missing.
#include <string>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace diplomacy_offer_test {

using namespace window_pictures;

constexpr Area kPopup{20, 160, 1000, 640};   // the popup's four columns, centred
constexpr Area kGiven{282, 524, 496, 592};   // "In the offer" of the "We give" column
constexpr Area kBetween{36, 214, 250, 628};  // the "Between us" list, left of it
constexpr Area kNews{772, 214, 990, 586};    // the "News and offers" list, right
// Rows of the two lists (15 pixels each, from y 214): the news list's second to fourth rows, and
// "Between us"'s seventh, where the six ties the two nations began with leave off.
constexpr Area kLaterNews{772, 229, 990, 274};
constexpr Area kSeventhTie{36, 304, 250, 319};

TEST(DiplomacyOffer, OffersDraftedAndSentFromThePopupAreAnsweredInItsNewsAndTheTreatyAgreedStandsBetweenUs) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("diplomacy_offer.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  const auto opened = ReadXwd(out.path() / "diplomacy.xwd");
  const auto treaty = ReadXwd(out.path() / "treaty.xwd");
  const auto money = ReadXwd(out.path() / "money.xwd");
  const auto sent = ReadXwd(out.path() / "sent.xwd");
  const auto answered = ReadXwd(out.path() / "answered.xwd");
  ASSERT_TRUE(opened && treaty && money && sent && answered) << run.log;

  EXPECT_GT(DifferingPixels(*opened, *treaty, kGiven), 100) << "the treaty never showed in the offer";
  EXPECT_GT(DifferingPixels(*treaty, *money, kGiven), 100) << "the money never showed in the offer";
  EXPECT_LT(DifferingPixels(*opened, *money, kBetween), 50) << "drafting changed the nations' ties";
  EXPECT_GT(DifferingPixels(*money, *sent, kPopup), kPopup.Size() / 4) << "the popup stayed open";
  EXPECT_GT(DifferingPixels(*opened, *answered, kLaterNews), 300) << "the answers never came as news";
  EXPECT_GT(DifferingPixels(*opened, *answered, kSeventhTie), 50) << "the treaty agreed is not between them";
  EXPECT_LT(DifferingPixels(*opened, *answered, kNews), kNews.Size() / 4) << "the popup never opened again";
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n") << TempFolder::Read(out.path() / "program.log");
}

}  // namespace diplomacy_offer_test
