/*
 * Checks where the match camera stands and looks: following the player, looking ahead along the
 * stick, framing a result and easing to an end shot. Start() initialises the camera and waits
 * until it follows; Run() then alternates a frame with a call of Excute(), which moves the camera.
 * Game manager events and calls such as Result() switch following off or on, and IsFix() tells
 * which holds. The camera eases, so checks of where it settles allow it several hundred frames.
 * The free-standing tests check the framing and angle arithmetic without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "characters/MyCharacter.h"
#include "core/GameDataEditor.h"
#include "core/GameManager.h"
#include "navigation/MyCamera.h"
#include "navigation/VirtualJoystick.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/window/Screen.h"
#include "support/EngineFixture.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MyCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tuning = scene->CreateObject("Tuning")->AddComponent<GameDataEditor>();
        // Two end shots with different values, so that the time-up test, which expects the second,
        // would notice the wrong one being used.
        tuning->Position = {Vector3(0, 20, -20), Vector3(4, 12, -16)};
        tuning->Angle = {Vector3(45, 0, 0), Vector3(35, 10, 0)};
        // The match flow only publishes its callbacks here; kept inactive so it does not set up
        // a whole game.
        GameObject* flow = scene->CreateObject("GameManager");
        flow->SetActive(false);
        gameManager = flow->AddComponent<GameManager>();
        stick = scene->CreateObject("Stick")->AddComponent<VirtualJoystick>();
        GameObject* player = scene->CreateObject("Player");
        player->transform()->SetPosition(Vector3(3, 0, 4));
        character = player->AddComponent<MyCharacter>();
        playerTransform = player->transform();
        camera = scene->CreateObject("Camera")->AddComponent<MyCamera>();
        camTransform = camera->transform();
    }

    void Start() {
        camera->Init(character, gameManager, playerTransform);
        // Following begins a frame after Init, not within the call.
        Step(2);
        ASSERT_TRUE(camera->IsFix());
    }
    // Frames with the camera stepped after the characters, as the match flow does.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            camera->Excute();
        }
    }
    // The follow framing is ten units back at a pitch of 60 degrees: 10 x sin 60 = 8.66 up and 10
    // x cos 60 = 5 towards -Z.
    Vector3 FollowSpot(const Vector3& at) const { return at + Vector3(0, 8.660254f, -5.0f); }

    GameDataEditor* tuning = nullptr;
    GameManager* gameManager = nullptr;
    VirtualJoystick* stick = nullptr;
    MyCharacter* character = nullptr;
    Transform* playerTransform = nullptr;
    MyCamera* camera = nullptr;
    Transform* camTransform = nullptr;
};

TEST_F(MyCameraTest, AtSixtyDegreesTenBackTheCameraSits866AboveAnd5Behind) {
    camera->Move(Vector3(1, 0, 2), Vector3(60, 0, 0), 10.0f);
    ExpectNear(camTransform->Position(), Vector3(1, 8.660254f, -3));
    ExpectNear(camTransform->Forward(), Vector3(0, -0.866025f, 0.5f));
}

TEST_F(MyCameraTest, OneFrameAfterInitTheCameraSnapsToTheFollowFramingAndThenFollows) {
    EXPECT_FALSE(camera->IsFix());
    Start();
    ExpectNear(camTransform->Position(), FollowSpot(Vector3(3, 0, 4)));
    EXPECT_FALSE(camera->IsResult());

    playerTransform->SetPosition(Vector3(-2, 0, 9));
    Run(10);
    const Vector3 early = camTransform->Position();
    // The follow spot has moved by about 7.07 units, and ten frames later more than 0.5 must still
    // remain; a jump would leave nothing.
    EXPECT_GT(Math::Distance(early, FollowSpot(Vector3(-2, 0, 9))), 0.5f) << "the camera eases, it does not jump";
    Run(400);
    ExpectNear(camTransform->Position(), FollowSpot(Vector3(-2, 0, 9)), 0.01f);
}

struct LeadCase {
    const char* name;
    bool touched;
    CharacterState state;
    // Length of the look-ahead before it is shortened to fit the view.
    float lead;
};

class MyCameraLeadTest : public MyCameraTest, public ::testing::WithParamInterface<LeadCase> {};

// While the stick is held the camera leads the player along the stick's direction (here its
// initial forward, +Z), as far as the view lets it, except while the player strikes or lies
// stunned.
TEST_P(MyCameraLeadTest, TheLookAheadFollowsTheStickUnlessThePlayerStrikesOrIsStunned) {
    Start();
    // A working stick that nobody touches keeps what it holds; a disabled one clears itself.
    stick->SetIsEnableTouch(true);
    stick->touched = GetParam().touched;
    character->SetCharacterState(GetParam().state);
    Run(600);
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // The expected lead comes from FramedLead() itself, so this test covers when the camera leads
    // and that it settles there. Whether the shortening is right is checked by the framing test
    // below.
    const Vector3 lead =
        MyCamera::FramedLead(stick->CurrentDirection() * GetParam().lead, Math::Euler(60, 0, 0), 10.0f, 60.0f, aspect);
    if (GetParam().lead > 0) {
        EXPECT_GT(lead.z, 1.0f) << "the camera still leads";
    }
    ExpectNear(camTransform->Position(), FollowSpot(Vector3(3, 0, 4)) + lead, 0.02f);
    // AddValue() keeps the full 10 even where the view shortens the lead.
    EXPECT_EQ(camera->AddValue(), GetParam().lead);
}

// Where the look-ahead leaves the player in the picture, by the renderer's own projection.
Vector2 PlayerInPicture(const Vector3& lead, const Vector3& angle, float distance, float fov, float aspect) {
    const Quaternion rotation = Math::Euler(angle);
    const Vector3 player(5, 0, -3);
    // The camera looks at the point that lies the lead away from the player, so the player slides
    // through the picture opposite to the lead. The player's own position cancels out and can be
    // chosen freely.
    const Vector3 eye = player + lead - (rotation * Math::Forward) * distance;
    const Vector4 clip =
        CameraMath::Projection(fov, aspect, 0.3f, 500.0f) * CameraMath::View(eye, rotation) * Vector4(player, 1.0f);
    // Dividing by w gives picture coordinates from -1 to 1 with 0 in the middle, the scale in
    // which the bounds are compared.
    return Vector2(clip.x, clip.y) / clip.w;
}

TEST(MyCameraFraming, TheLookAheadKeepsThePlayerInTheMiddleOfANarrowViewAndIsWholeInAWideOne) {
    struct Case {
        const char* name;
        Vector3 lead;
        Vector3 angle;
        float distance, aspect;
        bool whole;  // the full lead fits
    };
    // Twenty units back with a 60 degree view, the picture reaches 20 x tan 30 x 0.5625 = 6.5
    // units to either side of its middle, so a full lead of 10 to the right would put the player
    // outside it. At 40 units and an aspect of 2 it reaches 46 units, and the same lead fits.
    const float portrait = 720.0f / 1280.0f;
    // In the turned view the camera looks along +X, so the lead towards +X points up the picture
    // instead of sideways and meets a different bound.
    const Case cases[] = {
        {"portrait right", {10, 0, 0}, {60, 0, 0}, 20, portrait, false},
        {"portrait left", {-10, 0, 0}, {60, 0, 0}, 20, portrait, false},
        {"portrait up", {0, 0, 10}, {60, 0, 0}, 20, portrait, false},
        {"portrait down", {0, 0, -10}, {60, 0, 0}, 20, portrait, false},
        {"portrait diagonal", {7.07f, 0, 7.07f}, {60, 0, 0}, 20, portrait, false},
        {"portrait turned view", {10, 0, 0}, {60, 90, 0}, 20, portrait, false},
        {"close portrait", {0, 0, 10}, {60, 0, 0}, 10, portrait, false},
        {"wide and far", {10, 0, 0}, {60, 0, 0}, 40, 2.0f, true},
        {"half a lead", {0, 0, 2}, {60, 0, 0}, 20, portrait, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 lead = MyCamera::FramedLead(c.lead, Math::Euler(c.angle), c.distance, 60.0f, c.aspect);
        // Only shortened, never turned.
        EXPECT_NEAR(glm::dot(lead, c.lead), Math::Magnitude(lead) * Math::Magnitude(c.lead), 1e-3f);
        const Vector2 at = PlayerInPicture(lead, c.angle, c.distance, 60.0f, c.aspect);
        EXPECT_LE(std::abs(at.x), MyCamera::LeadSideShare + 1e-3f);
        EXPECT_LE(at.y, MyCamera::LeadAboveShare + 1e-3f);
        // A lead up the picture pushes the player down, so it is this lower bound that limits it.
        EXPECT_GE(at.y, -MyCamera::LeadBelowShare - 1e-3f);
        if (c.whole) {
            ExpectNear(lead, c.lead);
        } else {
            // As long as the view allows: the player sits on one of the bounds.
            const bool onBound = std::abs(std::abs(at.x) - MyCamera::LeadSideShare) < 1e-3f ||
                                 std::abs(at.y - MyCamera::LeadAboveShare) < 1e-3f ||
                                 std::abs(at.y + MyCamera::LeadBelowShare) < 1e-3f;
            EXPECT_TRUE(onBound) << at.x << "," << at.y;
            EXPECT_GT(Math::Magnitude(lead), 1.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MyCameraLeadTest,
                         ::testing::Values(LeadCase{"Released", false, CharacterState::Move, 0.0f},
                                           LeadCase{"Running", true, CharacterState::Move, 10.0f},
                                           LeadCase{"Standing", true, CharacterState::Idle, 10.0f},
                                           LeadCase{"Striking", true, CharacterState::Attack, 0.0f},
                                           LeadCase{"Stunned", true, CharacterState::Stun, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MyCameraResultAngle, LooksAtTheCharactersFrontForTheFourAxesAndLevelOtherwise) {
    struct Case {
        Vector3 dir;
        Vector3 angle;
    };
    // The camera looks against the character's direction: one facing -Z is seen with a yaw of 0,
    // one facing +X with a yaw of 270. The match with an axis is strict, so even 0.999 along -Z
    // gives the level angle.
    const Case cases[] = {{{0, 0, -1}, {30, 0, 0}},  {{0, 0, 1}, {30, 180, 0}},           {{-1, 0, 0}, {30, 90, 0}},
                          {{1, 0, 0}, {30, 270, 0}}, {{0.7071f, 0, -0.7071f}, {0, 0, 0}}, {{0, 0, -0.999f}, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y << "," << c.dir.z);
        EXPECT_EQ(MyCamera::DirectionToResultAngle(c.dir), c.angle);
    }
}

TEST_F(MyCameraTest, TheResultTurnsFollowingOffAndFramesThePlayerFromTheFront) {
    Start();
    camera->Result(Vector3(0, 0, -1));
    EXPECT_FALSE(camera->IsFix());
    EXPECT_TRUE(camera->IsResult());
    Run(600);
    // Euler (30, 0, 0) ten units back: 5 above, 8.66 on the -Z side, looking at the front.
    ExpectNear(camTransform->Position(), Vector3(3, 5, 4 - 8.660254f), 0.02f);
    ExpectNear(camTransform->EulerAngles(), Vector3(30, 0, 0), 0.05f);
}

TEST_F(MyCameraTest, InitDirPlacesTheCameraAtOnceButFollowingTakesItBack) {
    Start();
    // InitDir moves the camera without switching following off. Yaw 270 looks along -X, so the
    // camera stands on the +X side at about (11.66, 5, 4), and the frames that follow pull it
    // back.
    camera->InitDir(Vector3(1, 0, 0));
    EXPECT_EQ(camera->ResultAngle(), Vector3(30, 270, 0));
    const Quaternion rotation = Math::Euler(30, 270, 0);
    ExpectNear(camTransform->Position(), Vector3(3, 0, 4) - (rotation * Math::Forward) * 10.0f);
    Run(600);
    ExpectNear(camTransform->Position(), FollowSpot(Vector3(3, 0, 4)), 0.02f);
}

TEST_F(MyCameraTest, AtTimeUpTheCameraEasesToTheSecondEndShotOverTwoSeconds) {
    Start();
    gameManager->GameEndEvent.Invoke();
    EXPECT_FALSE(camera->IsFix());
    const Vector3 from = camTransform->Position();
    const Vector3 to = tuning->Position[1];
    Run(60);
    // Sine-in: a slow start, well short of half way after half the time.
    const float share = Math::Distance(from, camTransform->Position()) / Math::Distance(from, to);
    // Sine-in gives 1 - cos(90 degrees x 0.5) = 0.29 at half time; a linear move would be at 0.5
    // and fail.
    EXPECT_GT(share, 0.2f);
    EXPECT_LT(share, 0.4f);
    // Together with the 60 frames before, this goes one frame past the two seconds, so the move
    // has ended.
    Run(61);
    ExpectNear(camTransform->Position(), to, 1e-3f);
    ExpectNear(camTransform->EulerAngles(), tuning->Angle[1], 0.05f);
    // Nothing pulls it back to the player afterwards.
    playerTransform->SetPosition(Vector3(-10, 0, -10));
    Run(30);
    ExpectNear(camTransform->Position(), to, 1e-3f);
}

TEST_F(MyCameraTest, TheLobbyBringsBackTheFollowFraming) {
    Start();
    camera->Result(Vector3(0, 0, 1));
    Run(30);
    gameManager->LobbyEvent.Invoke();
    // No Excute() runs here, so the position checked below shows that the camera is put into the
    // follow framing at once, as after Init, and does not ease there from the result view.
    Step(2);
    EXPECT_TRUE(camera->IsFix());
    EXPECT_FALSE(camera->IsResult());
    ExpectNear(camTransform->Position(), FollowSpot(Vector3(3, 0, 4)));
}

TEST_F(MyCameraTest, UnInitStopsListening) {
    Start();
    // The fixture hands the game manager to nothing but the camera, so zero means that the
    // camera's own subscriptions are gone.
    camera->UnInit();
    EXPECT_EQ(gameManager->LobbyEvent.Count(), 0);
    EXPECT_EQ(gameManager->GameEndEvent.Count(), 0);
}

}  // namespace
