// Driving in the real train game scene: the lever sets the speed within its travel and springs
// back when let go, the train coasts to a stop at 5 units/s², its carts ride along on the track,
// and the tunnel brings it round to the start of the town with the camera there at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/games/train/CameraFollower.h"
#include "app/games/train/TrainCart.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/games/TrainGameFixture.h"

using namespace app;
using namespace engine;
using namespace traintest;

class TrainDrivingTest : public TrainGameTest {
protected:
    static float HandleY() { return Lever()->controlHandle->anchoredPosition().y; }
};

TEST_F(TrainDrivingTest, TheLeverSetsTheSpeedWithinItsTravel) {
    struct Case {
        float pressedAt;  // of the travel above the middle
        float trainSpeed;
    };
    const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.25f, -0.25f}, {-2.0f, -1.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressedAt);
        HoldLever(c.pressedAt);
        Frame();
        EXPECT_TRUE(Lever()->isPickedUp);
        EXPECT_NEAR(Lever()->trainSpeed, c.trainSpeed, 1e-3f);
        EXPECT_NEAR(HandleY(), c.trainSpeed * LocomotiveControl::kTravel, 0.1f);
    }
    ReleaseLever();
    EXPECT_FALSE(Lever()->isPickedUp);
}

TEST_F(TrainDrivingTest, LetGoTheLeverSpringsBackAndTheTrainCoastsToAStop) {
    HoldLever(1);
    ASSERT_TRUE(FramesUntil([] { return Loco()->speed == Loco()->maxSpeed; }, 120));
    EXPECT_GT(Loco()->transform()->position().x, layout::kTrainStartX);
    ReleaseLever();
    const float releasedAt = Loco()->transform()->position().x;
    const float handleBefore = HandleY();
    Frame();
    EXPECT_EQ(Lever()->trainSpeed, 0);
    // The handle glides back by min(1, 5 × frame time) of the way each frame.
    EXPECT_NEAR(HandleY(), handleBefore * (1 - 5.0f / 60), 0.5f);
    int frames = 1;
    float last = Loco()->speed;
    while (Loco()->speed > 0 && frames < 200) {
        Frame();
        ++frames;
        EXPECT_NEAR(last - Loco()->speed, std::min(last, 5.0f / 60), 1e-4f);  // 5 units/s² while it coasts
        last = Loco()->speed;
    }
    EXPECT_NEAR(frames, 36, 1);  // 3 units/s at 5 units/s²: 0.6 s
    // v² / 2a = 0.9 units of coasting.
    EXPECT_NEAR(Loco()->transform()->position().x - releasedAt, 0.9f, 0.1f);
    EXPECT_TRUE(Loco()->isStopped());
    EXPECT_TRUE(log_->Contains("Train stopped"));
    // By now the handle has come back to within (1 - 5/60)^frames of its travel.
    EXPECT_NEAR(HandleY(), handleBefore * std::pow(1 - 5.0f / 60, static_cast<float>(frames)), 0.5f);
}

TEST_F(TrainDrivingTest, CartsRideBehindOnTheTrackAndNeverFasterThanFullSpeedBack) {
    HoldLever(-1);
    Seconds(2);
    EXPECT_EQ(Loco()->speed, -Loco()->maxSpeed);
    ReleaseLever();
    for (auto* cart : FindObjectsOfType<TrainCart>()) {
        EXPECT_NEAR(cart->transform()->localPosition().x, cart->startLocalPosition().x, 1e-3f);
        EXPECT_NEAR(cart->transform()->position().y, layout::kRailY, 1e-4f);
    }
}

TEST_F(TrainDrivingTest, TheTunnelBringsTheTrainRoundWithTheCameraAtOnce) {
    auto* camera = Camera::main()->transform();
    // A passenger in the back cart rides round too.
    auto* p = Passenger("Pink");
    const Vector3 feet = p->transform()->position();
    DragWorld({feet.x, feet.y + 0.55f}, XY(Seat(1, 0)->position()) + Vector2{0, 0.55f});
    ASSERT_TRUE(p->isInTrain);
    PutTrainAt(layout::kTunnelX - 4);
    HoldLever(1);
    float before = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (Loco()->transform()->position().x < layout::kTunnelX - 10) return true;
            before = Loco()->transform()->position().x;
            return false;
        },
        300));
    EXPECT_GT(before, layout::kTunnelX - 4);
    EXPECT_NEAR(Loco()->transform()->position().x, layout::kLoopX, 0.1f);
    EXPECT_NEAR(Loco()->transform()->position().y, layout::kRailY, 1e-4f);
    EXPECT_NEAR(camera->position().x, Loco()->transform()->position().x + layout::kCameraOffset.x, 0.1f);
    EXPECT_EQ(p->transform()->parent(), Seat(1, 0));
    EXPECT_TRUE(log_->Contains("Through the tunnel"));
    ReleaseLever();
}

