// The content's department screens in a game of the sample world: opening a department hangs its
// screen in the game frame's "DEPTHOST" and the page of its remembered sub-department in the
// screen's "PAGEHOST", each in place of the one before; the frame's department tabs and a
// department's page tabs switch them; every screen refreshes with the game behind it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "gui/screen_operations.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "support/scoped_current_folder.h"

namespace department_screens_test {

// The departments the frame's tabs open, with the number of pages each has.
struct Department {
  int index;
  int pages;
};
constexpr Department kDepartments[] = {{0, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 1}, {6, 2}};

class DepartmentScreens : public testing::Test {
 protected:
  DepartmentScreens() {
    h.screens.folder = std::string(VT_SOURCE_CONTENT_DIR) + "/HAPS/";
    CHap* root = OpenHap(h.screens, "GAM_ROOT", BindingValue::Number(0), h.gui.menuScreenParent,
                         BindingValue::Number(kKeepRootValue), 0);
    if (root == nullptr) throw std::runtime_error("no game frame");
    h.gui.gameRoot = root->root;
    host = root->root->FindByName("DEPTHOST", kUnlimitedDepth);
  }

  // The screen hanging in a host: the owner of its one child's tree.
  static CHap* Shown(Cobjects* host) {
    return host != nullptr && host->FirstChild() != nullptr ? host->FirstChild()->Owner() : nullptr;
  }
  CHap* ShownPage() {
    CHap* department = Shown(host);
    return department != nullptr ? Shown(department->root->FindByName("PAGEHOST", kUnlimitedDepth)) : nullptr;
  }
  static void TurnOn(Cobjects& tab) { tab.SetState(tab.state | object_state::kOn, true); }

  ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  ScreenHarness h;
  Cobjects* host = nullptr;
};

TEST_F(DepartmentScreens, EachDepartmentShowsItsScreenAndEveryPage) {
  ASSERT_NE(host, nullptr);
  for (const Department& d : kDepartments) {
    for (int page = 0; page < d.pages; ++page) {
      SCOPED_TRACE(testing::Message() << "department " << d.index << " page " << page);
      h.ui.OpenDepartment(d.index, page, 0);
      ASSERT_NE(Shown(host), nullptr);
      EXPECT_EQ(Shown(host)->name, CGameInterface::DepartmentScreenName(d.index));
      ASSERT_NE(ShownPage(), nullptr);
      EXPECT_EQ(ShownPage()->name, CGameInterface::DepartmentPageName(d.index, page));
      EXPECT_EQ(host->ChildCount(), 1) << "the screen before still hangs there";
      const Cobjects* tab = Shown(host)->root->FindByName(("Tab" + std::to_string(page)).c_str(), kUnlimitedDepth);
      ASSERT_NE(tab, nullptr);
      EXPECT_NE(tab->state & object_state::kOn, 0u) << "the page's tab is not lit";
      // The page and its department refresh on the sample game.
      Shown(host)->RefreshContent();
      ShownPage()->RefreshContent();
    }
  }
}

// The frame's tabs: a tab turned on opens its department with the page it showed last; a page tab
// of the department shows that page and is remembered.
TEST_F(DepartmentScreens, TheTabsSwitchDepartmentsAndPages) {
  ASSERT_NE(host, nullptr);
  h.ui.subDepartment[3] = 2;
  Cobjects* trade = h.gui.gameRoot->FindByName("Trade", kUnlimitedDepth);
  ASSERT_NE(trade, nullptr);
  TurnOn(*trade);
  EXPECT_EQ(h.ui.department, 3);
  ASSERT_NE(ShownPage(), nullptr);
  EXPECT_EQ(ShownPage()->name, "TRE2_2");

  Cobjects* loans = Shown(host)->root->FindByName("Tab3", kUnlimitedDepth);
  ASSERT_NE(loans, nullptr);
  TurnOn(*loans);
  EXPECT_EQ(h.ui.subDepartment[3], 3);
  EXPECT_EQ(ShownPage()->name, "TRE2_3");

  Cobjects* land = h.gui.gameRoot->FindByName("Land", kUnlimitedDepth);
  TurnOn(*land);
  EXPECT_EQ(h.ui.department, 0);
  EXPECT_EQ(Shown(host)->name, "LAN1");
  TurnOn(*trade);
  EXPECT_EQ(ShownPage()->name, "TRE2_3") << "the page shown last comes back";
  trade->SetState(trade->state & ~object_state::kOn, true);
  TurnOn(*trade);
  EXPECT_EQ(Shown(host), nullptr) << "the tab of the department showing closes it";
  EXPECT_EQ(h.ui.department, 3);
  trade->SetState(trade->state & ~object_state::kOn, true);
  TurnOn(*trade);
  EXPECT_EQ(Shown(host)->name, "TRE1") << "and opens it again";
}

// A quiet opening (the frame's start) makes the department current and shows nothing.
TEST_F(DepartmentScreens, AQuietOpeningShowsNoScreen) {
  ASSERT_NE(host, nullptr);
  h.ui.OpenDepartment(4, -1, 1);
  EXPECT_EQ(h.ui.department, 4);
  EXPECT_EQ(Shown(host), nullptr);
  h.ui.OpenDepartment(4, -1, 0);
  ASSERT_NE(Shown(host), nullptr);
  EXPECT_EQ(Shown(host)->name, "STA1");
}

// The cabinet opens over the page, in the department screen's "GAM_B3", and the page's tab goes out
// while it shows.
TEST_F(DepartmentScreens, TheCabinetOpensOverThePageAndPutsItsTabOut) {
  ASSERT_NE(host, nullptr);
  h.ui.OpenDepartment(2, 1, 0);
  CHap* department = Shown(host);
  ASSERT_NE(department, nullptr);
  Cobjects* tab = department->root->FindByName("Tab1", kUnlimitedDepth);
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->state & object_state::kOn, 0u);

  Cobjects* cabinet = department->root->FindByName("Cabinet", kUnlimitedDepth);
  ASSERT_NE(cabinet, nullptr);
  department->OnObjectAction(cabinet);
  EXPECT_EQ(h.ui.cabinetOpen, 1);
  EXPECT_EQ(Shown(department->root->FindByName("GAM_B3", kUnlimitedDepth)), h.Find("CAB3"));
  EXPECT_NE(h.Find("CAB3"), nullptr);
  EXPECT_EQ(tab->state & object_state::kOn, 0u) << "the page's tab is still lit under the cabinet";
}

}  // namespace department_screens_test
