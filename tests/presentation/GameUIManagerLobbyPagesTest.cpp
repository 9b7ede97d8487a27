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

// The lobby's own buttons answer from Init to UnInit: the settings button opens its page and a
// toggle writes the saved setting; once the screens are taken down, a press reaches nothing.
TEST_F(CostumeTest, TheLobbyButtonsAnswerUntilUnInit) {
    const GameUIManager::Wiring& w = ui->Wired();
    w.settingButton->Click();
    EXPECT_TRUE(A::Setting(ui)->ActiveSelf());
    w.fxButton->Click();
    EXPECT_FALSE(data->GetFx());
    EXPECT_TRUE(A::FxOff(ui)->ActiveSelf());
    w.settingClose->Click();
    EXPECT_FALSE(A::Setting(ui)->ActiveSelf());

    ui->UnInit();
    for (Button* b : {w.settingButton, w.costumeButton, w.fxButton, w.bgmButton, w.vibrationButton, w.languageButton})
        b->Click();
    EXPECT_FALSE(A::Setting(ui)->ActiveSelf());
    EXPECT_FALSE(A::Costume(ui)->ActiveSelf());
    EXPECT_FALSE(data->GetFx());
    EXPECT_TRUE(data->GetBGM());
}

}  // namespace
