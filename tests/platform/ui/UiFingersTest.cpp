// A second finger taps the UI's buttons while the first one holds the pointer (steering).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/UiFixture.h"

namespace {

// Touches as a phone reports them, one frame at a time; the pointer follows the primary finger.
class Fingers : public InputBackend {
public:
    std::vector<Touch> next;
    void BeginFrame(InputState& state) override {
        bool held = false;
        state.touches = next;
        for (const Touch& t : next) {
            if (!t.primary) continue;
            held = t.phase != TouchPhase::Ended;
            state.pointerPosition = t.position;
        }
        state.pointerDown = held && !state.pointerHeld;
        state.pointerUp = !held && state.pointerHeld;
        state.pointerHeld = held;
        // Ended fingers are reported once.
        std::erase_if(next, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
        for (Touch& t : next) t.phase = TouchPhase::Stationary;
    }
};

struct Clicks {
    int count = 0;
    void OnClick() { ++count; }
};

class UiFingersTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        fingers = std::make_shared<Fingers>();
        Input::Use(fingers);
        GameObject* canvas = MakeCanvas();
        a = MakeImage(canvas, "A", Vector2(200, 1000), Vector2(120))->AddComponent<Button>();
        b = MakeImage(canvas, "B", Vector2(500, 1000), Vector2(120))->AddComponent<Button>();
        a->Bind(&clicksA, &Clicks::OnClick);
        b->Bind(&clicksB, &Clicks::OnClick);
    }
    void Finger(int id, Vector2 at, TouchPhase phase, bool primary = false) {
        for (Touch& t : fingers->next) {
            if (t.fingerId != id) continue;
            t.position = at;
            t.phase = phase;
            return;
        }
        fingers->next.push_back({id, at, phase, primary});
    }
    std::shared_ptr<Fingers> fingers;
    Button* a = nullptr;
    Button* b = nullptr;
    Clicks clicksA, clicksB;
};

TEST_F(UiFingersTest, ASecondFingerTapsAButtonWhileTheFirstHoldsThePointer) {
    Finger(0, Vector2(360, 300), TouchPhase::Began, true);
    Step();
    ASSERT_TRUE(Input::GetMouseButton(0));
    Finger(1, Vector2(200, 1000), TouchPhase::Began);
    Step();
    Finger(1, Vector2(205, 1005), TouchPhase::Ended);
    Step();
    EXPECT_EQ(clicksA.count, 1);
    EXPECT_TRUE(Input::GetMouseButton(0));  // the first finger still steers

    // Down on A, up on B: no click; down and up within one frame on B: a click.
    Finger(2, Vector2(200, 1000), TouchPhase::Began);
    Step();
    Finger(2, Vector2(500, 1000), TouchPhase::Ended);
    Step();
    fingers->next.push_back({3, Vector2(500, 1000), TouchPhase::Ended, false});
    Step();
    EXPECT_EQ(clicksA.count, 1);
    EXPECT_EQ(clicksB.count, 1);
}

TEST_F(UiFingersTest, ThePrimaryFingerClicksOnceThroughThePointer) {
    Finger(0, Vector2(200, 1000), TouchPhase::Began, true);
    Step();
    Finger(0, Vector2(200, 1000), TouchPhase::Ended);
    Step(2);
    EXPECT_EQ(clicksA.count, 1);
}

}  // namespace
