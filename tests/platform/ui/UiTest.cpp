#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiFont.h"

namespace {

struct Counter {
    int clicks = 0;
    void OnClick() { ++clicks; }
};

class UiLayoutTest : public UiFixture {};

TEST_F(UiLayoutTest, AnchorsPivotAndScaleGiveScreenRectangles) {
    GameObject* canvas = MakeCanvas();
    GameObject* corner = scene->CreateObject("Corner", canvas->transform());
    auto* rt = corner->AddComponent<RectTransform>();
    rt->Place(Vector2(1, 1), Vector2(-20, -30), Vector2(100, 50), Vector2(1, 1));
    UiRect r = rt->ScreenRect();
    EXPECT_FLOAT_EQ(r.max.x, 700);
    EXPECT_FLOAT_EQ(r.max.y, 1250);
    EXPECT_FLOAT_EQ(r.min.x, 600);
    EXPECT_FLOAT_EQ(r.min.y, 1200);

    // A child stretched inside with an inset follows its parent.
    GameObject* inner = scene->CreateObject("Inner", corner->transform());
    auto* in = inner->AddComponent<RectTransform>();
    in->Stretch(10);
    EXPECT_FLOAT_EQ(in->ScreenRect().min.x, 610);
    EXPECT_FLOAT_EQ(in->Size().x, 80);

    // Twice the reference resolution: everything scales by two, the size in reference pixels
    // stays.
    Screen::SetResolution(1440, 2560, false);
    EXPECT_FLOAT_EQ(rt->ScreenRect().min.x, 1200);
    EXPECT_FLOAT_EQ(rt->ScreenSize().x, 200);
    EXPECT_FLOAT_EQ(rt->Size().x, 100);

    // Moving the pivot to a screen point.
    rt->SetPosition(Vector2(720, 1280));
    EXPECT_NEAR(rt->Position().x, 720, 1e-3);
    EXPECT_NEAR(rt->Position().y, 1280, 1e-3);
}

TEST_F(UiLayoutTest, TallerScreenKeepsTheWidthAndExtendsTheCanvas) {
    Screen::SetResolution(720, 1560, false);
    GameObject* canvas = MakeCanvas();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->Size().y, 1560);
}

// An element's rectangle follows its hierarchy as it changes: moved under another parent, given
// a rectangle of its own above it, or put under a canvas after it was first laid out.
TEST_F(UiLayoutTest, RectanglesFollowANewParentAndANewCanvas) {
    GameObject* canvas = MakeCanvas();
    GameObject* left = MakeImage(canvas, "Left", Vector2(100, 640), Vector2(200, 200));
    GameObject* right = MakeImage(canvas, "Right", Vector2(600, 640), Vector2(200, 200));
    GameObject* child = MakeImage(left, "Child", Vector2(0), Vector2(20, 20));
    auto* rt = child->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rt->ScreenRect().min.x, -10);  // at the bottom left of its parent
    child->transform()->SetParent(right->transform(), false);
    EXPECT_FLOAT_EQ(rt->ScreenRect().min.x, 490);
    EXPECT_EQ(rt->GetCanvas(), canvas->GetComponent<Canvas>());

    // A loose element lays out against the reference screen until it is given a canvas.
    GameObject* loose = scene->CreateObject("Loose");
    loose->AddComponent<RectTransform>()->Stretch();
    GameObject* inside = MakeImage(loose, "Inside", Vector2(10, 10), Vector2(20, 20));
    auto* in = inside->GetComponent<RectTransform>();
    EXPECT_EQ(in->GetCanvas(), nullptr);
    Screen::SetResolution(1440, 2560, false);
    EXPECT_FLOAT_EQ(in->ScreenRect().min.x, 0);
    Canvas* late = loose->AddComponent<Canvas>();
    EXPECT_EQ(in->GetCanvas(), late);
    EXPECT_FLOAT_EQ(in->ScreenRect().min.x, 0);
    EXPECT_FLOAT_EQ(in->ScreenRect().max.x, 40);  // now scaled by its canvas
}

class UiHitTest : public UiFixture {};

