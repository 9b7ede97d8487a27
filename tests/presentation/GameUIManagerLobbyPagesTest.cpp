#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "presentation/PresentationFixture.h"

namespace {

using A = UiTestAccess;

class CostumeTest : public PresentationFixture {};

TEST_F(CostumeTest, CostumeTabsShowOnePanelAtATime) {
    ui->OpenCostume();
    ASSERT_TRUE(A::Costume(ui)->ActiveSelf());
    const auto& tabs = A::CostumeTabs(ui);
    const auto& panels = A::CostumePanels(ui);
    ASSERT_EQ(tabs.size(), 3u);
    // Press the third tab's button with the thumb.
    Step();
    Tap(CenterOf(tabs[2]->transform()->Parent()->gameObject()->GetComponent<Button>()));
    for (size_t k = 0; k < tabs.size(); ++k) {
        EXPECT_EQ(tabs[k]->ActiveSelf(), k == 2);
        EXPECT_EQ(panels[k]->ActiveSelf(), k == 2);
    }
    ui->CloseCostume();
    EXPECT_FALSE(A::Costume(ui)->ActiveSelf());
    ui->OpenCostume();
    EXPECT_TRUE(tabs[0]->ActiveSelf());
}

}  // namespace
