#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;

/// A push button. It takes the pointer's down, up and click on its object (and the objects below it
/// without handlers of their own), also when it is not interactable, so it always stops the click
/// from reaching what lies under it; only an interactable button runs its click listeners. The
/// target graphic is tinted for the normal, pressed and disabled states.
class Button : public Cloneable<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    bool interactable = true;
    ButtonClickedEvent onClick;
    /// The graphic the state tint applies to; the Graphic on the same object when unset.
    Graphic* targetGraphic = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Its own flag and the CanvasGroups above it allow interaction, and it is active and enabled.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    /// Runs the click listeners as a click would (when interactable).
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    /// Runs the click listeners when interactable; subclasses add to it and call it.
    void OnPointerClick(PointerEventData& eventData) override;

    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Keeps the tint in step with changes of `interactable` made directly.
    void Update() override;

private:
    void ApplyTint();
    Graphic* Target() const;
    bool _pressed = false;
    /// The object's own graphic (or none) as last found, when no target is set, with the object
    /// and its component-set stamp at the time: it stands until either changes.
    mutable Graphic* _ownGraphic = nullptr;
    mutable const GameObject* _ownGraphicObject = nullptr;
    mutable uint32_t _ownGraphicStamp = 0;
};

}  // namespace engine::ui
