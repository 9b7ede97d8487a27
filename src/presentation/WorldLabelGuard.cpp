#include "presentation/WorldLabelGuard.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Assert.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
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
    HAULERS_ASSERT(_wired.canvas, "the world-label guard is wired with the HUD's canvas before it wakes");
    App::Get().AddService(this);
}

void WorldLabelGuard::OnDestroy() { App::Get().RemoveService(this); }

void WorldLabelGuard::LateUpdate(float /*dt*/) {
    // Switched off where nobody looks at a screen (a lab match): the labels stay as they are.
    if (Enabled()) Refresh();
}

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

void WorldLabelGuard::BuildTree() {
    // The HUD's tree is made once with the scene; its parts are looked up once, here.
    _tree.clear();
    _treeBuilt = true;
    // Every label is there from the scene's build on; a label shown for the first time later in
    // the match (a home's counter from its first piece) must not grow the table then.
    const auto& labels = TextMesh::All();
    _ownSize.reserve(labels.size());
    for (const TextMesh* label : labels) _ownSize.try_emplace(label, label->CharacterSize());
    std::vector<std::pair<const Transform*, int>> stack{{_wired.canvas, -1}};
    while (!stack.empty()) {
        auto [t, parent] = stack.back();
        stack.pop_back();
        const GameObject* obj = t->gameObject();
        Node n{obj,
               obj->GetComponent<CanvasGroup>(),
               obj->GetComponent<Graphic>(),
               obj->GetComponent<RectTransform>(),
               parent,
               0};
        int index = static_cast<int>(_tree.size());
        _tree.push_back(n);
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(*it, index);
    }
    // Where each branch ends, so that a branch faded out is skipped whole.
    for (int i = static_cast<int>(_tree.size()) - 1; i >= 0; --i) {
        Node& n = _tree[static_cast<size_t>(i)];
        if (n.end == 0) n.end = i + 1;
        if (n.parent >= 0) {
            Node& p = _tree[static_cast<size_t>(n.parent)];
            p.end = std::max(p.end, n.end);
        }
    }
    _alpha.assign(_tree.size(), 0.0f);
    // At most every element covers something.
    _covers.reserve(_tree.size());
}

void WorldLabelGuard::CollectCovers() {
    _covers.clear();
    if (!_treeBuilt) BuildTree();
    // In tree order, each element's group alpha from its parent's; a branch that is switched
    // off or faded out (a hidden page) is skipped whole.
    for (size_t i = 0; i < _tree.size();) {
        const Node& n = _tree[i];
        float alpha = n.parent >= 0 ? _alpha[static_cast<size_t>(n.parent)] : 1.0f;
        if (n.group) alpha *= n.group->Alpha();
        _alpha[i] = alpha;
        if (!n.object->ActiveInHierarchy() || alpha < CoveringOpacity) {
            i = static_cast<size_t>(n.end);
            continue;
        }
        if (n.graphic && n.rect && UiVisible(n.graphic) && n.graphic->GetColor().a * alpha >= CoveringOpacity)
            _covers.push_back(n.rect->ScreenRect());
        ++i;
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

bool WorldLabelGuard::Hidden(const UiRect& r, float toWindow) const {
    if (r.Size().y * toWindow + 1e-3f < MinWindowPixels) return true;
    return std::any_of(_covers.begin(), _covers.end(), [&](const UiRect& c) { return Overlap(c, r); });
}

void WorldLabelGuard::Refresh() {
    CollectCovers();
    float toWindow = static_cast<float>(Screen::Viewport().h) / static_cast<float>(std::max(1, Screen::Height()));
    for (TextMesh* label : TextMesh::All()) {
        if (!label->gameObject()) continue;
        if (!label->gameObject()->ActiveInHierarchy()) continue;
        // A home's counter tells something from the home's first piece of that kind on.
        if (label->Text() == "0" && label->gameObject()->Name() == "CountLabel") {
            label->SetEnabled(false);
            continue;
        }
        UiRect r;
        bool inFront = Fit(label, toWindow, r);
        label->SetEnabled(inFront && !Hidden(r, toWindow));
    }
}
