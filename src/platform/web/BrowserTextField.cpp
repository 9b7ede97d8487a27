/*
 * Compares the focused UI field with the one last handed to the page in each LateUpdate, and calls
 * the page only when they differ, so its input is placed and filled once per change of focus.
 * Typed text and the end of editing come back through the exported functions, and go to whichever
 * field has the focus at that moment, not to _shown.
 */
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
    UiRect r = field->Rect()->ScreenRect();
    // Screen y points up, so the field's top edge is max.y, while the page measures downwards from
    // the top.
    Vector2 topLeft = Screen::ScreenToWindow(Vector2(r.min.x, r.max.y));
    Vector2 bottomRight = Screen::ScreenToWindow(Vector2(r.max.x, r.min.y));
    haulers_page_show_text_input(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
                                 field->text().c_str(), field->CharacterLimit());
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
