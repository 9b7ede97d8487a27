#pragma once
// The phone's keyboard for the UI's text fields: while a field has the focus, a DOM input lies
// over it, so that the browser opens its keyboard (and its IME: Chinese names compose there).
// What the input holds is fed into the field; Return or leaving the input ends the editing.
#include <string>

#include "platform/app/App.h"

class UiInputField;

class BrowserTextField : public AppService {
public:
    ~BrowserTextField() override;
    ServiceSlot Slot() const override { return ServiceSlot::PageFields; }
    void LateUpdate(float dt) override;

    // From the page.
    static void SetText(const char* utf8);
    static void EndEdit();

private:
    UiInputField* _shown = nullptr;
};
