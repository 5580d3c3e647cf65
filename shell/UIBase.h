#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/JobHandle.h"
#include "shell/UIBaseType.h"

namespace engine::ui {
class Animation;
class RectTransform;
}  // namespace engine::ui

namespace Framework {

class MyButton;

/// A screen. Concrete screens derive as `class UIHomeView : public engine::Cloneable<UIHomeView, UIBase>`,
/// fill themselves in Refresh, and are shown and closed through UIManager. States: hidden, opening
/// (isOpening), shown, closing (isClosing), hidden again.
class UIBase : public engine::Component {
public:
    /// Set on the screen asset.
    UIBaseType uiBaseType = UIBaseType::Normal;
    /// The screen's class name: its key everywhere.
    std::string uiName;
    bool isOpening = false;
    bool isClosing = false;
    /// One-shot hooks: each runs once, when the screen has opened or closed, and is then cleared.
    std::function<void()> OnEnteredCallBack;
    std::function<void()> OnClosedCallBack;
    /// The argument of the latest show request.
    std::any data;
    /// Fitted to the device's safe area when the screen is loaded; may be absent.
    engine::ui::RectTransform* AdaptationPanel = nullptr;
    /// Closes the screen; may be absent.
    MyButton* CloseBtn = nullptr;
    /// Plays "UI_Open" and "UI_Close"; taken from the screen's object when unset.
    engine::ui::Animation* Animation = nullptr;

    static constexpr std::string_view kOpenClip = "UI_Open";
    static constexpr std::string_view kCloseClip = "UI_Close";

    /// Fills the screen from `data` and the game state; runs each time the screen opens.
    virtual void Refresh() = 0;
    /// Opens the screen (activates it, refreshes it, plays "UI_Open" and then runs OnShowed);
    /// on a screen that is already open it only runs OnShowed.
    virtual void OnShow();
    virtual void OnShowed();
    /// Plays "UI_Close" and then runs OnExited.
    virtual void OnExit();
    /// Hides the screen and lets the next queued pop-up come up.
    virtual void OnExited();
    /// Asks UIManager to close this screen, unless it is already closing. An override does its
    /// own work and then calls this.
    virtual void CloseUIBase();
    /// The back key (Escape, or a phone's back button) while this screen is the one in front: by
    /// default it presses the close button when the screen has one that can be pressed. True when
    /// the key did something.
    virtual bool OnBackKey();

    /// The class name of a screen type, without namespaces ("UIHomeView").
    static std::string ClassName(const std::type_info& type);
    template <class T>
    static std::string ClassName() {
        return ClassName(typeid(T));
    }
    /// This screen's class name.
    std::string ClassName() const { return ClassName(typeid(*this)); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    UIBase() = default;
    /// A copy keeps the asset's settings and references, not the run-time state.
    UIBase(const UIBase& other);

    /// Takes the animation player, sets uiName and binds CloseBtn.
    void Awake() override;

private:
    friend class UIManager;

    /// Plays a clip when the player holds any; returns its length, 0 when it is missing.
    float PlayClip(std::string_view clipName);
    static void SetOpenMask(bool shown);
    /// The creation-time set-up, done once (also before Awake when the manager loads a screen
    /// whose asset is saved inactive).
    void Setup();

    bool _setUp = false;
    engine::JobHandle _enterJob;
    engine::JobHandle _exitJob;
};

}  // namespace Framework
