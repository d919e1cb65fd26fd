// The page components in a small world scene under an orthographic camera, touched through the
// engine's input: press triggers and their tap counts, vertical drags that fire once and snap
// back, horizontal drags that never fire, texts that fade in on their command, items shown by a
// trigger, and decorations kept at a screen edge.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/books/BookTextInteractive.h"
#include "app/books/BookTrigger.h"
#include "app/books/PageAligner.h"
#include "app/books/ShowBookItem.h"
#include "app/core/EventHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "tests/support/EngineFixture.h"

using namespace app;
using namespace engine;

namespace {

class BookInteractionsTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1920, 1080);
        Input::Reset();
        EventHandler::ClearAll();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 5;
        go->transform()->SetPosition({0, 0, -10});
        EventHandler::onBookTrigger.Subscribe(nullptr, "record", [this](const std::string& c) { commands.push_back(c); });
        sound = AudioClip::Create("pop", 2205, 1, 22050);
    }
    void TearDown() override {
        EventHandler::ClearAll();
        Input::Reset();
        EngineTest::TearDown();
    }
    void Frame(const std::function<void()>& feed = {}) {
        Input::BeginFrame();
        if (feed) feed();
        eng().Frame();
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) Frame();
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Tap(Vector3 world) {
        const Vector2 at = ScreenOf(world);
        Frame([&] { Input::FeedTouchDown(0, at); });
        Frame([&] { Input::FeedTouchUp(0, at); });
    }
    // Finger down at `from`, moved to `to` over `seconds`, held there a moment, lifted.
    void Drag(Vector3 from, Vector3 to, double seconds) {
        const Vector2 a = ScreenOf(from), b = ScreenOf(to);
        Frame([&] { Input::FeedTouchDown(0, a); });
        const int n = static_cast<int>(seconds * 60);
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            Frame([&] { Input::FeedTouchMove(0, a + (b - a) * t); });
        }
        for (int i = 0; i < 20; ++i) Frame([&] { Input::FeedTouchMove(0, b); });
        Frame([&] { Input::FeedTouchUp(0, b); });
    }
    BookTrigger* MakeTrigger(const std::string& name, Vector3 at, BookTriggerInteractionType type) {
        GameObject* page = GameObject::Create("Page");
        GameObject* go = GameObject::Create(name, page->transform());
        go->transform()->SetLocalPosition(at);
        go->AddComponent<BoxCollider>()->size = {2, 2, 0.2f};
        auto* trigger = go->AddComponent<BookTrigger>();
        trigger->interactionType = type;
        trigger->bookCommand = name + "_fired";
        trigger->triggerSound = {sound};
        return trigger;
    }
    int OneShots() const {
        int n = 0;
        for (GameObject* go : SceneManager::GetActiveScene().GetRootGameObjects()) n += go->name() == "One shot audio";
        return n;
    }

    Camera* camera = nullptr;
    std::shared_ptr<AudioClip> sound;
    std::vector<std::string> commands;
};

TEST_F(BookInteractionsTest, APressTriggerFiresOnTheTapAfterItsCountAndCountsTapsWhileItWaits) {
    BookTrigger* t = MakeTrigger("Bell", {0, 0, 0}, BookTriggerInteractionType::Press);
    t->nrOfTapsbeforeTriggering = 2;
    t->waitBeforeTriggered = 1.0f;
    int pressed = 0;
    t->onPressed.push_back([&] { ++pressed; });
    Frame();
    Tap({0, 0, 0});
    Tap({0, 0, 0});
    EXPECT_FALSE(t->triggered);
    Tap({0, 0, 0});
    EXPECT_TRUE(t->triggered) << "the third tap fires";
    Tap({0, 0, 0});
    Tap({0, 0, 0});
    EXPECT_EQ(t->currentTaps, 5);
    EXPECT_TRUE(commands.empty()) << "the command waits waitBeforeTriggered";
    Seconds(1.0);
    EXPECT_EQ(commands, (std::vector<std::string>{"Bell_fired"}));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(t->currentTaps, 0);
    EXPECT_FALSE(t->triggered);

    // A tap beside it, or on another trigger, changes nothing.
    BookTrigger* other = MakeTrigger("Other", {5, 0, 0}, BookTriggerInteractionType::Press);
    Frame();
    Tap({-5, 3, 0});
    Tap({5, 0, 0});
    EXPECT_EQ(t->currentTaps, 0);
    EXPECT_EQ(other->currentTaps, 1);
}

TEST_F(BookInteractionsTest, AVerticalDragFiresOnceAtItsLimitSnapsBackAndPlaysOneSound) {
    BookTrigger* t = MakeTrigger("Cord", {2, 0, 0}, BookTriggerInteractionType::DragVertical);
    t->dragMinimunY = -2;
    t->dragMaxY = 0;
    t->endTop = false;
    t->waitBeforeTriggered = 0.2f;
    Frame();
    const Vector2 a = ScreenOf({2, 0, 0});
    const Vector2 b = ScreenOf({2, -4, 0});
    Frame([&] { Input::FeedTouchDown(0, a); });
    EXPECT_TRUE(t->isDragging);
    const int before = OneShots();
    bool snapped = false;
    int sounds = 0;
    for (int i = 1; i <= 30 && !snapped; ++i) {
        Frame([&] { Input::FeedTouchMove(0, a + (b - a) * (static_cast<float>(i) / 30.0f)); });
        EXPECT_GE(t->transform()->localPosition().y, -2.0f - 1e-4f) << "kept within its limits";
        snapped = t->triggered;
        sounds = OneShots() - before;
    }
    ASSERT_TRUE(snapped) << "pulled down to its limit, it fires";
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(t->isDragging);
    EXPECT_FLOAT_EQ(t->transform()->localPosition().x, 2);
    EXPECT_FLOAT_EQ(t->transform()->localPosition().y, 0) << "back where it started";
    for (int i = 0; i < 30; ++i) Frame([&] { Input::FeedTouchMove(0, b); });
    Frame([&] { Input::FeedTouchUp(0, b); });
    Seconds(0.5);
    EXPECT_EQ(commands, (std::vector<std::string>{"Cord_fired"}));
}

