#pragma once
// What the HUD adds for a player who has never played: on levels 0 and 1 an animated hand over
// the stick with a line on how to move and strike, from the start button (read during the
// countdown) through "开始" until the first drag; on level 0,
// once, "Bring it home" pointing at the player's home when the stack first reaches four pieces;
// an arrow at the screen's edge towards the player's home while it is off screen and the player
// carries something; while no piece of the field is in view during play, a smaller, fainter
// arrow at the edge towards the nearest cluster of pieces; "+N" rising over a home at every delivery; a short screen
// shake when the player strikes or is struck; a flash on a character as it is stunned; and each home's owner (ring in
// the slot colour, name above the bunker).
//
// Everything here only draws: nothing catches touches, and the shake moves the drawn frame only
// (the camera's RenderOffset), never the camera itself. It listens to the match events once they
// exist (the match's moments, every delivery and every strike) and changes nothing they do.
//
// Set in the scene (GameUiFactory): the Wiring below.
#include <array>
#include <optional>
#include <string>

#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class CharacterManager;
class MatchEvents;
class GameObject;
class GameUIManager;
class Home;
class HomeOwnerTag;
class MeshRenderer;
class MyCharacter;
class RectTransform;
class UiImage;
class UiText;
struct Delivery;
struct Strike;

class HudGuide : public Component {
public:
    static constexpr int Slots = 8;
    // The move hint shows on the first levels, counted from 0.
    static constexpr int HintLevels = 2;
    static constexpr int HomeHintStack = 4;
    static constexpr float HomeHintSeconds = 5.0f;
    static constexpr float HandLoopSeconds = 1.6f;
    // A stick pushed this far (0 to 1) counts as the first drag.
    static constexpr float FirstDragDistance = 0.3f;
    static constexpr float RiseSeconds = 0.9f;
    static constexpr float RiseReferencePixels = 90.0f;
    static constexpr float ShakeSeconds = 0.15f;
    static constexpr float ShakeUnits = 0.12f;
    static constexpr float FlashSeconds = 0.25f;
    // Edge arrows keep this far from the screen's sides, in reference pixels.
    static constexpr float EdgeMarginReferencePixels = 70.0f;

    HudGuide() {
        SetWantsUpdate();
        _scratch.reserve(16);
        _flashUntil.fill(-1.0f);
    }
    void Update() override;
    void OnDestroy() override;

    // The guide's screen parts, made by the screen factory and set once, before the first frame.
    struct Wiring {
        GameUIManager* ui = nullptr;
        GameObject* hint = nullptr;
        RectTransform* hand = nullptr;
        GameObject* homeHint = nullptr;
        UiImage* homeHintArrow = nullptr;
        GameObject* edgeArrow = nullptr;
        UiImage* edgeArrowImage = nullptr;
        GameObject* pieceArrow = nullptr;
        UiImage* pieceArrowImage = nullptr;
        std::array<UiText*, Slots> riseLabels{};
    };
    void Wire(const Wiring& wiring);
    const Wiring& Wired() const { return _wired; }

    bool HintShown() const;
    bool HomeHintShown() const;
    bool EdgeArrowShown() const;
    bool PieceArrowShown() const;
    // Pieces closer than this to one another count as one cluster, in world units.
    static constexpr float ClusterUnits = 8.0f;
    static constexpr float PieceCheckSeconds = 0.25f;

private:
    struct Rise {
        UiText* label = nullptr;
        float startedAt = -1;
        // Delivered since the last frame: the next "+N".
        int pending = 0;
    };

    bool Bind();
    void Unbind();
    void OnGameStart();
    void OnGameEnd();
    void OnPutItem(const Delivery& delivery);
    void OnStrike(const Strike& strike);
    void StepHint(MyCharacter* player, float now);
    void StepHomePointer(MyCharacter* player, float now);
    void StepRises(float now);
    void StepPiecePointer(MyCharacter* player);
    // Moves a screen point for an element of `half` size out of the banner strip and the rank
    // rows, straight down.
    Vector2 ClearOfHud(Vector2 at, Vector2 half) const;
    void StepShake(float now);
    void StepFlashes(float now);
    void StepOwners();
    // Where a world point is on screen (pixels, origin bottom left); false when behind the camera.
    static bool OnScreen(const Vector3& world, Vector2& screen);
    // Puts `arrow` at the screen's edge towards `screen` (a point outside the safe area) and
    // picks the arrow's direction; returns where it was put.
    Vector2 PlaceAtEdge(UiImage* arrow, Vector2 screen, bool behind) const;
    float ScaleFactor() const;
    // A centre that keeps the element (pivot at its centre) wholly on screen.
    static Vector2 KeepOnScreen(const RectTransform* rect, Vector2 centre);

    Wiring _wired;
    std::array<Rise, Slots> _rises{};

    MatchEvents* _game = nullptr;
    CharacterManager* _roster = nullptr;
    std::array<MyCharacter*, Slots> _characters{};
    std::array<std::array<MeshRenderer*, 8>, Slots> _bodies{};
    std::array<float, Slots> _flashUntil{};
    // The start button, the match end, every delivery and every strike.
    std::array<Subscription, 4> _subscriptions;
    std::array<Home*, Slots> _ownerHomes{};
    bool _playing = false;
    bool _hintActive = false;
    bool _homeHintUsed = false;
    float _homeHintUntil = -1;
    float _shakeUntil = -1;
    Vector2 _handRest{0};
    std::string _scratch;
    float _pieceCheckAt = -1;
    std::optional<Vector3> _pieceTarget;
};
