/*
 * Looks up a label's entry in the string table and writes it to the wired text or placeholder; the
 * scene-wide pass skips objects without this component.
 */
#include "presentation/LocalText.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

void LocalText::Apply() const {
    std::string_view s = GameStrings::Text(_wired.id);
    if (_wired.text) _wired.text->SetText(s);
    if (_wired.field) _wired.field->SetPlaceholder(s);
}

void LocalText::ApplyAll(const Scene& scene) {
    for (const auto& obj : scene.Objects()) {
        if (const LocalText* t = obj->GetComponent<LocalText>()) t->Apply();
    }
}
