// The sorting game in its real scene ("SortingGame" as the app builds it, with the art of
// assets/games/sorting): the basket pairs, the spawn order, right and wrong drops, the animals
// set free on the basket's side, and a whole round ending in the restart with the next character.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/cast/TumsarCharacter.h"
#include "app/games/animals/Chicken.h"
#include "app/games/animals/Frog.h"
#include "app/games/sorting/SortingGame.h"
#include "app/games/sorting/SortingGameCollectPoint.h"
#include "app/games/sorting/SortingGameObject.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "tests/app/shell/ShellFixture.h"

using namespace engine;
using app::SortingGame;
using app::SortingGameObject;
using app::SortingGameType;

namespace {

class SortingGameTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        audio.Init(true);
        audio.Attach(eng());
        SceneManager::RegisterScene(app::kSortingGameScene, app::BuildSortingGame);
        SceneManager::RegisterScene(app::kHomeScene, [](Scene&) {});
    }
    void TearDown() override {
        audio.Shutdown();
        ShellTest::TearDown();
    }

    SortingGame* Visit() {
        SceneManager::LoadScene(app::kSortingGameScene);
        Frames(60);
        return FindObjectOfType<SortingGame>();
    }

    static Vector2 ScreenOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // A finger picks the thing where it waits and lets go over `to`.
    void Drag(SortingGameObject* thing, Vector3 to) {
        const Vector2 from = ScreenOf(thing->transform()->position());
        const Vector2 at = ScreenOf(to);
        Frame([&] { Input::FeedTouchDown(0, from); });
        Frame([&] { Input::FeedTouchMove(0, Vector2::Lerp(from, at, 0.5f)); });
        Frame([&] { Input::FeedTouchMove(0, at); });
        Frame([&] { Input::FeedTouchUp(0, at); });
        Frame();
    }

    static Vector3 BasketOf(SortingGame* game, SortingGameType type) {
        for (auto& b : game->allCollectPoints)
            if (b->objectType == type) return b->transform()->position();
        return {};
    }
    static Vector3 OtherBasket(SortingGame* game, SortingGameType type) {
        for (auto& b : game->allCollectPoints)
            if (b->objectType != type) return b->transform()->position();
        return {};
    }

    engine::AudioEngine audio;
};

bool FruitMeetsVegetables(SortingGameType a, SortingGameType b) {
    return (a == SortingGameType::Fruits && b == SortingGameType::Vegtables) ||
           (a == SortingGameType::Vegtables && b == SortingGameType::Fruits);
}

TEST(SortingGameRules, EveryBasketPairIsTwoKindsAndNeverFruitWithVegetables) {
    std::vector<SortingGameType> kinds;
    for (int k = 0; k < app::kSortingGameTypeCount; ++k) kinds.push_back(static_cast<SortingGameType>(k));
    // Every possible pair of draws: the first from all seven, the second from what is left.
    std::set<std::pair<int, int>> seen;
    for (int first = 0; first < 7; ++first) {
        for (int second = 0; second < 7; ++second) {
            int call = 0;
            bool inRange = true;
            const auto pair = SortingGame::ChooseBaskets(kinds, [&](int n) {
                const int d = call++ == 0 ? first : second;
                inRange = inRange && d < n;
                return std::min(d, n - 1);
            });
            if (!inRange) continue;
            ASSERT_GE(pair[0], 0);
            ASSERT_GE(pair[1], 0);
            EXPECT_NE(pair[0], pair[1]);
            EXPECT_FALSE(FruitMeetsVegetables(kinds[static_cast<size_t>(pair[0])], kinds[static_cast<size_t>(pair[1])]));
            seen.insert(pair[0] < pair[1] ? std::pair{pair[0], pair[1]} : std::pair{pair[1], pair[0]});
        }
    }
    // Every other pair of kinds can come up: 21 pairs of seven, less fruit with vegetables.
    EXPECT_EQ(seen.size(), 20u);
    // Two baskets, one of them fruit: the vegetables are left out, and none remains.
    const auto lone = SortingGame::ChooseBaskets({SortingGameType::Fruits, SortingGameType::Vegtables}, [](int) { return 0; });
    EXPECT_EQ(lone[0], 0);
    EXPECT_EQ(lone[1], -1);
}

