/*
 * Builds a touch stick on a canvas, moves a simulated finger over it and checks the values, knob
 * position, visibility and release events that result. The fixture nests a background in the touch
 * area and a knob in the background, puts a button elsewhere on the canvas and connects a counter
 * to the release event. Finger and axis changes are followed by a Step before their effect is
 * read, so the order is input, frame, check. Finger positions and the background size share one
 * unit, which lets the expected values be worked out from BgSize.
 */
#include <gtest/gtest.h>

#include "navigation/TouchManager.h"
#include "navigation/VirtualJoystick.h"
#include "platform/ui/UiFixture.h"

namespace {

struct ReleaseCounter {
    int count = 0;
    void OnRelease() { ++count; }
};

class VirtualJoystickTest : public UiFixture {
protected:
    static constexpr float BgSize = 200.0f;

    void SetUp() override {
        UiFixture::SetUp();
        scene->BeginBuild();
        GameObject* canvas = MakeCanvas();
        area = scene->CreateObject("Stick", canvas->transform());
        area->AddComponent<RectTransform>()->Stretch();
        area->AddComponent<UiImage>()->SetColor(Color(1, 1, 1, 0));
        group = area->AddComponent<CanvasGroup>();
        // The nesting matters: the background is the area's first child and the knob the
        // background's first child. Wire passes just the group, so the stick has to find both
        // parts by that order.
        GameObject* bg = scene->CreateObject("Bg", area->transform());
        bg->AddComponent<RectTransform>()->Place(Vector2(0.5f), Vector2(0), Vector2(BgSize));
        GameObject* knob = scene->CreateObject("Knob", bg->transform());
        knob->AddComponent<RectTransform>()->Place(Vector2(0.5f), Vector2(0), Vector2(80));
        stick = area->AddComponent<VirtualJoystick>();
        stick->Wire({group});
        // A HUD button above the stick's area.
        button = MakeImage(canvas, "Button", Vector2(600, 1200), Vector2(100))->AddComponent<Button>();
        scene->EndBuild();
        releaseEvents = stick->TouchInputEvent.Subscribe(&releases, &ReleaseCounter::OnRelease);
        stick->SetIsEnableTouch(true);
    }

    Vector3 Value() const { return stick->InputVector(); }
    // The anchored position is relative to the background, so the expected knob offsets hold
    // wherever the press has moved the background.
    Vector2 Knob() const { return stick->joystickTransform->AnchoredPosition(); }