TEST_F(UiHitTest, ResultsComeTopMostFirstAndSkipWhatTouchesPassThrough) {
    GameObject* canvas = MakeCanvas();
    GameObject* back = MakeImage(canvas, "Back", Vector2(360, 640), Vector2(400));
    GameObject* front = MakeImage(canvas, "Front", Vector2(360, 640), Vector2(200));
    GameObject* child = MakeImage(back, "ChildOfBack", Vector2(160, 160), Vector2(100));  // inside Back's rect
    std::vector<UiRaycastResult> hits;

    UiSystem::RaycastAll(Vector2(360, 640), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, front);
    EXPECT_EQ(hits[1].gameObject, child);  // a child draws over its parent
    EXPECT_EQ(hits[2].gameObject, back);

    // A panel group that lets touches through hides its whole subtree from the hit test, an
    // inactive object and a graphic that is no touch target are skipped.
    back->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    front->GetComponent<UiImage>()->SetRaycastTarget(false);
    UiSystem::RaycastAll(Vector2(360, 640), hits);
    EXPECT_TRUE(hits.empty());

    back->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    child->SetActive(false);
    UiSystem::RaycastAll(Vector2(360, 640), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, back);

    // Outside every rectangle.
    UiSystem::RaycastAll(Vector2(5, 5), hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(UiHitTest, LaterCanvasesAndHigherSortingOrdersAreOnTop) {
    GameObject* a = MakeCanvas();
    GameObject* b = MakeCanvas();
    GameObject* inA = MakeImage(a, "A", Vector2(100), Vector2(50));
    GameObject* inB = MakeImage(b, "B", Vector2(100), Vector2(50));
    EXPECT_EQ(UiSystem::TopMost(Vector2(100)), inB);
    a->GetComponent<Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(UiSystem::TopMost(Vector2(100)), inA);
}

class UiButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        a = MakeImage(canvas, "A", Vector2(200, 200), Vector2(120))->AddComponent<Button>();
        b = MakeImage(canvas, "B", Vector2(500, 200), Vector2(120))->AddComponent<Button>();
        a->Bind(&countA, &Counter::OnClick);
        b->Bind(&countB, &Counter::OnClick);
    }
    Button* a = nullptr;
    Button* b = nullptr;
    Counter countA, countB;
};

TEST_F(UiButtonTest, AClickIsAPressAndAReleaseOnTheSameButton) {
    Tap(Vector2(200, 200));
    EXPECT_EQ(countA.clicks, 1);
    EXPECT_EQ(countB.clicks, 0);

    // Pressed on A, released on B: neither clicks.
    thumb->PressAt(Vector2(200, 200));
    Step();
    EXPECT_TRUE(a->Pressed());
    thumb->MoveTo(Vector2(500, 200));
    thumb->Release();
    Step();
    EXPECT_FALSE(a->Pressed());
    EXPECT_EQ(countA.clicks, 1);
    EXPECT_EQ(countB.clicks, 0);

    // A press that slides off and back on still clicks.
    thumb->PressAt(Vector2(500, 200));
    Step();
    thumb->MoveTo(Vector2(10, 10));
    Step();
    thumb->MoveTo(Vector2(510, 210));
    thumb->Release();
    Step();
    EXPECT_EQ(countB.clicks, 1);
}

TEST_F(UiButtonTest, ButtonsIgnoreTouchesWhileTheyOrTheirGroupsAreNotInteractable) {
    a->SetInteractable(false);
    Tap(Vector2(200, 200));
    EXPECT_EQ(countA.clicks, 0);

    b->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap(Vector2(500, 200));
    EXPECT_EQ(countB.clicks, 0);

    // A button switched off while held does not click on the release.
    a->SetInteractable(true);
    thumb->PressAt(Vector2(200, 200));
    Step();
    a->gameObject()->SetActive(false);
    thumb->Release();
    Step();
    a->gameObject()->SetActive(true);
    EXPECT_EQ(countA.clicks, 0);
}

TEST_F(UiButtonTest, ATouchOnAButtonsChildClicksTheButton) {
    GameObject* icon = MakeImage(a->gameObject(), "Icon", Vector2(60, 60), Vector2(40));
    ASSERT_EQ(UiSystem::TopMost(Vector2(200, 200)), icon);
    Tap(Vector2(200, 200));
    EXPECT_EQ(countA.clicks, 1);
}

class UiInputFieldTest : public UiFixture {};

