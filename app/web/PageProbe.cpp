#include "app/web/PageProbe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/game/WindowInput.h"
#include "economy/UIBoxView.h"
#include "economy/UIWhellView.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/backend/BrowserPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "loading/LoadingScenes.h"
#include "match/ChessItem.h"
#include "match/DiceItem.h"
#include "match/HomeItem.h"
#include "match/PlayerInfoItem.h"
#include "match/UIGameView.h"
#include "player/PlayerSystem.h"
#include "sdk/SdkBridgeSetup.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "boot/GameEnter.h"
#include "shell/MyButton.h"
#include "shell/TipsManager.h"
#include "shell/UIManager.h"
#include "shell/UIRoot.h"

namespace {

constexpr const char* kStorageTip =
    "This browser does not keep saved games here (private window or full storage): "
    "play on, but progress is lost when the page closes.";

struct ProbeState {
    engine::WindowBackend* window = nullptr;
    bool firstFrameNoted = false;
    bool homeNoted = false;
    bool storageTipShown = false;
};

ProbeState& State() {
    static ProbeState state;
    return state;
}

bool Shown(const engine::GameObject* node) {
    return node && node->ActiveInHierarchy();
}

engine::GameObject* FindActiveBelow(engine::GameObject* root, std::string_view name) {
    if (!Shown(root)) return nullptr;
    if (root->GetName() == name) return root;
    engine::Transform* t = root->GetTransform();
    for (int i = 0; i < t->GetChildCount(); ++i)
        if (engine::GameObject* hit = FindActiveBelow(t->GetChild(i)->GetGameObject(), name)) return hit;
    return nullptr;
}

/// A shown child of a shown screen (its node carries the screen's name), by name.
engine::GameObject* ScreenPart(std::string_view screen, std::string_view name) {
    return FindActiveBelow(engine::GameObject::Find(screen), name);
}

std::optional<nlohmann::json> PlaceOf(engine::GameObject* node) {
    if (!Shown(node) || !State().window) return std::nullopt;
    const std::optional<engine::Vector2> p = WindowPointOf(*State().window, node);
    if (!p) return std::nullopt;
    return nlohmann::json::array({p->x, p->y});
}

bool Covered() {
    const Framework::UIRoot* root = Framework::UIRoot::Current();
    return root && root->OpenMask && root->OpenMask->ActiveInHierarchy();
}

bool PopUpShowing() {
    const Framework::UIRoot* root = Framework::UIRoot::Current();
    if (!root || !root->PopUp) return false;
    for (int i = 0; i < root->PopUp->GetChildCount(); ++i)
        if (root->PopUp->GetChild(i)->GetGameObject()->ActiveInHierarchy()) return true;
    return false;
}

std::string FrontPopUp() {
    const auto queue = Framework::UIManager::Instance().PopupQueue();
    return queue.empty() || !queue.front() ? std::string() : queue.front()->uiName;
}

void AddTarget(nlohmann::json& targets, const char* name, engine::GameObject* node) {
    if (auto place = PlaceOf(node)) targets[name] = *place;
}

void AddScreenTargets(nlohmann::json& targets) {
    Framework::UIManager& ui = Framework::UIManager::Instance();
    AddTarget(targets, "Computer_Classic", ScreenPart("UIHomeView", "Computer_Classic"));
    AddTarget(targets, "tutorialClose", ScreenPart("UITutorialView", "CloseBtn"));
    for (const char* part : {"Players_2", "Players_3", "Players_4", "Color_0", "Color_1", "Color_2", "Color_3",
                             "PlayBtn"})
        AddTarget(targets, part, ScreenPart("UIModeSelectView", part));
    AddTarget(targets, "resultBack", ScreenPart(UIGameView::kResultScreen, "BackBtn"));

    const std::string front = FrontPopUp();
    if (!Covered()) {
        auto shown = [](Framework::MyButton* b) { return b && Shown(b->GetGameObject()); };
        if (front == UIGameView::kWheelScreen) {
            auto* wheel = ui.GetUIForm<UIWhellView>();
            if (wheel && !wheel->isRuning) {
                Framework::MyButton* b = shown(wheel->StartBtn) ? wheel->StartBtn : wheel->StartBtn_AD;
                if (shown(b)) AddTarget(targets, "wheelStart", b->GetGameObject());
            }
        } else if (front == UIGameView::kBoxScreen) {
            auto* box = ui.GetUIForm<UIBoxView>();
            if (box && !box->isOpen && shown(box->OpenBtn)) AddTarget(targets, "boxOpen", box->OpenBtn->GetGameObject());
        }
    }
}

nlohmann::json BoardState() {
    nlohmann::json board = {{"gaming", false}};
    Framework::UIManager& ui = Framework::UIManager::Instance();
    if (!ui.IsShown(UIGameView::kScreenName)) return board;
    auto* view = ui.GetUIForm<UIGameView>();
    if (!view || !view->isGaming) return board;
    board["gaming"] = true;
    HomeItem* home = view->Home(0);
    if (!home || !home->playerInfoItem) return board;
    DiceItem* dice = home->playerInfoItem->Dice;
    if (dice && dice->isReady && dice->DiceBtn && dice->DiceBtn->IsInteractable() && !dice->IsRolling())
        if (auto place = PlaceOf(dice->DiceBtn->GetGameObject())) board["dice"] = *place;
    nlohmann::json tokens = nlohmann::json::array();
    for (ChessItem* chess : home->AllChessItemList)
        if (chess && chess->isWaitMoveState && chess->ItemBtn)
            if (auto place = PlaceOf(chess->ItemBtn->GetGameObject())) tokens.push_back(*place);
    board["tokens"] = std::move(tokens);
    return board;
}

bool AtHome() {
    // The loading screen stays up over the home screen until the game scene has loaded.
    if (engine::SceneManager::Instance().GetActiveSceneIndex() != LoadingScenes::kGameScene) return false;
    Framework::UIManager& ui = Framework::UIManager::Instance();
    if (!ui.IsShown("UIHomeView") || !ui.PopupQueue().empty() || Covered() || PopUpShowing()) return false;
    if (auto standIn = SdkBridgeSetup::StandIn(); standIn && standIn->Presenter().IsShowing()) return false;
    return Shown(ScreenPart("UIHomeView", "Computer_Classic"));
}

}  // namespace

