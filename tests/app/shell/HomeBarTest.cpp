// The home bar's two faces: which one it starts with, the bump of the other one, the hub
// notices, and a quick switch back and forth.
#include "app/shell/HomeBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/ShellFixture.h"

using app::DataManager;
using app::EventHandler;
using app::HomeBar;
using engine::Animator;

namespace {

constexpr engine::Vector2 kHidden{0, -1080};

class HomeBarTest : public shelltest::ShellTest {
protected:
    // The scene as the home screen builds it: the TV face first (shown), the activity face in
    // front of it (hidden below), a settings button, and the bar.
    void Build() {
        auto* canvas = engine::ui::CreateUIObject("Canvas");
        tv = Face(canvas->transform(), "TVView", true);
        activity = Face(canvas->transform(), "ActivityView", false);
        settings = engine::ui::CreateUIObject("SettingsButton", canvas->transform())->transform();
        bar = engine::GameObject::Create("HomeBar")->AddComponent<HomeBar>();
        bar->tvView = tv;
        bar->activityView = activity;
        bar->settingsButton = settings;
        Frame();
    }
    static Animator* Face(engine::Transform* parent, const char* name, bool shown) {
        auto* go = engine::ui::CreateUIObject(name, parent);
        static_cast<engine::ui::RectTransform*>(go->transform())->SetAnchoredPosition(shown ? engine::Vector2{} : kHidden);
        return go->AddComponent<Animator>(HomeBar::PanelController({0, 0}, kHidden, shown));
    }
    static float Y(Animator* face) {
        return static_cast<engine::ui::RectTransform*>(face->transform())->anchoredPosition().y;
    }
    static bool InFront(engine::Transform* t) { return t->parent()->children().back() == t; }

    Animator* tv = nullptr;
    Animator* activity = nullptr;
    engine::Transform* settings = nullptr;
    HomeBar* bar = nullptr;
};

TEST_F(HomeBarTest, OpenedOnTheTVViewItBumpsTheActivityViewASecondLater) {
    Build();
    RunSeconds(0.9);
    EXPECT_FALSE(activity->GetBool(HomeBar::kBump));
    RunSeconds(0.2);
    EXPECT_TRUE(activity->GetBool(HomeBar::kBump));
    EXPECT_TRUE(tv->IsInState(HomeBar::kShownState));
    EXPECT_TRUE(InFront(settings));
    // The nudge lifts the tab a little and brings it back.
    float highest = Y(activity);
    for (int i = 0; i < 40; ++i) {
        Frame();
        highest = std::max(highest, Y(activity));
    }
    EXPECT_GT(highest, kHidden.y + 10);
    EXPECT_LT(highest, kHidden.y + 60);
}

TEST_F(HomeBarTest, OpenedOnTheMenuTheActivityViewIsThereAtOnce) {
    DataManager::mainMenuOpen = true;
    Build();
    Frame();
    EXPECT_FLOAT_EQ(Y(activity), 0.0f);
    EXPECT_TRUE(tv->IsInState(HomeBar::kHiddenState));
    RunSeconds(1.1);
    EXPECT_TRUE(tv->GetBool(HomeBar::kBump));
    EXPECT_FLOAT_EQ(Y(activity), 0.0f);
}

TEST_F(HomeBarTest, SwitchingRaisesTheNoticesAndRecordsTheFace) {
    std::vector<std::string> events;
    EventHandler::onActivityBarOpened.Subscribe(nullptr, "e", [&] { events.push_back("opened"); });
    EventHandler::onActivityBarClosed.Subscribe(nullptr, "e", [&] { events.push_back("closed"); });
    Build();
    RunSeconds(1.5);
    bar->ShowActivityView();
    EXPECT_TRUE(DataManager::mainMenuOpen);
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(Y(activity), 0.0f);
    EXPECT_FALSE(tv->GetBool(HomeBar::kShow));
    EXPECT_LT(Y(tv), -1000.0f);  // below, its tab peeking up
    bar->ShowTVView();
    EXPECT_FALSE(DataManager::mainMenuOpen);
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(Y(tv), 0.0f);
    EXPECT_LT(Y(activity), -1000.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(HomeBarTest, AQuickSwitchBackNeverHidesTheFaceChosenLast) {
    Build();
    RunSeconds(1.5);
    bar->ShowActivityView();
    RunSeconds(0.5);
    bar->ShowTVView();  // before the TV view's bump came
    RunSeconds(3);
    EXPECT_TRUE(tv->GetBool(HomeBar::kShow));
    EXPECT_TRUE(tv->IsInState(HomeBar::kShownState));
    EXPECT_FLOAT_EQ(Y(tv), 0.0f);
    EXPECT_FALSE(activity->GetBool(HomeBar::kShow));
    EXPECT_LT(Y(activity), -1000.0f);
}

}  // namespace
