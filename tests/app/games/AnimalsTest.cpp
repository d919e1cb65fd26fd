// The animals of the games in small real scenes: the chicken's and the frog's drop, jumps and
// turns at the screen's edges, and the aquarium (its real scene "Aquarium") — the fish steered
// by a held finger, good food growing it, bad food and the cat's paw shrinking it, within bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/games/animals/Cat.h"
#include "app/games/animals/Chicken.h"
#include "app/games/animals/FishController.h"
#include "app/games/animals/FishFood.h"
#include "app/games/animals/FoodSpawner.h"
#include "app/games/animals/Frog.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/SceneKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Find.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/app/shell/ShellFixture.h"

using namespace engine;
using app::Chicken;
using app::FarmAnimal;
using app::FishController;
using app::Frog;

namespace {

class AnimalsTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        audio.Init(true);
        audio.Attach(eng());
        SceneManager::RegisterScene("Field", [](Scene&) { app::kit::MainCamera(); });
        SceneManager::RegisterScene(app::kAquariumScene, app::BuildAquarium);
        SceneManager::RegisterScene(app::kHomeScene, [](Scene&) {});
    }
    void TearDown() override {
        audio.Shutdown();
        ShellTest::TearDown();
    }

    // An animal with an animator on its child that knows the parameters the animal sets.
    template <typename Animal>
    Animal* Make(Vector3 at, float scaleX) {
        auto* go = GameObject::Create("Animal");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({scaleX, 1, 1});
        auto* body = GameObject::Create("Body");
        body->transform()->SetParent(go->transform(), false);
        auto* animator = body->AddComponent<Animator>();
        auto c = std::make_shared<AnimatorController>("Test");
        c->AddBool("iswalking").AddTrigger("jump").AddTrigger("land").AddTrigger("FrogJump");
        c->AddState("Idle", std::make_shared<AnimationClip>("Idle"));
        animator->SetController(c);
        body->SetActive(false);
        auto* animal = go->AddComponent<Animal>();
        animal->groundPosition = -4;
        animal->animator = Ref<Animator>(animator);
        return animal;
    }

    // Lets an animal drop in and land (and settle into any first move).
    void Land(FarmAnimal* animal) {
        ASSERT_TRUE(RunUntil([&] { return animal->hasLanded; }, 600));
    }

    FishController* OpenAquarium() {
        SceneManager::LoadScene(app::kAquariumScene);
        Frames(60);
        return FindObjectOfType<FishController>();
    }

    static Vector2 ScreenOf(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    engine::AudioEngine audio;
};

TEST_F(AnimalsTest, AnAnimalDropsInWithAPuffAndLandsOnTheGround) {
    SceneManager::LoadScene("Field");
    Frames(2);
    Chicken* chicken = Make<Chicken>({0, -1, 0}, 1);
    int puffs = 0;
    chicken->poffEffect = [&puffs] {
        ++puffs;
        return GameObject::Create("Puff");
    };
    Frame();
    EXPECT_TRUE(chicken->isShowing);
    EXPECT_TRUE(chicken->animator->gameObject()->activeSelf());
    EXPECT_EQ(puffs, 1);
    // Held up for 0.2 s, then falling at 1 unit a second until within 0.5 of the ground.
    RunSeconds(0.15);
    EXPECT_FLOAT_EQ(chicken->transform()->position().y, -1.0f);
    Land(chicken);
    EXPECT_FLOAT_EQ(chicken->transform()->position().y, -4.0f);
    // 2.5 units to fall (3 less the 0.5 of closeGround) take 2.5 s after the 0.2 s wait.
    EXPECT_NEAR(Time::time, 2.7, 0.2);
    EXPECT_TRUE(chicken->isWalking);
    EXPECT_TRUE(chicken->animator->GetBool("iswalking"));
    RunSeconds(3.0);
    EXPECT_FALSE(GameObject::Find("Puff"));  // gone after 3 s
}

