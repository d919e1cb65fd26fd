// The monster builder in its real scene ("MonsterGame" as the app builds it, with the art of
// assets/games/monster): visits cycling through the monsters, pieces snapping on the outline,
// the last piece bringing the monster to life, and the shape question's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/games/monster/Monster.h"
#include "app/games/monster/MonsterHandler.h"
#include "app/games/monster/MonsterPiece.h"
#include "app/games/monster/MonsterShape.h"
#include "app/games/monster/MonsterShapeButton.h"
#include "app/games/monster/MonsterSlot.h"
#include "app/localization/Localizer.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/shell/ShellFixture.h"

using namespace engine;
using app::MonsterHandler;
using app::MonsterPiece;
using app::MonsterShapeButton;

namespace {

class MonsterGameTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        audio.Init(true);
        audio.Attach(eng());
        SceneManager::RegisterScene(app::kMonsterGameScene, app::BuildMonsterGame);
        SceneManager::RegisterScene(app::kHomeScene, [](Scene&) {});
    }

    void TearDown() override {
        audio.Shutdown();
        ShellTest::TearDown();
    }

    // Opens the game and lets its fade in pass.
    MonsterHandler* Visit() {
        SceneManager::LoadScene(app::kMonsterGameScene);
        Frames(60);
        return FindObjectOfType<MonsterHandler>();
    }

    static Vector2 ScreenOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A finger picks the piece where it lies and lets go over `to` (world x, y).
    void DragPiece(MonsterPiece* piece, Vector3 to) {
        const Vector2 from = ScreenOf(piece->transform()->position());
        const Vector2 at = ScreenOf(to);
        Frame([&] { Input::FeedTouchDown(0, from); });
        Frame([&] { Input::FeedTouchMove(0, Vector2::Lerp(from, at, 0.5f)); });
        Frame([&] { Input::FeedTouchMove(0, at); });
        Frame([&] { Input::FeedTouchUp(0, at); });
        Frame();
    }

    void PlaceAll(MonsterHandler* handler) {
        for (auto& piece : handler->allMonsterPieces())
            if (!piece->inPlace()) DragPiece(piece.get(), piece->startPosition());
    }

    void TapButton(MonsterShapeButton* button) { Tap(ScreenOf(button->transform()->position())); }

    MonsterShapeButton* Button(MonsterHandler* handler, bool correct) {
        for (auto& b : handler->shapeButtons())
            if (b->isCorrect == correct) return b.get();
        return nullptr;
    }

    engine::AudioEngine audio;  // the null device: voices really play and end
};

TEST_F(MonsterGameTest, VisitsCycleThroughTheMonstersAndTheStoreKeepsTheNextAcrossStarts) {
    // Four monsters: visits show 0, 1, 2, 3 and then 0 again.
    for (int expected : {0, 1, 2, 3, 0, 1}) {
        MonsterHandler* handler = Visit();
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->shownMonster(), expected);
        int active = 0;
        for (auto& group : handler->allMonsters) active += group->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(handler->allMonsters[static_cast<size_t>(expected)]->activeSelf());
        EXPECT_EQ(app::DataManager::currentMonster, (expected + 1) % 4);
    }
    // A new start of the app (fresh shared state, the store reopened) goes on where it was.
    PlayerPrefs::Close();
    app::DataManager::ResetFields();
    PlayerPrefs::Open(dataDir.path);
    EXPECT_EQ(Visit()->shownMonster(), 2);
}

TEST_F(MonsterGameTest, TheCounterWrapsForAnyNumberOfGroupsAndRepairsABadStoredValue) {
    struct Case {
        int stored;
        int groups;
        int shown;
        int next;
    } cases[] = {{0, 3, 0, 1}, {1, 3, 1, 2}, {2, 3, 2, 0}, {0, 1, 0, 0}, {7, 3, 0, 1}, {-2, 4, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " of " + std::to_string(c.groups));
        PlayerPrefs::SetInt(MonsterHandler::kCurrentMonsterKey, c.stored);
        EXPECT_EQ(MonsterHandler::TakeCurrentMonster(c.groups), c.shown);
        EXPECT_EQ(PlayerPrefs::GetInt(MonsterHandler::kCurrentMonsterKey), c.next);
    }
    EXPECT_EQ(MonsterHandler::TakeCurrentMonster(0), -1);
}

