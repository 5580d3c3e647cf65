/*
 * Shows the help screen's title and opens the terms page when the contact button is pressed. Awake
 * wires the button, while Refresh only rewrites the title; both skip a control that is not bound.
 */
#include "economy/UICashOutHelpView.h"

#include "engine/Platform.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "sdk/SDKConst.h"
#include "shell/MyButton.h"
#include "shell/UIUtils.h"

void UICashOutHelpView::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<UICashOutHelpView>("UICashOutHelpView")
        .Inherit<Framework::UIBase>()
        .Bind("Title", &UICashOutHelpView::Title)
        .Bind("ContactBtn", &UICashOutHelpView::ContactBtn);
}

// The base class remaps its own references first, then the registry handles those bound in
// RegisterType. A pointer left out of that registration would not be covered here.
void UICashOutHelpView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UICashOutHelpView::Awake() {
    UIBase::Awake();
    if (ContactBtn) Framework::UIUtils::ButtonAddListener(ContactBtn, [this] { OnContactBtnClick(); });
}

void UICashOutHelpView::Refresh() {
    if (Title) Title->SetText(kTitle);
}

void UICashOutHelpView::OnContactBtnClick() {
    engine::Platform::OpenURL(SDKConst::termsURL());
}
