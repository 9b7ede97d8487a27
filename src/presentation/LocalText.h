#pragma once
// A label (or a name field's placeholder) written from the string table, so that switching the
// language on the settings page rewrites every fixed text on screen at once.
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "presentation/GameStrings.h"

class Scene;
class UiInputField;
class UiText;

class LocalText : public Component {
public:
    // Set by the screen builder: the entry, and the label or the name field it writes (one of
    // the two).
    struct Wiring {
        GameStrings::Id id = GameStrings::Id::Title;
        UiText* text = nullptr;
        UiInputField* field = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }

    // Writes the current language's text.
    void Apply() const;
    // Every LocalText of the scene, in the current language.
    static void ApplyAll(const Scene& scene);

private:
    Wiring _wired;
};

// A text for the screen builder: a fixed string (numbers, names) or an entry of the table. Its
// constructors are implicit on purpose, so that the builder takes either where a text goes; it
// lives only for the builder's call.
struct Say {
    Say(std::string_view s) : text(s) {}
    Say(const char* s) : text(s) {}
    Say(const std::string& s) : text(s) {}
    Say(GameStrings::Id entry) : text(GameStrings::Text(entry)), id(entry), local(true) {}
    std::string_view text;
    GameStrings::Id id = GameStrings::Id::Title;
    bool local = false;
};
