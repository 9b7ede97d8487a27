#pragma once
// Screen metrics and the pointer-over-UI queries. At creation it fixes the frame rate at 60,
// keeps itself across scene loads and fits the render resolution: one side matches the
// portrait reference size of 720 x 1280, the other keeps the screen's aspect.
#include <vector>

#include "core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/ui/UiSystem.h"

class Manager : public Singleton<Manager> {
public:
    static constexpr float ReferenceWidth = 720.0f;
    static constexpr float ReferenceHeight = 1280.0f;
    static constexpr float ReferenceAspect = 1.7777778f;
    static constexpr int TargetFrameRate = 60;

    void Awake() override;

    bool IsPointerOverUIObject();
    bool IsPointerOverUIObject(const Vector2& pos);
    GameObject* GetPointerOverUIObject();
    GameObject* GetPointerOverUIObject(const Vector2& pos);

    float screenWidth = 0, screenHeight = 0;
    float screenHalfWidth = 0, screenHalfHeight = 0;
    float screenRate = 0;
    float standardRate = 0;
    Vector3 top{0}, bottom{0}, right{0}, left{0};
    Vector3 rightTop{0}, rightBottom{0}, leftTop{0}, leftBottom{0};

    // The metrics for a screen of w x h pixels, and the render size to ask for.
    struct Fit {
        float screenWidth, screenHeight, screenRate, standardRate;
        int renderWidth, renderHeight;
    };
    static Fit FitResolution(float w, float h);

private:
    void ResolutionSetting();

    std::vector<UiRaycastResult> _results;
};
