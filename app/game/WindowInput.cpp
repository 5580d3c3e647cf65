#include "app/game/WindowInput.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/backend/WindowBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

void WindowInput::Poll() {
    const engine::WindowEvents events = _window.PollEvents();
    for (const engine::PointerEvent& p : events.pointer) {
        switch (p.phase) {
            case engine::PointerEvent::Phase::Down:
                _events.PointerDown(p.position);
                break;
            case engine::PointerEvent::Phase::Move:
                _events.PointerMove(p.position);
                break;
            case engine::PointerEvent::Phase::Up:
                _events.PointerUp(p.position);
                break;
        }
    }
    for (const engine::TextInputEvent& t : events.text) {
        engine::ui::InputField* field = engine::ui::InputField::Focused();
        if (!field) continue;
        if (t.backspace)
            field->Backspace();
        else
            field->Type(t.text);
    }
    _window.SetTextInput(engine::ui::InputField::Focused() != nullptr);
    engine::Application& app = engine::Application::Instance();
    for (engine::AppEvent e : events.app) {
        switch (e) {
            case engine::AppEvent::Quit:
                app.Quit();
                break;
            case engine::AppEvent::FocusLost:
                _events.Cancel();
                app.SendFocus(false);
                break;
            case engine::AppEvent::FocusGained:
                app.SendFocus(true);
                break;
            case engine::AppEvent::Paused:
                app.SendPause(true);
                break;
            case engine::AppEvent::Resumed:
                app.SendPause(false);
                break;
            case engine::AppEvent::Back:
                app.SendBack();
                break;
        }
    }
}

std::optional<engine::Vector2> WindowPointOf(engine::WindowBackend& window, const std::string& path) {
    return WindowPointOf(window, engine::GameObject::Find(path));
}

std::optional<engine::Vector2> WindowPointOf(engine::WindowBackend& window, engine::GameObject* node) {
    if (!node) return std::nullopt;
    auto* rect = node->GetTransformAs<engine::ui::RectTransform>();
    auto* canvas = node->GetComponentInParent<engine::ui::Canvas>();
    if (!rect || !canvas) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    const engine::Vector2 target = canvas->GetCamera().WorldToCanvas((corners[0] + corners[2]) * 0.5f);
    const engine::Vector2 origin = window.WindowToCanvas({0, 0});
    const engine::Vector2 ex = window.WindowToCanvas({1, 0}) - origin;
    const engine::Vector2 ey = window.WindowToCanvas({0, 1}) - origin;
    const float det = ex.x * ey.y - ex.y * ey.x;
    if (det == 0) return std::nullopt;
    const engine::Vector2 d = target - origin;
    return engine::Vector2((d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det);
}
