#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// Fades and gates a whole subtree: its alpha multiplies into every graphic below it (and into
/// the groups below it), `blocksRaycasts` false lets the pointer pass through the subtree, and
/// `interactable` false makes the buttons below it not interactable.
class CanvasGroup final : public Cloneable<CanvasGroup> {
public:
    CanvasGroup();
    CanvasGroup(const CanvasGroup& other);
    CanvasGroup& operator=(const CanvasGroup&) = delete;
    ~CanvasGroup() override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Stops the groups above from applying to this subtree.
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float value);

    /// The combined alpha, interactability and raycast blocking that the active groups on `obj` and
    /// above it give.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const GameObject* obj);
    /// False while no group exists anywhere, so a tree walk can skip looking for them.
    static bool AnyExist();
};

}  // namespace engine::ui
