/*
 * Checks that an Animator moves through its controller's states, fires key-frame events and writes
 * clip values on exact frames. Each test builds an AnimatorController with its states, attaches it
 * to the object made in SetUp, advances whole frames with Step and compares states, frame numbers
 * or values. Events reach the EventLog on the same object by operation name, so Listen has to
 * register a name before the frame on which its event is due. A state entered on frame f reaches
 * time t on frame f + 60 t, with f = 0 for the state the animator starts in.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationTargetBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

// Receives key-frame events by operation name and notes the frame of each call.
class EventLog : public Behaviour {
public:
    std::vector<std::pair<std::string, int>> calls;
    // Holds only the float arguments, so its indexes do not line up with those of calls: an event
    // without a float adds to calls alone.
    std::vector<float> arguments;
    void Listen(const std::string& name) {
        // The operation outlives this call, so it copies name instead of keeping the reference.
        // The pointer form of any_cast yields null for another type rather than throwing, which
        // lets events without a float through.
        RegisterOperation(name, Operation([this, name](const std::any& arg) {
                              calls.emplace_back(name, Time::frameCount);
                              if (auto* f = std::any_cast<float>(&arg)) arguments.push_back(*f);
                          }));
    }
    // Keeps call order and repeats, so an event fired twice on one frame shows up as two equal
    // entries. A name that was never called gives an empty list.
    std::vector<int> FramesOf(const std::string& name) const {
        std::vector<int> out;
        for (auto& [n, f] : calls)
            if (n == name) out.push_back(f);
        return out;
    }
};

// A clip that does not loop is the default here; tests that need a state to keep cycling pass
// true.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop = false) {
    auto c = std::make_shared<AnimationClip>(std::move(name));
    c->SetLength(length).SetLoop(loop);
    return c;
}

// Gives each test a fresh object with an EventLog but no Animator yet. The tests fill the
// controller first and call Attach afterwards, and the frames they count start from there.
class Animators : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Chicken");
        events = go->AddComponent<EventLog>();
    }
    Animator* Attach(std::shared_ptr<AnimatorController> c) { return go->AddComponent<Animator>(std::move(c)); }
    GameObject* go = nullptr;
    EventLog* events = nullptr;
};

}  // namespace

// Frames are 1/60 s and the animator is made before frame 1 (time 0).
TEST_F(Animators, AKeyFrameEventFiresOnceOnTheFrameItsTimeIsReached) {
    events->Listen("PlayJumpSound");
    events->Listen("Start");
    auto clip = Clip("Jump", 1.0f);
    clip->AddEvent(0.5f, "PlayJumpSound", 2.5f).AddEvent(0.0f, "Start");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Jump", clip);
    Attach(c);
    // 29 frames is 0.483 s, just short of the event at 0.5 s, so the next single step has to be
    // the one that fires it.
    Step(29);
    EXPECT_TRUE(events->FramesOf("PlayJumpSound").empty());
    Step(1);
    EXPECT_EQ(events->FramesOf("PlayJumpSound"), std::vector<int>{30});  // time 0.5
    Step(120);  // the clip does not loop: never again
    EXPECT_EQ(events->FramesOf("PlayJumpSound"), std::vector<int>{30});
    EXPECT_EQ(events->FramesOf("Start"), std::vector<int>{1});
    // Start ran as well but carried no float, so only the 2.5 of PlayJumpSound is noted.
    EXPECT_EQ(events->arguments, std::vector<float>{2.5f});
}

TEST_F(Animators, LoopingClipsFireTheirEventsOnEveryLoop) {
    events->Listen("Step");
    events->Listen("Loop");
    auto clip = Clip("Walk", 0.5f, true);
    clip->AddEvent(0.25f, "Step").AddEvent(0.5f, "Loop");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", clip);
    Attach(c);
    Step(100);
    // One loop is 30 frames. The event at 0.25 s comes on frame 15 and then every 30 frames; the
    // next one, frame 105, lies beyond the 100 steps.
    EXPECT_EQ(events->FramesOf("Step"), (std::vector<int>{15, 45, 75}));
    // This event sits exactly on the clip's end, where one loop meets the next, and must fire once
    // per loop: neither lost in the wrap nor doubled.
    EXPECT_EQ(events->FramesOf("Loop"), (std::vector<int>{30, 60, 90}));
}

TEST_F(Animators, EventsOfAStateEnteredMidFrameCountFromThatFrame) {
    events->Listen("Peck");
    auto eat = Clip("Eat", 1.0f);
    eat->AddEvent(0.25f, "Peck");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Clip("Idle", 1.0f, true));
    c->AddState("Eat", eat);
    c->AddTrigger("eat");
    c->AddTransition("Idle", "Eat").When(AnimatorCondition::Trigger("eat"));
    Animator* a = Attach(c);
    Step(10);
    a->SetTrigger("eat");
    Step();  // frame 11: the transition; Eat is at time 0
    EXPECT_TRUE(a->IsInState("Eat"));
    EXPECT_EQ(a->GetStateTime(), 0.0f);
    Step(30);
    EXPECT_EQ(events->FramesOf("Peck"), std::vector<int>{26});  // 15 frames after frame 11
}

TEST_F(Animators, ATriggerIsConsumedByOneTransition) {
    // Ping-pong on one trigger: setting it once moves exactly one step.
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("shake");
    c->AddState("Still", Clip("Still", 1.0f, true));
    c->AddState("Shaking", Clip("Shaking", 1.0f, true));
    c->AddTransition("Still", "Shaking").When(AnimatorCondition::Trigger("shake"));
    // Both directions wait for the same trigger, so the first transition has to clear it; left
    // set, it would send the state straight back on the following frame.
    c->AddTransition("Shaking", "Still").When(AnimatorCondition::Trigger("shake"));
    Animator* a = Attach(c);
    Step(3);
    a->SetTrigger("shake");
    EXPECT_TRUE(a->IsTriggerSet("shake"));
    Step();
    EXPECT_TRUE(a->IsInState("Shaking"));
    EXPECT_FALSE(a->IsTriggerSet("shake"));
    Step(10);
    EXPECT_TRUE(a->IsInState("Shaking"));
    a->SetTrigger("shake");
    Step();
    EXPECT_TRUE(a->IsInState("Still"));
}

TEST_F(Animators, ATriggerStaysSetUntilATransitionTakesIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Happy");
    c->AddState("Intro", Clip("Intro", 0.5f));
    c->AddState("Idle", Clip("Idle", 1.0f, true));
    c->AddState("Happy", Clip("Happy", 1.0f));
    // Exit time is a fraction of the clip: 1.0 of a 0.5 s clip is reached on frame 30.
    c->AddTransition("Intro", "Idle").ExitTime(1.0f);
    c->AddTransition("Idle", "Happy").When(AnimatorCondition::Trigger("Happy"));
    Animator* a = Attach(c);
    a->SetTrigger("Happy");  // nothing in Intro takes it
    Step(29);
    EXPECT_TRUE(a->IsInState("Intro"));
    EXPECT_TRUE(a->IsTriggerSet("Happy"));
    Step();  // frame 30: Intro has played; one transition per step
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->IsTriggerSet("Happy"));
    // The trigger was set before frame 1 and has waited through all of Intro; Idle is the first
    // state with a transition that takes it, one frame after Idle was entered.
    Step();
    EXPECT_TRUE(a->IsInState("Happy"));
    EXPECT_FALSE(a->IsTriggerSet("Happy"));
    a->ResetTrigger("Happy");
}

TEST_F(Animators, BoolFloatAndIntConditions) {
    auto c = std::make_shared<AnimatorController>();
    // mood starts at 1 because the Any State transition below fires at 0; a start value of 0 would
    // pull the animator into Sad at once.
    c->AddBool("isShowing").AddFloat("speed").AddInt("mood", 1);
    c->AddState("Hidden", Clip("Hidden", 1.0f, true));
    c->AddState("Shown", Clip("Shown", 1.0f, true));
    c->AddState("Running", Clip("Running", 1.0f, true));
    c->AddState("Sad", Clip("Sad", 1.0f, true));
    c->AddTransition("Hidden", "Shown").When(AnimatorCondition::IsTrue("isShowing"));
    c->AddTransition("Shown", "Hidden").When(AnimatorCondition::IsFalse("isShowing"));
    c->AddTransition("Shown", "Running").When(AnimatorCondition::Greater("speed", 0.5f));
    c->AddTransition("Running", "Shown").When(AnimatorCondition::Less("speed", 0.1f));
    // mood stays 0 after the change, so the condition holds on every later frame. Without
    // CanTransitionToSelf(false) Sad would keep re-entering itself and its time would never grow.
    c->AddAnyStateTransition("Sad").When(AnimatorCondition::Equals("mood", 0)).CanTransitionToSelf(false);
    Animator* a = Attach(c);
    Step(2);
    EXPECT_TRUE(a->IsInState("Hidden"));
    a->SetBool("isShowing", true);
    EXPECT_TRUE(a->GetBool("isShowing"));
    Step();
    EXPECT_TRUE(a->IsInState("Shown"));
    // 0.4 is below the 0.5 needed to start running. The way back needs less than 0.1, so values
    // between the two limits leave either state as it is.
    a->SetFloat("speed", 0.4f);
    Step(5);
    EXPECT_TRUE(a->IsInState("Shown"));
    a->SetFloat("speed", 0.6f);
    Step();
    EXPECT_TRUE(a->IsInState("Running"));
    a->SetFloat("speed", 0.0f);
    Step();
    EXPECT_TRUE(a->IsInState("Shown"));
    a->SetBool("isShowing", false);
    Step();
    EXPECT_TRUE(a->IsInState("Hidden"));
    // Any State: from wherever, and not again into itself.
    a->SetInteger("mood", 0);
    Step();
    EXPECT_TRUE(a->IsInState("Sad"));
    Step(30);
    EXPECT_TRUE(a->IsInState("Sad"));
    // 30 frames after entry the state time should be about 0.5 s; the two bounds leave room around
    // that.
    EXPECT_LT(a->GetStateTime(), 0.6f);
    EXPECT_GT(a->GetStateTime(), 0.4f);  // not restarted every frame
}

TEST_F(Animators, ExitTimeWaitsForTheClip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("done");
    c->AddState("Land", Clip("Land", 1.0f));
    c->AddState("Walk", Clip("Walk", 0.5f, true));
    c->AddState("Rest", Clip("Rest", 1.0f, true));
    c->AddTransition("Land", "Walk").ExitTime(1.0f);
    // On a looping clip the exit point is passed once per loop; the condition must hold then.
    c->AddTransition("Walk", "Rest").ExitTime(0.5f).When(AnimatorCondition::IsTrue("done"));
    Animator* a = Attach(c);
    Step(59);
    EXPECT_TRUE(a->IsInState("Land"));
    Step();
    EXPECT_TRUE(a->IsInState("Walk"));  // frame 60: Land's full second
    Step(20);                            // Walk at 20/60 s: its exit point (0.25 s) passed at frame 75
    // Set after the pass on frame 75, so the transition must not be taken late: it waits 25 more
    // frames for the pass on frame 105.
    a->SetBool("done", true);
    Step(24);                            // frame 104: not yet
    EXPECT_TRUE(a->IsInState("Walk"));
    Step();                              // frame 105: 0.75 s into Walk, the next pass of 0.25 + 0.5
    EXPECT_TRUE(a->IsInState("Rest"));
}

TEST_F(Animators, ClipsMoveScaleAndTurnTheObjectAndItsChildren) {
    // The inner Create runs first, giving the chain Chicken, Body, Arm. Track paths are relative
    // to the animator's object: "Body/Arm" names the grandchild and an empty path the object
    // itself.
    auto* arm = GameObject::Create("Arm", GameObject::Create("Body", go->transform())->transform());
    auto clip = Clip("Wave", 1.0f);
    clip->AddPosition("", {{0, {0, 0, 0}}, {1, {10, 0, 0}}})
        .AddScale("", {{0, {1, 1, 1}}, {0.5f, {2, 2, 1}}})
        .AddRotation("Body/Arm", {{0, 0}, {1, 90}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Wave", clip);
    Attach(c);
    // Half of the one-second clip: x is half of 10, the angle half of 90, and the scale is just at
    // its last key.
    Step(30);
    EXPECT_NEAR(go->transform()->localPosition().x, 5.0f, 1e-4f);
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 1));  // after its last key, the last value holds
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    // Frame 90 is past the clip's end; as it does not loop, the last keys hold instead of wrapping
    // back to the start.
    Step(60);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(10, 0, 0));
    EXPECT_NEAR(arm->transform()->localEulerAngles().z, 90.0f, 1e-4f);
}

TEST_F(Animators, FloatColorAndSpriteTracksGoThroughTheBinder) {
    // Starts outside the clip's range of 0 to 1, so an untouched value cannot pass for an animated
    // one.
    float alpha = -1;
    Color color;
    int spriteWrites = 0;
    // A resolver answers with a setter for a property it takes and with nullptr for one it does
    // not. This one accepts only alpha on the test's object, which leaves "wobble" without a
    // taker.
    AnimationTargetBinder::AddFloatResolver([&](GameObject* target, std::string_view property) {
        return target == go && property == "alpha" ? AnimationTargetBinder::FloatSetter([&](float v) { alpha = v; })
                                                   : nullptr;
    });
    AnimationTargetBinder::AddColorResolver([&](GameObject*) {
        return AnimationTargetBinder::ColorSetter([&](Color v) { color = v; });
    });
    AnimationTargetBinder::AddSpriteResolver([&](GameObject*) {
        return AnimationTargetBinder::SpriteSetter([&](const std::shared_ptr<Sprite>&) { ++spriteWrites; });
    });
    auto clip = Clip("Fade", 1.0f);
    clip->AddAlpha("", {{0, 0}, {1, 1}}).AddColor("", {{0, Color::black()}, {1, Color::white()}});
    clip->AddSprite("", {{0, nullptr}});
    clip->AddFloat("", "wobble", {{0, 1}});  // nobody takes it: skipped with a warning
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Fade", clip);
    Attach(c);
    Step(15);
    EXPECT_NEAR(alpha, 0.25f, 1e-4f);
    EXPECT_NEAR(color.r, 0.25f, 1e-4f);
    // The sprite is written on each of the 15 frames although its single key never changes, and a
    // null sprite counts as a value to write.
    EXPECT_EQ(spriteWrites, 15);
    // The track without a taker is there for all 15 frames but warns once, not once per frame.
    EXPECT_EQ(log_->Count("takes 'wobble'"), 1);
    // The resolvers are registered statically and refer to this test's local variables, so they
    // have to be removed before the test returns or later tests would still reach them.
    AnimationTargetBinder::ClearAddedResolvers();
}

TEST_F(Animators, PlayReenableAndUnknownNames) {
    events->Listen("Hello");
    auto hello = Clip("Hello", 1.0f);
    hello->AddEvent(0.0f, "Hello");
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("flag");
    c->AddState("Idle", Clip("Idle", 1.0f, true));
    c->AddState("Hello", hello);
    Animator* a = Attach(c);
    Step(5);
    a->Play("Hello");
    // Play switches state at once, without waiting for a step; the event at time 0 comes with the
    // next step, frame 6.
    EXPECT_EQ(a->GetCurrentStateName(), "Hello");
    Step();
    EXPECT_EQ(events->FramesOf("Hello"), std::vector<int>{6});

    // Deactivated and back: the default state starts over; parameters stay.
    a->SetBool("flag", true);
    go->SetActive(false);
    Step(10);
    go->SetActive(true);
    // Checked before any further step: reactivating alone puts the animator back in Idle, though
    // it was in Hello when switched off.
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_TRUE(a->GetBool("flag"));

    // Unknown names warn once and change nothing.
    a->SetTrigger("nope");
    a->SetTrigger("nope");
    // The name exists but belongs to a bool, so this gives the wrong-type warning rather than the
    // unknown-name one.
    a->SetFloat("flag", 1.0f);
    a->Play("Nowhere");
    EXPECT_EQ(log_->Count("no parameter 'nope'"), 1);
    EXPECT_EQ(log_->Count("'flag' is not a float"), 1);
    EXPECT_EQ(log_->Count("no state 'Nowhere'"), 1);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(Animators, SpeedScalesTheStateTime) {
    events->Listen("Hit");
    auto clip = Clip("Hit", 1.0f);
    clip->AddEvent(0.5f, "Hit");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Hit", clip);
    Animator* a = Attach(c);
    a->speed = 2.0f;
    Step(20);
    // At double speed the state time reaches 0.5 s after 0.25 s of game time, which is 15 frames.
    EXPECT_EQ(events->FramesOf("Hit"), std::vector<int>{15});
    // 20 frames at double speed count as 40, and with a one-second clip the normalized time equals
    // the state time in seconds.
    EXPECT_NEAR(a->GetNormalizedTime(), 40.0f / 60.0f, 1e-5f);
}
