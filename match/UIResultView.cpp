#include "match/UIResultView.h"

#include "economy/FXManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/ResultCell.h"
#include "match/UIHomeView.h"
#include "player/PlayerSystem.h"
#include "sdk/KelmorAndroid.h"
#include "sdk/KelmorLog.h"
#include "sdk/SDKManager.h"
#include "shell/EventCenter.h"
#include "shell/MyButton.h"
#include "shell/MyLog.h"
#include "shell/UIManager.h"
#include "shell/UIUtils.h"

namespace {

void SendEvent(const char* eventName) {
    const KelmorLog record(eventName);
    KelmorAndroid::Instance().log(&record);
}

}  // namespace

void UIResultView::RegisterType() {
    ResultCell::RegisterType();
    engine::prefab::ComponentRegistry::Instance()
        .Register<UIResultView>("UIResultView")
        .Inherit<Framework::UIBase>()
        .Bind("NextBtn", &UIResultView::NextBtn)
        .Bind("BackBtn", &UIResultView::BackBtn)
        .Bind("WinPanel", &UIResultView::WinPanel)
        .Bind("FailPanel", &UIResultView::FailPanel)
        .Field("CellList", &UIResultView::CellList)
        .Bind("CupNumText", &UIResultView::CupNumText)
        .Bind("CupImg", &UIResultView::CupImg)
        .BindOptional("EndingText", &UIResultView::EndingText)
        .BindOptional("RematchBtn", &UIResultView::RematchBtn)
        .BindOptional("HomeBtn", &UIResultView::HomeBtn);
}

void UIResultView::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void UIResultView::Awake() {
    UIBase::Awake();
    if (NextBtn) Framework::UIUtils::ButtonAddListener(NextBtn, [this] { OnDoubleBtnClick(); });
    if (BackBtn) Framework::UIUtils::ButtonAddListener(BackBtn, [this] { OnNormalBtnClick(); });
    if (RematchBtn) Framework::UIUtils::ButtonAddListener(RematchBtn, [this] { Rematch(); });
    if (HomeBtn) Framework::UIUtils::ButtonAddListener(HomeBtn, [this] { OnNormalBtnClick(); });
}

void UIResultView::Refresh() {
    itemInfo.reset();
    _advertPending = false;
    _settled = false;
    if (const auto* given = std::any_cast<ResultViewData>(&data)) {
        viewData = *given;
    } else {
        Framework::MyLog::LogError("UIResultView: opened without a ResultViewData");
        viewData = ResultViewData{};
    }
    // In pass and play somebody always wins: the winner's colour is named on the winning panel.
    if (WinPanel) WinPanel->SetActive(viewData.isWin || viewData.isPassPlay);
    if (FailPanel) FailPanel->SetActive(!viewData.isWin && !viewData.isPassPlay);
    if (EndingText) {
        const char* ending = viewData.isTimeOutLoss     ? kTimeOutEnding
                             : viewData.isOpponentsLeft ? kOpponentsLeftEnding
                                                        : nullptr;
        EndingText->GetGameObject()->SetActive(ending != nullptr);
        if (ending) EndingText->SetText(ending);
    }
    if (viewData.isPassPlay) {
        cupNum = 0;
    } else {
        DrawReward();
    }
    if (CupNumText) CupNumText->SetText(std::to_string(cupNum));
    ShowMode();
    FillRows();
}

namespace {

void SetResultChildText(engine::GameObject* parent, const char* child, const std::string& text) {
    if (!parent) return;
    if (engine::Transform* t = parent->GetTransform()->Find(child))
        if (auto* label = t->GetGameObject()->GetComponent<engine::ui::Text>()) label->SetText(text);
}

}  // namespace

void UIResultView::ShowMode() {
    const bool people = viewData.isPassPlay;
    std::string title = kWinTitle;
    if (people && !viewData.ColorRankNameList.empty())
        title = viewData.ColorRankNameList.front().ColorName + " WINS!";
    SetResultChildText(WinPanel, "Title", title);
    // The advert buttons give way to a rematch and a way home.
    for (Framework::MyButton* advert : {NextBtn, BackBtn})
        if (advert) advert->GetGameObject()->SetActive(!people);
    for (Framework::MyButton* own : {RematchBtn, HomeBtn})
        if (own) own->GetGameObject()->SetActive(people);
    if (CupImg && CupImg->GetTransform()->GetParent())
        CupImg->GetTransform()->GetParent()->GetGameObject()->SetActive(!people);
}

void UIResultView::Rematch() {
    if (_settled || isClosing) return;
    const GameData game = viewData.game;
    CloseUIBase();
    Framework::UIManager::Instance().ShowUIForm("UIGameView", false, game);
}