TEST_F(AnimalsTest, JumpsGoTheWayTheAnimalFacesAndTurnOnlyPastAnEdgeFacingOut) {
    SceneManager::LoadScene("Field");
    Frames(2);
    // The chicken's picture faces left: it jumps toward -x while its x scale is positive, 1 unit;
    // the frog faces right, 2 units.
    struct Case {
        bool frog;
        float x;
        float scaleX;
        float endX;
    } cases[] = {
        {false, 0, 1, -1},    {false, 0, -1, 1},    {true, 0, 1, 2},      {true, 0, -1, -2},
        {false, 9.5f, -1, 8.5f},  // beyond the right edge facing out: turns, then jumps back
        {false, 9.5f, 1, 8.5f},   // beyond it already facing in: no turn
        {true, -9.5f, -1, -7.5f}, // beyond the left edge facing out: turns
        {true, 8.5f, 1, 10.5f},   // inside the edge: jumps on out, turns next time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frog ? "frog" : "chicken") + " at " + std::to_string(c.x));
        FarmAnimal* animal = c.frog ? static_cast<FarmAnimal*>(Make<Frog>({c.x, -3.9f, 0}, c.scaleX))
                                    : static_cast<FarmAnimal*>(Make<Chicken>({c.x, -3.9f, 0}, c.scaleX));
        Land(animal);
        // A chicken may walk off after a jump; here it stands still so the jump alone is measured.
        if (auto* chicken = dynamic_cast<Chicken*>(animal)) chicken->walkSpeed = 0;
        animal->transform()->SetPosition({c.x, -4, 0});
        animal->isjumping = false;
        animal->MoveRight();
        ASSERT_TRUE(animal->isjumping);
        // Halfway it is above the ground (the curve's control point is jumpHeight up).
        RunSeconds(0.25);
        EXPECT_GT(animal->transform()->position().y, -4.0f);
        ASSERT_TRUE(RunUntil([&] { return !animal->isjumping; }, 120));
        EXPECT_NEAR(animal->transform()->position().x, c.endX, 1e-3f);
        EXPECT_NEAR(animal->transform()->position().y, -4.0f, 1e-3f);
        Object::Destroy(animal->gameObject());
        Frame();
    }
}

TEST_F(AnimalsTest, ATappedAnimalCallsAndJumps) {
    SceneManager::LoadScene("Field");
    Frames(2);
    Chicken* chicken = Make<Chicken>({-2, -3.9f, 0}, 1);
    Frog* frog = Make<Frog>({2, -3.9f, 0}, 1);
    Land(chicken);
    Land(frog);
    ASSERT_TRUE(chicken->isWalking);
    chicken->gameObject()->SendMessage("OnClickedOn");
    EXPECT_FALSE(chicken->isWalking);
    EXPECT_FALSE(chicken->isjumping);
    EXPECT_FALSE(chicken->animator->GetBool("iswalking"));
    EXPECT_TRUE(chicken->animator->IsTriggerSet("jump"));
    ASSERT_TRUE(RunUntil([&] { return !frog->isjumping; }, 120));
    frog->MoveRight();
    frog->gameObject()->SendMessage("OnClickedOn");
    EXPECT_FALSE(frog->isjumping);
    EXPECT_TRUE(frog->animator->IsTriggerSet("FrogJump"));
    // The clip's event starts the next jump.
    chicken->animator->SendMessage("MoveRight");
    EXPECT_TRUE(chicken->isjumping);
}

TEST_F(AnimalsTest, GoodFoodGrowsTheFishAndHitsShrinkItNeverBelowItsStartSize) {
    FishController* fish = OpenAquarium();
    ASSERT_NE(fish, nullptr);
    FindObjectOfType<app::FoodSpawner>()->isStarted = false;
    struct Step {
        bool grow;
        float size;
    } steps[] = {{false, 1.0f}, {true, 1.1f}, {true, 1.2f}, {false, 1.1f}, {false, 1.0f}, {false, 1.0f}};
    for (const Step& s : steps) {
        if (s.grow)
            fish->Grow();
        else
            fish->Hit();
        EXPECT_NEAR(fish->currentSize.x, s.size, 1e-4f);
        EXPECT_NEAR(fish->currentSize.y, s.size, 1e-4f);
        Frames(2);
        EXPECT_NEAR(fish->transform()->localScale().x, s.size, 1e-4f);  // at most 1 a frame: there at once
    }
    // Growth stops at the largest size.
    for (int i = 0; i < 30; ++i) fish->Grow();
    EXPECT_NEAR(fish->currentSize.x, fish->maxSize, 1e-3f);
    // A hit flashes for a second: parts and the hit picture swap every 0.15 s, then the parts are back.
    fish->Hit();
    Frames(1);
    EXPECT_TRUE(fish->isFlashing);
    bool sawHitPicture = false;
    for (int i = 0; i < 30; ++i) {
        Frame();
        sawHitPicture = sawHitPicture || fish->hitEffect->activeSelf();
    }
    EXPECT_TRUE(sawHitPicture);
    RunSeconds(1.0);
    EXPECT_FALSE(fish->isFlashing);
    EXPECT_TRUE(fish->fishparts[0]->activeSelf());
    EXPECT_FALSE(fish->hitEffect->activeSelf());
}

