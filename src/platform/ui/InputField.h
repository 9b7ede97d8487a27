#pragma once
// A one-line text field (the player's name). A click focuses it; typed text is appended, the
// Backspace key removes the last character and Return or a click elsewhere ends editing.
// Control characters and malformed UTF-8 are dropped, and the text holds at most
// CharacterLimit characters (code points), whether typed or set.
#include <string>
#include <string_view>

#include "platform/events/Callback.h"
#include "platform/ui/Graphic.h"

class UiInputField : public Graphic {
public:
    static constexpr int DefaultCharacterLimit = 12;
    ~UiInputField() override;

    const std::string& text() const { return _text; }
    void SetText(std::string_view text);
    int CharacterLimit() const { return _characterLimit; }
    void SetPlaceholder(std::string_view p) { _placeholder.assign(p.data(), p.size()); }
    void SetFontSize(float size) { _fontSize = size; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool IsFocused() const { return _focused; }

    // Editing (the event system calls these; tests may too).
    void Focus();
    void Unfocus();
    void Append(std::string_view utf8);
    void Backspace();

    Callback<> OnValueChanged;
    Callback<> OnEndEdit;

    void Populate(UiDrawList& list, const UiRect& screenRect, float scale, float alpha) override;

    // The text cleaned as a field would keep it: no control characters, no malformed UTF-8, at
    // most `limit` code points.
    static std::string Sanitize(std::string_view utf8, int limit);

private:
    std::string _text;
    std::string _placeholder;
    int _characterLimit = DefaultCharacterLimit;
    float _fontSize = 40.0f;
    Color _textColor{0.15f, 0.15f, 0.2f, 1};
    bool _interactable = true;
    bool _focused = false;
};
