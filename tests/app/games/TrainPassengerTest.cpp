// Passengers in the real train game scene: dropped near a free seat they sit and, a second
// later, wish for a building; dropped 2 units or more from every free seat they glide back to
// where they started; they get off, happy, only inside the building they wish for while the
// train goes slower than 1 unit/s, then fade and are back at the station, strolling again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/games/train/DestinationTypes.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/games/TrainGameFixture.h"

using namespace app;
using namespace engine;
using namespace traintest;

namespace {

// Where a finger takes a passenger: the middle of its body, above its feet (its origin).
constexpr float kGrabHeight = 0.55f;

Vector2 Feet(TrainPassenger* p) { return {p->transform()->position().x, p->transform()->position().y}; }

}  // namespace

class TrainPassengerTest : public TrainGameTest {
protected:
    void SetUp() override {
        TrainGameTest::SetUp();
        HoldCameraStill();
    }
    // Carries the passenger so that its feet end at `to`.
    void CarryTo(TrainPassenger* p, Vector2 to) {
        const Vector2 grab = Feet(p) + Vector2{0, kGrabHeight};
        DragWorld(grab, to + Vector2{0, kGrabHeight});
    }
    void SeatIn(TrainPassenger* p, int cart, int seat) {
        CarryTo(p, XY(Seat(cart, seat)->position()));
        ASSERT_TRUE(p->isInTrain);
        ASSERT_EQ(p->transform()->parent(), Seat(cart, seat));
    }
    // Sends the other passengers away, so that a finger finds this one wherever it strolls.
    static void OnlyPassenger(const std::string& colour) {
        for (const char* other : layout::kPassengerColours)
            if (colour != other) Passenger(other)->gameObject()->SetActive(false);
    }
    // Back at the station, strolling: where it started, give or take a frame's walk and its bob.
    static void ExpectAtStart(TrainPassenger* p) {
        EXPECT_NEAR(p->transform()->position().x, p->startPosition().x, 1.0f / 60 + 1e-4f);
        EXPECT_NEAR(p->transform()->position().y, p->startPosition().y, p->magnitude + 1e-4f);
    }
    // The bubble that shows (scale near 1), or "" when none does.
    static std::string ShownBubble(TrainPassenger* p) {
        std::string shown;
        for (const auto& d : p->dialogs)
            if (d->localScale().x > 0.95f) shown += d->name();
        return shown;
    }
};

struct SeatCase {
    const char* what;
    Vector2 fromSeat;  // where the feet are dropped, from the back cart's back seat
    const char* seat;  // the seat it ends in, or "" for none
};

TEST_F(TrainPassengerTest, ADropNearAFreeSeatSeatsItAndAFarDropSendsItBack) {
    const SeatCase cases[] = {
        {"on the seat", {0, 0}, "Cart1/Seat0"},
        {"1.9 to the left of it", {-1.9f, 0}, "Cart1/Seat0"},
        {"2.1 to the left of it", {-2.1f, 0}, ""},
        {"2.05 above it", {0, 2.05f}, ""},
        {"0.6 right of it, nearer the other seat", {0.6f, 0.3f}, "Cart1/Seat1"},
    };
    OnlyPassenger("Pink");
    const Vector2 backSeat = XY(Seat(1, 0)->position());
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.what);
        TrainPassenger* p = Passenger("Pink");
        CarryTo(p, backSeat + c.fromSeat);
        if (*c.seat) {
            ASSERT_TRUE(p->isInTrain);
            EXPECT_EQ(p->transform()->parent(), GameObject::Find(std::string("Locomotive/") + c.seat)->transform());
            EXPECT_EQ(p->transform()->localPosition(), Vector3::zero());
            // Out again by hand, dropped far away: back to the station.
            CarryTo(p, {backSeat.x - 6, backSeat.y});
        }
        EXPECT_FALSE(p->isInTrain);
        EXPECT_TRUE(p->isGlidingBack());
        EXPECT_EQ(p->transform()->parent(), nullptr);
        ASSERT_TRUE(FramesUntil([p] { return !p->isGlidingBack(); }, 600));
        ExpectAtStart(p);
    }
}

TEST_F(TrainPassengerTest, ATakenSeatIsPassedOverForTheNearestFreeOne) {
    SeatIn(Passenger("Pink"), 1, 0);
    TrainPassenger* second = Passenger("Orange");
    CarryTo(second, XY(Seat(1, 0)->position()));
    ASSERT_TRUE(second->isInTrain);
    EXPECT_EQ(second->transform()->parent(), Seat(1, 1));
}

TEST_F(TrainPassengerTest, ASecondAfterSittingItWishesWithTheBubbleOfThatBuilding) {
    OnlyPassenger("Mint");
    TrainPassenger* p = Passenger("Mint");
    SeatIn(p, 0, 0);
    Seconds(0.9);
    EXPECT_FALSE(p->showDialog);
    EXPECT_EQ(ShownBubble(p), "");
    Seconds(0.2);
    ASSERT_TRUE(p->showDialog);
    Seconds(1.5);  // the chosen bubble has grown, the others have not
    EXPECT_EQ(ShownBubble(p), std::string("Bubble") + DestinationName(p->targetDestination));
    // Each bubble stands for its own building: 0 ice cream, 1 office, 2 library, 3 amusement park.
    const DestinationTypes byBubble[] = {DestinationTypes::Icecream, DestinationTypes::Office,
                                         DestinationTypes::Library, DestinationTypes::AmusementPark};
    for (int i = 0; i < 4; ++i) {
        p->Wish(i);
        Seconds(1.5);
        EXPECT_EQ(p->targetDestination, byBubble[i]);
        EXPECT_EQ(ShownBubble(p), std::string("Bubble") + DestinationName(byBubble[i]));
    }
}

