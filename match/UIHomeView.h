#pragma once

#include "engine/Job.h"
#include "engine/JobHandle.h"
#include "engine/Tween.h"
#include "shell/UIBase.h"

class SeaSonHomeInfo;
namespace engine::ui {
class Text;
}
namespace Framework {
class MyButton;
}

/// The home screen: the game modes (four against machines or online players, and pass and play) with the players online under the two online ones, the
/// season panel, the scratch-card entry, and the season and settings buttons. Each mode button sends its
/// analytics event and opens the mode screen.
class UIHomeView : public engine::Cloneable<UIHomeView, Framework::UIBase> {
  public:
    Framework::MyButton* SettingBtn = nullptr;
    Framework::MyButton* SeaSonBtn = nullptr;
    Framework::MyButton* Online_Classic = nullptr;
    Framework::MyButton* Online_Quick = nullptr;
    Framework::MyButton* Computer_Classic = nullptr;
    Framework::MyButton* Computer_Rush = nullptr;
    /// Two to four people on this device: opens the mode screen for pass and play.
    Framework::MyButton* Pass_Play = nullptr;
    engine::ui::Text* Online_Classic_Text = nullptr;
    engine::ui::Text* Online_Quick_Text = nullptr;
    SeaSonHomeInfo* seaSonHomeInfo = nullptr;

    /// Seconds between two renewals of the online counts and two growths of the season's rivals.
    static constexpr double kOnlineInfoInterval = 600;
    /// Seconds over which a new online count is typed in.
    static constexpr float kOnlineTextSeconds = 0.3f;
    static constexpr const char* kQuitScreen = "UIQuitGameView";

    /// Registers the type and its bindings for prefab layouts.
    static void RegisterType();

    void Refresh() override;
    /// The back key on the home screen asks whether to quit the game.
    bool OnBackKey() override;
    /// Draws new counts of players online for the two online modes and types them in.
    void UpdateOnlinePlayerNum();
    /// Whether the 600-second loop runs.
    bool IsOnlineInfoRunning() const;
    void OnOnline_ClassicBtnClick();
    void OnOnline_QuickBtnClick();
    void OnComputer_ClassicBtnClick();
    void OnComputer_RushBtnClick();
    void OnPass_PlayBtnClick();
    void OnSeaSonBtnClick();
    void OnSettingBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Online counts and season panel.
    void SetupOnlineAndSeason();
    void RefreshOnlineAndSeason();
    void OnSeasonOrGameChanged();
    engine::Job UpdateOnlineInfo();
    engine::JobHandle _onlineInfoJob;
    engine::Tween _classicTextTween;
    engine::Tween _quickTextTween;
    bool _listening = false;

    /// Sends `eventName` and opens the mode screen for that mode.
    static void OpenMode(const char* eventName, bool isComputerMode, bool isClassicMode, bool forceOpen);
};