void PageProbe::Attach(engine::WindowBackend& window) {
    State().window = &window;
}

void PageProbe::AfterFrame() {
    ProbeState& s = State();
    if (!s.firstFrameNoted) {
        s.firstFrameNoted = true;
        EM_ASM({ Module.quadraceTimes.firstFrame = performance.now(); });
    }
    if (s.homeNoted && s.storageTipShown) return;
    if (!AtHome()) return;
    if (!s.homeNoted) {
        s.homeNoted = true;
        EM_ASM({ Module.quadraceTimes.home = performance.now(); });
    }
    if (!s.storageTipShown && !engine::browser::StorageAvailable()) {
        if (Framework::TipsManager* tips = Framework::TipsManager::Instance()) {
            tips->ShowMessage(kStorageTip);
            s.storageTipShown = true;
        }
    }
}

std::string PageProbe::Json() {
    nlohmann::json out;
    const GameEnter* boot = GameEnter::TryGetInstance();
    out["frame"] = engine::Application::Instance().FrameCount();
    out["scene"] = engine::SceneManager::Instance().GetActiveSceneIndex();
    out["booted"] = boot && boot->IsGameEnterDone();
    out["home"] = AtHome();
    out["popup"] = FrontPopUp();
    out["storage"] = engine::browser::StorageAvailable();
    // The tip banner's text while it shows.
    if (Framework::TipsManager* tips = Framework::TipsManager::TryGetInstance();
        tips && tips->MessageGroup && tips->MessageText && tips->MessageGroup->GetAlpha() > 0 &&
        Shown(tips->MessageText->GetGameObject()))
        out["tip"] = tips->MessageText->GetText();
    nlohmann::json advert = {{"showing", false}};
    if (auto standIn = SdkBridgeSetup::StandIn(); standIn && standIn->Presenter().IsShowing()) {
        advert["showing"] = true;
        advert["secondsLeft"] = standIn->Presenter().SecondsLeft();
        if (auto place = PlaceOf(FindActiveBelow(engine::GameObject::Find("AdOverlay"), "CloseBtn")))
            advert["close"] = *place;
    }
    out["advert"] = std::move(advert);
    nlohmann::json targets = nlohmann::json::object();
    if (out["booted"].get<bool>()) AddScreenTargets(targets);
    out["targets"] = std::move(targets);
    out["board"] = BoardState();
    PlayerSystem& player = PlayerSystem::Instance();
    if (player.HasPlayerData()) {
        out["coins"] = player.GetCoin();
        out["cash"] = player.GetCash();
        out["games"] = player.PlayerData().GameCount;
    }
    return out.dump();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quadrace_probe() {
    static std::string text;
    text = PageProbe::Json();
    return text.c_str();
}
