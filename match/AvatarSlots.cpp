/*
 * Runs a vertical reel of pictures that scrolls down, wraps round and comes to rest on a chosen
 * one. OnStart resets the reel and starts Move, which scrolls and swaps in random avatars; OnStop
 * supplies the result and starts WaitStop. The two loops hand over through flags: isCanStop lets
 * Move place the result in picture 0, and isStoped then ends Move and lets WaitStop scroll on to
 * the final settling tween. OnStop must follow OnStart, because the reset clears its request.
 */
#include "match/AvatarSlots.h"

#include "engine/Clock.h"
#include "engine/Scheduler.h"
#include "engine/TransformTweens.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "shell/AvatarManager.h"
#include "shell/RandomTools.h"

void AvatarSlots::RegisterType() {
    engine::prefab::ComponentRegistry::Instance()
        .Register<AvatarSlots>("AvatarSlots")
        .Field("avatarList", &AvatarSlots::avatarList)
        .Field("moveSpeed", &AvatarSlots::moveSpeed);
}

// The flags, result picture and running jobs are not taken over. The copied list still points at
// the source's images until RemapReferences has run.
AvatarSlots::AvatarSlots(const AvatarSlots& other)
    : engine::Cloneable<AvatarSlots>(other), avatarList(other.avatarList), moveSpeed(other.moveSpeed) {}

void AvatarSlots::RemapReferences(const engine::CloneMap& map) {
    engine::prefab::ComponentRegistry::Instance().RemapReferences(*this, map);
}

void AvatarSlots::SetRandomAvatar(engine::ui::Image* image) {
    if (!image) return;
    Framework::AvatarManager* avatars = Framework::AvatarManager::Instance();
    if (!avatars) return;
    image->sprite = avatars->GetAvatar(Framework::RandomTools::CreatRandomUserAvatar(*_random));
}

void AvatarSlots::Reset() {
    for (size_t i = 0; i < avatarList.size(); ++i) {
        engine::ui::Image* image = avatarList[i];
        if (!image) continue;
        // Picture 0 starts at height 0 and the others hang below it, one spacing apart: 0,
        // -kSpacing, -2 * kSpacing and so on.
        image->GetTransform()->SetLocalPosition({0, -kSpacing * static_cast<float>(i), 0});
        SetRandomAvatar(image);
    }
    moveSpeed = kStartSpeed;
    isMoving = true;
    isCanStop = false;
    isStoped = false;
    _settled = false;
}

void AvatarSlots::OnStart() {
    // An old loop left running would move the same pictures a second time in each frame.
    StopLoops();
    Reset();
    job = engine::StartJob(this, Move());
}

void AvatarSlots::OnStop(std::shared_ptr<engine::Sprite> avatar, std::function<void()> callBack) {
    // Move reads the picture only once isCanStop is set, so it is stored first.
    resultAvatar = std::move(avatar);
    isCanStop = true;
    // A second call while the first is still waiting replaces it, and the earlier callback is
    // dropped with its job.
    job2.Stop();
    job2 = engine::StartJob(this, WaitStop(std::move(callBack)));
}

void AvatarSlots::Step(bool newPictures) {
    const float travel = moveSpeed * engine::Clock::Current().GetDeltaTime();
    // Counts empty entries as well, which matches Reset, where they also keep their place in the
    // column.
    const float span = kSpacing * static_cast<float>(avatarList.size());
    for (engine::ui::Image* image : avatarList) {
        if (!image) continue;
        engine::Vector3 p = image->GetTransform()->GetLocalPosition();
        p.y -= travel;
        // A picture that falls below one spacing under the centre goes back to the top. With three
        // pictures, one at -1.1 * kSpacing moves to 1.9 * kSpacing. It wraps at most once per
        // step, so the travel in a frame must stay well under the span.
        if (p.y < -kSpacing) {
            if (newPictures) SetRandomAvatar(image);
            p.y += span;
        }
        image->GetTransform()->SetLocalPosition(p);
    }
}

engine::Job AvatarSlots::Move() {
    while (isMoving && !isStoped) {
        co_await engine::NextFrame();
        // The flags may have changed during the wait, so they are tested again before anything
        // moves.
        if (!isMoving || isStoped) break;
        Step(true);
        engine::ui::Image* first = avatarList.empty() ? nullptr : avatarList.front();
        // Picture 0 takes the result only while it is above the reel's window, so the swap is never seen.
        if (isCanStop && first && first->GetTransform()->GetLocalPosition().y > kSpacing) {
            first->sprite = resultAvatar;
            isStoped = true;
        }
    }
}

engine::Job AvatarSlots::WaitStop(std::function<void()> callBack) {
    while (!isStoped) co_await engine::NextFrame();
    engine::ui::Image* first = avatarList.empty() ? nullptr : avatarList.front();
    if (!first) {
        _settled = true;
        if (callBack) callBack();
        co_return;
    }
    bool end = false;
    while (!end) {
        co_await engine::NextFrame();
        // No new pictures from here on, or a wrap could replace pictures while the result is
        // coming into view.
        Step(false);
        end = first->GetTransform()->GetLocalPosition().y < kSettleHeight;
    }
    co_await engine::NextFrame();
    isMoving = false;
    engine::Vector3 rest = first->GetTransform()->GetLocalPosition();
    // Height 0 is where Reset puts picture 0, so the result ends exactly in the centre place.
    rest.y = 0;
    _settleTween = engine::DOLocalMove(first->GetTransform(), rest, kSettleSeconds);
    // The callback is moved into the tween because this coroutine ends here, before the tween
    // does. _settled is set first, so the callback already sees the reel at rest.
    _settleTween.SetOwner(this).OnComplete([this, callBack = std::move(callBack)] {
        _settled = true;
        if (callBack) callBack();
    });
}

void AvatarSlots::StopLoops() {
    job.Stop();
    job2.Stop();
    // The settling tween outlives the job that started it, so stopping the jobs alone would leave
    // it running.
    _settleTween.Kill();
}

void AvatarSlots::OnDisable() {
    // Flags and positions stay as they were; the next OnStart resets them.
    StopLoops();
}