TEST(SortingGameRules, TheNextThingDiffersInKindFromTheLastWheneverItCan) {
    using T = SortingGameType;
    struct Case {
        std::vector<T> remaining;
        size_t drawn;
        bool haveLast;
        T last;
        size_t picked;
    } cases[] = {
        {{T::Hats, T::Balls, T::Hats}, 0, true, T::Balls, 0},   // drawn differs: kept
        {{T::Hats, T::Balls, T::Hats}, 2, true, T::Hats, 1},    // repeats: the first other kind
        {{T::Balls, T::Hats, T::Hats}, 2, true, T::Hats, 0},
        {{T::Hats, T::Hats}, 1, true, T::Hats, 1},              // nothing else left: the drawn one
        {{T::Hats, T::Balls}, 0, false, T::Hats, 0},            // nothing spawned yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("drawn " + std::to_string(c.drawn));
        EXPECT_EQ(SortingGame::PickNext(c.remaining, c.drawn, c.haveLast, c.last), c.picked);
    }
}

TEST(SortingGameRules, OnlyADropStrictlyCloserThanTheSnapDistanceCounts) {
    const Vector3 basket{5, -2, 0};
    struct Case {
        Vector3 at;
        bool in;
    } cases[] = {{{5, -2, 0}, true}, {{5.99f, -2, 0}, true}, {{6, -2, 0}, false}, {{5, -1, 0}, false},
                 {{5.6f, -1.2f, 0}, true}, {{5.6f, -1.2f, 5}, true} /* depth does not matter */, {{-5, -2, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(SortingGameObject::InBasket(c.at, basket, 1.0f), c.in) << c.at.x << "," << c.at.y;
}

TEST_F(SortingGameTest, TheSceneShowsTwoBasketsTheirThingsAndTheChosenCharacter) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::InitState(seed);
        app::DataManager::currentTumsare = static_cast<int>(seed % 6);
        SortingGame* game = Visit();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->allCollectPoints.size(), 2u);
        int active = 0;
        for (auto& b : game->baskets) active += b->gameObject()->activeInHierarchy() ? 1 : 0;
        EXPECT_EQ(active, 2);
        EXPECT_FALSE(FruitMeetsVegetables(game->allCollectPoints[0]->objectType, game->allCollectPoints[1]->objectType));
        EXPECT_LT(game->allCollectPoints[0]->transform()->position().x, 0);
        EXPECT_GT(game->allCollectPoints[1]->transform()->position().x, 0);
        // The round is the two baskets' things, an even number, every one of their kinds.
        EXPECT_EQ(game->objectList.size() + game->spawnedObjects.size(), 6u);
        ASSERT_TRUE(game->tumsare);
        EXPECT_EQ(game->tumsare.get(), game->allTumsare[seed % 6].get());
        int shown = 0;
        for (auto& c : game->allTumsare) shown += c->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    // A stored character out of range starts at the first.
    app::DataManager::currentTumsare = 9;
    SortingGame* repaired = Visit();
    EXPECT_EQ(repaired->tumsare.get(), repaired->allTumsare[0].get());
    EXPECT_EQ(app::DataManager::currentTumsare, 0);
}

TEST_F(SortingGameTest, AWholeRoundSortsEveryThingOnlyIntoItsBasketAndRestartsWithTheNextCharacter) {
    app::DataManager::currentTumsare = 5;  // the last of the six: the next is the first
    SortingGame* game = Visit();
    ASSERT_NE(game, nullptr);
    std::set<std::string> sorted;
    int wrongPuffs = 0;
    bool lastKindKnown = false;
    SortingGameType lastKind{};
    while (!game->hasWon) {
        ASSERT_TRUE(RunUntil([&] { return game->hasWon || (!game->spawnedObjects.empty() && !game->spawningObjects) ||
                                          (game->spawnedObjects.size() == 2); }, 900));
        if (game->hasWon) break;
        RunUntil([&] { return !game->spawningObjects; }, 400);
        std::vector<Ref<SortingGameObject>> waiting = game->spawnedObjects;
        ASSERT_FALSE(waiting.empty());
        // Two waiting things are of different kinds (each basket has three, so it is always possible).
        if (waiting.size() == 2) {
            EXPECT_NE(waiting[0]->typeOfObject, waiting[1]->typeOfObject);
        }
        if (lastKindKnown) {
            EXPECT_NE(waiting.front()->typeOfObject, lastKind);
        }
        for (auto& thing : waiting) {
            // The other basket first: wrong, a puff, and the thing goes back to its point.
            Drag(thing.get(), OtherBasket(game, thing->typeOfObject));
            EXPECT_FALSE(thing->isDone) << thing->gameObject()->name();
            wrongPuffs += game->errorPuff->particleCount() > 0 ? 1 : 0;
            RunSeconds(1.5);
            EXPECT_LT(Vector3::Distance(thing->transform()->position(), thing->resetPosition), 0.05f);
            EXPECT_FALSE(game->hasWon);
            // Then its own basket: in its place there, and its spawn point free.
            Drag(thing.get(), BasketOf(game, thing->typeOfObject));
            EXPECT_TRUE(thing->isDone) << thing->gameObject()->name();
            EXPECT_LT(Vector3::Distance(thing->transform()->position(), thing->placedWorldPosition()), 1e-3f);
            EXPECT_FALSE(game->spawnPointFull[static_cast<size_t>(thing->index)]);
            sorted.insert(thing->gameObject()->name());
        }
        lastKind = waiting.back()->typeOfObject;
        lastKindKnown = true;
    }
    EXPECT_EQ(sorted.size(), 6u);
    EXPECT_EQ(wrongPuffs, 6);
    // Six animals were set free, each drawn a little nearer than the one before.
    const auto chickens = FindObjectsOfType<app::Chicken>();
    const auto frogs = FindObjectsOfType<app::Frog>();
    EXPECT_EQ(chickens.size() + frogs.size(), 6u);
    EXPECT_TRUE(chickens.empty() || frogs.empty());
    EXPECT_NEAR(game->currentZOrder, -0.3f, 1e-4f);
    EXPECT_EQ(ActiveScene(), app::kSortingGameScene);
    RunSeconds(5.5);
    EXPECT_EQ(app::DataManager::currentTumsare, 5);
    RunSeconds(1.0);
    EXPECT_EQ(app::DataManager::currentTumsare, 0);
    // The hub's scene change goes through the fade and builds the game anew.
    RunSeconds(2.0);
    SortingGame* next = FindObjectOfType<SortingGame>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, game);
    EXPECT_EQ(next->tumsare.get(), next->allTumsare[0].get());
}