struct RideCase {
    const char* what;
    DestinationTypes wish;
    DestinationTypes stopAt;
    float lever;       // held while the train rolls toward the building
    float startsBack;  // how far before the building's middle the seat starts
    bool getsOff;
};

TEST_F(TrainPassengerTest, ItGetsOffOnlyAtTheBuildingItWishesForAndBelowSpeedOne) {
    const RideCase cases[] = {
        {"standing at the library it wished for", DestinationTypes::Library, DestinationTypes::Library, 0, 0, true},
        {"standing at the office, wishing for the library", DestinationTypes::Library, DestinationTypes::Office, 0, 0, false},
        {"standing at the ice cream kiosk", DestinationTypes::Icecream, DestinationTypes::Icecream, 0, 0, true},
        {"rushing past the amusement park at full speed", DestinationTypes::AmusementPark,
         DestinationTypes::AmusementPark, 1, 5, false},
        {"creeping past the office at a quarter", DestinationTypes::Office, DestinationTypes::Office, 0.25f, 4, true},
    };
    OnlyPassenger("Blue");
    const float seatBehindLoco = Seat(0, 1)->position().x - Loco()->transform()->position().x;
    for (const RideCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(FramesUntil([] { return Loco()->speed == 0; }, 120));
        PutTrainAt(layout::kTrainStartX);  // by the station, away from every building
        TrainPassenger* p = Passenger("Blue");
        SeatIn(p, 0, 1);
        Seconds(1.1);
        ASSERT_TRUE(p->showDialog);
        float buildingX = 0;
        for (const auto& b : layout::kBuildings)
            if (b.type == c.stopAt) buildingX = b.x;
        PutTrainAt(buildingX - c.startsBack - seatBehindLoco);
        for (int bubble = 0; bubble < 4; ++bubble)
            if (TrainPassenger::DestinationOfDialog(bubble) == c.wish) p->Wish(bubble);
        ASSERT_EQ(p->targetDestination, c.wish);
        if (c.lever != 0) HoldLever(c.lever);
        // Until the seat is well past the building (or 2 s standing there).
        FramesUntil([&] { return p->hasExitedTrain() || Seat(0, 1)->position().x > buildingX + 2.5f; },
                    c.lever != 0 ? 900 : 120);
        if (c.lever != 0) ReleaseLever();
        EXPECT_EQ(p->hasExitedTrain(), c.getsOff);
        EXPECT_EQ(p->isInTrain, !c.getsOff);
        if (c.getsOff) {
            EXPECT_TRUE(log_->Contains(std::string("Passenger delivered: PassengerBlue to ") + DestinationName(c.wish)));
            ASSERT_TRUE(FramesUntil([p] { return !p->hasExitedTrain(); }, 600));
        } else {
            CarryTo(p, {Feet(p).x, 20});  // out of the train by hand, back to the station
            ASSERT_TRUE(FramesUntil([p] { return !p->isGlidingBack(); }, 600));
        }
    }
}

TEST_F(TrainPassengerTest, OffTheTrainItIsHappyThenFadesAndIsBackAtTheStation) {
    OnlyPassenger("Orange");
    TrainPassenger* p = Passenger("Orange");
    auto* sprite = p->GetComponent<SpriteRenderer>();
    auto* animator = p->GetComponent<Animator>();
    const Color startColour = sprite->color;
    SeatIn(p, 0, 0);
    Seconds(1.1);
    p->Wish(2);  // the library
    float libraryX = 0;
    for (const auto& b : layout::kBuildings)
        if (b.type == DestinationTypes::Library) libraryX = b.x;
    PutTrainAt(libraryX + (Loco()->transform()->position().x - Seat(0, 0)->position().x));
    ASSERT_TRUE(FramesUntil([p] { return p->hasExitedTrain(); }, 60));
    const float gotOffAt = Feet(p).x;
    EXPECT_NEAR(gotOffAt, libraryX, 0.2f);
    EXPECT_EQ(p->transform()->parent(), nullptr);
    EXPECT_EQ(p->transform()->position().y, p->startPosition().y);  // on the ground, not in the air
    EXPECT_TRUE(animator->GetBool("happy"));
    EXPECT_FALSE(p->showDialog);
    // It stands and celebrates for 3 s before it starts to fade.
    Seconds(2.9);
    EXPECT_EQ(sprite->color.a, startColour.a);
    EXPECT_EQ(Feet(p).x, gotOffAt);
    EXPECT_EQ(ShownBubble(p), "");
    Seconds(0.3);
    EXPECT_LT(sprite->color.a, startColour.a);
    ASSERT_TRUE(FramesUntil([p] { return !p->hasExitedTrain(); }, 300));
    ExpectAtStart(p);
    EXPECT_EQ(sprite->color.a, startColour.a);
    EXPECT_FALSE(animator->GetBool("happy"));
    EXPECT_TRUE(log_->Contains("Passenger back at the station: PassengerOrange"));
    // Ready again: it strolls near its start, bobbing, and can take another ride.
    float lowest = 1e9f, highest = -1e9f, left = 1e9f, right = -1e9f;
    for (int i = 0; i < 600; ++i) {
        Frame();
        const Vector3 at = p->transform()->position();
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
    }
    EXPECT_GT(right - left, 0.5f);
    EXPECT_GE(left, p->startPosition().x - p->walkRange - 1e-3f);
    EXPECT_LE(right, p->startPosition().x + p->walkRange + 1e-3f);
    EXPECT_LE(highest, p->startPosition().y + p->magnitude + 1e-4f);
    EXPECT_GE(lowest, p->startPosition().y - p->magnitude - 1e-4f);
    SeatIn(p, 0, 0);
}
