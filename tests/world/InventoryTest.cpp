/*
 * Follows pieces from a character's hands to the field and back to the pools. PickUp stands in for
 * the contact handler, DropTheMaterial moves part of the stack to the MaterialManager's field, and
 * EmptyMaterial returns pieces to the ObjectPoolManager. The field is initialised but not started,
 * so whatever lies on it was dropped by the test. Two helpers check after such steps that the
 * counts still agree with the stack and that the column has no gaps.
 */
#include <gtest/gtest.h>

#include "core/GameDataEditor.h"
#include "support/EngineFixture.h"
#include "world/WorldTestAccess.h"

namespace {

class InventoryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene->CreateObject("tuning")->AddComponent<GameDataEditor>();
        pools = WorldTestAccess::MakePools(*scene, 8);
        pools->Init();
        field = scene->CreateObject("field")->AddComponent<MaterialManager>();
        field->Init(nullptr, pools, 10, 8);
        GameObject* body = scene->CreateObject("character");
        // The position is deliberately not whole, so a drop around it also shows how its landing
        // points are rounded.
        body->transform()->SetPosition(Vector3(3.7f, 0.0f, -2.2f));
        anchor = scene->CreateObject("anchor", body->transform());
        anchor->transform()->SetLocalPosition(Vector3(0.0f, 1.5f, -0.4f));
        // The anchor starts hidden, so the first pick has to show it.
        anchor->SetActive(false);
        inventory = body->AddComponent<Inventory>();
        inventory->InventoryItem = anchor;
        // Without a character: the test raises the character's callbacks itself.
        inventory->Init(nullptr, pools);
    }

    // What the character's contact handler does on touching a piece.
    void PickUp(MaterialKind kind) {
        // Put comes first because Pick is handed the material number as it stands after Put.
        inventory->Put(kind);
        WorldTestAccess::Pick(*inventory, inventory->MaterialNumber());
    }
    void ExpectCountsMatchTheStack() const {
        // Four records have to agree: the per-kind counts, the total, the list of pieces and the
        // list of their kinds. Coins are left out of the sum because they are counted apart from
        // the stack.
        int kinds =
            inventory->WoodNumber() + inventory->StoneNumber() + inventory->IronNumber() + inventory->GoldNumber();
        EXPECT_EQ(kinds, inventory->MaterialNumber());
        EXPECT_EQ(static_cast<int>(inventory->DisplayItems().size()), inventory->MaterialNumber());
        EXPECT_EQ(inventory->DisplayItemKinds().size(), inventory->DisplayItems().size());
    }
    // The stack stands in one column, 0.4 apart from the anchor up.
    void ExpectStackClosed() const {
        // Heights are measured from the anchor's world position, so the check also works while the
        // anchor is hidden. A piece taken from the middle must make those above it move down: with
        // three left they stand at 0, 0.4 and 0.8.
        Vector3 base = anchor->transform()->Position();
        const auto& items = inventory->DisplayItems();
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_TRUE(Math::Approximately(
                items[i]->Position(), base + Vector3(0.0f, Inventory::StackStepUnits * static_cast<float>(i), 0.0f)))
                << "piece " << i;
        }
    }

    ObjectPoolManager* pools = nullptr;
    MaterialManager* field = nullptr;
    GameObject* anchor = nullptr;
    Inventory* inventory = nullptr;
};

TEST_F(InventoryTest, PickedPiecesStackOnTheAnchorAndNoLongerReactToContacts) {
    PickUp(MaterialKind::Gold);
    EXPECT_TRUE(anchor->ActiveSelf());
    ASSERT_EQ(inventory->DisplayItems().size(), 1u);
    EXPECT_TRUE(Math::Approximately(inventory->DisplayItems()[0]->Position(), anchor->transform()->Position()));
    PickUp(MaterialKind::Wood);
    PickUp(MaterialKind::Wood);
    PickUp(MaterialKind::Iron);
    // The fourth piece stands 1.2 above the anchor.
    EXPECT_NEAR(inventory->DisplayItems()[3]->Position().y - anchor->transform()->Position().y, 1.2f, 1e-4f);
    ExpectStackClosed();
    ExpectCountsMatchTheStack();
    EXPECT_EQ(inventory->WoodNumber(), 2);
    // A carried piece hangs under the anchor, with its layer changed and its collider off, so that
    // it moves with the carrier and is not picked up again.
    for (Transform* piece : inventory->DisplayItems()) {
        EXPECT_EQ(piece->Parent(), anchor->transform());
        EXPECT_EQ(piece->gameObject()->Layer(), Layers::NoMaterialObject);
        EXPECT_FALSE(piece->gameObject()->GetComponent<BoxCollider>()->Enabled());
    }
    EXPECT_EQ(pools->ParticlePool(ParticleKind::GetItem)->usedList.size(), 4u);
}

