#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/ui/UITestSupport.h"

using engine::GameObject;
using engine::ui::InputField;
using engine::ui::Text;

namespace {

class InputFieldTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    /// A field with a background and a label below it, as the set-up screen lays it out.
    InputField* MakeField(const std::string& name, engine::Vector2 pos) {
        GameObject* go = MakeRect(name, canvas, {400, 80}, pos);
        go->AddComponent<engine::ui::Image>();
        auto* field = go->AddComponent<InputField>();
        GameObject* label = MakeRect("Text", go, {380, 70});
        label->AddComponent<Text>()->raycastTarget = false;
        field->SetPlaceholder("Red");
        return field;
    }
    static const std::string& Shown(InputField* field) {
        return field->GetGameObject()->GetComponentInChildren<Text>()->GetText();
    }
    void Tap(engine::Vector2 offset) {
        events.PointerDown({540 + offset.x, 960 + offset.y});
        events.PointerUp({540 + offset.x, 960 + offset.y});
    }

    GameObject* canvas = nullptr;
    engine::ui::EventSystem events;
};

// What a keyboard sends, step by step ("\b" is the backspace key), and what the field then holds:
// typing, the cap of twelve characters (code points, not bytes), backspace over multi-byte
// characters, and everything that is not display text dropped.
TEST_F(InputFieldTest, TypedTextIsKeptAsDisplayTextUpToTheCap) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::string value;
    };
    const Case cases[] = {
        {"typing appends", {"A", "da"}, "Ada"},
        {"backspace takes the last character", {"Adam", "\b"}, "Ada"},
        {"backspace on an empty field", {"\b", "\b", "Bo"}, "Bo"},
        {"the cap cuts a long paste", {"abcdefghijklmnop"}, "abcdefghijkl"},
        {"nothing goes past the cap", {"abcdefghijkl", "m"}, "abcdefghijkl"},
        {"the cap counts characters, not bytes", {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"backspace takes a whole multi-byte character", {"Zo\xC3\xAB", "\b"}, "Zo"},
        {"backspace takes a whole four-byte character", {"A\xF0\x9F\x8E\xB2", "\b", "b"}, "Ab"},
        {"markup brackets are dropped", {"<color=red>Bo</color>"}, "color=redBo/"},
        {"control characters are dropped", {"A\tb\nc\x1B\x7F"}, "Abc"},
        {"C1 controls and bidirectional overrides are dropped", {"a\xC2\x85" "b\xE2\x80\xAE" "c"}, "abc"},
        {"malformed UTF-8 is dropped", {"a\xC3", "b\xFF\xC0\xAF" "c\xED\xA0\x80" "d"}, "abcd"},
        {"a cut sequence at the end is dropped", {"a\xE2\x82"}, "a"},
    };
    for (const Case& c : cases) {
        InputField* field = MakeField(c.what, {0, 0});
        for (const std::string& key : c.keys) {
            if (key == "\b")
                field->Backspace();
            else
                field->Type(key);
        }
        EXPECT_EQ(field->GetValue(), c.value) << c.what;
        EXPECT_EQ(Shown(field), c.value.empty() ? "Red" : c.value) << c.what;
        GameObject::Destroy(field->GetGameObject());
    }
}

// A tap focuses the field under it and only the focused field takes typed text; the placeholder
// shows while the value is empty, and a hidden field lets the focus go.
TEST_F(InputFieldTest, ATapFocusesTheFieldThatTakesTheTypedText) {
    InputField* first = MakeField("first", {0, 200});
    InputField* second = MakeField("second", {0, -200});
    std::vector<std::string> changes;
    second->onValueChanged.AddListener([&changes](const std::string& v) { changes.push_back(v); });
    EXPECT_EQ(Shown(first), "Red");
    EXPECT_EQ(InputField::Focused(), nullptr);

    Tap({0, -200});
    EXPECT_TRUE(second->IsFocused());
    InputField::Focused()->Type("Bo");
    Tap({0, 200});
    EXPECT_TRUE(first->IsFocused());
    EXPECT_FALSE(second->IsFocused());
    InputField::Focused()->Type("Ada");
    EXPECT_EQ(first->GetValue(), "Ada");
    EXPECT_EQ(second->GetValue(), "Bo");
    EXPECT_EQ(changes, (std::vector<std::string>{"Bo"}));

    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr) << "a hidden field takes no text";
    second->SetValue("  <b>Cy\x01");
    EXPECT_EQ(second->GetValue(), "  bCy") << "a set value is cleaned as typed text is";
}

}  // namespace
