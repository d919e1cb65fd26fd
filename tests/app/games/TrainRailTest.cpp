// Rail pieces and gaps in the real train game scene: a piece from the shelf follows the finger
// and, dropped, snaps to the closest joint of another piece with a different name, however far
// away (and stays put when the closest pair has the same name); a gap counts as mended only
// with a piece that fills it; the stop sign before it stops and holds the train, shows the
// shelf with the one piece that fits, and lets the train go once the track is whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/games/train/HelpSign.h"
#include "app/games/train/RailPiece.h"
#include "app/games/train/RepairTrigger.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/games/TrainGameFixture.h"

using namespace app;
using namespace engine;
using namespace traintest;

namespace {

constexpr int kShort = 0;
constexpr int kLong = 1;

RepairTrigger* Gap(int n) { return GameObject::Find("Gap" + std::to_string(n))->GetComponent<RepairTrigger>(); }

}  // namespace

class TrainRailTest : public TrainGameTest {
protected:
    // A piece from the shelf under a finger held at `from`, carried to `to` and dropped there.
    RailPiece* SpawnAndDrop(int kind, Vector2 from, Vector2 to) {
        Down(from);
        RailPiece* piece = Manager()->SpawnRailPiece(kind);
        if (!piece) return nullptr;
        EXPECT_TRUE(piece->isPickedUp);
        EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder, RailPiece::kCarriedSortingOrder);
        for (int i = 1; i <= 5; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 5));
        EXPECT_NEAR(piece->transform()->position().x, to.x, 1e-3f);  // it followed the finger
        EXPECT_NEAR(piece->transform()->position().y, to.y, 1e-3f);
        Up(to);
        Frames(2);
        return piece;
    }
};

struct DropCase {
    const char* what;
    int kind;
    Vector2 dropAt;
    bool placed;
    Vector2 endsAt;
};

TEST_F(TrainRailTest, ADroppedPieceSnapsToTheClosestForeignJointWithAnotherName) {
    HoldCameraStill();
    const float y = layout::kRailY;
    const DropCase cases[] = {
        {"just above the first gap", kShort, {15.3f, y + 0.3f}, true, {15, y}},
        {"a little below and left of it", kShort, {14.8f, y - 0.2f}, true, {15, y}},
        {"high in the sky over the first gap", kShort, {15.0f, 40.0f}, true, {15, y}},
        {"far beyond the start of the track", kShort, {-60.0f, y}, true, {-23, y}},
        {"the long piece over the second gap", kLong, {36.4f, y + 0.5f}, true, {36, y}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        RailPiece* piece = SpawnAndDrop(c.kind, {c.dropAt.x, c.dropAt.y + 1}, c.dropAt);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->placed, c.placed);
        EXPECT_FALSE(piece->isPickedUp);
        EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder, RailPiece::kTrackSortingOrder);
        EXPECT_NEAR(piece->transform()->position().x, c.endsAt.x, 1e-3f);
        EXPECT_NEAR(piece->transform()->position().y, c.endsAt.y, 1e-3f);
        Object::Destroy(piece->gameObject());
        Frames(2);
    }
}

TEST_F(TrainRailTest, TheClosestPairDecidesEvenWhenItsNamesAreEqual) {
    HoldCameraStill();
    // A loose piece lying in the sky, far from the track, that the dropped piece meets.
    GameObject* lying = Manager()->railPrefabs[kShort](nullptr);
    lying->transform()->SetPosition({100, 10, 0});
    Frames(2);
    // Left over left (0.4 apart) is closer than left over right (1.6): it stays where dropped.
    RailPiece* same = SpawnAndDrop(kShort, {100.4f, 11}, {100.4f, 10});
    EXPECT_FALSE(same->placed);
    EXPECT_NEAR(same->transform()->position().x, 100.4f, 1e-3f);
    EXPECT_NEAR(same->transform()->position().y, 10.0f, 1e-3f);
    Object::Destroy(same->gameObject());
    Frames(2);
    // Its left end 0.3 from the lying piece's right end: it moves 0.3 left to join there.
    RailPiece* other = SpawnAndDrop(kShort, {102.3f, 11}, {102.3f, 10.2f});
    EXPECT_TRUE(other->placed);
    EXPECT_NEAR(other->transform()->position().x, 102.0f, 1e-3f);
    EXPECT_NEAR(other->transform()->position().y, 10.0f, 1e-3f);
}

