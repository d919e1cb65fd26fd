// The arrow selector's column and the parallax waves on a real canvas: steps stay within the
// column, a quick second press finishes the first move, the picture at the mark is named; the
// waves follow the scroll view's velocity at their own rates within their bounds.
#include <gtest/gtest.h>

#include "app/cast/ArrowSelector.h"
#include "app/cast/ParallaxController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/cast/CastFixture.h"

using namespace app;
using engine::Transform;
using engine::ui::RectTransform;

namespace {

class ArrowSelectorTest : public casttest::CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        canvas = engine::ui::CreateCanvas("Canvas")->transform();
        column = engine::ui::CreateUIObject("Column", canvas)->transform();
        for (const char* name : {"Sun", "Moon", "Star"}) {
            Transform* picture = engine::ui::CreateUIObject(name, column)->transform();
            // Pictures stacked downward, so moving the column up brings the next to the mark.
            picture->SetLocalPosition({0, -100.0f * static_cast<float>(column->childCount() - 1), 0});
        }
        mark = engine::ui::CreateUIObject("Mark", canvas)->transform();
        GameObject* go = GameObject::Create("ArrowSelector");
        go->SetActive(false);  // settings first, as a scene sets them, then it wakes
        selector = go->AddComponent<ArrowSelector>();
        selector->objectTransform = column;
        selector->gridsize = 100;
        selector->centerPos = mark;
        selector->selectionDist = 30;
        go->SetActive(true);
        Frame();
    }
    using GameObject = engine::GameObject;
    float Y() const { return column->localPosition().y; }
    Transform* canvas = nullptr;
    Transform* column = nullptr;
    Transform* mark = nullptr;
    ArrowSelector* selector = nullptr;
};

TEST_F(ArrowSelectorTest, StepsUpToTheLastPictureAndBackDownToTheFirstNamingThePictureAtTheMark) {
    EXPECT_EQ(selector->childCount, 3);
    EXPECT_FLOAT_EQ(selector->maxPos.y, 300.0f);
    EXPECT_EQ(selector->currentSelectedObject, "Sun");
    struct Step {
        bool up;
        float y;
        const char* selected;
    } steps[] = {
        {true, 100, "Moon"}, {true, 200, "Star"},
        {true, 200, "Star"},  // at the top: nothing happens
        {false, 100, "Moon"}, {false, 0, "Sun"},
        {false, 0, "Sun"},  // at the bottom: nothing happens
    };
    for (const Step& s : steps) {
        s.up ? selector->MoveUp() : selector->MoveDown();
        RunSeconds(0.25);
        const float halfway = Y();
        EXPECT_EQ(halfway, std::round(halfway));  // whole numbers during the move
        RunSeconds(0.3);
        EXPECT_FLOAT_EQ(Y(), s.y);
        EXPECT_EQ(selector->currentSelectedObject, s.selected);
    }
}

TEST_F(ArrowSelectorTest, AQuickSecondPressFinishesTheFirstMoveBeforeMakingItsOwn) {
    selector->MoveUp();
    Frames(3);
    ASSERT_GT(Y(), 0.0f);
    ASSERT_LT(Y(), 100.0f);
    selector->MoveUp();
    EXPECT_FLOAT_EQ(Y(), 100.0f);  // the first move is done at once
    RunSeconds(0.55);
    EXPECT_FLOAT_EQ(Y(), 200.0f);
}

TEST_F(ArrowSelectorTest, WithNoPictureNearTheMarkTheLastNameStaysAndResetTakesTheNewPlace) {
    mark->SetLocalPosition({500, 0, 0});
    Frame();
    EXPECT_EQ(selector->currentSelectedObject, "Sun");
    selector->LoadPosition(100);
    selector->Reset();
    EXPECT_FLOAT_EQ(selector->minPos.y, 100.0f);
    EXPECT_FLOAT_EQ(selector->maxPos.y, 400.0f);
    selector->MoveDown();
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Y(), 100.0f);  // already at the new bottom
}

class ParallaxTest : public casttest::CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        Transform* canvas = engine::ui::CreateCanvas("Canvas")->transform();
        auto* view = engine::ui::CreateUIObject("ScrollView", canvas);
        scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->horizontal = true;
        auto* go = engine::GameObject::Create("Parallax");
        parallax = go->AddComponent<ParallaxController>();
        for (auto* wave : {&parallax->waveOne, &parallax->waveTwo, &parallax->waveThree})
            *wave = engine::ui::CreateUIObject("Wave", canvas)->AddComponent<engine::ui::Image>();
        parallax->speedOne = 0.1f;
        parallax->speedTwo = 0.2f;
        parallax->speedThree = 0.3f;
        parallax->minXThree = -20;
        parallax->maxXThree = 20;
        Frame();
    }
    float X(engine::ui::Image* wave) const { return static_cast<RectTransform*>(wave->transform())->anchoredPosition().x; }
    engine::ui::ScrollRect* scroll = nullptr;
    ParallaxController* parallax = nullptr;
};

TEST_F(ParallaxTest, WavesStayStillAtRestAndFollowTheScrollAtTheirRatesWithinTheirBounds) {
    scroll->StopMovement();
    RunSeconds(0.5);
    for (auto* w : {parallax->waveOne.get(), parallax->waveTwo.get(), parallax->waveThree.get()}) EXPECT_FLOAT_EQ(X(w), 0.0f);

    scroll->SetVelocity({600, 0});
    const float v = 600;
    Frame();
    const float dt = 1.0f / 60.0f;
    EXPECT_NEAR(X(parallax->waveOne.get()), v * 0.1f * dt, 0.05f * v * dt) << "velocity " << scroll->velocity().x;
    EXPECT_GT(X(parallax->waveTwo.get()), X(parallax->waveOne.get()));
    scroll->SetVelocity({-3000, 0});
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(X(parallax->waveThree.get()), -20.0f);  // held at its own minimum
    EXPECT_GE(X(parallax->waveOne.get()), -200.0f);
}

}  // namespace
