#include "match/UITutorialView.h"

#include "engine/GameObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/MyButton.h"
#include "shell/MyLog.h"
#include "shell/UIUtils.h"

void UITutorialView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UITutorialView>("UITutorialView")
        .Inherit<Framework::UIBase>()
        .Bind("View_Classic", &UITutorialView::View_Classic)
        .Bind("View_Quick", &UITutorialView::View_Quick)
        .BindOptional("View_Board", &UITutorialView::View_Board)
        .BindOptional("PageBtn", &UITutorialView::PageBtn)
        .BindOptional("PageLabel", &UITutorialView::PageLabel);
}

void UITutorialView::Awake() {
    UIBase::Awake();
    if (PageBtn) Framework::UIUtils::ButtonAddListener(PageBtn, [this] { OnPageBtnClick(); });
}

void UITutorialView::Refresh() {
    _isClassic = true;
    if (const bool* given = std::any_cast<bool>(&data)) {
        _isClassic = *given;
    } else {
        Framework::MyLog::LogWarning("UITutorialView: opened without a rule set; showing the classic rules");
    }
    if (PageBtn) PageBtn->GetGameObject()->SetActive(View_Board != nullptr);
    ShowPage(false);
}

void UITutorialView::OnPageBtnClick() {
    if (View_Board) ShowPage(!_boardPage);
}

void UITutorialView::ShowPage(bool boardPage) {
    _boardPage = boardPage;
    if (View_Classic) View_Classic->SetActive(!boardPage && _isClassic);
    if (View_Quick) View_Quick->SetActive(!boardPage && !_isClassic);
    if (View_Board) View_Board->SetActive(boardPage);
    if (PageLabel) PageLabel->SetText(boardPage ? kBackLabel : kMoreLabel);
}

void UITutorialView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}
