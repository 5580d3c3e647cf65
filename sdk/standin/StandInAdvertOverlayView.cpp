#include "sdk/standin/StandInAdvertOverlayView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/standin/KelmorSdkStandIn.h"
#include "shell/MyLog.h"

using Kind = StandInAdvertView::Kind;

namespace {

// Gives null both when the path is not found and when the node lacks the component, so Bind needs
// just one check per part.
template <typename T>
T* Part(engine::GameObject* root, std::string_view path) {
    engine::Transform* node = root->GetTransform()->Find(path);
    return node ? node->GetGameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

StandInAdvertOverlayView* StandInAdvertOverlayView::Attach(const std::shared_ptr<KelmorSdkStandIn>& standIn) {
    if (!standIn) {
        Framework::MyLog::LogWarning("Advert overlay: no desktop stand-in of the SDK to show adverts for");
        return nullptr;
    }
    engine::GameObject* root = engine::AssetSystem::Get().InstantiatePrefab(kPrefabPath);
    if (!root) {
        Framework::MyLog::LogError("Advert overlay: cannot load " + std::string(kPrefabPath));
        return nullptr;
    }
    // The card stays hidden until OnShow activates it.
    root->SetActive(false);
    engine::Object::DontDestroyOnLoad(root);
    auto* view = root->AddComponent<StandInAdvertOverlayView>();
    if (!view->Bind()) {
        Framework::MyLog::LogError("Advert overlay: " + std::string(kPrefabPath) + " lacks one of its parts");
        engine::Object::DestroyImmediate(root);
        return nullptr;
    }
    view->_standIn = standIn;
    // Set only after Bind has succeeded, so destroying a view that failed to bind does not detach
    // an overlay the presenter already has.
    view->_attached = true;
    standIn->Presenter().AttachOverlay(view);
    return view;
}

StandInAdvertOverlayView::StandInAdvertOverlayView(const StandInAdvertOverlayView& other)
    : Cloneable<StandInAdvertOverlayView>(other), IStandInAdvertOverlay(other) {}

StandInAdvertOverlayView::~StandInAdvertOverlayView() {
    // Only a view that Attach registered may clear the presenter's overlay.
    if (!_attached) return;
    if (auto standIn = _standIn.lock()) standIn->Presenter().AttachOverlay(nullptr);
}

bool StandInAdvertOverlayView::Bind() {
    engine::GameObject* root = GetGameObject();
    KindText = Part<engine::ui::Text>(root, "Card/Kind");
    TitleText = Part<engine::ui::Text>(root, "Card/Banner/Title");
    TaglineText = Part<engine::ui::Text>(root, "Card/Banner/Tagline");
    CountdownText = Part<engine::ui::Text>(root, "Card/Countdown/CountdownText");
    CloseBtn = Part<engine::ui::Button>(root, "Card/CloseBtn");
    if (!KindText || !TitleText || !TaglineText || !CountdownText || !CloseBtn) return false;
    // The listener holds a plain pointer to this view, so the view must live as long as the button
    // can be pressed. It is added last, once every part has been found.
    CloseBtn->onClick.AddListener([this] { PressClose(); });
    return true;
}

// The text depends on canClose and not on the time left. While closing is not allowed, 4.2 seconds
// gives "Close in 5", or "Reward in 5" for a rewarded advert, and 0 still gives 1.
std::string StandInAdvertOverlayView::CountdownLine(Kind kind, double secondsLeft, bool canClose) {
    if (canClose) {
        switch (kind) {
            case Kind::Rewarded:
                return "Reward earned!";
            case Kind::Interstitial:
                return "Thanks for watching!";
            case Kind::Page:
                return "Tap the cross to go back";
        }
    }
    // Whole seconds rounded up, so the line never reads 0 while the close button is still hidden.
    const int seconds = std::max(1, static_cast<int>(std::ceil(secondsLeft)));
    return (kind == Kind::Rewarded ? "Reward in " : "Close in ") + std::to_string(seconds);
}

void StandInAdvertOverlayView::OnShow(const StandInAdvertView& view) {
    if (view.kind == Kind::Page) {
        KindText->SetText("Interactive advert");
        TitleText->SetText("Spin & Win!");
        TaglineText->SetText(view.url);
    } else {
        KindText->SetText(view.kind == Kind::Rewarded ? "Rewarded video" : "Interstitial");
        TitleText->SetText("Coin Tower Blast!");
        TaglineText->SetText("Stack coins, topple towers, win big. Free to play!");
    }
    CloseBtn->GetGameObject()->SetActive(view.canClose);
    GetGameObject()->SetActive(true);
    // Writes the countdown at once, so the card does not open with the previous advert's text.
    // Refresh reads the presenter's current advert, which therefore has to be set before OnShow is
    // called.
    Refresh();
}

void StandInAdvertOverlayView::OnClosable(const StandInAdvertView&) {
    auto standIn = _standIn.lock();
    // Runs that let adverts close by themselves (scripts, most tests) still see the advert and its
    // countdown, and go on at the end of it as they would without an overlay.
    if (standIn && standIn->Settings().autoClose && standIn->Presenter().Close()) return;
    // Reached when automatic closing is off or the presenter refused to close; the player then has
    // to press the button.
    CloseBtn->GetGameObject()->SetActive(true);
    Refresh();
}

void StandInAdvertOverlayView::OnHide() {
    CloseBtn->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(false);
}

void StandInAdvertOverlayView::Update() {
    Refresh();
}

void StandInAdvertOverlayView::Refresh() {
    auto standIn = _standIn.lock();
    if (!standIn || !CountdownText) return;
    const StandInAdvertPresenter& presenter = standIn->Presenter();
    const auto& current = presenter.Current();
    if (!current) return;
    CountdownText->SetText(CountdownLine(current->kind, presenter.SecondsLeft(), current->canClose));
}

void StandInAdvertOverlayView::PressClose() {
    auto standIn = _standIn.lock();
    // The presenter decides whether closing is allowed; a refusal only logs a warning and leaves
    // the card showing.
    if (!standIn || !standIn->Presenter().Close()) {
        Framework::MyLog::LogWarning("Advert overlay: the advert cannot be closed yet");
    }
}
