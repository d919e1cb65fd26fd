/*
 * Drives tweens and sequences through a real engine, one fixed frame at a time, and checks both
 * the animated values and the exact frame on which callbacks run. Most tests follow one pattern:
 * create an object or a local float, start a tween on it, call Step with a frame count, then
 * compare. Because a frame is 1/60 s, a duration of 0.5 s means 30 steps, and the expected numbers
 * come from that. Callbacks capture the test's locals by reference, so those locals must outlive
 * the steps in which the tween can still run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

// Runs a function in Update of one chosen frame.
class OnFrame : public Behaviour {
public:
    // Compared for equality with the engine's frame counter, so it has to be set before that frame
    // comes; a frame already past never matches.
    int frame = 0;
    std::function<void()> fn;
    void Update() override {
        if (Time::frameCount == frame && fn) fn();
    }
};

class Tweens : public EngineTest {
protected:
    Transform* Make(const std::string& name) { return GameObject::Create(name)->transform(); }
    // Frames until pred holds (counting from the next frame); -1 if it never does.
    int FramesUntil(const std::function<bool()>& pred, int max = 1000) {
        for (int i = 1; i <= max; ++i) {
            Step();
            // This is the engine's running frame number, not the number of steps taken here, so
            // with several cases in one test it keeps growing. Callers can rely on it being
            // positive on success.
            if (pred()) return Time::frameCount;
        }
        return -1;
    }
};

}  // namespace

// Frames are 1/60 s; a tween made before frame 1 starts at time 0.
TEST_F(Tweens, ReachEndAndCompleteOnTheFirstFrameTheirTimeIsReached) {
    float x = 0;
    int completedAt = -1;
    // A float has no object behind it, so the tween reads and writes it through this getter and
    // setter pair.
    auto tw = DOFloat([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f);
    tw->SetEase(Ease::Linear)->OnComplete([&] { completedAt = Time::frameCount; });
    Step(30);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    // Frame 59 is one short of the full second: the value is close to 10 but must not have
    // arrived, and the completion must not have run.
    Step(29);
    EXPECT_EQ(completedAt, -1);
    EXPECT_LT(x, 10.0f);
    Step();
    EXPECT_EQ(completedAt, 60);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(tw->IsActive());
    EXPECT_TRUE(tw->IsComplete());

    // Made in Update of frame 70 (time 70/60): one second later is frame 130.
    auto* go = GameObject::Create("starter");
    auto* starter = go->AddComponent<OnFrame>();
    starter->frame = 70;
    int secondAt = -1;
    starter->fn = [&] {
        // Started from inside an Update, the tween counts from that frame's own time, so no frame
        // is lost or gained: 70 + 60 = 130.
        DOScale(go->transform(), 2.0f, 1.0f)->OnComplete([&] { secondAt = Time::frameCount; });
    };
    // Goes from frame 60 to frame 140, ten past the expected completion, so a late one would be
    // recorded with its wrong number.
    Step(80);
    EXPECT_EQ(secondAt, 130);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(Tweens, PunchesAndShakesEndExactlyAtTheirStartValue) {
    struct Case {
        const char* what;
        std::function<TweenPtr(Transform*)> make;
        std::function<Vector3(Transform*)> read;
        Vector3 limit;  // the largest offset per axis the effect may reach
    };
    auto scale = [](Transform* t) { return t->localScale(); };
    auto position = [](Transform* t) { return t->localPosition(); };
    auto euler = [](Transform* t) { return t->localEulerAngles(); };
    // The limits are absolute values, so a punch of -1.7 has limit 1.7. The out-back case allows
    // 0.12 for a punch of 0.1, because that curve runs past 1 and carries the offset beyond its
    // nominal size.
    std::vector<Case> cases = {
        {"punch scale", [](Transform* t) { return DOPunchScale(t, {0.2f, 0.2f, 0.2f}, 1.0f, 10, 1.0f); }, scale,
         {0.2f, 0.2f, 0.2f}},
        {"punch scale, no elasticity, 2 loops",
         [](Transform* t) { return DOPunchScale(t, {0.5f, 0.5f, 0}, 0.5f, 10, 0.0f)->SetLoops(2); }, scale,
         {0.5f, 0.5f, 0}},
        {"punch position", [](Transform* t) { return DOPunchPosition(t, {0.3f, -1.7f, 0}, 0.7f, 7, 0.5f); }, position,
         {0.3f, 1.7f, 0}},
        {"punch rotation", [](Transform* t) { return DOPunchRotation(t, {0, 0, 33}, 0.9f); }, euler, {0, 0, 33}},
        {"punch scale, out-back", [](Transform* t) { return DOPunchScale(t, {0.1f, 0.1f, 0}, 1.0f)->SetEase(Ease::OutBack); },
         scale, {0.12f, 0.12f, 0}},
        {"shake scale", [](Transform* t) { return DOShakeScale(t, 0.2f, 0.1f); }, scale, {0.1f, 0.1f, 0.1f}},
        {"shake scale, long", [](Transform* t) { return DOShakeScale(t, 0.8f, Vector3{0.2f, 0.2f, 0.2f}); }, scale,
         {0.2f, 0.2f, 0.2f}},
        {"shake rotation", [](Transform* t) { return DOShakeRotation(t, 0.5f, Vector3{0, 0, 20}, 12, 45); }, euler,
         {0, 0, 20}},
        {"shake position, no fade", [](Transform* t) { return DOShakePosition(t, 0.6f, 0.4f, 10, 90, false, false); },
         position, {0.4f, 0.4f, 0.4f}},
    };
    for (auto& c : cases) {
        Transform* t = Make(c.what);
        // Uneven start values, since an effect that ended on zero or one instead of the real start
        // would go unnoticed with default transforms.
        t->SetLocalPosition({1.1f, -2.3f, 0.7f});
        t->SetLocalScale({1.3f, 0.7f, 1.0f});
        t->SetLocalEulerAngles({0, 0, 17.5f});
        // Read back through the same reader as the end value, so any conversion the transform
        // applies to what was set affects both sides alike.
        const Vector3 start = c.read(t);
        bool completed = false;
        float moved = 0;
        bool withinLimit = true;
        c.make(t)->OnComplete([&] { completed = true; })->OnUpdate([&] {
            Vector3 d = c.read(t) - start;
            moved = std::max({moved, std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
            // Kept as a running flag because an excess on a single frame must fail the case even
            // if later frames are within the limit. The 1e-4 allows for float rounding.
            withinLimit = withinLimit && std::fabs(d.x) <= c.limit.x + 1e-4f && std::fabs(d.y) <= c.limit.y + 1e-4f &&
                          std::fabs(d.z) <= c.limit.z + 1e-4f;
        });
        // The wait must end in this iteration: the callbacks refer to completed, moved and
        // withinLimit, which go out of scope with it.
        ASSERT_GT(FramesUntil([&] { return completed; }), 0) << c.what;
        const Vector3 end = c.read(t);
        EXPECT_EQ(end.x, start.x) << c.what;  // bit for bit, not approximately
        EXPECT_EQ(end.y, start.y) << c.what;
        EXPECT_EQ(end.z, start.z) << c.what;
        // Without this, an effect that did nothing at all would pass the checks on its end value.
        EXPECT_GT(moved, 0.0f) << c.what;
        EXPECT_TRUE(withinLimit) << c.what;
    }
}

TEST_F(Tweens, SnappingGivesWholeNumbersAllTheWay) {
    Transform* t = Make("snap");
    // x starts between whole numbers on purpose: the first written value already has to be
    // rounded, not the start plus a rounded step.
    t->SetLocalPosition({0.4f, 3.0f, 0});
    bool completed = false;
    DOLocalMove(t, {10.0f, -7.0f, 0}, 1.0f, true)->OnComplete([&] { completed = true; });
    std::vector<float> xs;
    // The move needs 60 frames; the cap only keeps a tween that never completes from hanging the
    // test.
    while (!completed && xs.size() < 200) {
        Step();
        Vector3 p = t->localPosition();
        EXPECT_EQ(p.x, std::nearbyint(p.x)) << "frame " << Time::frameCount;
        EXPECT_EQ(p.y, std::nearbyint(p.y)) << "frame " << Time::frameCount;
        xs.push_back(p.x);
    }
    ASSERT_TRUE(completed);
    EXPECT_EQ(xs.back(), 10.0f);
    EXPECT_EQ(t->localPosition().y, -7.0f);
    // Rounding a rising curve may repeat a value but can never step back.
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    // It moves in steps, more than one of them.
    EXPECT_GT(std::count_if(xs.begin() + 1, xs.end(), [&, prev = xs.front()](float x) mutable {
                  bool changed = x != prev;
                  prev = x;
                  return changed;
              }),
              5);
}

TEST_F(Tweens, AKilledTweenNeverCallsItsCompletion) {
    struct Case {
        const char* what;
        // Left null for the case that kills from inside the callback, and therefore tested before
        // the call.
        std::function<void(TweenPtr&, Transform*)> killAtFrame10;
        bool killInUpdate = false;
    };
    std::vector<Case> cases = {
        {"Kill()", [](TweenPtr& tw, Transform*) { tw->Kill(); }},
        {"DOKill(target)", [](TweenPtr&, Transform* t) { EXPECT_EQ(DOKill(t), 1); }},
        {"KillAll", [](TweenPtr&, Transform*) { TweenManager::Get().KillAll(); }},
        {"Kill(true) of an endless loop", [](TweenPtr& tw, Transform*) { tw->SetLoops(-1); tw->Kill(true); }},
        {"Kill from its own OnUpdate", nullptr, true},
    };
    for (auto& c : cases) {
        Transform* t = Make(c.what);
        int completes = 0, kills = 0, updates = 0;
        TweenPtr tw = DOLocalMoveX(t, 5.0f, 1.0f);
        // Killing from the tween's own OnUpdate happens while the manager is stepping it. On the
        // tenth update this gives the same moment as the other cases, which kill right after
        // Step(10).
        tw->OnComplete([&] { ++completes; })->OnKill([&] { ++kills; })->OnUpdate([&] {
            ++updates;
            if (c.killInUpdate && updates == 10) tw->Kill();
        });
        Step(10);
        if (c.killAtFrame10) c.killAtFrame10(tw, t);
        // Taken directly after the kill, so a jump to the end or a late write shows up in the
        // comparison below. Kill(true) must not jump either here, since an endless loop has no end
        // to go to.
        const float frozen = t->localPosition().x;
        // 10 + 80 frames pass the 60 the tween would have needed, so a completion that was only
        // postponed would be caught.
        Step(80);
        EXPECT_EQ(completes, 0) << c.what;
        // OnKill runs exactly once whichever way the tween was killed.
        EXPECT_EQ(kills, 1) << c.what;
        EXPECT_FALSE(tw->IsActive()) << c.what;
        EXPECT_EQ(t->localPosition().x, frozen) << c.what;
        EXPECT_GT(frozen, 0.0f) << c.what;
        EXPECT_LT(frozen, 5.0f) << c.what;
    }
    // Killed before it ever stepped: the value never moves.
    Transform* t = Make("early");
    int completes = 0;
    DOScale(t, 3.0f, 0.5f)->OnComplete([&] { ++completes; })->Kill();
    Step(60);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(Tweens, KillOrCompleteEveryTweenOfATarget) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int aCompletes = 0, bCompletes = 0;
    DOScale(a, 2.0f, 1.0f)->OnComplete([&] { ++aCompletes; });
    DOLocalMove(a, {4, 0, 0}, 1.0f)->OnComplete([&] { ++aCompletes; });
    DOLocalMove(b, {0, 4, 0}, 1.0f)->OnComplete([&] { ++bCompletes; });
    Step(15);
    EXPECT_TRUE(TweenManager::Get().IsTweening(a));

    // Kill: a's tweens stop where they are, b's go on.
    EXPECT_EQ(DOKill(a), 2);
    Vector3 aScale = a->localScale();
    // b's move has 45 frames left, so 60 are enough for it to complete while a must stay still.
    Step(60);
    EXPECT_EQ(a->localScale(), aScale);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_EQ(bCompletes, 1);
    EXPECT_FALSE(TweenManager::Get().IsTweening(a));
    // Killed tweens no longer belong to the target, so a second call finds none.
    EXPECT_EQ(DOKill(a), 0);

    // Complete: at once at the end values, completions run; endless loops are left alone.
    DOScale(a, 3.0f, 1.0f)->OnComplete([&] { ++aCompletes; });
    TweenPtr endless = DOLocalMoveY(a, 9.0f, 0.5f)->SetLoops(-1, LoopType::Yoyo);
    Step(5);
    // Counts only the scale; the endless move is neither completed nor killed.
    EXPECT_EQ(DOComplete(a), 1);
    EXPECT_EQ(a->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(aCompletes, 1);
    EXPECT_TRUE(endless->IsActive());

    // Kill(complete = true): completes what can complete, then kills everything.
    DOLocalMoveX(a, -2.0f, 1.0f)->OnComplete([&] { ++aCompletes; });
    Step(3);
    // Both tweens count: the x move is first taken to -2 with its completion run, the endless y
    // move is simply killed.
    EXPECT_EQ(DOKill(a, true), 2);
    EXPECT_EQ(a->localPosition().x, -2.0f);
    EXPECT_EQ(aCompletes, 2);
    EXPECT_FALSE(endless->IsActive());
}

TEST_F(Tweens, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        // On the boundary the new loop already counts, so Restart shows 0 at frame 30, yet after
        // the last loop it rests at 1. Yoyo runs its second loop backwards and ends at 0.
        // Incremental adds the distance again, going from 1 to 2.
        float at15, at30, at45, end;
    };
    // Two loops of 0.5 s from 0 to 1, linear; frame 30 is the boundary between the loops.
    std::vector<Case> cases = {
        {LoopType::Restart, 0.5f, 0.0f, 0.5f, 1.0f},
        {LoopType::Yoyo, 0.5f, 1.0f, 0.5f, 0.0f},
        {LoopType::Incremental, 0.5f, 1.0f, 1.5f, 2.0f},
    };
    for (auto& c : cases) {
        float v = 0;
        std::vector<int> loopEnds;
        int completedAt = -1;
        // The cases share one running engine, so frame numbers are taken relative to the start of
        // each case.
        const int base = Time::frameCount;
        DOFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
            ->SetEase(Ease::Linear)
            ->SetLoops(2, c.type)
            ->OnStepComplete([&] { loopEnds.push_back(Time::frameCount - base); })
            ->OnComplete([&] { completedAt = Time::frameCount - base; });
        Step(15);
        EXPECT_NEAR(v, c.at15, 1e-4f) << static_cast<int>(c.type);
        Step(15);
        EXPECT_NEAR(v, c.at30, 1e-4f) << static_cast<int>(c.type);
        Step(15);
        EXPECT_NEAR(v, c.at45, 1e-4f) << static_cast<int>(c.type);
        Step(15);
        EXPECT_EQ(v, c.end) << static_cast<int>(c.type);
        EXPECT_EQ(completedAt, 60);
        // The last loop also reports its end, on the same frame as the completion.
        EXPECT_EQ(loopEnds, (std::vector<int>{30, 60}));
    }
}

TEST_F(Tweens, EndlessLoopsRunUntilKilled) {
    float v = 0;
    int loops = 0;
    TweenPtr tw = DOFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
                      ->SetLoops(-1, LoopType::Yoyo)
                      ->OnStepComplete([&] { ++loops; });
    Step(600);  // 10 s: 40 loops
    EXPECT_EQ(loops, 40);
    EXPECT_TRUE(tw->IsActive());
    tw->Complete();  // cannot complete an endless loop
    EXPECT_TRUE(tw->IsActive());
    tw->Kill();
    EXPECT_FALSE(tw->IsActive());
}

TEST_F(Tweens, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    float v = 1;
    int startedAt = -1, completedAt = -1;
    DOFloat([&] { return v; }, [&](float x) { v = x; }, 5.0f, 0.5f)
        ->SetDelay(0.5f)
        ->SetEase(Ease::Linear)
        ->OnStart([&] { startedAt = Time::frameCount; })
        ->OnComplete([&] { completedAt = Time::frameCount; });
    Step(20);
    EXPECT_EQ(v, 1.0f);
    v = 3;  // someone else moves it during the delay
    // Frame 29 is the last one inside the 0.5 s delay: the tween has neither started nor written
    // to v.
    Step(9);
    EXPECT_EQ(v, 3.0f);
    EXPECT_EQ(startedAt, -1);
    // On frame 30 the delay is over. The start value is read now, giving 3 rather than the 1 seen
    // at creation, and with no time elapsed v stays where it is.
    Step();
    EXPECT_EQ(startedAt, 30);
    EXPECT_EQ(v, 3.0f);
    Step(15);
    EXPECT_NEAR(v, 4.0f, 1e-4f);  // halfway from the value at the start
    Step(15);
    // The delay comes on top of the duration: 30 frames waiting and 30 moving.
    EXPECT_EQ(completedAt, 60);
    EXPECT_EQ(v, 5.0f);
}

TEST_F(Tweens, ADestroyedTargetStopsSilently) {
    auto* go = GameObject::Create("doomed");
    int callbacks = 0;
    TweenPtr scale = DOScale(go->transform(), 2.0f, 1.0f);
    // OnKill is counted too, since losing the target must not be reported as a kill.
    scale->OnUpdate([&] { ++callbacks; })->OnComplete([&] { ++callbacks; })->OnKill([&] { ++callbacks; });
    TweenPtr punch = DOPunchPosition(go->transform(), {1, 1, 0}, 1.0f);
    auto seq = Sequence::Create();
    Transform* other = Make("survivor");
    // Puts a child on the doomed object beside one on another object, which shows that a dead
    // child does not take its sequence down with it.
    seq->Append(DOLocalMoveX(go->transform(), 3.0f, 0.5f))->Join(DOLocalMoveX(other, 3.0f, 1.0f));
    Step(10);
    int before = callbacks;
    Object::Destroy(go);
    Step(100);
    EXPECT_EQ(callbacks, before);  // nothing ran after the object went
    EXPECT_FALSE(scale->IsActive());
    EXPECT_FALSE(punch->IsActive());
    // A tween stopped this way is inactive without being complete, so IsActive alone does not tell
    // whether the end was reached.
    EXPECT_FALSE(scale->IsComplete());
    // The sequence goes on without the dead child.
    EXPECT_EQ(other->localPosition().x, 3.0f);
    EXPECT_TRUE(seq->IsComplete());
    // Completing or killing a tween of a dead target touches nothing either.
    scale->Kill(true);
    EXPECT_EQ(DOKill(go), 0);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(Tweens, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, unscaled = 0;
    DOFloat([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f);
    DOFloat([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f)->SetUpdate(true);
    // Freezes scaled time. Only the tween with SetUpdate(true) keeps running, and 30 frames are
    // its whole duration.
    Time::timeScale = 0;
    Step(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    Time::timeScale = 1;
    // The scaled tween used up nothing during the freeze, so it still needs all of its 30 frames.
    Step(30);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(Tweens, RelativePauseAndChainedCallbacks) {
    Transform* t = Make("t");
    t->SetLocalPosition({2, 0, 0});
    // Relative makes the target an offset from the start: 2 + 3 = 5 in x and 0 + 1 = 1 in y.
    DOLocalMove(t, {3, 1, 0}, 0.5f)->SetRelative();
    Step(30);
    EXPECT_EQ(t->localPosition(), Vector3(5, 1, 0));

    // Paused time does not count.
    float v = 0;
    TweenPtr tw = DOFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)->SetEase(Ease::Linear);
    Step(15);
    tw->Pause();
    // Four times as long as the 15 frames still to run, so a pause that merely hid the progress
    // would show when it plays again.
    Step(60);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    EXPECT_FALSE(tw->IsPlaying());
    tw->Play();
    Step(15);
    EXPECT_EQ(v, 1.0f);

    // A completion may start the next tween; it begins on the next frame.
    int secondDone = -1;
    DOScale(t, 2.0f, 0.25f)->OnComplete([&] {
        DOScale(t, 1.0f, 0.25f)->OnComplete([&] { secondDone = Time::frameCount; });
    });
    const int base = Time::frameCount;
    Step(40);
    // 15 frames for each tween: the second counts from the frame on which the first completed,
    // with no gap between them.
    EXPECT_EQ(secondDone - base, 30);
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(Tweens, SequencesPlayTheirItemsOnOneTimeline) {
    Transform* t = Make("seq");
    std::vector<std::string> journal;
    auto note = [&](const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::frameCount)); };
    auto s = Sequence::Create();
    // Append places an item at the current end, Join at the start of the item appended before it.
    // The scale fills 0 to 0.5 s with the move beside it from 0 to 0.25 s; the interval then ends
    // at 0.75 s, where the callback sits, and the second scale runs to 1.25 s.
    s->Append(DOScale(t, 2.0f, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { note("grown"); }))
        ->Join(DOLocalMoveX(t, 4.0f, 0.25f)->OnComplete([&] { note("moved"); }))
        ->AppendInterval(0.25f)
        ->AppendCallback([&] { note("callback"); })
        ->Append(DOScale(t, 1.0f, 0.5f)->OnComplete([&] { note("shrunk"); }));
    s->OnComplete([&] { note("done"); });
    EXPECT_FLOAT_EQ(s->Duration(), 1.25f);
    Step(15);
    EXPECT_NEAR(t->localScale().x, 1.5f, 1e-4f);
    Step(60);
    // The order matters as well as the frames: on frame 75 the last child's completion comes
    // before that of the sequence.
    EXPECT_EQ(journal, (std::vector<std::string>{"moved@15", "grown@30", "callback@45", "shrunk@75", "done@75"}));
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(Tweens, ARestartingSequenceRewindsItsChildren) {
    Transform* t = Make("seq");
    int callbacks = 0;
    auto s = Sequence::Create();
    // One loop lasts 1 s: x moves in the first half, y in the second. At a restart y must also go
    // back to 0, although its own turn only comes half a second later.
    s->Append(DOLocalMoveX(t, 1.0f, 0.5f)->SetEase(Ease::Linear))
        ->Append(DOLocalMoveY(t, 1.0f, 0.5f)->SetEase(Ease::Linear))
        ->AppendCallback([&] { ++callbacks; })
        ->SetLoops(3);
    Step(75);  // a quarter into the second loop
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(t->localPosition().y, 0.0f);
    // Frame 180 is the end of the third loop. The callback sits at the very end of the timeline
    // and must still run once in each loop, the last included.
    Step(105);
    EXPECT_EQ(t->localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(callbacks, 3);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(Tweens, TweensOfAnEndedEngineAreDropped) {
    float v = 0;
    int updates = 0;
    // Ten seconds long, so the tween is certain to be running when its engine goes.
    TweenPtr old = DOFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f)->OnUpdate([&] { ++updates; });
    Step(5);
    EXPECT_EQ(updates, 5);
    // A new engine replaces this one (as every test does); the old tween must never step again.
    engine_.reset();
    EngineOptions options;
    engine_ = std::make_unique<Engine>(options);
    EXPECT_FALSE(old->IsActive());
    Transform* t = Make("fresh");
    DOScale(t, 2.0f, 0.1f);
    Step(10);
    // The count is still 5 although the new engine has stepped ten frames, while the fresh tween,
    // needing only 6, has finished.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
}

TEST_F(Tweens, JumpsArcAndLandOnTheEnd) {
    Transform* t = Make("ball");
    t->SetPosition({0, 0, 0});
    float highest = 0;
    bool done = false;
    // A height of 4, one hop, 2 s. The ground position moves evenly while the height rises and
    // falls, so after 1 s the ball is at x = 3 and y = 4.
    DOJump(t, {6, 0, 0}, 4.0f, 1, 2.0f)->OnUpdate([&] { highest = std::max(highest, t->position().y); })->OnComplete([&] {
        done = true;
    });
    Step(60);  // halfway: the top of the arc
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(t->position().y, 4.0f, 1e-3f);
    Step(60);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->position(), Vector3(6, 0, 0));
    // Gathered over every update, so an arc that rose above the requested height on some other
    // frame would fail.
    EXPECT_NEAR(highest, 4.0f, 1e-3f);

    // Three hops: the ball touches down between them.
    DOJump(t, {0, 0, 0}, 1.0f, 3, 1.5f);
    // Each hop takes 1.5 / 3 = 0.5 s, so 30 frames are exactly one. It covers a third of the way
    // from 6 to 0, which puts x at 4.
    Step(30);
    EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);
}
