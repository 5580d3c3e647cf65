/*
 * Turns the engine's pointer callbacks into std::function slots, so other code can react to
 * presses, clicks and drags without deriving a component. Each handler passes its own slot and the
 * event to Forward. The event travels by non-const reference, so whatever an action changes in it
 * is seen by the caller of the handler.
 */
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Framework {

/// Forwards the pointer events of its object to optional actions; an absent action is skipped.
class OnPointClickEvent : public engine::Cloneable<OnPointClickEvent>,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler,
                          public engine::ui::IPointerClickHandler,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IEndDragHandler {
public:
    using PointerAction = std::function<void(engine::ui::PointerEventData&)>;

    OnPointClickEvent() = default;
    /// A copy starts without actions: they belong to whoever set them.
    OnPointClickEvent(const OnPointClickEvent& other) : engine::Cloneable<OnPointClickEvent>(other) {}

    // A slot holds one action: assigning replaces the earlier one, and assigning nullptr turns
    // that event off.
    PointerAction OnPointerDownAction;
    PointerAction OnPointerUpAction;
    PointerAction OnPointerClickAction;
    PointerAction OnBeginDragAction;
    PointerAction OnDragAction;
    PointerAction OnEndDragAction;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override {
        Forward(OnPointerDownAction, eventData);
    }
    void OnPointerUp(engine::ui::PointerEventData& eventData) override {
        Forward(OnPointerUpAction, eventData);
    }
    void OnPointerClick(engine::ui::PointerEventData& eventData) override {
        Forward(OnPointerClickAction, eventData);
    }
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override {
        Forward(OnBeginDragAction, eventData);
    }
    void OnDrag(engine::ui::PointerEventData& eventData) override { Forward(OnDragAction, eventData); }
    void OnEndDrag(engine::ui::PointerEventData& eventData) override { Forward(OnEndDragAction, eventData); }

private:
    // The test is needed because calling an empty std::function throws. The action is called in
    // place, not from a copy, so it must not reassign its own slot while it runs.
    static void Forward(const PointerAction& action, engine::ui::PointerEventData& eventData) {
        if (action) action(eventData);
    }
};

}  // namespace Framework