    GameObject* area = nullptr;
    CanvasGroup* group = nullptr;
    VirtualJoystick* stick = nullptr;
    Subscription releaseEvents;
    Button* button = nullptr;
    ReleaseCounter releases;
};

TEST_F(VirtualJoystickTest, DefaultsItsPartsToTheFirstChildren) {
    ASSERT_NE(stick->bgTransform, nullptr);
    EXPECT_EQ(stick->bgTransform->gameObject()->Name(), "Bg");
    ASSERT_NE(stick->joystickTransform, nullptr);
    EXPECT_EQ(stick->joystickTransform->gameObject()->Name(), "Knob");
    // Before any touch the direction is forward, not zero. A press at the centre then sets it to
    // zero, as the next test shows.
    EXPECT_EQ(stick->CurrentDirection(), Vector3(0, 0, 1));
    EXPECT_NE(TouchManager::Instance(), nullptr);
}

TEST_F(VirtualJoystickTest, ThePressPutsTheBackgroundUnderTheFingerAndTheCentreGivesZero) {
    const Vector2 p(200, 300);
    thumb->PressAt(p);
    Step();
    EXPECT_TRUE(stick->touched);
    EXPECT_NEAR(stick->bgTransform->Position().x, p.x, 1e-3);
    EXPECT_NEAR(stick->bgTransform->Position().y, p.y, 1e-3);
    EXPECT_EQ(Value(), Vector3(0));
    EXPECT_EQ(stick->CurrentDirection(), Vector3(0));
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    // The fade-in takes time, so full opacity is checked after 0.6 s and not straight after the
    // press.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);  // faded in
}

TEST_F(VirtualJoystickTest, DragValuesFollowTheBackgroundsSize) {
    const Vector2 p(300, 400);
    struct Case {
        Vector2 offset;  // in background sizes
        Vector3 value;
        float distance;
        Vector2 knob;
    };
    // Expected knob offset at full deflection; the partial cases scale it by their distance, so
    // half deflection gives half the travel.
    const float travel = BgSize * VirtualJoystick::KnobTravel;
    const Case cases[] = {
        {{2, 0}, {1, 0, 0}, 1.0f, {travel, 0}},     // far away: clamped, knob at 40 %
        {{0, 0.5f}, {0, 0, 1}, 1.0f, {0, travel}},  // at the rim straight up
        {{-0.25f, 0}, {-0.5f, 0, 0}, 0.5f, {-travel * 0.5f, 0}},
        {{0.01f, 0}, {0.02f, 0, 0}, 0.02f, {travel * 0.02f, 0}},  // no dead zone
    };
    thumb->PressAt(p);
    Step();
    for (const Case& c : cases) {
        // Offsets are measured from the press point and not from the previous case. For -0.25 the
        // finger is 50 units left of it; half the background is 100 units, so the value is -0.5.
        thumb->MoveTo(p + c.offset * BgSize);
        Step();
        EXPECT_NEAR(Value().x, c.value.x, 1e-4) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(Value().z, c.value.z, 1e-4);
        EXPECT_EQ(Value().y, 0.0f);
        EXPECT_NEAR(stick->InputVectorDistance(), c.distance, 1e-4);
        EXPECT_NEAR(Knob().x, c.knob.x, 1e-3);
        EXPECT_NEAR(Knob().y, c.knob.y, 1e-3);
    }
    // The axis still shows the last case: 2 units out of 100 give 0.02.
    EXPECT_NEAR(stick->Horizontal(), 0.02f, 1e-4);
}

TEST_F(VirtualJoystickTest, ReleaseRaisesTheEventClearsTheStickAndKeepsTheLastDirection) {
    thumb->PressAt(Vector2(300, 400));
    Step();
    // 100 units straight up is half the background size, which is full deflection along z.
    thumb->MoveTo(Vector2(300, 500));
    Step();
    thumb->Release();
    Step();
    EXPECT_EQ(releases.count, 1);
    EXPECT_FALSE(stick->touched);
    EXPECT_EQ(Value(), Vector3(0));
    EXPECT_EQ(Knob(), Vector2(0));
    EXPECT_EQ(stick->bgTransform->AnchoredPosition(), Vector2(0));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // Forward is also the starting direction, but the press at the centre had zeroed it, so this 1
    // must come from the drag.
    EXPECT_NEAR(stick->CurrentDirection().z, 1.0f, 1e-4);
}

TEST_F(VirtualJoystickTest, APressOnAButtonDoesNotEngageButItsReleaseStillCounts) {
    // This is the button's own position. The finger then slides off it onto the free area, and the
    // stick must stay idle because the touch began on the button.
    thumb->PressAt(Vector2(600, 1200));
    Step();
    EXPECT_FALSE(stick->touched);
    thumb->MoveTo(Vector2(100, 100));
    Step();
    EXPECT_EQ(Value(), Vector3(0));
    thumb->Release();
    Step();
    EXPECT_EQ(releases.count, 1);
}

TEST_F(VirtualJoystickTest, DisabledTheStickIsHiddenAndTheAxesSteer) {
    thumb->PressAt(Vector2(300, 400));
    Step();
    thumb->MoveTo(Vector2(400, 400));
    Step();
    // Touch is switched off in mid-drag with the finger still down and the stick fully deflected,
    // so the value has to be cleared without a release.
    stick->SetIsEnableTouch(false);
    Step();
    EXPECT_EQ(Value(), Vector3(0));
    EXPECT_FALSE(stick->touched);
    thumb->Release();
    Step();
    EXPECT_EQ(releases.count, 0);  // no strike while the stick does not work

    thumb->SetAxis("Horizontal", -1.0f);
    thumb->SetAxis("Vertical", 0.5f);
    Step();
    // The axis values come through as set, without being scaled to unit length: (-1, 0.5) is
    // longer than 1.
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
}

TEST_F(VirtualJoystickTest, TheTouchRecorderKeepsEachFingersLatestRecord) {
    TouchManager* touches = TouchManager::Instance();
    thumb->PressAt(Vector2(10, 10));
    Step();
    thumb->MoveTo(Vector2(20, 30));
    Step();
    // The entry is confirmed before the lookup, since indexing a standard map with an absent key
    // would create one.
    ASSERT_EQ(touches->TouchDictionary.count(0), 1u);
    EXPECT_EQ(touches->TouchDictionary[0].position, Vector2(20, 30));
    thumb->Release();
    Step(2);
    EXPECT_EQ(touches->TouchDictionary.size(), 1u);  // kept after the finger lifts
}

}  // namespace
