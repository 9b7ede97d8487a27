#include "platform/web/BrowserTextField.h"

#include <emscripten.h>

#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/web/PageBridge.h"
#include "platform/window/Screen.h"

BrowserTextField::~BrowserTextField() {
    if (_shown) haulers_page_hide_text_input();
}

void BrowserTextField::LateUpdate(float /*dt*/) {
    UiInputField* field = UiSystem::Get().Focused();
    if (field && !field->IsFocused()) field = nullptr;
    if (field == _shown) return;
    _shown = field;
    if (!field || !field->Rect()) {
        haulers_page_hide_text_input();
        return;
    }
    // Screen coordinates (origin bottom left) to the canvas's pixels (origin top left).
    UiRect r = field->Rect()->ScreenRect();
    PixelRect v = Screen::Viewport();
    float sx = static_cast<float>(v.w) / static_cast<float>(Screen::Width());
    float sy = static_cast<float>(v.h) / static_cast<float>(Screen::Height());
    float left = static_cast<float>(v.x) + r.min.x * sx;
    float top = static_cast<float>(v.y) + (static_cast<float>(Screen::Height()) - r.max.y) * sy;
    haulers_page_show_text_input(left, top, r.Size().x * sx, r.Size().y * sy, field->text().c_str(),
                                 field->CharacterLimit());
}

void BrowserTextField::SetText(const char* utf8) {
    UiInputField* field = UiSystem::Get().Focused();
    // The field cleans what it is given (control characters, length) as it does for keys.
    if (field && field->IsFocused() && utf8) field->SetText(utf8);
}

void BrowserTextField::EndEdit() {
    UiInputField* field = UiSystem::Get().Focused();
    if (field) field->Unfocus();
}

extern "C" {
EMSCRIPTEN_KEEPALIVE void haulers_text_field_input(const char* utf8) { BrowserTextField::SetText(utf8); }
EMSCRIPTEN_KEEPALIVE void haulers_text_field_end() { BrowserTextField::EndEdit(); }
}