TEST_F(MonsterGameTest, PiecesLieOnDistinctSlotsAwayFromTheirPlaces) {
    MonsterHandler* handler = Visit();
    ASSERT_EQ(handler->totalPieces(), 5);
    EXPECT_GE(handler->monsterSlots().size(), handler->allMonsterPieces().size());
    int occupied = 0;
    for (auto& slot : handler->monsterSlots()) occupied += slot->isOccupied ? 1 : 0;
    EXPECT_EQ(occupied, 5);
    for (auto& piece : handler->allMonsterPieces()) {
        const Vector3 at = piece->transform()->position();
        auto onSlot = std::ranges::any_of(handler->monsterSlots(), [&](auto& s) {
            return Vector3::Distance(s->transform()->position(), at) < 1e-4f;
        });
        EXPECT_TRUE(onSlot) << piece->gameObject()->name();
        for (auto& other : handler->allMonsterPieces()) {
            if (other.get() != piece.get()) {
                EXPECT_GT(Vector3::Distance(other->transform()->position(), at), 0.01f);
            }
        }
    }
    EXPECT_FALSE(handler->monster()->gameObject()->activeSelf());
}

TEST_F(MonsterGameTest, APieceSnapsWithinTheSnapDistanceAndStaysWhereItFellBeyondIt) {
    struct Case {
        Vector2 offset;
        bool snaps;
    } cases[] = {{{0.5f, 0}, true}, {{0, -0.5f}, true}, {{0.3f, 0.4f}, true}, {{0.1f, 0.1f}, true},
                 {{0.53f, 0}, false}, {{0.4f, 0.4f}, false}, {{-2, 1}, false}};
    MonsterHandler* handler = Visit();
    MonsterPiece* piece = handler->allMonsterPieces().front().get();
    int placed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y));
        // The drop point comes from screen pixels, so aim from the piece's place in world units
        // and check the rule against where it really fell.
        const Vector3 place = piece->startPosition();
        DragPiece(piece, {place.x + c.offset.x, place.y + c.offset.y, 0});
        if (c.snaps) {
            ASSERT_TRUE(piece->inPlace());
            EXPECT_EQ(piece->transform()->position(), place);
            EXPECT_FALSE(piece->GetComponent<BoxCollider>()->enabled());
            EXPECT_EQ(handler->totalPieces(), 5 - ++placed);
            piece = handler->allMonsterPieces()[static_cast<size_t>(placed)].get();
        } else {
            EXPECT_FALSE(piece->inPlace());
            EXPECT_FALSE(piece->isPickedUp);
            const Vector3 fell = piece->transform()->position();
            EXPECT_NEAR(fell.x, place.x + c.offset.x, 0.02f);
            EXPECT_NEAR(fell.y, place.y + c.offset.y, 0.02f);
            EXPECT_EQ(fell.z, MonsterPiece::kDragZ);
            EXPECT_EQ(handler->totalPieces(), 5 - placed);
        }
    }
    // The rule itself at the edge: exactly the distance counts, a little more does not.
    EXPECT_TRUE(MonsterPiece::WithinSnap({0.5f, 0, -7}, {0, 0, 0}, 0.5f));
    EXPECT_FALSE(MonsterPiece::WithinSnap({0.501f, 0, 0}, {0, 0, 0}, 0.5f));
}

TEST_F(MonsterGameTest, APiecePlacedCannotBePickedAgainAndAPieceMissedCanBe) {
    MonsterHandler* handler = Visit();
    MonsterPiece* piece = handler->allMonsterPieces().front().get();
    const Vector3 place = piece->startPosition();
    DragPiece(piece, {place.x + 2, place.y, 0});  // missed
    ASSERT_FALSE(piece->inPlace());
    DragPiece(piece, place);                       // picked again from where it fell
    ASSERT_TRUE(piece->inPlace());
    // Dragging across the placed piece moves nothing.
    DragPiece(piece, {place.x + 3, place.y, 0});
    EXPECT_EQ(piece->transform()->position(), place);
    EXPECT_EQ(handler->totalPieces(), 4);
}

