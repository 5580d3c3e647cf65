#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Job.h"
#include "engine/JobHandle.h"
#include "engine/Random.h"
#include "engine/Tween.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

/// One spinning avatar reel of the matchmaking screen: three pictures stacked 160 units apart
/// slide down and wrap to the top with a new random avatar, until a result is given; then the
/// result picture comes up, settles at the centre and the completion runs.
class AvatarSlots : public engine::Cloneable<AvatarSlots> {
public:
    /// The distance between two pictures; the reel spans three of them.
    static constexpr float kSpacing = 160;
    static constexpr float kStartSpeed = 800;
    /// The settle ends once picture 0 has come below this height.
    static constexpr float kSettleHeight = 10;
    static constexpr float kSettleSeconds = 0.5f;

    /// The reel's pictures, top to bottom as laid out.
    std::vector<engine::ui::Image*> avatarList;
    bool isMoving = false;
    /// Downward speed in local units per second.
    float moveSpeed = 0;
    /// A result has been given; the reel may stop.
    bool isCanStop = false;
    /// The result picture has come up.
    bool isStoped = false;
    std::shared_ptr<engine::Sprite> resultAvatar;
    /// The spin loop and the settle loop.
    engine::JobHandle job;
    engine::JobHandle job2;

    static void RegisterType();

    AvatarSlots() = default;
    /// A copy keeps the pictures, not the run-time state.
    AvatarSlots(const AvatarSlots& other);

    /// Puts the pictures back in their column with random avatars, at full speed, with no result.
    void Reset();
    /// Reset, then spin.
    void OnStart();
    /// Gives the result; the reel stops on `avatar` and runs `callBack` once it has settled.
    void OnStop(std::shared_ptr<engine::Sprite> avatar, std::function<void()> callBack);
    /// True once the settle has ended and the completion ran.
    bool IsSettled() const { return _settled; }

    /// The random source of the reel's pictures (the process-wide one unless a test installs another).
    void SetRandom(engine::Random* random) { _random = random ? random : &engine::Random::Global(); }

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    engine::Job Move();
    engine::Job WaitStop(std::function<void()> callBack);
    /// Moves every picture down by one frame's travel, wrapping the ones that fall below the reel.
    void Step(bool newPictures);
    void SetRandomAvatar(engine::ui::Image* image);
    void StopLoops();

    engine::Random* _random = &engine::Random::Global();
    engine::Tween _settleTween;
    bool _settled = false;
};