TEST_F(InventoryTest, AStruckCarrierKeepsTheSmallerHalfAndTheRestLandsAroundIt) {
    for (MaterialKind k :
         {MaterialKind::Wood, MaterialKind::Stone, MaterialKind::Wood, MaterialKind::Stone, MaterialKind::Stone}) {
        PickUp(k);
    }
    // The argument is the number to keep, not the number to drop. Integer division makes 5 / 2
    // equal 2, so three of the five pieces go to the field.
    inventory->DropTheMaterial(5 / 2);
    EXPECT_EQ(inventory->MaterialNumber(), 2);
    ExpectCountsMatchTheStack();
    ExpectStackClosed();
    // The anchor is hidden even though two pieces are still carried; they come back into view with
    // CheckInventoryItem below.
    EXPECT_FALSE(anchor->ActiveSelf());
    ASSERT_EQ(field->Materials().size(), 3u);
    // The limits fit a reach of 5 around (3.7, -2.2) cut to whole numbers with the upper end left
    // out: x from -1.3 to 8.7 gives -1 to 7, and z from -7.2 to 2.8 gives -7 to 1.
    for (const Vector2& p : field->Positions()) {
        EXPECT_GE(p.x, -1.0f);
        EXPECT_LE(p.x, 7.0f);
        EXPECT_GE(p.y, -7.0f);
        EXPECT_LE(p.y, 1.0f);
    }
    // Which pieces drop is random, so the test checks the sum: the two picked wood pieces must be
    // either on the field or still carried, with none lost or doubled.
    int droppedWood = 0;
    for (MaterialObject* m : field->Materials()) droppedWood += m->Kind() == MaterialKind::Wood ? 1 : 0;
    EXPECT_EQ(droppedWood + inventory->WoodNumber(), 2);
    // Entering idle brings the rest of the stack back.
    inventory->CheckInventoryItem();
    EXPECT_TRUE(anchor->ActiveSelf());
}

TEST_F(InventoryTest, CarryingOneAndBeingStruckLosesIt) {
    PickUp(MaterialKind::Iron);
    // One carried piece halves to 0, so nothing is kept. CheckInventoryItem must then leave the
    // anchor hidden, since there is no stack to show.
    inventory->DropTheMaterial(0);
    EXPECT_EQ(inventory->MaterialNumber(), 0);
    ExpectCountsMatchTheStack();
    EXPECT_FALSE(anchor->ActiveSelf());
    inventory->CheckInventoryItem();
    EXPECT_FALSE(anchor->ActiveSelf());
    EXPECT_EQ(field->Materials().size(), 1u);
}

// Ten pieces are carried and nine kept, so one goes per trial. Drawing the kind first gives wood a
// chance of 1 in 2, about 150 of 300; drawing a piece would give about 30. The accepted range is
// 121 to 179, and the fixture's fixed seed makes the result repeatable.
TEST_F(InventoryTest, EachCarriedKindIsAsLikelyToBeDroppedWhateverItsCount) {
    int woodDropped = 0;
    constexpr int Trials = 300;
    for (int t = 0; t < Trials; ++t) {
        PickUp(MaterialKind::Wood);
        for (int i = 0; i < 9; ++i) PickUp(MaterialKind::Stone);
        inventory->DropTheMaterial(9);
        woodDropped += inventory->WoodNumber() == 0 ? 1 : 0;
        // Clears the nine remaining pieces so that the next trial starts again from one wood and
        // nine stones.
        inventory->EmptyMaterial(0);
    }
    // One wood among nine stones goes about half of the time, not a tenth.
    EXPECT_GT(woodDropped, Trials * 4 / 10);
    EXPECT_LT(woodDropped, Trials * 6 / 10);
}

TEST_F(InventoryTest, AStackWithoutKindsDropsNothingAndDoesNotHang) {
    // Sets the total alone, leaving every kind count at zero. The drop then has no kind to choose,
    // and must still end with the total at 1 and put nothing on the field.
    inventory->SetMaterialNumber(3);
    inventory->DropTheMaterial(1);
    EXPECT_EQ(inventory->MaterialNumber(), 1);
    EXPECT_TRUE(field->Materials().empty());
}

TEST_F(InventoryTest, EmptyingHandsEveryPieceBackAndKeepsTheCoins) {
    inventory->SetCoinNumber(4);
    PickUp(MaterialKind::Gold);
    PickUp(MaterialKind::Stone);
    // Taken before emptying, because the stack's list no longer holds the piece afterwards.
    Transform* gold = inventory->DisplayItems()[0];
    inventory->EmptyMaterial(0);
    EXPECT_EQ(inventory->MaterialNumber(), 0);
    ExpectCountsMatchTheStack();
    EXPECT_FALSE(anchor->ActiveSelf());
    EXPECT_EQ(inventory->CoinNumber(), 4);
    // The pooled piece must lose what carrying changed: it goes back under the pool's parent and
    // onto the layer of loose pieces, ready for its next use.
    EXPECT_EQ(gold->Parent(), pools->MaterialParent());
    EXPECT_EQ(gold->gameObject()->Layer(), Layers::MaterialObject);
    for (int k = 0; k < MaterialKindCount; ++k) {
        EXPECT_TRUE(pools->MaterialPool(static_cast<MaterialKind>(k))->usedList.empty());
    }
}

}  // namespace
