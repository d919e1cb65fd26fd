// The snowman game in its real scene ("SnowmanGame" as the app builds it, with the art and sounds
// of assets/games/snowman): rolling along the path, the done buttons through the phases, the
// gift box, decorations sticking to the balls and counting on the snowman, the outro and reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/cast/TumsarCharacter.h"
#include "app/games/snowman/ChristmasBox.h"
#include "app/games/snowman/ChristmasDecoration.h"
#include "app/games/snowman/ChristmasGameManager.h"
#include "app/games/snowman/SnowBall.h"
#include "app/games/snowman/SnowPointer.h"
#include "app/games/snowman/SnowmanDecoration.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/shell/ShellFixture.h"

using namespace engine;
using app::ChristmasBox;
using app::ChristmasGameManager;
using app::SnowBall;
using app::SnowmanDecoration;

namespace {

class SnowmanGameTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        audio.Init(true);
        audio.Attach(eng());
        SceneManager::RegisterScene(app::kSnowmanGameScene, app::BuildSnowmanGame);
        SceneManager::RegisterScene(app::kHomeScene, [](Scene&) {});
    }

    void TearDown() override {
        audio.Shutdown();
        ShellTest::TearDown();
    }

    // Opens the game and waits for the first ball (3 s after the start).
    ChristmasGameManager* Visit() {
        SceneManager::LoadScene(app::kSnowmanGameScene);
        Frames(2);
        auto* m = FindObjectOfType<ChristmasGameManager>();
        if (m) RunUntil([&] { return static_cast<bool>(m->spawnedSnowBall); }, 400);
        return m;
    }

    static Vector2 ScreenOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static Vector3 Middle(SnowBall* ball) { return ball->_spriteRenderer->bounds().center; }

    // A finger presses at `from` (world), moves to `to` and, unless told otherwise, lets go.
    void Drag(Vector3 from, Vector3 to, bool release = true) {
        const Vector2 a = ScreenOf(from), b = ScreenOf(to);
        Frame([&] { Input::FeedTouchDown(0, a); });
        Frame([&] { Input::FeedTouchMove(0, Vector2::Lerp(a, b, 0.5f)); });
        Frame([&] { Input::FeedTouchMove(0, b); });
        if (!release) return;
        Frame([&] { Input::FeedTouchUp(0, b); });
        Frame();
    }
    void TapWorld(Vector3 at) { Tap(ScreenOf(at)); }

    // The same with the left mouse button (the desktop window).
    void MouseDrag(Vector3 from, Vector3 to) {
        const Vector2 a = ScreenOf(from), b = ScreenOf(to);
        Frame([&] { Input::FeedMousePosition(a); });
        Frame([&] { Input::FeedMouseButton(0, true); });
        Frame([&] { Input::FeedMousePosition(Vector2::Lerp(a, b, 0.5f)); });
        Frame([&] { Input::FeedMousePosition(b); });
        Frame([&] { Input::FeedMouseButton(0, false); });
        Frame();
    }

    // Rolls the spawned ball to the end of the path and presses done; waits for the next ball.
    void RollAndSend(ChristmasGameManager* m) {
        SnowBall* ball = m->spawnedSnowBall.get();
        ASSERT_NE(ball, nullptr);
        Drag(Middle(ball), {8, ball->transform()->position().y, 0});
        m->OnSnowBallDone();
    }

    // All three balls rolled and gathered on the snowman, the camera over there.
    void Gather(ChristmasGameManager* m) {
        RollAndSend(m);
        RunSeconds(2.1);
        RollAndSend(m);
        RunSeconds(2.1);
        RollAndSend(m);
        RunSeconds(3.5);
    }

    // Gathered and decorating: the box open with every decoration of its list thrown out.
    ChristmasBox* Decorate(ChristmasGameManager* m) {
        Gather(m);
        m->OnSnowBallDone();  // from arranging to decorating (the middle button's press)
        auto* box = FindObjectOfType<ChristmasBox>();
        RunSeconds(0.6);
        for (size_t i = 0; i < box->chosenList().size(); ++i) {
            TapWorld(box->transform()->position());
            RunSeconds(1.2);
        }
        return box;
    }

    SnowmanDecoration* Named(ChristmasBox* box, const std::string& name) {
        for (auto& d : box->chosenList())
            if (d->gameObject()->name() == name) return d.get();
        return nullptr;
    }

    std::vector<SnowBall*> Balls() { return FindObjectsOfType<SnowBall>(); }

    engine::AudioEngine audio;
};