TEST(UiInputFieldSanitize, DropsControlCharactersAndMalformedBytesAndKeepsTwelveCharacters) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Alice", "Alice"},
        {"A\tB\nC\x7f"
         "D",
         "ABCD"},
        {"\xc2\x85X", "X"},                                          // C1 control (NEL)
        {"abcdefghijklmnop", "abcdefghijkl"},                        // cut at twelve
        {"兔兔兔兔兔兔兔兔兔兔兔兔兔", "兔兔兔兔兔兔兔兔兔兔兔兔"},  // twelve code points, not bytes
        {"ok\xff\xfe!", "ok!"},                                      // stray bytes
        {"\xe5\x85", ""},                                            // a truncated sequence
        {"\xef\xbf\xbd", "\xef\xbf\xbd"},                            // a real replacement character stays
    };
    for (const Case& c : cases) EXPECT_EQ(UiInputField::Sanitize(c.in, 12), c.out) << c.in;
}

TEST_F(UiInputFieldTest, ClickFocusesTypingAppendsAndBackspaceRemovesWholeCharacters) {
    GameObject* canvas = MakeCanvas();
    GameObject* o = scene->CreateObject("Name", canvas->transform());
    o->AddComponent<RectTransform>()->Place(Vector2(0), Vector2(360, 400), Vector2(400, 96));
    auto* field = o->AddComponent<UiInputField>();

    thumb->Type("ignored");  // not focused yet
    Step();
    EXPECT_EQ(field->text(), "");

    Tap(Vector2(360, 400));
    ASSERT_TRUE(field->IsFocused());
    thumb->Type("图图\x01x");
    Step();
    EXPECT_EQ(field->text(), "图图x");
    thumb->PressKey(Key::Backspace);
    thumb->ReleaseKey(Key::Backspace);
    Step();
    thumb->PressKey(Key::Backspace);
    Step();
    EXPECT_EQ(field->text(), "图");

    // A press elsewhere ends editing.
    Tap(Vector2(10, 10));
    EXPECT_FALSE(field->IsFocused());
    thumb->Type("z");
    Step();
    EXPECT_EQ(field->text(), "图");
}

class UiDrawTest : public UiFixture {};

TEST_F(UiDrawTest, VisibleElementsProduceQuadsWithTheirGroupsAlpha) {
    GameObject* canvas = MakeCanvas();
    GameObject* page = scene->CreateObject("Page", canvas->transform());
    page->AddComponent<RectTransform>()->Stretch();
    auto* group = page->AddComponent<CanvasGroup>();
    GameObject* img = MakeImage(page, "Img", Vector2(100, 100), Vector2(50));
    img->GetComponent<UiImage>()->SetColor(Color(1, 0, 0, 0.8f));

    UiDrawList list;
    group->SetAlpha(0.5f);
    UiSystem::BuildDrawList(list);
    ASSERT_EQ(list.Quads.size(), 1u);
    EXPECT_FLOAT_EQ(list.Quads[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.Quads[0].rect.min.x, 75);

    group->SetAlpha(0);
    UiSystem::BuildDrawList(list);
    EXPECT_TRUE(list.Quads.empty());

    // Text draws one quad per visible glyph from the font atlas.
    group->SetAlpha(1);
    GameObject* label = scene->CreateObject("Label", page->transform());
    label->AddComponent<RectTransform>()->Place(Vector2(0), Vector2(300, 300), Vector2(300, 80));
    label->AddComponent<UiText>()->SetText("开始 60");
    UiSystem::BuildDrawList(list);
    int glyphs = 0;
    for (const UiQuad& q : list.Quads) glyphs += q.texture == UiTexture::Font ? 1 : 0;
    EXPECT_EQ(glyphs, 4);
}

TEST(UiFontTest, MissingGlyphDrawsAPlaceholderAndIsLoggedOnce) {
    UiFont& font = UiFont::Get();
    std::string error;
    ASSERT_TRUE(font.Load(&error)) << error;
    // A private-use code point no font of ours covers.
    const uint32_t missing = 0xF8FF;
    ASSERT_FALSE(font.HasGlyph(missing));
    Log::StartCapture();
    const FontGlyph& g = font.Glyph(missing);
    font.Glyph(missing);
    auto lines = Log::StopCapture();
    EXPECT_TRUE(g.missing);
    EXPECT_GT(g.x1, g.x0);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(UiFontTest, BakingAGlyphGrowsTheAtlasVersion) {
    UiFont& font = UiFont::Get();
    ASSERT_TRUE(font.Load());
    uint32_t before = font.Version();
    const FontGlyph& g = font.Glyph(0x9F99);  // 龙
    EXPECT_FALSE(g.missing);
    EXPECT_GT(font.Version(), before);
    uint32_t after = font.Version();
    font.Glyph(0x9F99);
    EXPECT_EQ(font.Version(), after);
}

}  // namespace
