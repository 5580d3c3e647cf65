/*
 * Keeps a home screen entry in step with the scratch-card model and opens the pile on a tap.
 * Update calls UpdateInfo on each frame, which reads the model from the shared controller and
 * writes both texts, so nothing is cached here and no change event is needed.
 */
#include "match/ScratchEntryItem.h"

#include <string>

#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "scratch/SarnScratchCardController.h"
#include "shell/MyButton.h"
#include "shell/TimeUtil.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

void ScratchEntryItem::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<ScratchEntryItem>("ScratchEntryItem")
        .Bind("EntryBtn", &ScratchEntryItem::EntryBtn)
        .Bind("StockText", &ScratchEntryItem::StockText)
        .Bind("CountDownText", &ScratchEntryItem::CountDownText);
}

void ScratchEntryItem::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void ScratchEntryItem::Awake() {
    if (EntryBtn) Framework::UIUtils::ButtonAddListener(EntryBtn, [this] { OnEntryBtnClick(); });
    // The stock is needed from the moment the entry shows; a boot that has not loaded it yet loads it here.
    SarnScratchCardController& controller = SarnScratchCardController::Instance();
    if (!controller.model) controller.Init();
}

void ScratchEntryItem::UpdateInfo() {
    const SarnScratchCardModel* model = SarnScratchCardController::Instance().model.get();
    // Without a model the entry shows a stock of 0 together with kFullText, since the countdown
    // branch also needs a model.
    const int32_t stock = model ? model->GetCardRemain() : 0;
    if (StockText) StockText->SetText(std::to_string(stock));
    if (CountDownText) {
        // The null test must come first: IsCountingDown and TimeLeft are reached only through a
        // model.
        CountDownText->SetText(model && model->IsCountingDown()
                                   ? Framework::TimeUtil::ConvertToMS(model->TimeLeft())
                                   : std::string(kFullText));
    }
}

void ScratchEntryItem::OnEntryBtnClick() {
    Framework::UIManager::Instance().ShowUIForm("SarnScratchCardView");
}
