#include "presentation/LocalText.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

void LocalText::Apply() const {
    std::string_view s = GameStrings::Text(id);
    if (text) text->SetText(s);
    if (field) field->SetPlaceholder(s);
}

void LocalText::ApplyAll(const Scene& scene) {
    for (const auto& obj : scene.Objects()) {
        if (const LocalText* t = obj->GetComponent<LocalText>()) t->Apply();
    }
}