TEST_F(AnimalsTest, AHeldFingerSteersTheFishWithinTheTankAndLettingGoGlidesToAStop) {
    FishController* fish = OpenAquarium();
    ASSERT_NE(fish, nullptr);
    FindObjectOfType<app::FoodSpawner>()->isStarted = false;
    Object::Destroy(FindObjectOfType<app::Cat>()->gameObject());
    // A finger far up and to the left: the fish heads there but stays within x >= -6, y <= 1.
    const Vector2 finger = ScreenOf({-8, 2.5f, 0});
    Frame([&] { Input::FeedTouchDown(0, finger); });
    for (int i = 0; i < 240; ++i) Frame();
    const Vector3 at = fish->transform()->position();
    EXPECT_NEAR(at.x, -6.0f, 1e-3f);
    EXPECT_NEAR(at.y, 1.0f, 1e-3f);
    EXPECT_NEAR(fish->target->position().x, -8.0f, 1e-2f);
    EXPECT_LT(fish->facing.x, 0);
    EXPECT_NEAR(fish->fishShadow->position().x, at.x, 1e-3f);
    // Toward the middle, then let go: the speed drops by 1 unit a second each second.
    const Vector2 middle = ScreenOf({0, -1, 0});
    Frame([&] { Input::FeedTouchMove(0, middle); });
    Frame();
    const float speed = fish->currentSpeed;
    ASSERT_GT(speed, 1.5f);
    Frame([&] { Input::FeedTouchUp(0, middle); });
    RunSeconds(1.0);
    EXPECT_NEAR(fish->currentSpeed, std::max(0.0f, speed - 1.0f - 1.0f / 60), 0.05f);
    RunSeconds(speed);
    EXPECT_FLOAT_EQ(fish->currentSpeed, 0.0f);
    const Vector3 stopped = fish->transform()->position();
    Frames(30);
    EXPECT_EQ(fish->transform()->position().x, stopped.x);
}

TEST_F(AnimalsTest, FoodFeedsOrHurtsTheFishItTouchesAndSinksAwayOtherwise) {
    FishController* fish = OpenAquarium();
    ASSERT_NE(fish, nullptr);
    auto* spawner = FindObjectOfType<app::FoodSpawner>();
    spawner->isStarted = false;
    Object::Destroy(FindObjectOfType<app::Cat>()->gameObject());
    Frame();
    const Vector3 f = fish->transform()->position();
    struct Case {
        int prefab;  // the scene's templates: good, good, bad
        float x;
        float size;  // the fish's size after
        bool eaten;
    } cases[] = {{0, f.x, 1.1f, true}, {2, f.x, 1.0f, true}, {2, f.x, 1.0f, true}, {1, f.x + 5, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("food " + std::to_string(c.prefab) + " at " + std::to_string(c.x));
        GameObject* go = spawner->foodPrefabs[static_cast<size_t>(c.prefab)]();
        go->transform()->SetPosition({c.x, f.y + 1.5f, 0.5f});
        Ref<app::FishFood> food(go->GetComponent<app::FishFood>());
        spawner->spawnedFood.push_back(food);
        if (c.eaten) {
            // Open-mouthed while it comes.
            Frame();
            EXPECT_TRUE(fish->fishEatOverlay->activeSelf());
            ASSERT_TRUE(RunUntil([&] { return !food; }, 300));
            EXPECT_LT(Time::time, 1000.0);
        } else {
            // Nobody catches it: gone once below -8, not before.
            ASSERT_TRUE(RunUntil([&] { return !food || food->transform()->position().y < -7.9f; }, 2000));
            ASSERT_TRUE(food);
            ASSERT_TRUE(RunUntil([&] { return !food; }, 20));
        }
        EXPECT_NEAR(fish->currentSize.x, c.size, 1e-4f);
        Frames(2);
        EXPECT_TRUE(spawner->spawnedFood.empty());
        RunSeconds(1.2);  // the flash of a hit is over
    }
}

TEST_F(AnimalsTest, TheCatsPawReachesDownToAFishBelowItAndHitsIt) {
    FishController* fish = OpenAquarium();
    ASSERT_NE(fish, nullptr);
    FindObjectOfType<app::FoodSpawner>()->isStarted = false;
    auto* cat = FindObjectOfType<app::Cat>();
    ASSERT_NE(cat, nullptr);
    // The fish is far to the side: the paw stays at rest.
    cat->transform()->SetPosition({5, cat->transform()->position().y, 1});
    cat->currentX = 5;
    fish->transform()->SetPosition({-5, -1, 0});
    Frames(30);
    EXPECT_FLOAT_EQ(cat->pawGoalY(), cat->pawRestY());
    EXPECT_NEAR(cat->catHand->position().y, cat->pawRestY(), 1e-3f);
    // The arm follows the paw: |paw local y + 0.5|.
    EXPECT_NEAR(cat->catArmMiddle->localScale().y, std::abs(cat->catHand->localPosition().y + 0.5f), 1e-4f);
    // Under the paw: its goal is the fish's height; it comes down and the fish is hit.
    fish->transform()->SetPosition({5, -1, 0});
    Frame();
    EXPECT_NEAR(cat->pawGoalY(), -1.0f, 1e-3f);
    fish->currentSize = {1.5f, 1.5f, 1};
    ASSERT_TRUE(RunUntil([&] { return fish->isFlashing; }, 300));
    EXPECT_NEAR(fish->currentSize.x, 1.4f, 1e-4f);
    EXPECT_NEAR(cat->catArmMiddle->localScale().y, std::abs(cat->catHand->localPosition().y + 0.5f), 1e-4f);
}

}  // namespace
