#pragma once
// Keeps the live ranking of the characters during a match (recomputed at every delivery, which it
// hears from the match events' PutItem, and shown in the HUD's rank rows) and decides the winners when the time runs
// out: the best three homes, or the best one on a gold stage, complete their bunkers, their characters are marked as
// winners, and the player is credited coins by place.
//
// Only the characters in play on the current level, and their homes, take part: a character whose
// scene object the roster has switched off, or that has no home yet, is left out of both orders.
//
// Set in the scene: nothing; Init receives its collaborators.
#include <array>
#include <vector>

#include "core/Singleton.h"
#include "platform/events/Callback.h"
#include "presentation/GameUIManager.h"

class MatchEvents;
struct Delivery;
class GameUIManager;
class CharacterManager;
class MyCharacter;
class Home;

class DecisionManager : public Singleton<DecisionManager> {
public:
    // Places that win on an ordinary level and on a gold stage.
    static constexpr int WinningPlaces = 3;
    static constexpr int GoldStageWinningPlaces = 1;

    DecisionManager();

    void Init(MatchEvents* gameManager, GameUIManager* uiManager, CharacterManager* characterManager);
    void UnInit();
    // Recomputes the live order and refreshes the HUD's rank rows.
    void CalculateRanking();
    // Decides the final order at time-up; true when the player's home is among the winners.
    bool Result();

    // Read-only views for the HUD, tools and tests.
    const std::vector<MyCharacter*>& Rank() const { return _rank; }
    const std::vector<MyCharacter*>& PrevRank() const { return _prevRank; }
    const std::vector<Home*>& RankHomeList() const { return _rankHomeList; }

private:
    void SelectRanking();
    // Hands the final order to the result page.
    void ShowStanding();
    void OnGameStart();
    void OnGameEnd();
    void OnPutItem(const Delivery& delivery);
    void RegistEvent();
    void ReleaseEvent();
    bool IsInPlay(const MyCharacter* character) const;
    bool IsGoldStage() const;

    MatchEvents* _gameManager = nullptr;
    CharacterManager* _characterManager = nullptr;
    std::vector<Home*> _homeList;
    std::vector<MyCharacter*> _characterList;
    std::vector<MyCharacter*> _rank;
    std::vector<MyCharacter*> _prevRank;
    GameUIManager* _gameUIManager = nullptr;
    std::vector<Home*> _rankHomeList;
    std::vector<GameUIManager::StandingEntry> _standing;
    // Match start, match end and every delivery.
    std::array<Subscription, 3> _subscriptions;
};
