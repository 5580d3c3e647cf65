#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float value) {
    alpha = Clamp01(value);
}

CanvasGroup::State CanvasGroup::Combined(const GameObject* obj) {
    State state;
    for (const Transform* t = obj ? obj->GetTransform() : nullptr; t; t = t->GetParent()) {
        // The class is final, so this finds the group by its exact type (see GetComponent).
        const auto* group = t->GetGameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace engine::ui
