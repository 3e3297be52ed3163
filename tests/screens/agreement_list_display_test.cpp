// The agreements lists of a region: what it pays the world market (307), what it pays the player's
// region (546) and what the player's region pays it (547); closed agreements and other pairs stay out;
// a row's arrears follow its instalment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "gui/ob_list_box.h"
#include "list_rows.h"
#include "world/loans.h"

namespace agreement_list_display_test {

class AgreementLists : public BindingFixture {
 protected:
  AgreementLists() {
    ui.focusRegion = 2;  // region code 1 binds the focus region
    Agreement(11, 0, 2);
    Agreement(12, 1, 2);
    Agreement(13, 2, 1);
    Agreement(14, 3, 2);
    Agreement(15, 0, 2, loan_status::kClosed);
  }
  void Agreement(uint32_t id, uint8_t creditor, uint8_t debtor, uint8_t status = loan_status::kOpen) {
    auto loan = std::make_unique<CLoans>();
    loan->rec.id = id;
    loan->rec.creditor = creditor;
    loan->rec.debtor = debtor;
    loan->rec.status = status;
    loan->rec.instalment = 100.0f;
    world.AddLoan(std::move(loan));
  }
  std::vector<int32_t> Rows(int32_t display) {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {1, 0, 0, 20}, 0, display));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    panel->RefreshObjectContent(&list);
    return list_rows::Numbers(list);
  }
};

TEST_F(AgreementLists, EachListShowsTheOpenAgreementsOfItsPair) {
  EXPECT_EQ(Rows(307), std::vector<int32_t>{11});
  EXPECT_EQ(Rows(546), std::vector<int32_t>{12});
  EXPECT_EQ(Rows(547), std::vector<int32_t>{13});
}

TEST_F(AgreementLists, ARowShowsTheInstalmentAndTheArrearsWhenThereAreAny) {
  auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {1, 0, 0, 20}, 0, 546));
  list.flags = 0x200051;
  list.BuildParts(100, 40);
  panel->RefreshObjectContent(&list);
  ASSERT_EQ(list_rows::Texts(list).size(), 1u);
  const std::string plain = list_rows::Texts(list)[0];
  EXPECT_EQ(plain.find(" / "), std::string::npos) << plain;
  world.FindLoanById(12)->rec.arrears = 40.0f;
  panel->RefreshObjectContent(&list);
  const std::string owed = list_rows::Texts(list)[0];
  EXPECT_EQ(owed.substr(0, plain.size() + 3), plain + " / ") << owed;
  EXPECT_NE(owed.find("40"), std::string::npos) << owed;
}

TEST_F(AgreementLists, WithoutABoundRegionTheListEmpties) {
  auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {1, 0, 0, 20}, 0, 307));
  list.flags = 0x200051;
  list.BuildParts(100, 40);
  panel->RefreshObjectContent(&list);
  ASSERT_EQ(list_rows::Numbers(list), std::vector<int32_t>{11});
  ui.focusRegion = 9;  // no such region
  panel->RefreshObjectContent(&list);
  EXPECT_TRUE(list_rows::Numbers(list).empty());
}

}  // namespace agreement_list_display_test