TEST(SnowmanRules, ThePathPositionTheGrowthAndTheArcFollowTheirFormulas) {
    struct Case {
        float x, pos, growth;
    } cases[] = {
        {-20.0f, 0.0f, 1.0f}, {-4.51f, 0.0f, 1.0f}, {-4.51f + 0.5f * 8.933001f, 0.5f, 1.0f},
        {-4.51f + 0.75f * 8.933001f, 0.75f, 1.35f}, {4.423001f, 1.0f, 1.8f}, {30.0f, 1.0f, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        const float t = SnowBall::PathPositionFor(c.x);
        EXPECT_NEAR(t, c.pos, 1e-5f);
        EXPECT_NEAR(SnowBall::GrowthAt(t), c.growth, 1e-5f);
    }
    const Vector3 a{0, 0, 0}, b{4, 2, 0};
    EXPECT_EQ(app::ParabolaPoint(a, b, 3, 0), a);
    EXPECT_EQ(app::ParabolaPoint(a, b, 3, 1), b);
    const Vector3 top = app::ParabolaPoint(a, b, 3, 0.5f);  // halfway, 3 above the line
    EXPECT_NEAR(top.x, 2, 1e-5f);
    EXPECT_NEAR(top.y, 1 + 3, 1e-5f);
    // Past the end the line stays at the end while the lift goes below it.
    const Vector3 late = app::ParabolaPoint(a, b, 3, 1.5f);
    EXPECT_NEAR(late.x, 4, 1e-5f);
    EXPECT_NEAR(late.y, 2 + 4 * 3 * 1.5f - 4 * 3 * 2.25f, 1e-4f);
    // Along a path of uneven pieces, fractions are of its length.
    const std::vector<Vector3> path{{0, 0, 0}, {1, 0, 0}, {1, 3, 0}};
    EXPECT_EQ(SnowBall::PointOnPath(path, 0.25f), (Vector3{1, 0, 0}));
    EXPECT_EQ(SnowBall::PointOnPath(path, 0.5f), (Vector3{1, 1, 0}));
    EXPECT_EQ(SnowBall::PointOnPath(path, 2.0f), (Vector3{1, 3, 0}));
    // Effect pitches stay in [1, top): never the top itself.
    for (float top : {1.2f, 1.3f}) {
        for (int i = 0; i < 2000; ++i) {
            const float p = app::EffectPitch(top);
            ASSERT_GE(p, 1.0f);
            ASSERT_LT(p, top);
        }
    }
}

TEST_F(SnowmanGameTest, ABallStaysBetweenThePathsEndsGrowingAndShrinkingWithItsTrack) {
    ChristmasGameManager* m = Visit();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->count, 0);
    SnowBall* ball = m->spawnedSnowBall.get();
    ASSERT_NE(ball, nullptr);
    // The path's points were made out of order; the ball sorted them by index.
    ASSERT_EQ(ball->path.size(), 5u);
    for (size_t i = 1; i < ball->path.size(); ++i) EXPECT_GT(ball->path[i].x, ball->path[i - 1].x);
    const Vector3 start = ball->path.front(), end = ball->path.back();
    EXPECT_NEAR(end.x - start.x, SnowBall::kMaxDist, 1e-4f);
    const Vector3 startScale = ball->startScale;

    struct Case {
        float toX;
        float pos;
    } cases[] = {{30, 1.0f}, {-30, 0.0f}, {start.x + 0.75f * SnowBall::kMaxDist, 0.75f}, {end.x + 5, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("to x " + std::to_string(c.toX));
        Drag(Middle(ball), {c.toX, -3, 0}, false);
        EXPECT_TRUE(ball->isGrabbed);
        EXPECT_NEAR(ball->tweenPos, c.pos, 0.01f);
        EXPECT_NEAR(ball->transform()->position().x, start.x + c.pos * SnowBall::kMaxDist, 0.02f);
        EXPECT_NEAR(ball->transform()->position().y, start.y, 1e-4f);
        EXPECT_NEAR(ball->transform()->localScale().x, startScale.x * SnowBall::GrowthAt(c.pos), 0.01f);
        EXPECT_NEAR(m->snowMask->localScale().x, m->maxWidth * c.pos, 0.01f);
        EXPECT_TRUE(ball->_audioSource->isPlaying());  // the rolling sound while rolling
        const Vector2 at = ScreenOf({c.toX, -3, 0});
        Frame([&] { Input::FeedTouchUp(0, at); });
        Frame();
        EXPECT_FALSE(ball->isGrabbed);
        EXPECT_FALSE(ball->_audioSource->isPlaying());
    }
    EXPECT_NEAR(m->maxWidth, SnowBall::kMaxDist, 1e-4f);
}

TEST_F(SnowmanGameTest, ReleasingShowsTheCornerDoneButtonAndGrabbingAgainHidesIt) {
    ChristmasGameManager* m = Visit();
    SnowBall* ball = m->spawnedSnowBall.get();
    EXPECT_FALSE(m->doneButton->activeSelf());
    EXPECT_FALSE(m->middleDoneButton->activeSelf());
    Drag(Middle(ball), {0, -3, 0});
    EXPECT_TRUE(m->doneButton->activeSelf());
    Drag(Middle(ball), {2, -3, 0}, false);
    EXPECT_FALSE(m->doneButton->activeSelf());
    Frame([&] { Input::FeedTouchUp(0, ScreenOf({2, -3, 0})); });
    EXPECT_TRUE(m->doneButton->activeSelf());
    // A press beside the ball grabs nothing.
    Drag({ball->transform()->position().x + 3, 2, 0}, {6, 2, 0});
    EXPECT_TRUE(m->doneButton->activeSelf());
    EXPECT_NEAR(ball->tweenPos, SnowBall::PathPositionFor(2), 0.01f);
}

TEST_F(SnowmanGameTest, TheHelpHandShowsOneSecondAfterTheBallUntilTheFirstTouchAndNeverAgain) {
    SceneManager::LoadScene(app::kSnowmanGameScene);
    Frames(2);
    auto* m = FindObjectOfType<ChristmasGameManager>();
    GameObject* hand = m->_helpAnimator->gameObject();
    EXPECT_FALSE(hand->activeSelf());
    RunUntil([&] { return static_cast<bool>(m->spawnedSnowBall); }, 400);
    RunSeconds(0.9);
    EXPECT_FALSE(hand->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(m->_helpAnimator->GetBool("Show"));
    Drag(Middle(m->spawnedSnowBall.get()), {8, -3, 0});
    EXPECT_FALSE(hand->activeSelf());
    m->OnSnowBallDone();
    RunSeconds(2.1);
    ASSERT_TRUE(m->spawnedSnowBall);
    RunSeconds(2.0);  // the second ball, untouched, gets no hint
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(SnowmanGameTest, DoneSendsTheBallsToTheirPlacesAndTheThirdGathersTheSnowman) {
    ChristmasGameManager* m = Visit();
    Tap(ScreenOf(m->tullo->transform()->position()));  // nothing but the character answers
    EXPECT_EQ(m->count, 0);
    // Tullo watches the ball being rolled.
    EXPECT_TRUE(m->tullo->lookAtTarget);
    EXPECT_EQ(m->tullo->lookTarget.get(), m->spawnedSnowBall->transform());
    RollAndSend(m);
    EXPECT_FALSE(m->doneButton->activeSelf());
    EXPECT_EQ(m->snowMask->localScale().x, 0.0f);
    EXPECT_FALSE(m->spawnedSnowBall);
    RunSeconds(1.9);
    EXPECT_EQ(m->count, 0);  // the next ball comes when the jump lands
    RunSeconds(0.2);
    EXPECT_EQ(m->count, 1);
    auto first = Balls();
    SnowBall* one = nullptr;
    for (SnowBall* b : first)
        if (b != m->spawnedSnowBall.get()) one = b;
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->isRolled);
    EXPECT_NEAR(one->transform()->position().x, m->stageAreas[0]->position().x, 1e-3f);
    EXPECT_NEAR(one->transform()->position().y, m->stageAreas[0]->position().y, 1e-3f);
    // A rolled ball cannot be rolled again before all are: dragging it moves nothing, though its
    // release counts as one of the pushes into shape.
    const Vector3 waiting = one->transform()->position();
    Drag(Middle(one), {0, 0, 0});
    EXPECT_EQ(one->transform()->position(), waiting);
    EXPECT_EQ(m->snowballsMoved.size(), 1u);
    EXPECT_FALSE(m->middleDoneButton->activeSelf());

    RunSeconds(0.1);
    RollAndSend(m);
    RunSeconds(2.1);
    EXPECT_EQ(m->count, 2);
    RollAndSend(m);
    EXPECT_TRUE(m->allSnowballsRolled);
    EXPECT_TRUE(log_->Contains("SnowmanGame: gathering"));
    RunSeconds(3.5);
    auto balls = Balls();
    ASSERT_EQ(balls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(balls[i]->isRolled);
        EXPECT_NEAR(balls[i]->transform()->position().x, m->snowmanPositions[i]->position().x, 1e-3f);
        EXPECT_NEAR(balls[i]->transform()->position().y, m->snowmanPositions[i]->position().y, 1e-3f);
    }
    EXPECT_EQ(Camera::main()->transform()->position(), ChristmasGameManager::kSnowmanCamera);

    // Arranging: a ball follows the finger; each release counts (the same ball again too), and the
    // second brings the middle button.
    const Vector3 shifted{balls[0]->transform()->position().x + 0.3f, balls[0]->transform()->position().y, 0};
    Drag(Middle(balls[0]), shifted);
    EXPECT_NEAR(balls[0]->transform()->position().x, shifted.x, 0.02f);
    EXPECT_NEAR(balls[0]->transform()->position().y, shifted.y, 0.02f);
    EXPECT_TRUE(m->middleDoneButton->activeSelf());
    EXPECT_FALSE(m->doneButton->activeSelf());
    EXPECT_EQ(m->snowballsMoved.size(), 2u);
    EXPECT_EQ(m->snowballsMoved[0].get(), m->snowballsMoved[1].get());
    // Grabbing a ball while the middle button is up leaves it up.
    Drag(Middle(balls[1]), balls[1]->transform()->position());
    EXPECT_TRUE(m->middleDoneButton->activeSelf());
    m->OnSnowBallDone();
    EXPECT_TRUE(m->decorating());
    for (SnowBall* b : Balls()) EXPECT_FALSE(b->_collider2d->enabled());
    EXPECT_FALSE(m->middleDoneButton->activeSelf());
}

TEST_F(SnowmanGameTest, TheBoxThrowsOneDecorationPerTapAndNothingOnceEmpty) {
    ChristmasGameManager* m = Visit();
    Gather(m);
    auto* box = FindObjectOfType<ChristmasBox>();
    ASSERT_NE(box, nullptr);
    const auto& list = box->chosenList();
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(box->list_1.size(), box->list_2.size());
    EXPECT_EQ(box->list_1.size(), box->list_3.size());
    // Before the decorating, the box takes no taps and its decorations wait in it, unseen.
    TapWorld(box->transform()->position());
    EXPECT_EQ(box->currentIndex(), 0);
    for (auto& d : list) {
        EXPECT_FALSE(d->spriteRenderer()->enabled());
        EXPECT_FALSE(d->collider()->enabled());
        EXPECT_EQ(d->spriteRenderer()->sortingOrder, SnowmanDecoration::kInBoxOrder);
    }
    for (const auto* other : {&box->list_1, &box->list_2, &box->list_3}) {
        if (other == &list) continue;
        for (auto& d : *other) EXPECT_FALSE(d->gameObject()->activeSelf());
    }

    m->OnSnowBallDone();
    ASSERT_TRUE(box->canOpen);
    RunSeconds(0.6);
    EXPECT_NEAR(box->GetComponent<SpriteRenderer>()->color.a, 1.0f, 1e-4f);
    EXPECT_TRUE(box->boxGlow->isPlaying());
    for (size_t i = 0; i < list.size(); ++i) {
        TapWorld(box->transform()->position());
        EXPECT_EQ(box->currentIndex(), static_cast<int>(i + 1));
        EXPECT_TRUE(list[i]->spriteRenderer()->enabled());
        EXPECT_TRUE(list[i]->flying());
        if (i + 1 < list.size()) {
            EXPECT_FALSE(list[i + 1]->spriteRenderer()->enabled());
        }
        RunSeconds(1.2);
        EXPECT_FALSE(list[i]->flying());
        EXPECT_LT(Vector3::Distance(list[i]->transform()->position(), list[i]->startPosition), 0.16f);
        EXPECT_TRUE(list[i]->collider()->enabled());
        EXPECT_EQ(list[i]->spriteRenderer()->sortingOrder, SnowmanDecoration::kFreeOrder);
    }
    EXPECT_FALSE(box->canOpen);
    EXPECT_FALSE(box->boxGlow->isPlaying());
    TapWorld(box->transform()->position());
    EXPECT_EQ(box->currentIndex(), static_cast<int>(list.size()));
    EXPECT_EQ(log_->Count("SnowmanGame: box threw"), static_cast<int>(list.size()));
}

TEST_F(SnowmanGameTest, FourDifferentDecorationsOnTheSnowmanFinishTheGameAndTheSameOneRepeatedDoesNot) {
    struct Case {
        const char* label;
        std::vector<std::string> drops;  // decorations dropped on the middle ball, in order
        std::string movedOff;            // one dropped beside the snowman afterwards
        bool finished;
    } cases[] = {
        {"the same four times", {"Eyes", "Eyes", "Eyes", "Eyes"}, "", false},
        {"three different", {"Eyes", "Hat", "Nose", "Eyes"}, "", false},
        {"four different", {"Eyes", "Hat", "Nose", "Scarf"}, "", true},
        {"four, one moved off again", {"Eyes", "Hat", "Nose", "Scarf"}, "Scarf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ChristmasGameManager* m = Visit();
        ChristmasBox* box = Decorate(m);
        SnowBall* middle = Balls()[1];
        const Vector3 onBall = middle->_spriteRenderer->bounds().center;
        for (const std::string& name : c.drops) {
            SnowmanDecoration* d = Named(box, name);
            ASSERT_NE(d, nullptr) << name;
            Drag(d->transform()->position(), onBall);
            EXPECT_TRUE(d->onSnowMan);
            EXPECT_FALSE(d->isPickedUp);
            EXPECT_EQ(d->spriteRenderer()->sortingOrder, SnowmanDecoration::kCarriedOrder);
        }
        if (!c.movedOff.empty()) {
            SnowmanDecoration* d = Named(box, c.movedOff);
            Drag(d->transform()->position(), {22, 3.5f, 0});
            EXPECT_FALSE(d->onSnowMan);
        }
        EXPECT_EQ(m->finishedGame, c.finished);
        EXPECT_EQ(m->doneButton->activeSelf(), c.finished);
        EXPECT_FALSE(m->currentDecoration);
    }
}

TEST_F(SnowmanGameTest, ADecorationNearAnAttachmentPointSticksToThatBallAndMovesWithIt) {
    ChristmasGameManager* m = Visit();
    ChristmasBox* box = Decorate(m);
    SnowBall* middle = Balls()[1];
    SnowmanDecoration* arm = Named(box, "ArmLeft");
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(arm->pivots.size(), 1u);
    const Vector3 point = middle->leftPivot->position();
    struct Case {
        Vector2 miss;  // where the arm's own pivot is let go, from the ball's left point
        bool sticks;
    } cases[] = {{{-1.2f, 0.3f}, false}, {{0.6f, 0.5f}, true}, {{-0.5f, -0.3f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.miss.x) + ", " + std::to_string(c.miss.y));
        const Vector3 pivotOffset = arm->pivots[0]->position() - arm->transform()->position();
        const Vector3 target{point.x + c.miss.x - pivotOffset.x, point.y + c.miss.y - pivotOffset.y, 0};
        Drag(arm->transform()->position(), target, false);
        // Gukko watches the decoration being carried, and stops when it is let go.
        EXPECT_EQ(m->currentDecoration.get(), arm);
        EXPECT_TRUE(m->gukko->lookAtTarget);
        EXPECT_EQ(m->gukko->lookTarget.get(), arm->transform());
        Frame([&] { Input::FeedTouchUp(0, ScreenOf(target)); });
        Frame();
        EXPECT_FALSE(m->currentDecoration);
        EXPECT_FALSE(m->gukko->lookAtTarget);
        RunSeconds(0.3);  // the drop's little shake of its scale is over
        if (c.sticks) {
            EXPECT_EQ(arm->transform()->parent(), middle->leftPivot.get());
            const Vector3 p = arm->pivots[0]->position();
            EXPECT_NEAR(p.x, point.x, 1e-3f);
            EXPECT_NEAR(p.y, point.y, 1e-3f);
        } else {
            EXPECT_EQ(arm->transform()->parent(), nullptr);
        }
    }
    // The ball carries the arm along.
    const Vector3 before = arm->pivots[0]->position();
    middle->transform()->SetPosition(middle->transform()->position() + Vector3{1, 0.5f, 0});
    const Vector3 after = arm->pivots[0]->position();
    EXPECT_NEAR(after.x - before.x, 1, 1e-3f);
    EXPECT_NEAR(after.y - before.y, 0.5f, 1e-3f);
    // Picked up again it leaves the ball.
    Drag(arm->transform()->position(), {22, 3.5f, 0});
    EXPECT_EQ(arm->transform()->parent(), nullptr);
}

TEST_F(SnowmanGameTest, TheOutroClosesInOnTheSnowmanAndTheSceneStartsAgainSevenSecondsLater) {
    ChristmasGameManager* m = Visit();
    ChristmasBox* box = Decorate(m);
    const Vector3 onBall = Balls()[2]->_spriteRenderer->bounds().center;
    for (const char* name : {"Eyes", "Hat", "Nose", "Scarf"}) {
        SnowmanDecoration* d = Named(box, name);
        Drag(d->transform()->position(), onBall);
    }
    ASSERT_TRUE(m->finishedGame);
    SnowmanDecoration* left = Named(box, "Buttons");
    ASSERT_FALSE(left->onSnowMan);
    EXPECT_TRUE(m->replayButtonTop->activeSelf());
    EXPECT_FALSE(m->replayButtonBottom->activeSelf());

    m->OnSnowBallDone();
    m->OnSnowBallDone();  // once only
    EXPECT_EQ(log_->Count("SnowmanGame: outro"), 1);
    EXPECT_FALSE(m->replayButtonTop->activeSelf());
    EXPECT_TRUE(m->replayButtonBottom->activeSelf());
    EXPECT_FALSE(left->gameObject()->activeSelf());
    for (const char* name : {"Eyes", "Hat", "Nose", "Scarf"}) {
        SnowmanDecoration* d = Named(box, name);
        EXPECT_TRUE(d->gameObject()->activeSelf());
        EXPECT_FALSE(d->collider()->enabled());
        EXPECT_EQ(d->spriteRenderer()->sortingOrder, SnowmanDecoration::kInBoxOrder);
    }
    EXPECT_FALSE(m->gukko->gameObject()->activeSelf());
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(m->winEffect->isPlaying());
    EXPECT_EQ(m->speaker()->pitch(), 1.0f);
    for (SnowBall* b : Balls()) EXPECT_TRUE(b->animator->GetBool("wave"));
    RunSeconds(3.1);
    Camera* camera = Camera::main();
    EXPECT_EQ(camera->orthographicSize, ChristmasGameManager::kOutroZoom);
    EXPECT_NEAR(camera->transform()->position().x, Balls()[0]->transform()->position().x, 1e-3f);
    EXPECT_EQ(camera->transform()->position().y, 0.0f);
    EXPECT_FALSE(m->doneButton->activeSelf());
    // The zoom takes (5 - 3.7) s; seven seconds after it the scene loads itself again.
    RunSeconds(1.3 + 7.0 - 3.1 - 0.2);
    EXPECT_FALSE(log_->Contains("SnowmanGame: reload"));
    RunSeconds(0.4);
    EXPECT_TRUE(log_->Contains("SnowmanGame: reload"));
    RunSeconds(2.0);
    auto* again = FindObjectOfType<ChristmasGameManager>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->count, -1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), app::kSnowmanGameScene);
}

TEST_F(SnowmanGameTest, TheMouseRollsABallAndCarriesADecorationAsAFingerDoes) {
    ChristmasGameManager* m = Visit();
    SnowBall* ball = m->spawnedSnowBall.get();
    MouseDrag(Middle(ball), {30, -3, 0});
    EXPECT_FALSE(ball->isGrabbed);
    EXPECT_EQ(ball->tweenPos, 1.0f);
    EXPECT_NEAR(ball->transform()->localScale().x, ball->startScale.x * SnowBall::kMaxGrowth, 1e-4f);
    EXPECT_TRUE(m->doneButton->activeSelf());
    SceneManager::LoadScene(app::kSnowmanGameScene);
    Frames(2);
    m = FindObjectOfType<ChristmasGameManager>();
    RunUntil([&] { return static_cast<bool>(m->spawnedSnowBall); }, 400);
    ChristmasBox* box = Decorate(m);
    SnowmanDecoration* eyes = Named(box, "Eyes");
    MouseDrag(eyes->transform()->position(), Balls()[2]->_spriteRenderer->bounds().center);
    EXPECT_FALSE(eyes->isPickedUp);
    EXPECT_EQ(eyes->fingerID, -1);
    EXPECT_TRUE(eyes->onSnowMan);
    EXPECT_EQ(m->itemsPlaced.size(), 1u);
}

TEST_F(SnowmanGameTest, BaublesGetDifferentPicturesAndGlitterWhenTapped) {
    Visit();
    auto managers = FindObjectsOfType<app::ChristmasDecorationManager>();
    ASSERT_FALSE(managers.empty());
    for (auto* manager : managers) {
        ASSERT_LE(manager->_images.size(), manager->sprites.size());
        ASSERT_EQ(manager->usedList.size(), manager->_images.size());
        std::vector<size_t> used = manager->usedList;
        std::ranges::sort(used);
        EXPECT_EQ(std::ranges::unique(used).begin(), used.end()) << "no picture twice in a pine";
        for (size_t i = 0; i < manager->_images.size(); ++i) {
            EXPECT_EQ(manager->_images[i]->sprite, manager->sprites[manager->usedList[i]]);
            // Whatever picture a bauble gets, it still hangs where its collider is.
            const Bounds drawn = manager->_images[i]->bounds();
            const Vector3 hook = manager->_images[i]->transform()->position();
            EXPECT_NEAR(drawn.max().y, hook.y, 1e-3f);
            EXPECT_TRUE(manager->_images[i]->GetComponent<Collider2D>()->OverlapPoint({drawn.center.x, drawn.center.y}));
        }
    }
    EXPECT_FALSE(log_->Contains("ornament pictures for"));

    // The pines with baubles stand by the snowman: look over there.
    auto baubles = FindObjectsOfType<app::ChristmasDecoration>();
    ASSERT_FALSE(baubles.empty());
    app::ChristmasDecoration* bauble = baubles.front();
    Camera::main()->transform()->SetPosition({bauble->transform()->position().x, 0, -10});
    Tap(ScreenOf(bauble->GetComponent<SpriteRenderer>()->bounds().center));
    EXPECT_TRUE(bauble->audioSource->isPlaying());
    EXPECT_GE(bauble->audioSource->pitch(), 1.0f);
    EXPECT_LT(bauble->audioSource->pitch(), 1.3f);
    Frame();
    EXPECT_TRUE(bauble->animator->IsInState("Shake"));
}

TEST_F(SnowmanGameTest, FewerBaublePicturesThanPlacesFillWhatTheyCanAndSayIt) {
    SceneManager::LoadScene(app::kSnowmanGameScene);
    Frame();
    auto* go = GameObject::Create("Few");
    auto* few = go->AddComponent<app::ChristmasDecorationManager>();
    auto* manager = FindObjectOfType<app::ChristmasDecorationManager>();
    few->sprites = {manager->sprites[0], manager->sprites[1]};
    few->_images = {manager->_images[0], manager->_images[1], manager->_images[2]};
    Frames(2);
    EXPECT_EQ(few->usedList.size(), 2u);
    EXPECT_NE(few->usedList[0], few->usedList[1]);
    EXPECT_TRUE(log_->Contains("SnowmanGame: 2 ornament pictures for 3 places"));
}

}  // namespace
