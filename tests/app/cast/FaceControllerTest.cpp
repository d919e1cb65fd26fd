// The face of the animated scenes: blinking at its intervals, the growing splash of eating,
// drinking's purse and sip, the timed gestures and a hidden face that stops moving.
#include "app/cast/FaceController.h"

#include <gtest/gtest.h>

#include "app/cast/Cast.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/cast/CastFixture.h"

using namespace app;
using engine::Transform;
using engine::Vector3;

namespace {

class FaceControllerTest : public casttest::CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        CastOptions o;
        o.pixelHeight = 120;
        face = Cast::BuildFace("Flakko", o);
        Frame();
    }
    float Lid() const { return face->eyelids[0]->localScale().y; }
    FaceController* face = nullptr;
};

TEST_F(FaceControllerTest, BlinksAfterItsWholeSecondIntervalAndOpensAFifthOfASecondLater) {
    const int first = face->blinkInterval;
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 9);
    face->blinkTimer = 0;
    RunSeconds(first - 0.05);
    EXPECT_FLOAT_EQ(Lid(), 0.0f);
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(Lid(), face->eyelidScale);
    EXPECT_FLOAT_EQ(face->eyelids[1]->localScale().y, face->eyelidScale);
    EXPECT_GE(face->blinkInterval, 5);
    EXPECT_LE(face->blinkInterval, 7);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Lid(), 0.0f);
}

TEST_F(FaceControllerTest, FiveBitesMakeAWholeSplashAndCleaningStartsTheNextMealSmall) {
    engine::SpriteRenderer* splash = face->eatingSplash.get();
    ASSERT_NE(splash, nullptr);
    face->eatSound = Tone(0.2f, 0.3f, "munch");
    const Vector3 full = face->splashFullScale;
    for (int bite = 1; bite <= 7; ++bite) {
        face->Eat();
        const float expected = std::min(1.0f, 0.2f * static_cast<float>(bite));
        EXPECT_NEAR(face->currentEatState, expected, 1e-6f) << bite;
        EXPECT_TRUE(splash->gameObject()->activeSelf());
        if (bite >= 5) {
            EXPECT_EQ(splash->transform()->localScale(), full) << bite;
        }
        EXPECT_GE(face->audioSource->pitch(), 1.0f);
        EXPECT_LT(face->audioSource->pitch(), 1.2f);
        EXPECT_FLOAT_EQ(face->audioSource->volume(), 0.25f);
        EXPECT_TRUE(face->isTalking);
        EXPECT_FLOAT_EQ(face->totalTalkingTime, 0.5f);
        Frame();
    }
    EXPECT_TRUE(face->audioSource->isPlaying());
    RunSeconds(0.6);
    EXPECT_FALSE(face->isTalking);
    face->CleanMouth();
    EXPECT_FALSE(splash->gameObject()->activeSelf());
    face->Eat();
    EXPECT_EQ(splash->transform()->localScale(), full * 0.2f);
}

TEST_F(FaceControllerTest, DrinkingPursesTheMouthSipsAndComesBackUntilStopped) {
    face->drinkingSounds = {Tone(0.1f, 0.3f, "sip")};
    const Vector3 start = face->mouthStartScale;
    face->Drink();
    float previous = face->mouth->localScale().y;
    for (int i = 0; i < 29; ++i) {  // pursing: smaller every frame, never past 0.35 of the start
        Frame();
        const float y = face->mouth->localScale().y;
        EXPECT_LT(y, previous);
        EXPECT_GT(y, start.y * FaceController::kPurse);
        previous = y;
    }
    RunSeconds(0.05);
    EXPECT_TRUE(face->audioSource->isPlaying());  // the sip
    const float pursed = face->mouth->localScale().y;
    RunSeconds(0.3);
    EXPECT_GT(face->mouth->localScale().y, pursed);  // coming back
    face->StopDrinking();
    EXPECT_FALSE(face->isDrinking);
    const Vector3 stopped = face->mouth->localScale();
    RunSeconds(1.5);
    EXPECT_EQ(face->mouth->localScale(), stopped);  // the loop has ended
}

TEST_F(FaceControllerTest, WaveAndCheerClearThemselvesAfterOneAndThreeSeconds) {
    engine::Animator* animator = face->animator.get();
    ASSERT_NE(animator, nullptr);
    face->Wave();
    face->Cheer();
    EXPECT_TRUE(animator->GetBool("wave"));
    EXPECT_TRUE(animator->GetBool("cheer"));
    RunSeconds(0.95);
    EXPECT_TRUE(animator->GetBool("wave"));
    RunSeconds(0.1);
    EXPECT_FALSE(animator->GetBool("wave"));
    EXPECT_TRUE(animator->GetBool("cheer"));
    RunSeconds(2.0);
    EXPECT_FALSE(animator->GetBool("cheer"));
}

TEST_F(FaceControllerTest, AHiddenFaceDoesNotBlinkLookOrTalkUntilShownAgain) {
    face->HideFace();
    EXPECT_TRUE(face->faceIsHidden);
    for (const auto& part : face->faceParts) EXPECT_FALSE(part->activeSelf());
    const float timer = face->blinkTimer;
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({9, 0, 0});
    face->lookTarget = target->transform();
    face->lookAtTarget = true;
    face->Talk(1.0f);
    const Vector3 pupil = face->rightEye->localPosition();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(face->blinkTimer, timer);
    EXPECT_EQ(face->rightEye->localPosition(), pupil);
    EXPECT_FLOAT_EQ(face->talkTimer, 0.0f);
    face->ShowFace();
    for (const auto& part : face->faceParts) EXPECT_TRUE(part->activeSelf());
    RunSeconds(0.5);
    EXPECT_GT(face->blinkTimer, timer);
    EXPECT_NE(face->rightEye->localPosition(), pupil);
    EXPECT_GT(face->talkTimer, 0.0f);
}

}  // namespace
