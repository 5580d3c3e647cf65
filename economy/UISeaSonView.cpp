/*
 * Fills the season ranking screen: the player's pinned row first, then the scrolling list. Both
 * are given this view along with their entries. The season model has to exist before Refresh,
 * which otherwise logs an error and stops after the title.
 */
#include "economy/UISeaSonView.h"

#include "economy/SeaSonItem.h"
#include "economy/SeaSonManager.h"
#include "economy/SeaSonScrollView.h"
#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/MyLog.h"

void UISeaSonView::RegisterType() {
    // The row and list types are registered along with the screen, because its layout binds one of
    // each.
    SeaSonItem::RegisterType();
    SeaSonScrollView::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<UISeaSonView>("UISeaSonView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UISeaSonView::Title)
        .Bind("SelfItem", &UISeaSonView::SelfItem)
        .Bind("ScrollView", &UISeaSonView::_scrollView)
        .Field("RankIconList", &UISeaSonView::RankIconList)
        .Field("BGSpriteList", &UISeaSonView::BGSpriteList);
}

void UISeaSonView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UISeaSonView::Refresh() {
    if (Title) Title->SetText(kTitle);
    SeaSonManager& manager = SeaSonManager::Instance();
    if (!manager.model) {
        Framework::MyLog::LogError("UISeaSonView: the season is not loaded");
        return;
    }
    // Held by value, so the pinned row does not depend on the model's list staying unchanged. An
    // empty result hides the row.
    const std::optional<SeaSonInfo> self = manager.model->Data().GetSelfInfo();
    if (SelfItem) {
        SelfItem->GetGameObject()->SetActive(self.has_value());
        if (self) SelfItem->SetData(*self, *this);
    }
    // The list reads the model again by itself; it needs this view only to pass it to each row.
    if (_scrollView) _scrollView->Init(this);
}