void UIResultView::DrawReward() {
    engine::Random& random = engine::Random::Global();
    int coins = 1;
    cupNum = 0;
    switch (viewData.rank) {
        case 1:
            coins = random.Range(10000, 20000);
            cupNum = random.Range(20, 30);
            break;
        case 2:
            coins = random.Range(5000, 10000);
            cupNum = random.Range(10, 15);
            break;
        case 3:
            coins = random.Range(2000, 5000);
            cupNum = random.Range(4, 6);
            break;
        // A rank outside 1 to 3 keeps the starting values, a single coin and no cups. FillRows
        // still bases its rows on 0 in that case.
        default:
            break;
    }
    itemInfo = ItemInfo(ItemType::Coin, coins);
}

void UIResultView::FillRows() {
    // The rows' base amount: the first place's coins, or nothing below third place.
    const int goldNum = viewData.rank >= 1 && viewData.rank <= 3 ? itemInfo->itemNum : 0;
    for (ResultCell* cell : CellList) {
        if (cell) cell->GetGameObject()->SetActive(false);
    }
    const auto& seats = viewData.ColorRankNameList;
    for (size_t i = 0; i < seats.size(); ++i) {
        if (i >= CellList.size() || !CellList[i]) {
            Framework::MyLog::LogError("UIResultView: no row for place " + std::to_string(i + 1));
            break;
        }
        ResultCellData row;
        row.isComputerMode = viewData.isComputerMode;
        row.RankNum = static_cast<int>(i) + 1;
        row.ColorName = seats[i].ColorName;
        row.avatar = seats[i].avatar;
        row.homeID = seats[i].homeID;
        row.isPassPlay = viewData.isPassPlay;
        CellList[i]->GetGameObject()->SetActive(true);
        CellList[i]->SetData(row, goldNum, seats[i].isSelf);
    }
}

// Both buttons share this gate, so pressing one also blocks the other. The pending flag is cleared
// by the paying part of CloseUIBase or by the next Refresh, which is why each advert callback has
// to lead to a close.
bool UIResultView::BeginAdvert() {
    if (_advertPending || _settled || isClosing) return false;
    _advertPending = true;
    return true;
}

void UIResultView::OnDoubleBtnClick() {
    if (viewData.isPassPlay) {
        Rematch();
        return;
    }
    if (!BeginAdvert()) return;
    SendEvent("result_level_rv");
    SDKManager::Instance().ShowAD(
        AdvertScene::lucky, [this] { DoubleClose(); }, [this] { CloseUIBase(); });
}

void UIResultView::OnNormalBtnClick() {
    // Pass and play shows no adverts: home at once.
    if (viewData.isPassPlay) {
        CloseUIBase();
        return;
    }
    if (!BeginAdvert()) return;
    SendEvent("result_level_int");
    SDKManager::Instance().ShowAD(
        AdvertScene::treasure, [this] { CloseUIBase(); }, [this] { CloseUIBase(); });
}

void UIResultView::DoubleClose() {
    // Changes the amount before the close pays it out, so 15000 coins become 30000. The cups stay
    // as drawn.
    if (itemInfo && !_settled) itemInfo->itemNum *= 2;
    CloseUIBase();
}

void UIResultView::CloseUIBase() {
    UIBase::CloseUIBase();
    if (_settled) return;
    _settled = true;
    _advertPending = false;
    // A match of people sharing the device pays nothing and counts towards no record of the wallet's owner.
    if (viewData.isPassPlay) {
        Framework::EventCenter::Broadcast(Framework::EventMsgType::GameOver);
        return;
    }
    PlayerSystem& player = PlayerSystem::Instance();
    if (itemInfo) {
        const ItemInfo paid = *std::exchange(itemInfo, std::nullopt);
        FXManager* fx = FXManager::Instance();
        if (fx) fx->DoFly(paid, {0, 0}, true);
        player.AddItem(paid);
        if (fx && CupImg) {
            engine::Vector2 target{0, 0};
            Framework::UIManager& ui = Framework::UIManager::Instance();
            if (UIBase* home = ui.GetUIBase("UIHomeView")) {
                if (engine::Transform* panel = home->GetTransform()->Find("AdaptationPanel/SeaSonHomeInfo"))
                    target = FXManager::PositionOf(panel);
            }
            fx->DoFlyOther(CupImg->sprite, cupNum, FXManager::PositionOf(CupImg->GetTransform()), target,
                           {1, 1});
        }
        player.AddCupCount(cupNum);
    }
    player.AddGameCount();
    if (viewData.isWin) player.AddWinCount();
    Framework::EventCenter::Broadcast(Framework::EventMsgType::GameOver);
}
