/*
 * Checks how pieces reach the field and leave it: the opening layout, the timed waves, single
 * drops, touches by characters and the final clearing. The field keeps pieces and positions in two
 * lists that must stay in step, and takes its objects from the shared pools. StartField lays out
 * the pieces and starts the waves, StopRespawn ends the waves and makes pieces ignore touches, and
 * PushAll must come before the next layout. Time passes only through StepSeconds, while touches
 * are passed straight to a piece's handler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/GameDataEditor.h"
#include "support/EngineFixture.h"
#include "world/WorldTestAccess.h"

namespace {

class MaterialManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene->CreateObject("tuning")->AddComponent<GameDataEditor>();
        pools = WorldTestAccess::MakePools(*scene, 20);
        pools->Init();
        field = scene->CreateObject("field")->AddComponent<MaterialManager>();
        // Ten pieces for each of eight sections, which gives the 80 pieces that the tests below
        // count from.
        field->Init(nullptr, pools, 10, 8);
    }

    int CountKind(MaterialKind kind) const {
        return static_cast<int>(std::count_if(field->Materials().begin(), field->Materials().end(),
                                              [&](MaterialObject* m) { return m->Kind() == kind; }));
    }
    // The y of a Vector2 holds the world z here. Some sections give their z bounds high first, so
    // they are sorted before comparing: -15 and -30 become -30 to -15. The upper x bound is
    // excluded, while both z ends are accepted whichever order the bounds came in.
    static bool InSection(const Vector2& p, int s) {
        const auto& b = MaterialManager::Sections[static_cast<size_t>(s)];
        int lowZ = std::min(b.minZ, b.maxZ), highZ = std::max(b.minZ, b.maxZ);
        return p.x >= b.minX && p.x < b.maxX && p.y >= lowZ && p.y <= highZ;
    }
    // A character touching a piece: the contact reaches the piece's handler.
    GameObject* MakeToucher(bool player) {
        // The layer makes the object count as a character, and the tag tells the player from a
        // bot. The collider is what the piece's handler receives.
        GameObject* go = scene->CreateObject(player ? "player" : "bot");
        go->SetLayer(Layers::Character);
        if (player) go->SetTag("Player");
        go->AddComponent<BoxCollider>();
        return go;
    }
    // Calls the handler directly, so the result does not depend on positions, overlaps or a
    // physics step.
    static void Touch(MaterialObject* piece, GameObject* toucher) {
        piece->OnTriggerEnter(toucher->GetComponent<BoxCollider>());
    }

    ObjectPoolManager* pools = nullptr;
    MaterialManager* field = nullptr;
};

TEST_F(MaterialManagerTest, TheLayoutPutsTenPiecesOfEveryKindIntoEachOfTheEightSections) {
    WorldTestAccess::StartField(*field);
    ASSERT_EQ(field->Materials().size(), 80u);
    ASSERT_EQ(field->Positions().size(), 80u);
    std::array<int, MaterialKindCount> kinds{};
    for (size_t i = 0; i < 80; ++i) {
        const Vector2& p = field->Positions()[i];
        // The pieces are laid out section by section, so the list index gives the section: pieces
        // 0 to 9 belong to section 0, and piece 37 to section 3.
        int section = static_cast<int>(i / 10);
        EXPECT_TRUE(InSection(p, section)) << "piece " << i << " at " << p.x << ", " << p.y;
        EXPECT_EQ(p.x, std::floor(p.x));
        // Entry i of both lists must describe the same piece, with the stored y used as the
        // object's z.
        Vector3 placed = field->Materials()[i]->transform()->Position();
        EXPECT_TRUE(Math::Approximately(placed, Vector3(p.x, MaterialManager::PieceHeight, p.y)));
        ++kinds[static_cast<size_t>(ToIndex(field->Materials()[i]->Kind()))];
    }
    // Coins are among the laid-out kinds; every kind turns up in 80 uniform draws.
    for (int k : kinds) EXPECT_GT(k, 0);
}

TEST_F(MaterialManagerTest, TheNearMiddleSectionSpreadsOverItsWholeDepth) {
    // Its z bounds are handed over high first (-15, -30).
    float lowest = 0, highest = -100;
    // Twenty rounds of ten give 200 points, enough to reach both ends of the range. The start
    // values 0 and -100 lie outside it, so the first point replaces both. A draw that mishandled
    // reversed bounds could stay at one end and fail the spread checks.
    for (int round = 0; round < 20; ++round) {
        for (const Vector2& p : WorldTestAccess::Draw(*field, 10, -11, 11, -15, -30)) {
            EXPECT_GE(p.y, -30.0f);
            EXPECT_LE(p.y, -15.0f);
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    }
    EXPECT_LT(lowest, -25.0f);
    EXPECT_GT(highest, -20.0f);
}

TEST_F(MaterialManagerTest, TwoPointsOfOneDrawNeverShareACell) {
    // Two cells wide, one deep: the second point is redrawn until it differs from the first.
    for (int round = 0; round < 50; ++round) {
        // With the upper bounds excluded, only (0, 0) and (1, 0) can be drawn, so two points need
        // both cells. Without the redraw about half of the 50 rounds would give a pair of equal
        // points.
        const auto& points = WorldTestAccess::Draw(*field, 2, 0, 2, 0, 1);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_FALSE(points[0] == points[1]);
    }
}

TEST_F(MaterialManagerTest, RespawnWavesComeEveryTwoSecondsUntilTimeUp) {
    WorldTestAccess::StartField(*field);
    // The clock reads 1.9 s, then 2.1 s, then 6.1 s, so the counts go from 80 to 83 after one wave
    // and to 89 after three. Checking between the marks keeps the test clear of the exact frame on
    // which a wave comes.
    StepSeconds(1.9f);
    EXPECT_EQ(field->Materials().size(), 80u);
    StepSeconds(0.2f);
    EXPECT_EQ(field->Materials().size(), 83u);
    StepSeconds(4.0f);
    ASSERT_EQ(field->Materials().size(), 89u);
    // Each wave: two building materials and one coin, each with its ItemSet effect.
    int coins = 0;
    // The layout fills indices 0 to 79 and may hold coins itself, so only the pieces added by the
    // waves are counted.
    for (size_t i = 80; i < 89; ++i) coins += field->Materials()[i]->Kind() == MaterialKind::Coin ? 1 : 0;
    EXPECT_EQ(coins, 3);
    EXPECT_EQ(pools->ParticlePool(ParticleKind::ItemSet)->usedList.size(), 9u);
    for (size_t i = 80; i < 89; ++i) {
        const Vector2& p = field->Positions()[i];
        bool inSome = false;
        for (int s = 0; s < MaterialManager::SectionCount; ++s) inSome = inSome || InSection(p, s);
        EXPECT_TRUE(inSome);
    }

    WorldTestAccess::StopRespawn(*field);
    EXPECT_FALSE(WorldTestAccess::IsRespawning(*field));
    // Six seconds would have brought three more waves and 98 pieces.
    StepSeconds(6.0f);
    EXPECT_EQ(field->Materials().size(), 89u);
}

TEST_F(MaterialManagerTest, ADroppedPieceLandsOnAWholePointWithinFiveUnits) {
    // The x and z limits below come from 3.7 and -2.2 plus or minus 5, cut to whole numbers with
    // the upper end left out: -1 to 7 and -7 to 1. Sixty drops give many chances to step over an
    // edge.
    for (int i = 0; i < 60; ++i) field->RespawnMaterials(Vector2(3.7f, -2.2f), ToIndex(MaterialKind::Stone));
    ASSERT_EQ(field->Materials().size(), 60u);
    for (const Vector2& p : field->Positions()) {
        EXPECT_GE(p.x, -1.0f);
        EXPECT_LE(p.x, 7.0f);
        EXPECT_GE(p.y, -7.0f);
        EXPECT_LE(p.y, 1.0f);
    }
    EXPECT_EQ(CountKind(MaterialKind::Stone), 60);
    // No effect for a drop.
    EXPECT_TRUE(pools->ParticlePool(ParticleKind::ItemSet)->usedList.empty());
}

TEST_F(MaterialManagerTest, TouchesTakePiecesOffExceptCoinsForBots) {
    GameObject* player = MakeToucher(true);
    GameObject* bot = MakeToucher(false);
    field->RespawnMaterials(Vector2(0, 0), ToIndex(MaterialKind::Coin));
    field->RespawnMaterials(Vector2(10, 10), ToIndex(MaterialKind::Iron));
    // Both pointers are taken now, because taking a piece off the field shifts the list's indices.
    MaterialObject* coin = field->Materials()[0];
    MaterialObject* iron = field->Materials()[1];

    // The bot's touch must leave the coin on the field for the player, who takes it at the end.
    Touch(coin, bot);
    EXPECT_EQ(field->Materials().size(), 2u);
    Touch(iron, bot);
    ASSERT_EQ(field->Materials().size(), 1u);
    EXPECT_FALSE(iron->gameObject()->ActiveSelf());
    // The position has to go together with its piece, or later entries of the two lists would no
    // longer match.
    EXPECT_EQ(field->Positions().size(), 1u);

    Touch(coin, player);
    EXPECT_TRUE(field->Materials().empty());
    EXPECT_TRUE(field->Positions().empty());
    EXPECT_EQ(pools->ParticlePool(ParticleKind::Coin)->usedList.size(), 1u);
    // A taken coin goes straight back to its pool, while its effect is still in use.
    EXPECT_TRUE(pools->MaterialPool(MaterialKind::Coin)->usedList.empty());
}

TEST_F(MaterialManagerTest, OnlyCharactersTriggerPieces) {
    // The object carries the player's tag but another layer, which shows that the tag alone is not
    // enough to take a piece.
    GameObject* other = MakeToucher(true);
    other->SetLayer(Layers::NoMaterialObject);
    field->RespawnMaterials(Vector2(0, 0), ToIndex(MaterialKind::Wood));
    Touch(field->Materials()[0], other);
    EXPECT_EQ(field->Materials().size(), 1u);
}

TEST_F(MaterialManagerTest, AfterTimeUpPiecesLieStillUntilTheFieldIsCleared) {
    // The toucher has to be the player: piece 0 may be a coin, which a bot leaves lying in any
    // case, and the counts would then prove nothing.
    GameObject* player = MakeToucher(true);
    WorldTestAccess::StartField(*field);
    WorldTestAccess::StopRespawn(*field);
    MaterialObject* piece = field->Materials()[0];
    Touch(piece, player);
    EXPECT_EQ(field->Materials().size(), 80u);
    // A piece a late-struck character drops lies still as well.
    field->RespawnMaterials(Vector2(0, 0), ToIndex(MaterialKind::Gold));
    // The new piece is at the back of the list. It was added after StopRespawn, so the
    // switched-off contacts must cover later pieces too, not just those already lying there.
    Touch(field->Materials().back(), player);
    EXPECT_EQ(field->Materials().size(), 81u);

    // The next layout switches contacts on again.
    field->PushAll();
    WorldTestAccess::StartField(*field);
    Touch(field->Materials()[0], player);
    // A new layout of 80 less the one touched. It also shows that PushAll removed the 81 old
    // pieces.
    EXPECT_EQ(field->Materials().size(), 79u);
}

TEST_F(MaterialManagerTest, PushAllEmptiesTheFieldAndEveryPool) {
    WorldTestAccess::StartField(*field);
    // Two waves have come by 4.1 s, so there are 86 pieces and wave effects in use when the field
    // is cleared. The effects must go back to their pool as well.
    StepSeconds(4.1f);
    field->PushAll();
    EXPECT_TRUE(field->Materials().empty());
    EXPECT_TRUE(field->Positions().empty());
    for (int k = 0; k < MaterialKindCount; ++k) {
        EXPECT_TRUE(pools->MaterialPool(static_cast<MaterialKind>(k))->usedList.empty());
    }
    EXPECT_TRUE(pools->ParticlePool(ParticleKind::ItemSet)->usedList.empty());
}

}  // namespace