TEST_F(TrainRailTest, AGapIsMendedOnlyByAPieceThatFillsIt) {
    HoldCameraStill();
    // The short piece snaps to the long gap's end but leaves half of it open.
    RailPiece* tooShort = SpawnAndDrop(kShort, {35, 0}, {34.9f, layout::kRailY});
    EXPECT_TRUE(tooShort->placed);
    Frames(5);
    EXPECT_FALSE(Gap(2)->placed);
    EXPECT_FALSE(tooShort->isStatic);
    RailPiece* fits = SpawnAndDrop(kShort, {15, 0}, {15.2f, layout::kRailY});
    Frames(5);
    EXPECT_TRUE(Gap(1)->placed);
    // The piece that mended it is fixed track now: a press on it picks nothing up.
    EXPECT_TRUE(fits->isStatic);
    Down({15, layout::kRailY - 0.2f});
    EXPECT_EQ(Manager()->currentPiece(), nullptr);
    Up({15, layout::kRailY - 0.2f});
    EXPECT_TRUE(log_->Contains("Track repaired: Gap1"));
}

TEST_F(TrainRailTest, APressOnALoosePieceCarriesItWithItsGrabOffsetAndFixedTrackStays) {
    HoldCameraStill();
    RailPiece* piece = SpawnAndDrop(kShort, {100, 11}, {100, 10});  // far from all: snaps to the track end
    const Vector3 at = piece->transform()->position();
    // Pressed 0.6 right of and 0.1 below its origin, it keeps that offset while carried.
    Down({at.x + 0.6f, at.y - 0.1f});
    ASSERT_EQ(Manager()->currentPiece(), piece);
    EXPECT_NEAR(Manager()->grabDistance(), std::hypot(0.6f, 0.1f), 1e-3f);
    MoveTo({at.x + 3.6f, at.y + 1.9f});
    EXPECT_NEAR(piece->transform()->position().x, at.x + 3.0f, 1e-3f);
    EXPECT_NEAR(piece->transform()->position().y, at.y + 2.0f, 1e-3f);
    Up({at.x + 3.6f, at.y + 1.9f});
    EXPECT_EQ(Manager()->currentPiece(), nullptr);
    // Fixed track under the finger is not picked up.
    const Vector3 track = GameObject::Find("Track 0")->transform()->position();
    Down({track.x, track.y - 0.2f});
    EXPECT_EQ(Manager()->currentPiece(), nullptr);
    Up({track.x, track.y - 0.2f});
    EXPECT_EQ(GameObject::Find("Track 0")->transform()->position().x, track.x);
}

TEST_F(TrainRailTest, TheStopSignStopsAndHoldsTheTrainUntilTheGapIsMended) {
    auto* help = GameObject::Find("HelpSign1")->GetComponent<HelpSign>();
    HoldLever(1);
    ASSERT_TRUE(FramesUntil([] { return Loco()->held(); }, 1200));
    EXPECT_TRUE(Loco()->isStopped());
    EXPECT_EQ(Loco()->speed, 0);
    EXPECT_TRUE(Manager()->shelfShown());
    EXPECT_TRUE(GameObject::Find("Shelf/RailShortButton") != nullptr);
    EXPECT_EQ(GameObject::Find("Shelf/RailLongButton"), nullptr);  // switched off
    EXPECT_TRUE(help->shown);
    // Still pushed full ahead, it does not roll on into the gap.
    const float stoppedAt = Loco()->transform()->position().x;
    EXPECT_LT(stoppedAt + 1.3f, layout::kGaps[0].centre - layout::kGaps[0].length / 2);
    Seconds(2);
    EXPECT_EQ(Loco()->transform()->position().x, stoppedAt);
    // The help sign grows by min(1, 3 × frame time) of what is left each frame.
    EXPECT_NEAR(help->transform()->localScale().x, help->fullScale().x, 0.01f);
    // Backing away leaves the sign: shelf and help sign go.
    HoldLever(-1);
    ASSERT_TRUE(FramesUntil([] { return !Manager()->shelfShown(); }, 300));
    EXPECT_FALSE(help->shown);
    EXPECT_LT(Loco()->transform()->position().x, stoppedAt);
    // Back at the sign, the gap mended, the train goes on over the new piece.
    HoldLever(1);
    ASSERT_TRUE(FramesUntil([] { return Loco()->held(); }, 600));
    ReleaseLever();
    SpawnAndDrop(kShort, {15, 0}, {15.3f, layout::kRailY});
    ASSERT_TRUE(FramesUntil([] { return Gap(1)->placed; }, 30));
    EXPECT_FALSE(Loco()->held());
    EXPECT_FALSE(Manager()->shelfShown());
    EXPECT_FALSE(help->shown);
    EXPECT_EQ(GameObject::Find("StopSign1"), nullptr);  // the sign is gone from the mended stretch
    HoldLever(1);
    ASSERT_TRUE(FramesUntil([] { return Loco()->transform()->position().x > 17.5f; }, 600));
    EXPECT_NEAR(Loco()->transform()->position().y, layout::kRailY, 1e-4f);
}
