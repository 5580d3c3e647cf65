#include "loading/GameScreens.h"

#include <iterator>

#include "economy/UIBoxView.h"
#include "economy/UICashOutHelpView.h"
#include "economy/UICashOutLogView.h"
#include "economy/UICashOutView.h"
#include "economy/UICloseGameView.h"
#include "economy/UIConfirmView.h"
#include "economy/UIQuitGameView.h"
#include "economy/UIEffectView.h"
#include "economy/UISeaSonView.h"
#include "economy/UISettingView.h"
#include "economy/UIShowRewardView.h"
#include "economy/UITestView.h"
#include "economy/UITopInfoView.h"
#include "economy/UIWhellView.h"
#include "loading/UILoading.h"
#include "match/UIGameView.h"
#include "match/UIHomeView.h"
#include "match/UIMatchView.h"
#include "match/UIModeSelectView.h"
#include "match/UIResultView.h"
#include "match/UISelectAvatarView.h"
#include "match/UITutorialView.h"
#include "scratch/SarnScratchCardView.h"
#include "scratch/UIScratchCardView.h"
#include "shell/UIComponentTypes.h"

const char* const GameScreens::kScreenNames[] = {
    "UIEffectView",     "UITopInfoView",    "UIHomeView",         "UIGameView",        "UIMatchView",
    "UIModeSelectView", "UIResultView",     "UIWhellView",        "UIBoxView",         "UIShowRewardView",
    "UISettingView",    "UISeaSonView",     "UISelectAvatarView", "UITutorialView",    "UICloseGameView",
    "UICashOutView",    "UICashOutLogView", "UICashOutHelpView",  "UIScratchCardView", "SarnScratchCardView",
    "UITestView",       "UIQuitGameView",
};
// The header declares the array without a size, so the count can only be taken here, where the
// entries are known. It is a compile-time constant, so other static initialisers can read it.
const int GameScreens::kScreenCount = static_cast<int>(std::size(GameScreens::kScreenNames));

void GameScreens::RegisterAll() {
    Framework::UIComponentTypes::Register();
    UILoading::RegisterType();

    UIEffectView::RegisterType();
    UITopInfoView::RegisterType();
    UIHomeView::RegisterType();
    UIGameView::RegisterType();
    UIMatchView::RegisterType();
    UIModeSelectView::RegisterType();
    UIResultView::RegisterType();
    UIWhellView::RegisterType();
    UIBoxView::RegisterType();
    UIShowRewardView::RegisterType();
    UISettingView::RegisterType();
    UISeaSonView::RegisterType();
    UISelectAvatarView::RegisterType();
    UITutorialView::RegisterType();
    UIConfirmView::RegisterType();
    UICloseGameView::RegisterType();
    UIQuitGameView::RegisterType();
    UICashOutView::RegisterType();
    UICashOutLogView::RegisterType();
    UICashOutHelpView::RegisterType();
    UIScratchCardView::RegisterType();
    SarnScratchCardView::RegisterType();
    UITestView::RegisterType();
}