TEST_F(MonsterGameTest, TheLastPieceBringsTheMonsterAndTheQuestionFollows) {
    MonsterHandler* handler = Visit();
    auto& pieces = handler->allMonsterPieces();
    for (size_t i = 0; i + 1 < pieces.size(); ++i) DragPiece(pieces[i].get(), pieces[i]->startPosition());
    EXPECT_EQ(handler->totalPieces(), 1);
    EXPECT_FALSE(handler->monster()->gameObject()->activeSelf());
    auto* outline = handler->allMonsters[0]->GetComponentInChildren<app::MonsterShape>(true);
    EXPECT_TRUE(outline->gameObject()->activeSelf());
    // The buttons cannot be answered yet: a tap where the first one stands does nothing.
    MonsterShapeButton* right = Button(handler, true);
    EXPECT_FALSE(right->canBeTapped());

    DragPiece(pieces.back().get(), pieces.back()->startPosition());
    EXPECT_EQ(handler->totalPieces(), 0);
    EXPECT_TRUE(handler->monster()->gameObject()->activeSelf());
    EXPECT_FALSE(outline->gameObject()->activeSelf());
    for (auto& p : pieces) EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(handler->monster()->audioSource->isPlaying());  // its transformation sound
    EXPECT_TRUE(log_->Contains("MonsterGame: monster complete"));

    RunSeconds(4.9);
    EXPECT_FALSE(log_->Contains("MonsterGame: shape question"));
    EXPECT_EQ(Camera::main()->transform()->position().x, 0.0f);
    RunSeconds(2.2);  // the camera's second, then the question
    EXPECT_TRUE(log_->Contains("MonsterGame: shape question"));
    EXPECT_EQ(Camera::main()->transform()->position(), (Vector3{5.5f, 0, -10}));
    EXPECT_TRUE(handler->monster()->animator->GetBool("istalking"));
    for (auto& b : handler->shapeButtons()) EXPECT_TRUE(b->canBeTapped());
    RunSeconds(0.5);
    EXPECT_EQ(right->transform()->localScale(), right->fullScale());
    // "istalking" ends with the question's clip.
    RunSeconds(handler->monster()->shapeSounds.front()->length());
    EXPECT_FALSE(handler->monster()->animator->GetBool("istalking"));
}

TEST_F(MonsterGameTest, WrongShapesMakeTheMonsterSadAndTheRightOneWinsOnce) {
    MonsterHandler* handler = Visit();
    PlaceAll(handler);
    RunSeconds(6.5);
    MonsterShapeButton* wrong = Button(handler, false);
    MonsterShapeButton* right = Button(handler, true);
    ASSERT_TRUE(wrong && right);

    for (int i = 0; i < 3; ++i) {  // wrong answers repeat without limit
        TapButton(wrong);
        const float pitch = handler->audioSource()->pitch();
        EXPECT_GE(pitch, 1.0f);
        EXPECT_LT(pitch, 1.4f + 1e-6f);
        EXPECT_TRUE(handler->audioSource()->isPlaying());
        EXPECT_TRUE(handler->monster()->audioSource->isPlaying());
        EXPECT_TRUE(handler->monster()->animator->IsInState("Sad"));
        RunSeconds(1.5);
    }
    EXPECT_EQ(log_->Count("MonsterGame: wrong shape"), 3);
    EXPECT_FALSE(handler->won());

    TapButton(right);
    EXPECT_TRUE(handler->won());
    EXPECT_EQ(handler->audioSource()->pitch(), 1.0f);
    Frame();
    EXPECT_TRUE(handler->monster()->animator->IsInState("Cheer"));
    for (auto& b : handler->shapeButtons()) EXPECT_EQ(b->isRemoving, b.get() != right);
    EXPECT_FALSE(right->isDisplaying);
    RunSeconds(2.1);
    EXPECT_TRUE(right->isDisplaying);
    RunSeconds(1.5);
    EXPECT_NEAR(right->transform()->position().x, MonsterShapeButton::kDisplayPoint.x, 0.2f);
    const Vector3 away = wrong->transform()->position();
    EXPECT_GT(away.x, 40.0f);

    // Tapped again once displayed: it only cheers.
    TapButton(right);
    EXPECT_EQ(log_->Count("MonsterGame: right shape"), 2);
    EXPECT_EQ(log_->Count("MonsterGame: won"), 1);

    // Five seconds after the win the scene starts again, with the next monster.
    ASSERT_TRUE(RunUntil([&] { return log_->Contains("MonsterGame: monster 1 "); }, 300));
    Frames(60);
    EXPECT_EQ(ActiveScene(), app::kMonsterGameScene);
    EXPECT_EQ(FindObjectOfType<MonsterHandler>()->shownMonster(), 1);
}

