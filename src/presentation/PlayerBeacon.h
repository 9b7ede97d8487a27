#pragma once
// What keeps the player oriented through a level: a marker over the player's own character that
// no other character has (from the countdown to the result page), the player's name tag kept up
// through homecoming and the finale, the rules told once on the first two levels (at time-up that
// everyone walks home, when the finale opens that the top three homes are safe from the
// missiles), a gold stage announced at its countdown, and on a gold stage the coins picked up so
// far. Only draws; it changes nothing the match does.
//
// Set in the scene (GameUiFactory): the UI parts below.
#include <array>
#include <string>

#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class CharacterManager;
class GameObject;
class GameUIManager;
class MatchEvents;
class MyCharacter;
class RectTransform;
class UiImage;
class UiText;
struct PickUp;
class WorldLabelGuard;

class PlayerBeacon : public Component {
public:
    // The rules are told on levels 0 and 1.
    static constexpr int RuleLevels = 2;
    static constexpr float NoteSeconds = 4.5f;
    // The marker floats this far over the top of the name tag, in reference pixels.
    static constexpr float MarkerGapReferencePixels = 8.0f;

    PlayerBeacon() { SetWantsUpdate(); }
    void Update() override;
    void OnDestroy() override;

    struct Wiring {
        GameUIManager* ui = nullptr;
        WorldLabelGuard* guard = nullptr;
        RectTransform* marker = nullptr;
        GameObject* note = nullptr;
        UiText* noteText = nullptr;
        GameObject* coins = nullptr;
        UiText* coinText = nullptr;
    };
    void Wire(const Wiring& wiring);
    const Wiring& Wired() const { return _wired; }

    bool MarkerShown() const;
    bool NoteShown() const;

private:
    enum class Phase { Lobby, CountDown, Play, Homecoming, Finale };
    bool Bind();
    void Unbind();
    void OnCountDown();
    void OnPlay();
    void OnTimeUp();
    void OnLobby();
    void OnPickUp(const PickUp& pickUp);
    void ShowNote(std::string_view text, float now);
    void StepMarker(MyCharacter* player);
    void StepNameTag(MyCharacter* player);
    void StepFinale(float now);
    void StepCoins(MyCharacter* player);
    bool ResultUp() const;

    Wiring _wired;
    UiImage* _markerImage = nullptr;
    MatchEvents* _game = nullptr;
    // The lobby, the start button, the start of play, the time-up and the pick-ups.
    std::array<Subscription, 5> _listening;
    CharacterManager* _roster = nullptr;
    Phase _phase = Phase::Lobby;
    int _level = 0;
    bool _curtainSeen = false;
    bool _safeToldThisMatch = false;
    float _noteUntil = -1;
    // The player picked up a coin (or a match began) since the counter was last written.
    bool _coinsChanged = true;
    std::string _scratch;
};
