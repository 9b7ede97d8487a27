// The bots on the real game scene: what they walk to, they collect.
#include <array>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "navigation/MyDetect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

namespace {

// One bot's pick-ups and stuns, and the piece it was walking to at the end of the last frame.
struct BotWatch {
    int picks = 0;
    int stuns = 0;
    void OnPick(int) { ++picks; }
    void OnStun() { ++stuns; }

    Transform* piece = nullptr;
    Vector3 pieceAt{0.0f};
    int picksThen = 0;
    int stunsThen = 0;
    bool untouchableThen = false;
};

bool LiesOnTheField(const Transform* t) {
    return t && t->gameObject()->ActiveInHierarchy() && t->gameObject()->Layer() == Layers::MaterialObject;
}

class BotScenario : public ScenarioFixture {};

// A bot that walks to a piece must touch it: it may lose it to someone quicker, be struck on the
// way (or still be untouchable after a stun) or run over another piece first, but it never turns
// away from a piece that still lies there.
// A trigger too small for the distance at which a bot counts a piece as reached made every bot
// stop just short of what it aimed for and wander off.
TEST_F(BotScenario, ABotNeverTurnsAwayFromAnUntouchedPieceItWasWalkingTo) {
    Start(5);
    CharacterManager* roster = CharacterManager::Instance();
    const std::vector<MyCharacter*>& characters = roster->Characters();
    std::array<BotWatch, 8> watch{};
    std::vector<Subscription> listening;
    for (size_t i = 1; i < characters.size(); ++i) {
        listening.push_back(characters[i]->Pick.Subscribe(&watch[i], &BotWatch::OnPick));
        listening.push_back(characters[i]->StunEvent.Subscribe(&watch[i], &BotWatch::OnStun));
    }
    int walks = 0;
    int collected = 0;
    int turnedAway = 0;
    ASSERT_TRUE(PlayLevel([&] {
        for (size_t i = 1; i < characters.size(); ++i) {
            MyCharacter* bot = characters[i];
            BotWatch& w = watch[i];
            if (!bot->IsGameStart || bot->IsGameEnd || !bot->Detect()) {
                w.piece = nullptr;
                continue;
            }
            Transform* target = bot->Detect()->Target();
            if (w.piece && target != w.piece) {
                ++walks;
                const bool picked = w.picks != w.picksThen;
                // Stunned, or still untouchable after a stun: nothing can be picked up then.
                const bool struck =
                    w.stuns != w.stunsThen || w.untouchableThen || bot->gameObject()->Layer() == Layers::StunCharacter;
                const bool stillThere = LiesOnTheField(w.piece) && w.piece->Position() == w.pieceAt;
                if (picked && !stillThere) ++collected;
                if (stillThere && !picked && !struck && ++turnedAway <= 3) {
                    const Vector3 at = bot->transform()->Position();
                    ADD_FAILURE() << bot->ID << " turned away from a piece " << Math::Distance(at, w.pieceAt)
                                  << " units off at " << Time::Elapsed() << " s";
                }
            }
            w.piece = LiesOnTheField(target) ? target : nullptr;
            if (w.piece) w.pieceAt = w.piece->Position();
            w.picksThen = w.picks;
            w.stunsThen = w.stuns;
            w.untouchableThen = bot->gameObject()->Layer() == Layers::StunCharacter;
        }
    }));
    EXPECT_EQ(turnedAway, 0) << "of " << walks << " walks to a piece";
    // The bots did walk to pieces, and most of those walks ended with the piece on their back.
    EXPECT_GE(walks, 50);
    EXPECT_GT(collected * 2, walks) << collected << " of " << walks;
    for (size_t i = 1; i < characters.size(); ++i) EXPECT_GE(watch[i].picks, 5) << characters[i]->ID;
}

}  // namespace
