#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float value) {
    alpha = Clamp01(value);
}

namespace {

/// Every group in existence. A scene holds only a few, so a walk up the tree asks this short list
/// whether an object has a group instead of searching each object's components.
std::vector<const CanvasGroup*>& AllGroups() {
    static std::vector<const CanvasGroup*> groups;
    return groups;
}

/// Beyond this many groups the component search on each object is the cheaper test.
constexpr size_t kFewGroups = 32;

}  // namespace

CanvasGroup::CanvasGroup() {
    AllGroups().push_back(this);
}

CanvasGroup::CanvasGroup(const CanvasGroup& other)
    : Cloneable<CanvasGroup>(other),
      alpha(other.alpha),
      interactable(other.interactable),
      blocksRaycasts(other.blocksRaycasts),
      ignoreParentGroups(other.ignoreParentGroups) {
    AllGroups().push_back(this);
}

CanvasGroup::~CanvasGroup() {
    std::erase(AllGroups(), this);
}

bool CanvasGroup::AnyExist() {
    return !AllGroups().empty();
}

CanvasGroup::State CanvasGroup::Combined(const GameObject* obj) {
    State state;
    const std::vector<const CanvasGroup*>& all = AllGroups();
    if (all.empty()) return state;
    const bool few = all.size() <= kFewGroups;
    for (const Transform* t = obj ? obj->GetTransform() : nullptr; t; t = t->GetParent()) {
        const GameObject* node = t->GetGameObject();
        if (few && std::none_of(all.begin(), all.end(),
                                [node](const CanvasGroup* g) { return g->GetGameObject() == node; }))
            continue;
        // The class is final, so this finds the group by its exact type (see GetComponent).
        const auto* group = node->GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace engine::ui
