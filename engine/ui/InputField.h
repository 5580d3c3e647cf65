#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Text;

/// A one-line text entry. A tap focuses it; typed text (the window's text input, or the driver's
/// `type`) is appended to the focused field, backspace takes off the last character. The value is
/// display text only: control characters and the '<' and '>' of rich-text markup are dropped,
/// malformed UTF-8 is dropped, and at most `characterLimit` characters (code points) are kept. The
/// field's Text (its own, or the first below it) shows the value, or the placeholder, fainter, while
/// the value is empty.
class InputField : public Cloneable<InputField>, public IPointerClickHandler {
public:
    static constexpr int kDefaultCharacterLimit = 12;

    /// The Text that shows the value; the Text on the same object when unset.
    Text* textComponent = nullptr;
    /// Shown while the value is empty.
    std::string placeholder;
    int characterLimit = kDefaultCharacterLimit;
    /// Called with the new value after every change.
    UIEvent<const std::string&> onValueChanged;

    const std::string& GetValue() const { return _value; }
    /// Sets the placeholder and shows it at once when the value is empty.
    void SetPlaceholder(std::string text);
    /// Replaces the value, cleaned as typed text is.
    void SetValue(std::string_view value);
    /// Appends typed text, as far as the limit allows.
    void Type(std::string_view utf8);
    /// Takes off the last character (a whole code point).
    void Backspace();

    void Focus();
    void Blur();
    bool IsFocused() const { return Focused() == this; }
    /// The field that takes typed text, or none.
    static InputField* Focused();

    /// `text` without control characters, '<', '>' or malformed UTF-8, cut to `maxCodePoints`.
    static std::string Clean(std::string_view text, size_t maxCodePoints);
    static size_t CodePointCount(std::string_view utf8);

    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Show();
    Text* Target() const;
    static constexpr float kPlaceholderAlpha = 0.8f;
    std::string _value;
    /// The Text's own colour, kept from the first showing.
    std::optional<Color> _shownColour;
};

}  // namespace engine::ui
