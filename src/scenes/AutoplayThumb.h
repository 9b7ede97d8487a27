#pragma once
// A player's thumb driven by the game itself, for headless runs and `--autoplay`. It goes through
// the same path as a real finger: the scripted input backend, the UI's hit test and the stick.
//
// In the lobby it taps the start button, on the result page the continue button (each at the
// button's screen centre, once the hit test finds the button there). During play it keeps a
// finger on the stick's area and drags towards its goal: the nearest free piece, or the own home
// when it carries HomeLoad pieces or more, or when the time left is about what the walk home
// takes. It lifts the finger to strike when a bot is within reach and the attack is ready.
//
// A goal it cannot reach (a piece against a wall, a bot it cannot catch) is given up for a while
// when the player has not come closer to it, or has not moved at all, for a moment. Switching
// between pieces lying on the same spot does not count as a new start.
#include <array>
#include <memory>

#include "platform/app/App.h"
#include "platform/math/Math.h"
#include "platform/navmesh/NavMeshPath.h"

class Button;
class GameObject;
class MyCharacter;
class ScriptedInput;
class Transform;

class AutoplayThumb : public AppService {
public:
    // Carried pieces at which the thumb heads home.
    static constexpr int HomeLoad = 6;
    // A bot this close (world units) in front of the player is struck.
    static constexpr float StrikeReach = 1.8f;
    // Seconds kept in hand, beyond the walk home, before time-up.
    static constexpr float HomeMarginSeconds = 4.0f;

    // Installs its scripted input backend (replacing the current one) for as long as it lives.
    AutoplayThumb();
    ~AutoplayThumb() override;

    ServiceSlot Slot() const override { return ServiceSlot::Players; }
    void BeginFrame() override;

    ScriptedInput& Input() { return *_input; }

    // An idle thumb still taps through the lobby and the result page but never touches the
    // stick during play: what a player doing nothing earns.
    void SetIdle(bool idle) { _idle = idle; }
    bool Idle() const { return _idle; }

    enum class Goal { None, Piece, Home, Bot };
    // What the thumb is steering the player towards during play.
    Goal CurrentGoal() const { return _goal; }

    // Whether the player is getting anywhere with its goal.
    class Progress {
    public:
        // Goals of one kind this close together (world units) are one spot.
        static constexpr float SameSpotUnits = 1.0f;
        // Coming this much closer, or moving this far, is progress.
        static constexpr float ProgressUnits = 0.5f;
        // Without progress for this long the goal is given up.
        static constexpr float StuckSeconds = 1.5f;

        // A new goal. One on the spot of the goal before keeps that goal's clock.
        void Aim(Goal kind, const Vector3& goal, const Vector3& player, float now);
        // The frame's check: the player's place, the pieces it carries and whether something else
        // holds it (a strike, a stun). True when the goal should be given up.
        bool Stuck(const Vector3& player, int carried, bool heldInPlace, float now);
        // After giving up: the next goal has its own moment to get going.
        void GaveUp(float now);
        void Reset();

    private:
        Goal _kind = Goal::None;
        Vector3 _goal{0};
        float _bestDistance = 0;
        float _lastCloser = 0;
        Vector3 _anchor{0};
        float _lastMoved = 0;
        int _carried = 0;
        bool _watching = false;
    };

private:
    void Lobby();
    bool TapWhenReady(Button* button);
    void Play(MyCharacter* player);
    void LetGo();
    bool ChooseGoal(MyCharacter* player, const Vector3& from);
    bool IsBlocked(const void* target) const;
    void Block(const void* target);
    // Every piece on the spot (a stack that cannot be reached is left alone as one).
    void BlockPiecesNear(const Vector3& spot);
    Vector3 NextCorner(const Vector3& from, const Vector3& to);
    bool FindStickPoint(Vector2& out) const;
    MyCharacter* BotInReach(MyCharacter* player) const;

    std::shared_ptr<ScriptedInput> _input;
    float _nextTapTime = 0;

    // Play.
    bool _holding = false;
    Vector2 _pressPoint{0};
    Vector2 _lastDrag{0};
    float _playStart = -1;
    float _playLength = 0;
    bool _idle = false;
    Goal _goal = Goal::None;
    const void* _goalTarget = nullptr;
    Vector3 _goalPosition{0};
    Progress _progress;
    float _nextRepath = 0;
    NavMeshPath _path;
    Vector3 _pathGoal{0};
    size_t _corner = 0;
    struct BlockEntry {
        const void* target = nullptr;
        float until = 0;
    };
    std::array<BlockEntry, 16> _blocked{};
};
