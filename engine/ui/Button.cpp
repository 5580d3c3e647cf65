/*
 * Turns pointer events into click callbacks and a state tint. Pointer down records a press, while
 * pointer up, disabling and SetInteractable(false) clear it; a click goes through Press, which
 * tests interactability itself. ApplyTint works out the colour from the current flags whenever it
 * runs, and Update repeats it to pick up changes in the CanvasGroups above.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

Graphic* Button::Target() const {
    if (targetGraphic) return targetGraphic;
    // The tint is applied every frame; the object's graphic is looked up again only once its
    // components have changed (or the button is another object's, as in a copy).
    const GameObject* object = GetGameObject();
    if (!object) return nullptr;
    // A cached null is a valid answer too, so an object without a graphic is not searched again
    // until its stamp changes.
    if (object == _ownGraphicObject && object->ComponentSetStamp() == _ownGraphicStamp) return _ownGraphic;
    _ownGraphic = object->GetComponent<Graphic>();
    _ownGraphicObject = object;
    _ownGraphicStamp = object->ComponentSetStamp();
    return _ownGraphic;
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::Combined(GetGameObject()).interactable;
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) _pressed = false;
    ApplyTint();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    // A press that begins while the button is not interactable is not recorded, so the button does
    // not turn to pressedColor if it becomes interactable during the hold.
    _pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::RemapReferences(const CloneMap& map) {
    targetGraphic = map.Remap(targetGraphic);
}

void Button::Awake() {
    ApplyTint();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    _pressed = false;
    // Sets the colour directly, since ApplyTint gives disabledColor to a button that is not active
    // and enabled.
    if (Graphic* g = Target()) g->SetTint(normalColor);
}

void Button::Update() {
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : (_pressed ? pressedColor : normalColor));
}

}  // namespace engine::ui
