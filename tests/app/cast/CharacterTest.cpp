// The talking character of the mini-games and the face of the animated scenes, on real rigs with
// real clips through the mixer: the mouth follows the loudness within its clamp, keeps the last
// loudness after a short clip and snaps shut when the time is up; the pupils follow a target
// within the eye radius and glide back at 2 units a second; a press on the character talks.
#include <gtest/gtest.h>

#include <functional>

#include "app/cast/Cast.h"
#include "app/cast/FaceController.h"
#include "app/cast/TumsarCharacter.h"
#include "app/scenes/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/app/cast/CastFixture.h"

using namespace app;
using engine::Transform;
using engine::Vector3;

namespace {

class CharacterTest : public casttest::CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        kit::MainCamera();
    }
    static CastOptions Options() {
        CastOptions o;
        o.height = 2.0f;
        o.pixelHeight = 120;
        return o;
    }
    Transform* Target(Vector3 at) {
        auto* go = engine::GameObject::Create("Target");
        go->transform()->SetPosition(at);
        return go->transform();
    }
};

TEST_F(CharacterTest, TheMouthOpensWithTheLoudnessWithinItsClampAndRestsAtTwoTenthsInSilence) {
    TumsarCharacter* t = Cast::BuildTumsar("Pimmi", Options());
    FaceController* f = Cast::BuildFace("Tullo", Options());
    Frame();
    struct Row {
        const char* what;
        float amplitude;
        float low, high;  // where the mouth's height ends up after half a second
    } rows[] = {
        {"silence", 0.0f, 0.199f, 0.201f},   // loudness 0 plus 0.2
        {"a quiet tone", 0.1f, 0.25f, 1.1f},  // open, but below the clamp
        {"a loud tone", 1.0f, 1.19f, 1.2f},  // held at talkClamp
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        t->talkingSounds = {Tone(2.0f, row.amplitude)};
        f->talkingSounds = t->talkingSounds;
        t->Talk();
        f->StartTalking();
        ASSERT_TRUE(t->isTalking && f->isTalking);
        float lowest = 10, highest = 0;
        for (int i = 0; i < 30; ++i) {
            Frame();
            for (Transform* m : {t->mouthTransform.get(), f->mouth.get()}) {
                lowest = std::min(lowest, m->localScale().y);
                highest = std::max(highest, m->localScale().y);
                EXPECT_FLOAT_EQ(m->localScale().x, 1.0f);
            }
        }
        EXPECT_LE(highest, t->talkClamp + 1e-5f);
        EXPECT_GE(lowest, 0.1f - 1e-5f);
        for (Transform* m : {t->mouthTransform.get(), f->mouth.get()}) {
            EXPECT_GE(m->localScale().y, row.low);
            EXPECT_LE(m->localScale().y, row.high);
        }
        t->StopTalk();
        f->StopTalk();
        EXPECT_EQ(t->mouthTransform->localScale(), t->mouthStartScale);
        EXPECT_EQ(f->mouth->localScale(), f->mouthStartScale);
    }
}

