/*
 * Edits and draws a single line of UTF-8 text. Typed text passes from Append through SetText to
 * Sanitize, so typing and setting obey the same limit, and OnValueChanged fires only when the kept
 * text differs. Append and Backspace do nothing without focus, whereas SetText works at any time.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/time/Time.h"
#include "platform/ui/UiDraw.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"

UiInputField::~UiInputField() { UiSystem::Get().Forget(this); }

std::string UiInputField::Sanitize(std::string_view utf8, int limit) {
    std::string out;
    out.reserve(utf8.size());
    int count = 0;
    size_t pos = 0;
    while (pos < utf8.size() && count < limit) {
        size_t begin = pos;
        uint32_t cp = 0;
        if (!UiFont::NextCodepoint(utf8, pos, cp)) break;
        // Malformed bytes decode to U+FFFD and are dropped, as are control characters (C0, DEL,
        // C1) and the line and paragraph separators.
        bool malformed = cp == 0xFFFD && !(pos - begin == 3 && static_cast<unsigned char>(utf8[begin]) == 0xEF);
        bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
        // A replacement character really present in the input takes three bytes starting with 0xEF
        // and is kept. Dropped code points do not count towards the limit.
        if (malformed || control) continue;
        out.append(utf8.substr(begin, pos - begin));
        ++count;
    }
    return out;
}

void UiInputField::SetText(std::string_view text) {
    std::string clean = Sanitize(text, _characterLimit);
    if (clean == _text) return;
    _text = std::move(clean);
    OnValueChanged.Invoke();
}

void UiInputField::Focus() {
    if (_interactable) _focused = true;
}

void UiInputField::Unfocus() {
    // OnEndEdit fires once per edit: a second call, even from within the handler, finds the focus
    // already cleared.
    if (!_focused) return;
    _focused = false;
    OnEndEdit.Invoke();
}

void UiInputField::Append(std::string_view utf8) {
    if (!_focused || utf8.empty()) return;
    std::string joined = _text;
    joined.append(utf8.data(), utf8.size());
    // Joining before cleaning applies the limit to the whole text; in a full field the extra
    // characters are cut, the text compares equal and no event fires.
    SetText(joined);
}

void UiInputField::Backspace() {
    if (!_focused || _text.empty()) return;
    // Drop the last code point: back over UTF-8 continuation bytes.
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    // For "aé" the last byte is a continuation byte, so end steps back from 2 to 1 and both bytes
    // of the accented letter go.
    _text.erase(end);
    OnValueChanged.Invoke();
}

void UiInputField::Populate(UiDrawList& list, const UiRect& rect, float scale, float alpha) {
    Color box = _color;
    box.a *= alpha;
    // The corner radius never exceeds half the height, and it doubles as the text's side padding.
    float radius = std::min(rect.Size().y * 0.5f, 24.0f * scale);
    UiDraw::Box(list, rect, radius, box);
    if (_focused) {
        Color frame(0.35f, 0.6f, 1.0f, alpha);
        UiRect under{Vector2(rect.min.x + radius, rect.min.y + 4 * scale),
                     Vector2(rect.max.x - radius, rect.min.y + 8 * scale)};
        UiDraw::Box(list, under, 0, frame);
    }
    float lineHeight = _fontSize * scale;
    float pad = radius;
    UiRect inner{Vector2(rect.min.x + pad, rect.min.y), Vector2(rect.max.x - pad, rect.max.y)};
    if (_text.empty() && !_focused) {
        Color p = _textColor;
        p.a *= 0.45f * alpha;
        UiDraw::Text(list, _placeholder, inner, lineHeight, TextAnchor::MiddleCenter, p);
        return;
    }
    Color t = _textColor;
    t.a *= alpha;
    UiDraw::Text(list, _text, inner, lineHeight, TextAnchor::MiddleCenter, t);
    // A blinking caret after the text while editing.
    if (_focused && static_cast<int>(Time::Elapsed() * 2.0f) % 2 == 0) {
        float width = UiFont::Get().Measure(_text) * lineHeight;
        float x = inner.Center().x + width * 0.5f + 2 * scale;
        float h = lineHeight * 0.45f;
        UiDraw::Box(list, UiRect{Vector2(x, inner.Center().y - h), Vector2(x + 3 * scale, inner.Center().y + h)}, 0, t);
    }
}
