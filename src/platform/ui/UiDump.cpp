/*
 * Writes what is on screen as one JSON object per line: a head with sizes and time, then the
 * visible UI elements canvas by canvas in sorting order, then the 3D labels. One WindowMap is made
 * per dump and shared by both writers, so all rectangles are in the same window pixels. Write
 * returns the number of lines after the head; WriteFile runs it on a file and reports failures as
 * text.
 */
#include "platform/ui/UiDump.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

namespace UiCanvases {
std::vector<Canvas*>& All();
}

namespace {

// Below this the element is not seen.
constexpr float VisibleOpacity = 0.01f;

// Screen pixels (origin bottom left) to window pixels (origin top left), through the letterbox.
struct WindowMap {
    // sx and sy read vp in their initialisers, and members are initialised in declaration order,
    // so vp must stay first.
    PixelRect vp = Screen::Viewport();
    // A viewport 360 wide for a screen 720 wide gives 0.5. A viewport without size maps one to
    // one, and a screen size of 0 counts as 1 to avoid dividing by zero.
    float sx = vp.w > 0 ? static_cast<float>(vp.w) / static_cast<float>(std::max(1, Screen::Width())) : 1.0f;
    float sy = vp.h > 0 ? static_cast<float>(vp.h) / static_cast<float>(std::max(1, Screen::Height())) : 1.0f;

    nlohmann::ordered_json Rect(const UiRect& r) const {
        float x = static_cast<float>(vp.x) + r.min.x * sx;
        // The rectangle's upper edge becomes its distance from the top: on a screen 1280 high with
        // sy 0.5, max.y = 1180 gives 50 below the viewport's top.
        float y = static_cast<float>(vp.y) + (static_cast<float>(Screen::Height()) - r.max.y) * sy;
        return {Round(x), Round(y), Round(r.Size().x * sx), Round(r.Size().y * sy)};
    }
    // One decimal is plenty for pixels and keeps the lines short.
    static double Round(double v, double perUnit = 10) { return std::round(v * perUnit) / perUnit; }
};

std::string PathOf(const GameObject* obj, const GameObject* root) {
    std::string path = obj->Name();
    // Stops below root, which is left out of the path. With a null root, or when obj is root
    // itself, the walk goes on to the topmost ancestor.
    for (const Transform* t = obj->transform()->Parent(); t && t->gameObject() != root; t = t->Parent()) {
        path = t->gameObject()->Name() + "/" + path;
    }
    return path;
}

// Fills text only for labels and input fields; any other kind leaves it as the caller passed it.
// Every graphic not recognised here is reported as an image.
const char* KindOf(const Graphic* g, std::string& text) {
    if (auto* t = dynamic_cast<const UiText*>(g)) {
        text = t->text();
        return "text";
    }
    if (auto* f = dynamic_cast<const UiInputField*>(g)) {
        text = f->text();
        return "field";
    }
    if (dynamic_cast<const UiSlider*>(g)) return "slider";
    return "image";
}

void WriteCanvas(std::ostream& out, const WindowMap& map, const Canvas* canvas, int& lines) {
    const GameObject* root = canvas->gameObject();
    std::vector<const Transform*> stack{root->transform()};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject* obj = t->gameObject();
        // Skipped before its children are pushed, so an inactive object drops its whole subtree.
        if (!obj->ActiveInHierarchy()) continue;
        const auto& children = t->Children();
        // Pushed in reverse so that the first child is popped first: parents come before children
        // and siblings keep their order. This happens before the tests below, so children of an
        // object that is not listed itself are still visited.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
        const Graphic* g = obj->GetComponent<Graphic>();
        const RectTransform* rect = obj->GetComponent<RectTransform>();
        if (!g || !rect || !UiVisible(g)) continue;
        float opacity = g->GetColor().a * UiGroupAlpha(obj);
        if (opacity < VisibleOpacity) continue;
        std::string text;
        const char* kind = KindOf(g, text);
        nlohmann::ordered_json line = {{"name", PathOf(obj, root)},
                                       {"kind", kind},
                                       {"text", text},
                                       {"rect", map.Rect(rect->ScreenRect())},
                                       {"opacity", WindowMap::Round(opacity, 100)}};
        // The height of one line of text as the player sees it.
        if (auto* label = dynamic_cast<const UiText*>(g))
            line["px"] = WindowMap::Round(label->FontSize() * rect->ScaleFactor() * map.sy);
        out << line.dump() << "\n";
        ++lines;
    }
}