TEST_F(SortingGameTest, AnAnimalIsSetFreeOnTheBasketsSideFacingIntoTheScreen) {
    SortingGame* game = Visit();
    ASSERT_NE(game, nullptr);
    struct Case {
        int animal;
        bool right;
        float scaleSign;
    } cases[] = {{0, false, 1}, {0, true, -1}, {1, false, -1}, {1, true, 1}};
    float z = game->currentZOrder;
    for (const Case& c : cases) {
        SCOPED_TRACE("animal " + std::to_string(c.animal) + (c.right ? " right" : " left"));
        game->currentAnimalIndex = c.animal;
        GameObject* go = game->SetAnimalFree(c.right);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetComponent<app::Frog>() != nullptr, c.animal == 0);
        EXPECT_EQ(go->GetComponent<app::Chicken>() != nullptr, c.animal == 1);
        const Vector3 start = (c.right ? game->animalStartRight : game->animalStartLeft)->position();
        EXPECT_FLOAT_EQ(go->transform()->position().x, start.x);
        EXPECT_FLOAT_EQ(go->transform()->position().y, start.y + 1.5f);
        EXPECT_FLOAT_EQ(go->transform()->position().z, z);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, c.scaleSign);
        z -= 0.05f;
        // Its first jump or walk goes into the screen, away from its side.
        auto* animal = go->GetComponent<app::FarmAnimal>();
        EXPECT_EQ(animal->Facing() > 0, !c.right);
    }
}

}  // namespace