TEST_F(BookInteractionsTest, HorizontalAndFreeDragsMoveButNeverFire) {
    BookTrigger* h = MakeTrigger("Slide", {0, 2, 0}, BookTriggerInteractionType::DragHorizontal);
    BookTrigger* f = MakeTrigger("Float", {0, -2, 1}, BookTriggerInteractionType::DragFree);
    Frame();
    Drag({0, 2, 0}, {6, -3, 0}, 0.5);
    EXPECT_NEAR(h->transform()->position().x, 6, 0.05f);
    EXPECT_FLOAT_EQ(h->transform()->position().y, 2) << "only x follows the finger";
    Drag({0, -2, 0}, {-4, 1, 0}, 0.5);
    EXPECT_NEAR(f->transform()->position().x, -4, 0.05f);
    EXPECT_NEAR(f->transform()->position().y, 1, 0.05f);
    EXPECT_FLOAT_EQ(f->transform()->position().z, 1) << "a free drag keeps its own depth";
    Seconds(2);
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(h->triggered || f->triggered);
}

TEST_F(BookInteractionsTest, ATextFadesInOnItsOwnCommandOnly) {
    GameObject* go = GameObject::Create("Hooray");
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = "Hurra!";
    mesh->color = {0.2f, 0.3f, 0.4f, 1};
    auto* text = go->AddComponent<BookTextInteractive>();
    text->triggerCommand = "nextpage";
    Frame();
    EXPECT_FLOAT_EQ(mesh->color.a, 0) << "it starts unseen";
    EXPECT_FLOAT_EQ(mesh->color.r, 0.2f);
    EventHandler::OnBookTrigger("NextPage");  // commands are case-sensitive
    Seconds(1);
    EXPECT_FLOAT_EQ(mesh->color.a, 0);
    EventHandler::OnBookTrigger("nextpage");
    Frame();
    const float first = mesh->color.a;
    EXPECT_NEAR(first, 2.0f / 60, 1e-4f) << "each frame closes 2 × frame time of the gap";
    Seconds(3);
    EXPECT_GT(mesh->color.a, 0.99f);
    text->HideText();
    Seconds(3);
    EXPECT_LT(mesh->color.a, 0.01f);
}

TEST_F(BookInteractionsTest, AnItemWaitsHiddenUntilItsTriggerShowsIt) {
    GameObject* holder = nullptr;
    GameObject* star = nullptr;
    Instantiate([&](Transform*) {
        holder = GameObject::Create("Surprise");
        star = GameObject::Create("Star", holder->transform());
        holder->AddComponent<ShowBookItem>();
        return holder;
    });
    EXPECT_FALSE(star->activeSelf()) << "its first child is hidden when it wakes";
    BookTrigger* t = MakeTrigger("Hero", {0, 0, 0}, BookTriggerInteractionType::Press);
    t->waitBeforeTriggered = 0.5f;
    Ref<ShowBookItem> item(holder->GetComponent<ShowBookItem>());
    t->onPressed.push_back([item] {
        if (item) item->ShowItem();
    });
    Frame();
    Tap({0, 0, 0});
    EXPECT_FALSE(star->activeSelf());
    Seconds(0.6);
    EXPECT_TRUE(star->activeSelf());
    item->HideItem();
    EXPECT_FALSE(star->activeSelf());
}

TEST_F(BookInteractionsTest, AlignersMoveOnceToTheirScreenEdgeKeepingDepthAndTheOtherCoordinate) {
    struct Case {
        AnchorType anchor;
        Vector3 expected;
    };
    // The camera at (0, 0, -10) shows 10 units of height and 17.78 of width.
    const float halfWidth = 5.0f * 1920 / 1080;
    const Case cases[] = {{AnchorType::Top, {1, 4, 2}},
                          {AnchorType::Bottom, {1, -4, 2}},
                          {AnchorType::Left, {-halfWidth + 1, 0.5f, 2}},
                          {AnchorType::Right, {halfWidth - 1, 0.5f, 2}}};
    std::vector<PageAligner*> aligners;
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Cloud");
        go->transform()->SetPosition({1, 0.5f, 2});
        auto* a = go->AddComponent<PageAligner>();
        a->anchorType = c.anchor;
        a->offsetDist = 1;
        aligners.push_back(a);
    }
    Frame();
    for (size_t i = 0; i < aligners.size(); ++i) {
        const Vector3 p = aligners[i]->transform()->position();
        EXPECT_NEAR(p.x, cases[i].expected.x, 1e-3f) << i;
        EXPECT_NEAR(p.y, cases[i].expected.y, 1e-3f) << i;
        EXPECT_FLOAT_EQ(p.z, 2) << i;
        // The authoring aid measures the same distance back.
        aligners[i]->offsetDist = 0;
        aligners[i]->CalculateOffset(*camera);
        EXPECT_NEAR(aligners[i]->offsetDist, 1, 1e-3f) << i;
    }
}

}  // namespace
