#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/JobHandle.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
}
namespace Framework {
class MyButton;
}

class HomeItem;

/// A seat's die. Which face it shows is the rules' decision; the die plays the roll (the spinning
/// frames, then the face) and reports when the face has been shown. A person rolls it by a tap.
class DiceItem : public engine::Cloneable<DiceItem> {
public:
    HomeItem* homeItem = nullptr;
    /// Entry i shows face i + 1.
    std::vector<std::shared_ptr<engine::Sprite>> diceNumSprite;
    /// The frames of the spinning die.
    std::vector<std::shared_ptr<engine::Sprite>> diceAniSprite;
    /// The die; its image shows the face.
    Framework::MyButton* DiceBtn = nullptr;
    /// The spinning die, shown while it rolls.
    engine::ui::Image* DiceAni = nullptr;
    /// The hand that invites the person to tap.
    engine::GameObject* TipsHand = nullptr;
    /// The shown face as an index, 0 to 5.
    int num = 0;
    /// The person may tap.
    bool isReady = false;
    /// Receives the face 1 to 6 once it has been shown.
    std::function<void(int)> DiceEndCallback;
    /// The roll's next stage.
    engine::JobHandle job;

    static void RegisterType();

    void SetData(HomeItem* home) { homeItem = home; }
    void OnDiceBtnClick();
    /// Plays a roll that lands on `face` (1 to 6): "roll", the spin for half a second, the face, and
    /// the report half a second later.
    void RollDice(int face);
    void ShowHand(bool isShow);
    void ResetDice() { isReady = true; }
    /// Stops a roll in progress; its report never comes.
    void Reset();
    bool IsRolling() const { return job.IsRunning(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ui::Image* FaceImage() const;
    float _spin = 0;
};
