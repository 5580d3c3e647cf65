#include "engine/ui/InputField.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

InputField* gFocusedInputField = nullptr;

/// The length of the well-formed UTF-8 sequence at the start of `s` (no overlong forms, no
/// surrogates, nothing above U+10FFFF), or 0 when it is malformed; its code point goes to `cp`.
size_t InputFieldSequence(std::string_view s, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool InputFieldKeeps(char32_t cp) {
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F)) return false;
    // Line and paragraph separators and the bidirectional controls would break the one-line label.
    if (cp == 0x2028 || cp == 0x2029 || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069))
        return false;
    return cp != '<' && cp != '>';
}

}  // namespace

std::string InputField::Clean(std::string_view text, size_t maxCodePoints) {
    std::string out;
    size_t count = 0;
    while (!text.empty() && count < maxCodePoints) {
        char32_t cp = 0;
        const size_t len = InputFieldSequence(text, cp);
        if (len == 0) {
            text.remove_prefix(1);
            continue;
        }
        if (InputFieldKeeps(cp)) {
            out.append(text.substr(0, len));
            ++count;
        }
        text.remove_prefix(len);
    }
    return out;
}

size_t InputField::CodePointCount(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

void InputField::SetValue(std::string_view value) {
    const std::string cleaned = Clean(value, characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0);
    if (cleaned == _value) {
        Show();
        return;
    }
    _value = cleaned;
    Show();
    onValueChanged.Invoke(_value);
}

void InputField::SetPlaceholder(std::string text) {
    placeholder = std::move(text);
    Show();
}

void InputField::Type(std::string_view utf8) {
    const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : 0;
    const size_t have = CodePointCount(_value);
    if (have >= limit) return;
    const std::string added = Clean(utf8, limit - have);
    if (added.empty()) return;
    _value += added;
    Show();
    onValueChanged.Invoke(_value);
}

void InputField::Backspace() {
    if (_value.empty()) return;
    size_t end = _value.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_value[end]) & 0xC0) == 0x80) --end;
    _value.erase(end);
    Show();
    onValueChanged.Invoke(_value);
}

void InputField::Focus() {
    gFocusedInputField = this;
}

void InputField::Blur() {
    if (gFocusedInputField == this) gFocusedInputField = nullptr;
}

InputField* InputField::Focused() {
    return gFocusedInputField;
}

void InputField::OnPointerClick(PointerEventData&) {
    Focus();
}

void InputField::RemapReferences(const CloneMap& map) {
    textComponent = map.Remap(textComponent);
}

void InputField::Awake() {
    Show();
}

void InputField::OnDisable() {
    Blur();
}

void InputField::OnDestroy() {
    Blur();
}

Text* InputField::Target() const {
    if (textComponent) return textComponent;
    GameObject* object = GetGameObject();
    if (!object) return nullptr;
    if (Text* own = object->GetComponent<Text>()) return own;
    return object->GetComponentInChildren<Text>(true);
}

void InputField::Show() {
    Text* text = Target();
    if (!text) return;
    if (!_shownColour) _shownColour = text->color;
    text->SetText(_value.empty() ? placeholder : _value);
    // The placeholder is drawn fainter than a typed value.
    text->color = *_shownColour;
    if (_value.empty()) text->color.a *= kPlaceholderAlpha;
}

}  // namespace engine::ui
