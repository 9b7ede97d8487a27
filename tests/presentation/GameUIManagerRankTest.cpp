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
        e.goldNumber = total;
        e.woodNumber = 1;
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

}  // namespace
