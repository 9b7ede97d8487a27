#include "presentation/WorldLabelGuard.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

namespace {
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

void WorldLabelGuard::Awake() {
    if (_registered) return;
    App::Get().AddService(this);
    _registered = true;
}

void WorldLabelGuard::OnDestroy() {
    if (!_registered) return;
    App::Get().RemoveService(this);
    _registered = false;
}

void WorldLabelGuard::LateUpdate(float /*dt*/) { Refresh(); }

bool WorldLabelGuard::LabelRect(const TextMesh* label, UiRect& rect) {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    const Transform* t = label->gameObject()->transform();
    Vector3 at = t->Position();
    float half = label->CharacterSize() * std::max(0.01f, t->LossyScale().y) * 0.5f;
    Vector3 up = camera->transform()->Up();
    Vector3 top = camera->WorldToScreenPoint(at + up * half);
    Vector3 bottom = camera->WorldToScreenPoint(at - up * half);
    if (top.z <= 0 || bottom.z <= 0) return false;
    float h = std::abs(top.y - bottom.y);
    // Chinese glyphs are about as wide as they are high, digits and letters about 0.6 of that.
    float w = 0;
    for (unsigned char c : label->Text()) {
        if ((c & 0xC0) == 0x80) continue;
        w += c < 0x80 ? 0.6f : 1.0f;
    }
    w = std::max(w, 0.6f) * h;
    float cx = (top.x + bottom.x) * 0.5f, cy = (top.y + bottom.y) * 0.5f;
    rect = UiRect{{cx - w * 0.5f, cy - h * 0.5f}, {cx + w * 0.5f, cy + h * 0.5f}};
    return true;
}

void WorldLabelGuard::CollectCovers() {
    _covers.clear();
    if (!_canvas) return;
    std::vector<const Transform*> stack{_canvas};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject* obj = t->gameObject();
        if (!obj->ActiveInHierarchy()) continue;
        for (const Transform* child : t->Children()) stack.push_back(child);
        const Graphic* g = obj->GetComponent<Graphic>();
        const RectTransform* rect = obj->GetComponent<RectTransform>();
        if (!g || !rect || !UiVisible(g)) continue;
        if (g->GetColor().a * UiGroupAlpha(obj) < CoveringOpacity) continue;
        _covers.push_back(rect->ScreenRect());
    }
}

bool WorldLabelGuard::Fit(TextMesh* label, float toWindow, UiRect& r) {
    auto [it, added] = _ownSize.try_emplace(label, label->CharacterSize());
    float own = it->second;
    label->SetCharacterSize(own);
    if (!LabelRect(label, r)) return false;
    float h = r.Size().y;
    float k = 1;
    if (h > static_cast<float>(UiFont::BakePixels)) k = static_cast<float>(UiFont::BakePixels) / h;
    if (label == _playerLabel && h * toWindow < PlayerMinWindowPixels && h > 0)
        k = std::min(PlayerMinWindowPixels / (h * toWindow), static_cast<float>(UiFont::BakePixels) / h);
    if (k != 1) {
        label->SetCharacterSize(own * k);
        Vector2 c = r.Center(), half = r.Size() * (0.5f * k);
        r = UiRect{c - half, c + half};
    }
    return true;
}

bool WorldLabelGuard::Hidden(const TextMesh* label, const UiRect& r, float toWindow) const {
    // A home's counter tells something from the home's first piece of that kind on.
    if (label->gameObject()->Name() == "CountLabel" && label->Text() == "0") return true;
    if (r.Size().y * toWindow + 1e-3f < MinWindowPixels) return true;
    return std::any_of(_covers.begin(), _covers.end(), [&](const UiRect& c) { return Overlap(c, r); });
}

void WorldLabelGuard::Refresh() {
    CollectCovers();
    float toWindow = static_cast<float>(Screen::Viewport().h) / static_cast<float>(std::max(1, Screen::Height()));
    for (TextMesh* label : TextMesh::All()) {
        if (!label->gameObject()) continue;
        UiRect r;
        bool inFront = Fit(label, toWindow, r);
        label->SetEnabled(inFront && !Hidden(label, r, toWindow));
    }
}