// A 3D label's line on screen: its centre and the projected height of one line of text (its
// width is estimated from the character count, each glyph about as wide as it is high).
void WriteWorldTexts(std::ostream& out, const WindowMap& map, int& lines) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    for (const TextMesh* label : TextMesh::All()) {
        const GameObject* obj = label->gameObject();
        if (!label->Enabled() || !obj->ActiveInHierarchy() || label->Alpha() < VisibleOpacity) continue;
        Vector3 at = obj->transform()->Position();
        // Half a line's height in world units. The floor of 0.01 also catches zero and negative
        // scales, which would otherwise collapse or flip the line.
        float half = label->CharacterSize() * std::max(0.01f, obj->transform()->LossyScale().y) * 0.5f;
        // Measured along the camera's up axis, not the label's own, so a tilted label reports the
        // height it would have facing the camera.
        Vector3 top = camera->WorldToScreenPoint(at + camera->transform()->Up() * half);
        Vector3 bottom = camera->WorldToScreenPoint(at - camera->transform()->Up() * half);
        // Both points need a positive depth; otherwise their projection gives no usable height and
        // the label is left out.
        if (top.z <= 0 || bottom.z <= 0) continue;
        float h = std::abs(top.y - bottom.y);
        size_t glyphs = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
        // points: a two-byte letter adds 1.
        for (unsigned char c : label->Text()) glyphs += (c & 0xC0) != 0x80 ? 1 : 0;
        // Five characters at a height of 20 are taken as 60 wide. An empty text counts as one
        // character, so its rectangle keeps a width.
        float w = h * static_cast<float>(std::max<size_t>(glyphs, 1)) * 0.6f;
        float cx = (top.x + bottom.x) * 0.5f, cy = (top.y + bottom.y) * 0.5f;
        UiRect r{{cx - w * 0.5f, cy - h * 0.5f}, {cx + w * 0.5f, cy + h * 0.5f}};
        // Only labels wholly off the screen are dropped; one that is partly visible keeps its full
        // rectangle, which may reach past the edges.
        if (r.max.x < 0 || r.max.y < 0 || r.min.x > static_cast<float>(Screen::Width()) ||
            r.min.y > static_cast<float>(Screen::Height())) {
            continue;
        }
        nlohmann::ordered_json line = {{"name", PathOf(obj, nullptr)},
                                       {"kind", "world"},
                                       {"text", label->Text()},
                                       {"rect", map.Rect(r)},
                                       {"opacity", WindowMap::Round(label->Alpha(), 100)},
                                       {"px", WindowMap::Round(h * map.sy)}};
        out << line.dump() << "\n";
        ++lines;
    }
}

}  // namespace

namespace UiDump {

int Write(std::ostream& out) {
    WindowMap map;
    nlohmann::ordered_json head = {{"screen", {Screen::Width(), Screen::Height()}},
                                   {"window", {Screen::WindowWidth(), Screen::WindowHeight()}},
                                   {"time", WindowMap::Round(Time::ElapsedPrecise(), 1000)}};
    out << head.dump() << "\n";
    int lines = 0;
    // A copy, so sorting leaves the shared list in its own order. The stable sort keeps canvases
    // with equal sorting orders as they stood in that list.
    std::vector<Canvas*> canvases = UiCanvases::All();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    for (const Canvas* c : canvases) {
        if (c->gameObject()->ActiveInHierarchy()) WriteCanvas(out, map, c, lines);
    }
    WriteWorldTexts(out, map, lines);
    return lines;
}

bool WriteFile(const std::string& path, std::string* error) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out) {
        if (error) *error = "--dump-ui \"" + path + "\": cannot be written: expected a writable file";
        return false;
    }
    Write(out);
    // Output is buffered, so a write error may show only when it is flushed. Without this the
    // check below could pass, and the stream's destructor would report nothing.
    out.flush();
    if (!out) {
        if (error) *error = "--dump-ui \"" + path + "\": writing failed";
        return false;
    }
    return true;
}

}  // namespace UiDump
