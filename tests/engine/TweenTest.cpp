/*
 * Drives the tween engine with a clock that the tests set by hand, so a value at an exact moment
 * can be compared with a number worked out on paper. A test creates tweens or a sequence, moves
 * the clock with FrameAt or Frames, then reads the tweened value and the completion counters.
 * Running tweens live in the shared TweenManager and are reached through handles, so a handle can
 * outlive its tween and the slot can pass to another one; two tests check that the newcomer is
 * left alone. Ease curves and the partial text of TypedText are also checked directly, without a
 * clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Ease.h"
#include "engine/Sequence.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/TypedText.h"
#include "tests/engine/ManualClockFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Object;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using engine::TypedText;
using engine::Vector3;
using Lines = std::vector<std::string>;

namespace {

class TweenTest : public enginetest::ManualClockTest {
  protected:
    /// A float tween of `value` with a fixed ease, so progress is easy to predict.
    Tween FloatTo(float end, float duration, Ease ease = Ease::Linear) {
        // The getter and setter work on the fixture's field, so tests can change the value between
        // creating a tween and its start to see when the start is read.
        return Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(ease);
    }
    float value = 0;
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InBack, Ease::OutBack}) {
        EXPECT_NEAR(engine::ease::Evaluate(e, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(engine::ease::Evaluate(e, 1), 1, 1e-6) << static_cast<int>(e);
    }
    // OutQuad at a half is 1 - 0.5 * 0.5. InOutQuad is 2 * 0.25 * 0.25 in its first half and
    // mirrors that in the second, which gives 0.125 and 0.875.
    EXPECT_FLOAT_EQ(engine::ease::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(engine::ease::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(engine::ease::Evaluate(Ease::InOutQuad, 0.75f), 0.875f);
    EXPECT_GT(engine::ease::Evaluate(Ease::OutBack, 0.8f), 1.0f) << "OutBack overshoots";
}

TEST_F(TweenTest, ReadsItsStartWhenItStartsAndCompletesOnceAtTheEnd) {
    int completions = 0;
    Tween t = FloatTo(10, 1).SetDelay(0.5f).OnComplete([&] { ++completions; });
    value = 4;  // changed before the tween starts: this is where it starts from
    FrameAt(0.5);
    EXPECT_FLOAT_EQ(value, 4);
    // The delay used up the first 0.5 s, so the tween is halfway: 4 + (10 - 4) * 0.5 is 7.
    FrameAt(1.0);
    EXPECT_FLOAT_EQ(value, 7);
    EXPECT_TRUE(t.IsPlaying());
    FrameAt(1.5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(5);
    t.Kill(true);
    EXPECT_EQ(completions, 1) << "killing a finished tween does nothing";
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndATweenCountsTimeFromTheFrameThatCreatedIt) {
    Frame();
    Tween::To<float>([this] { return value; }, [this](float v) { value = v; }, 1, 1);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
    value = 2;
    TweenManager::Instance().Tick();
    EXPECT_FLOAT_EQ(value, 2) << "started in the creating frame, without progress";
    // This write must be ignored because the start value 2 has already been read. Half a second
    // on, OutQuad gives 0.75, and 2 + (1 - 2) * 0.75 is 1.25; a linear ease would give 1.5.
    value = 5;
    FrameAt(Now() + 0.5);
    EXPECT_FLOAT_EQ(value, 1.25f) << "from the start value read in the creating frame";
}

TEST_F(TweenTest, KillWithoutCompletingNeverRunsOnCompleteAndKillWithCompletingRunsItOnce) {
    int plain = 0, completed = 0;
    Tween a = FloatTo(10, 1).OnComplete([&] { ++plain; });
    FrameAt(0.5);
    a.Kill();
    FrameAt(2);
    EXPECT_FLOAT_EQ(value, 5) << "a killed tween stays where it was";
    EXPECT_EQ(plain, 0);

    Tween b = FloatTo(-1, 1).OnComplete([&] { ++completed; });
    FrameAt(2.25);
    // Killing with completion jumps from the quarter-way value straight to the end value and then
    // runs the callback.
    b.Kill(true);
    EXPECT_FLOAT_EQ(value, -1);
    EXPECT_EQ(completed, 1);
    b.Kill(true);
    a.Kill(true);
    FrameAt(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(plain, 0);

    float other = 0;
    // A new tween may take a slot that a or b gave back. Killing through the old handles must then
    // have no effect on it.
    Tween reused = Tween::To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 1);
    a.Kill();
    b.Kill();
    EXPECT_TRUE(reused.IsActive()) << "stale handles never reach a tween that took their slot";
}

TEST_F(TweenTest, DestroyingTheOwnerStopsATweenMidWayWithoutCompleting) {
    int completions = 0;
    GameObject* go = GameObject::Create("token");
    Tween move = engine::DOLocalMove(go->GetTransform(), Vector3(100, 0, 0), 1).SetEase(Ease::Linear);
    move.OnComplete([&] { ++completions; });
    FrameAt(0.5);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetLocalPosition().x, 50);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(move.IsActive());
    // Ninety frames are 1.5 s, well past the half second the move had left, so a completion that
    // was merely late would show up.
    Frames(90);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, CompletionMayKillItselfAndChainTheNextMove) {
    GameObject* go = GameObject::Create("token");
    Tween moveTween;
    int steps = 0;
    std::function<void()> step = [&] {
        // On the first call the handle is still empty; on later calls it names the very tween
        // whose completion is running. Killing must be harmless in both cases.
        moveTween.Kill();  // the game kills the running move before it starts the next
        // The counter also goes up on the call that returns. Three calls start moves to 10, 20 and
        // 30, and the fourth only stops the chain, so steps ends at 4 and x at 30.
        if (steps++ == 3) return;
        moveTween = engine::DOMove(go->GetTransform(), Vector3(10.0f * steps, 0, 0), 0.1f).OnComplete(step);
    };
    step();
    for (int i = 0; i < 60 && moveTween.IsActive(); ++i) Frame();
    EXPECT_EQ(steps, 4);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().x, 30);
}

TEST_F(TweenTest, SequencePlacesInsertedTweensByTimeAndRunsCallbacksInPlace) {
    GameObject* go = GameObject::Create("pool");
    Lines log;
    auto note = [&](const char* what) {
        // The pointer is captured by value because the parameter is gone by the time the callback
        // runs; the log is captured by reference and must outlive the sequence's callbacks.
        return [&log, this, what] { log.push_back(what + std::string("@") + std::to_string(Now())); };
    };
    Sequence seq = Sequence::Create(go);
    seq.Append(engine::DOLocalMove(go->GetTransform(), Vector3(0, 555, 0), 1).OnComplete(note("move")))
        .Insert(0.5f, FloatTo(1, 1).OnComplete(note("fade")))
        .AppendCallback(note("callback"))
        .AppendInterval(0.5f)
        .Join(engine::DOScale(go->GetTransform(), 2.0f, 0.25f).OnComplete(note("scale")));
    seq.OnComplete(note("sequence"));
    // The move takes 0 to 1 s and the fade 0.5 to 1.5 s, so the appended callback sits at 1.5 s
    // and the interval ends at 2 s. The joined scale ends at 0.75 s and adds nothing to the
    // length.
    EXPECT_FLOAT_EQ(seq.GetDuration(), 2.0f);

    // The first frame lands beyond the 0.5 s start, yet the fade counts from its own place in the
    // sequence: 0.25 s of 1 s.
    FrameAt(0.75);
    EXPECT_FLOAT_EQ(value, 0.25f) << "the inserted tween started at 0.5 s";
    EXPECT_FLOAT_EQ(go->GetTransform()->GetLocalScale().x, 2) << "joined to the last placed tween, at 0.5 s";
    FrameAt(1.0);
    FrameAt(1.5);
    FrameAt(2.0);
    EXPECT_EQ(log, (Lines{"scale@0.750000", "move@1.000000", "fade@1.500000", "callback@1.500000",
                          "sequence@2.000000"}));
}

TEST_F(TweenTest, AppendedTweensStartFromWhereThePreviousOneLeftOff) {
    GameObject* point = GameObject::Create("point");
    Sequence seq = Sequence::Create(point);
    seq.Append(engine::DOScale(point->GetTransform(), 1.5f, 0.2f).SetEase(Ease::Linear))
        .Append(engine::DOScale(point->GetTransform(), 0.5f, 0.2f).SetEase(Ease::Linear))
        .Append(engine::DOScale(point->GetTransform(), 1.0f, 0.1f).SetEase(Ease::Linear));
    FrameAt(0.1);
    EXPECT_FLOAT_EQ(point->GetTransform()->GetLocalScale().x, 1.25f);
    // This frame skips the end of the first tween at 0.2 s. That tween must still be brought to
    // 1.5 before the second reads its start, so halfway from 1.5 to 0.5 is 1.0; starting from the
    // last drawn 1.25 would give 0.875.
    FrameAt(0.3);
    EXPECT_FLOAT_EQ(point->GetTransform()->GetLocalScale().x, 1.0f);
    FrameAt(0.45);
    EXPECT_FLOAT_EQ(point->GetTransform()->GetLocalScale().x, 0.75f);
    FrameAt(0.5);
    EXPECT_FLOAT_EQ(point->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, KilledSequenceCompletesNothingAndAChildWhoseOwnerDiesIsSkipped) {
    int completions = 0;
    GameObject* label = GameObject::Create("label");
    Sequence seq = Sequence::Create();
    seq.Append(engine::DOLocalMove(label->GetTransform(), Vector3(0, 60, 0), 1).OnComplete([&] {
           ++completions;
       }))
        .Insert(0, FloatTo(1, 2).OnComplete([&] { ++completions; }));
    seq.OnComplete([&] { ++completions; });
    FrameAt(0.5);
    Object::DestroyImmediate(label);
    // The float tween started at 0 and lasts 2 s, so 1.5 s brings it to 0.75. The move would have
    // ended at 1 s, but its object is gone.
    FrameAt(1.5);
    EXPECT_EQ(completions, 0) << "the dead label's move never completes";
    EXPECT_FLOAT_EQ(value, 0.75f) << "the rest of the sequence runs on";
    seq.Kill();
    FrameAt(3);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(value, 0.75f);

    Sequence done = Sequence::Create();
    done.Append(FloatTo(5, 1).OnComplete([&] { ++completions; })).AppendCallback([&] { ++completions; });
    // The sequence has not had a frame yet, so completing it has to carry the tween to 5 and run
    // both the tween's callback and the appended one.
    done.Kill(true);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completions, 2) << "completing a sequence completes its parts";
}

TEST_F(TweenTest, SequenceRefusesChangesOnceStarted) {
    Sequence seq = Sequence::Create();
    seq.AppendInterval(1);
    // One frame is enough to start the sequence and close it to changes. The refused tween stays
    // outside it, so it is neither lost nor killed.
    Frame();
    Tween late = FloatTo(1, 1);
    seq.Append(late);
    EXPECT_FLOAT_EQ(seq.GetDuration(), 1);
    EXPECT_TRUE(late.IsActive());
    FrameAt(2);
    EXPECT_FLOAT_EQ(value, 1) << "the refused tween runs on its own";
}

TEST_F(TweenTest, ValueTypeFollowsTheGetterAndIntegerCountsReachTheirEndExactly) {
    float alpha = 1;
    // The end value 0 is an int literal, so taking the type from it would leave alpha no steps
    // between 1 and 0. The float comes from the getter.
    Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1).SetEase(Ease::Linear);
    FrameAt(0.5);
    EXPECT_FLOAT_EQ(alpha, 0.5f) << "an integer end value still makes a float tween of a float getter";

    std::vector<int> shown;
    int current = 0;
    Tween::To<int>([&] { return current; },
                   [&](int v) {
                       current = v;
                       shown.push_back(v);
                   },
                   10'000'000, 1)
        .SetEase(Ease::Linear);
    Frames(60);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 10'000'000);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Index 29 is the 30th frame of 60, exactly halfway. The elapsed time can fall a hair short of
    // 0.5, and cutting off the fraction would then show 4,999,999.
    EXPECT_EQ(shown[29], 5'000'000) << "values are rounded, not truncated in float";
}

TEST_F(TweenTest, JumpHopsAboveThePathAndLandsOnTheTarget) {
    GameObject* icon = GameObject::Create("icon");
    engine::DOJump(icon->GetTransform(), Vector3(10, 0, 0), 2, 1, 1).SetEase(Ease::Linear);
    // Halfway along, x has covered half the distance and y is at the top of the hop, at the full
    // height of 2.
    FrameAt(0.5);
    EXPECT_FLOAT_EQ(icon->GetTransform()->GetPosition().x, 5);
    EXPECT_FLOAT_EQ(icon->GetTransform()->GetPosition().y, 2);
    FrameAt(1);
    EXPECT_EQ(icon->GetTransform()->GetPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, LoopsYoyoBackAndEndlessLoopsCompleteOnlyWhenKilled) {
    // The first loop runs from 0 to 1 and the second runs back, so 1.5 s shows 0.5 and the tween
    // finishes at its start value.
    Tween yoyo = FloatTo(1, 1).SetLoops(2, LoopType::Yoyo);
    FrameAt(1.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    FrameAt(2);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(yoyo.IsActive());

    int completions = 0;
    Tween endless = FloatTo(1, 1).SetLoops(-1).OnComplete([&] { ++completions; });
    EXPECT_FALSE(TweenManager::Instance().NextCompletionTime().has_value());
    // The endless tween began at 2 s, so 48.25 s have passed: 48 full loops and a quarter of the
    // next. A single large step has to skip them without running the completion.
    FrameAt(50.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    endless.Kill(true);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ClockCanJumpToTheNextCompletion) {
    int completions = 0;
    FloatTo(1, 0.3f).OnComplete([&] { ++completions; });
    FloatTo(1, 2).SetDelay(1).OnComplete([&] { ++completions; });
    auto next = TweenManager::Instance().NextCompletionTime();
    ASSERT_TRUE(next.has_value());
    EXPECT_NEAR(*next, 0.3, 1e-6);
    FrameAt(*next);
    EXPECT_EQ(completions, 1);
    // The second tween waits 1 s and runs for 2 s, so its completion time is 3 s, with the delay
    // included.
    FrameAt(*TweenManager::Instance().NextCompletionTime());
    EXPECT_EQ(completions, 2);
    EXPECT_NEAR(Now(), 3, 1e-6);
}

TEST_F(TweenTest, TypedTextRevealsWholeCharactersAndBalancedTags) {
    Lines shown;
    Tween::Text([&](const std::string& s) { shown.push_back(s); }, "Players: 12,345", 0.3f)
        .SetEase(Ease::Linear);
    // Eighteen frames cover the 0.3 s, but the text has only 15 characters. Some frames reveal
    // nothing new, and the setter must not be called on those.
    Frames(18);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "Players: 12,345");
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(shown[i - 1].size(), shown[i].size()) << "set only on change";

    struct Case {
        const char* text;
        bool rich;
        size_t count;
        const char* prefix;
    };
    // Only visible characters count. In rich text, tags cost nothing, tags that directly follow
    // the last counted character are included, and those still open are closed from the inside
    // out. A "<" that starts no tag counts as a character, as does a byte that is not valid UTF-8.
    const Case cases[] = {
        {"时间跨天", false, 2, "时间"},
        {"a€b", false, 2, "a€"},
        {"<color=#ff0000>红色</color>!", true, 1, "<color=#ff0000>红</color>"},
        {"<color=#ff0000>红色</color>!", true, 2, "<color=#ff0000>红色</color>"},
        {"<color=#ff0000>红色</color>!", true, 0, "<color=#ff0000></color>"},
        {"<b>x<i>y</i>z</b>", true, 2, "<b>x<i>y</i></b>"},
        {"<b>x<i>y</i>z</b>", true, 1, "<b>x<i></i></b>"},
        {"a<3 b", true, 2, "a<"},
        {"<color=#ff0000>x", false, 1, "<"},
        {"\xff\x80z", false, 1, "\xff"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypedText(c.text, c.rich).Prefix(c.count), c.prefix) << c.text << " @" << c.count;
    }
    EXPECT_EQ(TypedText("<color=#ff0000>红色</color>!", true).GetLength(), 3u);
    EXPECT_EQ(TypedText("<color=#ff0000>红色</color>!", true).Prefix(3), "<color=#ff0000>红色</color>!");
}

}  // namespace

namespace {

// A sequence child that finished early gives its slot back; the sequence's end must not take an
// unrelated tween that was given that slot later.
TEST_F(TweenTest, ASequenceEndingSparesATweenThatReusedAFinishedChildsSlot) {
    GameObject* go = GameObject::Create("reuse");
    Sequence seq = Sequence::Create(go);
    seq.Append(engine::DOScale(go->GetTransform(), 2.0f, 0.1f))
        .Insert(0, engine::DOLocalMove(go->GetTransform(), Vector3(0, 10, 0), 1));
    // The scale ends at 0.1 s while the move keeps the sequence running until 1 s. That leaves a
    // gap in which the child's slot can be given away.
    FrameAt(0.2);
    FrameAt(0.3);  // the finished scale's slot is free again
    int done = 0;
    // Created at 0.3 s with a length of 2 s, this tween ends at 2.3 s, so it must be running at
    // 1.5 s and done at 2.5 s.
    engine::Tween later = FloatTo(1, 2).OnComplete([&] { ++done; });
    FrameAt(1.0);  // the sequence ends here
    FrameAt(1.5);
    EXPECT_TRUE(later.IsActive()) << "the unrelated tween still runs";
    FrameAt(2.5);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(value, 1);
}

}  // namespace