TEST_F(TrainDrivingTest, TheCameraFollowsTheTrainByAFractionOfTheWayEachFrame) {
    auto* follower = FindObjectOfType<CameraFollower>();
    auto* camera = Camera::main()->transform();
    PutTrainAt(layout::kTrainStartX + 5);  // a jump: the camera is 5 units behind its goal
    const float goal = layout::kTrainStartX + 5 + layout::kCameraOffset.x;
    float gapBefore = goal - camera->position().x;
    ASSERT_GT(gapBefore, 4.9f);
    for (int i = 0; i < 5; ++i) {
        Frame();
        const float gapNow = goal - camera->position().x;
        EXPECT_NEAR(gapNow, gapBefore * (1 - follower->speed * Time::deltaTime), 1e-3f);
        gapBefore = gapNow;
    }
}

TEST_F(TrainDrivingTest, ACarriedThingNearTheEdgePullsTheCameraButTheLeverDoesNot) {
    FindObjectOfType<CameraFollower>()->SetEnabled(false);
    auto* camera = Camera::main()->transform();
    const Vector3 before = camera->position();
    // Held on the lever, far from the middle of the screen: the camera stays.
    HoldLever(0);
    Seconds(1);
    ReleaseLever();
    EXPECT_EQ(camera->position(), before);
    // A press in the world 3 units right of the camera (within 6): the camera stays.
    auto* pointer = FindObjectOfType<MousePointer>();
    Down({before.x + 3, before.y});
    Seconds(0.5);
    EXPECT_EQ(camera->position(), before);
    Up({before.x + 3, before.y});
    // Held 8 units right of it, near the screen's edge: it pans toward the finger at 4 units/s
    // for as long as the finger stays there (the finger keeps its place on the screen).
    Down({before.x + 8, before.y});
    Seconds(1);
    EXPECT_NEAR(camera->position().x - before.x, pointer->cameraSpeed * 1.0f, 0.1f);
    EXPECT_NEAR(pointer->transform()->position().x - camera->position().x, 8, 0.1f);
    const Vector3 pulled = camera->position();
    Up(XY(pointer->transform()->position()));
    Seconds(0.5);
    EXPECT_EQ(camera->position(), pulled);
}

// With the mixer running (the null device mixes as a real one would).
class TrainSoundTest : public TrainDrivingTest {
protected:
    void BeforeScene() override {
        audio.Init(true);
        audio.Attach(eng());
        audio.nullDevice()->SetCapture(true);
    }
    void AfterScene() override { audio.Shutdown(); }
    AudioEngine audio;
    float CapturedPeak() {
        float peak = 0;
        for (float s : audio.nullDevice()->TakeCaptured()) peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

TEST_F(TrainSoundTest, TheEngineChuffsAndSmokesWhileRollingAndSighsWhenItStops) {
    auto* loco = Loco();
    CapturedPeak();
    EXPECT_FALSE(loco->engineSound->isPlaying());
    HoldLever(1);
    Seconds(1);
    EXPECT_TRUE(loco->engineSound->isPlaying());
    EXPECT_TRUE(loco->engineSound->loop());
    EXPECT_TRUE(loco->smokeParticles->isPlaying());
    EXPECT_GT(loco->smokeParticles->particleCount(), 0);
    // Above speed 1 the engine works up to pitch 1.2 at its start volume.
    EXPECT_NEAR(loco->engineSound->pitch(), 1.2f, 1e-3f);
    EXPECT_NEAR(loco->engineSound->volume(), loco->startVolume(), 1e-3f);
    const float rolling = CapturedPeak();
    EXPECT_GT(rolling, 0.05f);
    EXPECT_LT(rolling, 1.0f);
    ReleaseLever();
    ASSERT_TRUE(FramesUntil([loco] { return loco->isStopped(); }, 120));
    EXPECT_FALSE(loco->engineSound->isPlaying());
    EXPECT_TRUE(loco->effectSound->isPlaying());  // the brakes and the bell
    EXPECT_FALSE(loco->smokeParticles->isPlaying());
    EXPECT_LT(loco->engineSound->pitch(), 1.2f);  // settling back toward 1
}