TEST_F(MonsterGameTest, WhereLoosePiecesOverlapAFingerTakesTheOneDrawnOnTop) {
    // The camera draws by sorting order, then nearest; the ray takes the nearest collider. The
    // two must agree, or a child pressing the piece it sees drags the one beneath. Each visit
    // (a monster and a scatter of its own) tries the first pair of pieces that overlap.
    auto drawnAbove = [](MonsterPiece* p, MonsterPiece* q) {
        auto *sp = p->GetComponent<SpriteRenderer>(), *sq = q->GetComponent<SpriteRenderer>();
        if (sp->sortingOrder != sq->sortingOrder) return sp->sortingOrder > sq->sortingOrder;
        return p->transform()->position().z < q->transform()->position().z;
    };
    int tried = 0;
    for (int visit = 0; visit < 4; ++visit) {
        auto& pieces = Visit()->allMonsterPieces();
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                MonsterPiece *a = pieces[i].get(), *b = pieces[j].get();
                Bounds ba = a->GetComponent<SpriteRenderer>()->bounds();
                Bounds bb = b->GetComponent<SpriteRenderer>()->bounds();
                const float x0 = std::max(ba.min().x, bb.min().x), x1 = std::min(ba.max().x, bb.max().x);
                const float y0 = std::max(ba.min().y, bb.min().y), y1 = std::min(ba.max().y, bb.max().y);
                if (x1 - x0 < 0.3f || y1 - y0 < 0.3f) continue;
                SCOPED_TRACE(a->gameObject()->name() + " and " + b->gameObject()->name());
                ++tried;
                const Vector2 at = ScreenOf({(x0 + x1) / 2, (y0 + y1) / 2, 0});
                MonsterPiece* top = drawnAbove(a, b) ? a : b;
                MonsterPiece* below = top == a ? b : a;
                const Vector3 lay = top->transform()->position();
                Frame([&] { Input::FeedTouchDown(0, at); });
                EXPECT_TRUE(top->isPickedUp);
                EXPECT_FALSE(below->isPickedUp);
                Frame([&] { Input::FeedTouchUp(0, at); });
                if (!top->inPlace()) top->LayAt(lay);  // as it lay, for the next pair
            }
    }
    EXPECT_GT(tried, 0) << "no visit scattered two pieces over each other";
}

TEST_F(MonsterGameTest, TheMouseDragsAPieceWhereThereAreNoTouches) {
    MonsterHandler* handler = Visit();
    MonsterPiece* piece = handler->allMonsterPieces().front().get();
    const Vector2 from = ScreenOf(piece->transform()->position());
    const Vector2 to = ScreenOf(piece->startPosition());
    Frame([&] {
        Input::FeedMousePosition(from);
        Input::FeedMouseButton(0, true);
    });
    ASSERT_TRUE(piece->isPickedUp);
    EXPECT_EQ(piece->fingerID(), -1);
    Frame([&] { Input::FeedMousePosition(to); });
    EXPECT_EQ(piece->transform()->position().z, MonsterPiece::kDragZ);
    EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingOrder, MonsterPiece::kDraggedOrder);
    Frame([&] { Input::FeedMouseButton(0, false); });
    EXPECT_TRUE(piece->inPlace());
    EXPECT_LT(piece->GetComponent<SpriteRenderer>()->sortingOrder, MonsterPiece::kLooseOrder);
    EXPECT_EQ(handler->totalPieces(), 4);
}

TEST_F(MonsterGameTest, TheMouthOpensWithTheVoiceAndTheQuestionIsInTheAppsLanguage) {
    auto* keeper = GameObject::Create("Localizer")->AddComponent<app::Localizer>();
    keeper->currentLanguage = SystemLanguage::Swedish;
    MonsterHandler* handler = Visit();
    app::Monster* monster = handler->monster();
    ASSERT_EQ(monster->shapeSounds.size(), 1u);
    EXPECT_EQ(monster->shapeSounds.front()->name(), "Question_Swedish");

    PlaceAll(handler);
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        Frame();
        widest = std::max(widest, monster->mouth->localScale().y);
    }
    RunSeconds(3);  // the transformation sound is over
    const float closed = monster->mouth->localScale().y;
    EXPECT_FALSE(monster->audioSource->isPlaying());
    EXPECT_GT(widest, closed * 1.5f);
}

TEST_F(MonsterGameTest, TheLivingMonsterBlinksAndAWrongAnswerBringsHeavyLids) {
    MonsterHandler* handler = Visit();
    PlaceAll(handler);
    Transform* lids = handler->monster()->transform()->Find("Eyelids");
    ASSERT_NE(lids, nullptr);
    float most = 0;
    int openFrames = 0;
    for (int i = 0; i < 200; ++i) {  // one idle loop and a bit
        Frame();
        most = std::max(most, lids->localScale().y);
        openFrames += lids->localScale().y < 0.01f ? 1 : 0;
    }
    EXPECT_GT(most, 0.9f);         // shut once
    EXPECT_GT(openFrames, 150);    // and open most of the time
    EXPECT_FALSE(log_->Contains("Animator on"));  // every animated part and parameter was found

    RunSeconds(5);  // the question
    TapButton(Button(handler, false));
    RunSeconds(0.5);
    EXPECT_NEAR(lids->localScale().y, 0.45f, 0.05f);
    RunSeconds(1.5);
    EXPECT_LT(lids->localScale().y, 0.01f);
}
}  // namespace