TEST_F(CharacterTest, AfterAShortClipTheLastLoudnessHoldsUntilTheTimeIsUpThenTheMouthSnapsShut) {
    TumsarCharacter* t = Cast::BuildTumsar("Gukko", Options());
    FaceController* f = Cast::BuildFace("Nanna", Options());
    Frame();
    t->talkingSounds = {Tone(0.3f, 0.3f)};
    f->talkingSounds = t->talkingSounds;
    t->Talk();
    f->StartTalking();
    EXPECT_NEAR(t->totalTalkingTime, 0.3f, 1e-4f);
    t->totalTalkingTime = f->totalTalkingTime = 0.8f;  // the scene asked for longer than the clip
    RunSeconds(0.45);
    ASSERT_FALSE(t->audioSource->isPlaying());
    const float lastT = t->currentFrameOverall, lastF = f->currentFrameOverall;
    EXPECT_GT(lastT, 0.0f);
    const float mouthT = t->mouthTransform->localScale().y;
    RunSeconds(0.25);
    EXPECT_TRUE(t->isTalking && f->isTalking);
    EXPECT_FLOAT_EQ(t->currentFrameOverall, lastT);
    EXPECT_FLOAT_EQ(f->currentFrameOverall, lastF);
    EXPECT_NEAR(t->mouthTransform->localScale().y, mouthT, 0.02f);  // still open at the held loudness
    EXPECT_GT(t->mouthTransform->localScale().y, t->mouthStartScale.y + 0.05f);
    RunSeconds(0.15);
    EXPECT_FALSE(t->isTalking || f->isTalking);
    EXPECT_EQ(t->mouthTransform->localScale(), t->mouthStartScale);
    EXPECT_EQ(f->mouth->localScale(), f->mouthStartScale);
}

// Both components look and glide alike.
template <typename C>
void CheckEyes(C* c, Transform* target, const std::function<void(int)>& frames) {
    Transform* right = c->rightEye.get();
    ASSERT_NE(right, nullptr);
    const Vector3 rest = right->localPosition();
    c->lookTarget = target;
    c->lookAtTarget = true;
    frames(60);
    const Vector3 offset = right->localPosition() - rest;
    EXPECT_NEAR(offset.magnitude(), c->eyeRadius, 1e-4f);  // as far as the eye allows
    EXPECT_GT(offset.x, 0.0f);                             // toward the target on the right
    if (c->leftEye) {  // the left pupil keeps to the left eye
        EXPECT_NEAR((c->leftEye->localPosition() - c->eyesStartPositions[0]).magnitude(), c->eyeRadius, 1e-4f);
    }
    c->lookAtTarget = false;
    frames(1);
    EXPECT_NEAR((right->localPosition() - rest).magnitude(), c->eyeRadius - 2.0f / 60.0f, 1e-4f);
    frames(1);
    EXPECT_EQ(right->localPosition(), rest);
}

TEST_F(CharacterTest, PupilsFollowATargetWithinTheEyeRadiusAndGlideBackAtTwoUnitsASecond) {
    TumsarCharacter* t = Cast::BuildTumsar("Pimmi", Options());
    FaceController* f = Cast::BuildFace("Pimmi", Options());
    Frame();
    ASSERT_GT(t->eyeRadius, 2.0f / 60.0f);
    Transform* target = Target({9, 0.5f, 0});
    auto frames = [this](int n) { Frames(n); };
    CheckEyes(t, target, frames);
    CheckEyes(f, target, frames);
}

TEST_F(CharacterTest, APressOnTheCharacterMakesItTalkAndAPressBesideItDoesNot) {
    TumsarCharacter* t = Cast::BuildTumsar("Fimma", Options());
    t->talkingSounds = {Tone(1.0f, 0.2f)};
    Frame();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 onIt = camera->WorldToScreenPoint({0, 0, 0});
    const Vector3 beside = camera->WorldToScreenPoint({3, 0, 0});
    Tap({beside.x, beside.y});
    EXPECT_FALSE(t->isTalking);
    Tap({onIt.x, onIt.y});
    EXPECT_TRUE(t->isTalking);
    EXPECT_TRUE(t->audioSource->isPlaying());
}

TEST_F(CharacterTest, WaveFiresTheTriggerAndTheArmComesBackToRest) {
    TumsarCharacter* t = Cast::BuildTumsar("Vivvi", Options());
    Frame();
    Transform* arm = t->transform()->Find("Rig/RightArm");
    const float rest = arm->localEulerAngles().z;
    t->Wave();
    RunSeconds(0.15);
    EXPECT_GT(arm->localEulerAngles().z, 100.0f);  // raised
    RunSeconds(1.2);
    EXPECT_NEAR(arm->localEulerAngles().z, rest, 0.5f);
}

}  // namespace
