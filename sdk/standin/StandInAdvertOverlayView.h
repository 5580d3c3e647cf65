#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "sdk/standin/IStandInAdvertOverlay.h"

class KelmorSdkStandIn;

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

/// The desktop stand-in's adverts on screen: a canvas above every other one, kept across scene
/// loads, with a backdrop that takes every touch, a fake advert card, the countdown of the advert
/// on screen and, once it has run out, the close button that ends the advert. With the stand-in's
/// autoClose setting on, the advert ends by itself when its countdown does.
class StandInAdvertOverlayView : public engine::Cloneable<StandInAdvertOverlayView>,
                                 public IStandInAdvertOverlay {
public:
    static constexpr std::string_view kPrefabPath = "Assets/AssetBundle/Prefabs/Common/AdOverlay.prefab";

    engine::ui::Text* KindText = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* TaglineText = nullptr;
    engine::ui::Text* CountdownText = nullptr;
    engine::ui::Button* CloseBtn = nullptr;

    /// Builds the overlay from its prefab, hidden, and attaches it to the stand-in's presenter.
    /// Null (logged) without a stand-in or when the prefab is missing or lacks one of its parts.
    static StandInAdvertOverlayView* Attach(const std::shared_ptr<KelmorSdkStandIn>& standIn);

    StandInAdvertOverlayView() = default;
    /// A copy is not attached to any presenter and has no parts until it is bound.
    StandInAdvertOverlayView(const StandInAdvertOverlayView& other);
    StandInAdvertOverlayView& operator=(const StandInAdvertOverlayView&) = delete;
    /// Detaches from the presenter, which must not call a destroyed overlay.
    ~StandInAdvertOverlayView() override;

    void OnShow(const StandInAdvertView& view) override;
    void OnClosable(const StandInAdvertView& view) override;
    void OnHide() override;

    /// The countdown line for what is on screen: "Reward in 3", "Close in 2", then the line shown
    /// next to the close button.
    static std::string CountdownLine(StandInAdvertView::Kind kind, double secondsLeft, bool canClose);

protected:
    void Update() override;

private:
    bool Bind();
    void Refresh();
    void PressClose();

    std::weak_ptr<KelmorSdkStandIn> _standIn;
    bool _attached = false;
};
