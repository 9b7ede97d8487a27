#include <gtest/gtest.h>

#include "presentation/PresentationFixture.h"

namespace {

using A = UiTestAccess;

class RankRowsTest : public PresentationFixture {};

TEST_F(RankRowsTest, RankRowsShowPlaceNameCountAndMovement) {
    int keys[4];
    auto entry = [&](int k, const char* name, int total) {
        GameUIManager::RankEntry e;
        e.key = &keys[k];
        e.id = name;
        e.counts[ToIndex(MaterialKind::Gold)] = total;
        e.counts[ToIndex(MaterialKind::Wood)] = 1;
        return e;
    };
    auto marker = [&](int row) {
        RankDisplay* d = A::Row(ui, row);
        GameObject* row_ = d->gameObject();
        auto on = [&](const char* n) { return row_->transform()->Find(n)->gameObject()->ActiveSelf(); };
        if (on("Up") && !on("Down") && !on("Same")) return 'u';
        if (!on("Up") && on("Down") && !on("Same")) return 'd';
        if (!on("Up") && !on("Down") && on("Same")) return 's';
        return '?';
    };
    auto text = [&](int row, const char* child) {
        return A::Row(ui, row)->gameObject()->transform()->Find(child)->gameObject()->GetComponent<UiText>()->text();
    };

    // First refresh: no earlier ranking, every row neutral.
    std::vector<GameUIManager::RankEntry> now = {entry(0, "我", 9), entry(1, "噗噗", 4), entry(2, "可可", 2),
                                                 entry(3, "天天", 0)};
    ui->RankEntries(now, {});
    EXPECT_EQ(text(0, "Name"), "1 我");
    EXPECT_EQ(text(0, "Count"), "10");
    EXPECT_EQ(text(2, "Name"), "3 可可");
    for (int r = 0; r < 3; ++r) EXPECT_EQ(marker(r), 's');

    // 噗噗 overtakes 我; 可可 keeps third; 天天 (fourth) is not shown.
    std::vector<const void*> prev = {&keys[0], &keys[1], &keys[2], &keys[3]};
    std::vector<GameUIManager::RankEntry> later = {entry(1, "噗噗", 20), entry(0, "我", 9), entry(2, "可可", 2),
                                                   entry(3, "天天", 0)};
    ui->RankEntries(later, prev);
    EXPECT_EQ(text(0, "Name"), "1 噗噗");
    EXPECT_EQ(marker(0), 'u');
    EXPECT_EQ(marker(1), 'd');
    EXPECT_EQ(marker(2), 's');

    // A gold stage has one character: only the first row is written.
    ui->RankEntries({entry(0, "我", 3)}, {&keys[0]});
    EXPECT_EQ(text(0, "Name"), "1 我");
    EXPECT_EQ(text(1, "Name"), "2 我");  // left as it was
}

// Once the player can lose, their own row shows under the missile line whenever they are not
// among the three safe places, with their place, name and total; it goes when they climb back.
TEST_F(RankRowsTest, ThePlayersOwnRowShowsUnderTheMissileLineFromFourthPlaceOn) {
    int keys[8];
    auto order = [&](int playerPlace) {
        std::vector<GameUIManager::RankEntry> entries;
        for (int r = 0; r < 8; ++r) {
            GameUIManager::RankEntry e;
            bool player = r == playerPlace;
            e.key = &keys[player ? 0 : r + 1 - (r > playerPlace ? 1 : 0)];
            e.id = player ? "我" : "噗噗";
            e.isPlayer = player;
            e.counts[ToIndex(MaterialKind::Wood)] = 30 - r;
            e.materialNumber = 80 - r;
            entries.push_back(e);
        }
        return entries;
    };
    RankDisplay* you = ui->Wired().playerRank;
    ASSERT_NE(you, nullptr);
    auto text = [&](const char* child) {
        return you->gameObject()->transform()->Find(child)->gameObject()->GetComponent<UiText>()->text();
    };
    const std::pair<int, bool> cases[] = {{0, false}, {2, false}, {3, true}, {7, true}, {1, false}};
    for (const auto& [place, shown] : cases) {
        ui->RankEntries(order(place), {});
        EXPECT_EQ(you->gameObject()->ActiveSelf(), shown) << "place " << place;
        if (!shown) continue;
        EXPECT_EQ(text("Name"), std::to_string(place + 1) + " 我");
        EXPECT_EQ(text("Total"), std::to_string(80 - place));
    }
    // The missile line sits between the third row and the player's row.
    UiRect third = A::Row(ui, 2)->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    UiRect line = ui->Wired().safeLine->GetComponent<RectTransform>()->ScreenRect();
    ui->RankEntries(order(5), {});
    UiRect own = you->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(ui->Wired().safeLine->ActiveSelf());
    EXPECT_LE(line.max.y, third.min.y);
    EXPECT_LE(own.max.y, line.min.y);
}

}  // namespace
