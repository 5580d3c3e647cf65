/*
 * Fills the ranking list from a snapshot of the season model and gives each recycled cell its
 * entry through a callback, which passes it on to the cell's SeaSonItem together with the owning
 * view.
 */
#include "economy/SeaSonScrollView.h"

#include "economy/SeaSonItem.h"
#include "economy/SeaSonManager.h"
#include "economy/UISeaSonView.h"
#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"

void SeaSonScrollView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<SeaSonScrollView>("SeaSonScrollView")
        .Inherit<Framework::MyScrollView>();
}

void SeaSonScrollView::Init(UISeaSonView* view) {
    scrollDatas.clear();
    const SeaSonManager& manager = SeaSonManager::Instance();
    // The conditional yields a temporary, so the list gets a copy of the entries, and later
    // changes in the model need another Init to show. Without a model the vector is empty.
    CreatData(manager.model ? manager.model->Data().AllRankDataList : std::vector<SeaSonInfo>{});
    engine::Ref<UISeaSonView> owner(view);
    SetItemDataAction = [owner](engine::GameObject* cell, const SeaSonInfo* info) {
        if (!cell) return;
        if (!info) {
            cell->SetActive(false);
            return;
        }
        // The cell may have been hidden by an earlier call that had no entry, so it is switched on
        // again.
        cell->SetActive(true);
        SeaSonItem* item = cell->GetComponent<SeaSonItem>();
        if (item && owner) item->SetData(*info, *owner.Get());
    };
    Refresh();
}

// Null while the list has no data. The pointer leads into scrollDatas, so it must not be kept
// across another Init, which clears them.
const std::vector<SeaSonInfo>* SeaSonScrollView::Entries() const {
    return scrollDatas.empty() ? nullptr : &scrollDatas.front().ListData;
}
