// Local use counts in the real preference store.
#include "app/tracking/ActivityManager.h"

#include <gtest/gtest.h>

#include "app/catalog/PreferenceKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/app/tracking/TrackingFixture.h"

using namespace app;
using namespace trackingtest;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::SceneManager;

namespace {

// The two empty scenes exist only so that a test can load one after the other and see which
// manager outlives the change.
class Activities : public TrackingTest {
protected:
    void SetUp() override {
        TrackingTest::SetUp();
        SceneManager::RegisterScene("Home", [](engine::Scene&) {});
        SceneManager::RegisterScene("Paint", [](engine::Scene&) {});
    }
    ActivityManager* MakeManager(const char* name) { return GameObject::Create(name)->AddComponent<ActivityManager>(); }
};

TEST_F(Activities, CountsAreStoredInListOrderAndReadBackNextRun) {
    auto* manager = MakeManager("ActivityManager");
    manager->AddActivity("paint");
    manager->AddActivity("train");
    // A known name is counted up in place, so paint keeps its place ahead of train. Each of the
    // three calls also writes the store, hence three log lines.
    manager->AddActivity("paint");
    EXPECT_EQ(PlayerPrefs::GetString(PreferenceKeys::kActivityData), "paint,2;train,1;");
    EXPECT_EQ(log_->Count("Saved ActivityData"), 3);
    EXPECT_TRUE(log_->Contains("ADD ACTIVITY paint"));

    // The next run: the store read from its file again, a new manager.
    engine::Object::Destroy(manager->gameObject());
    // The old manager must be gone before the next is made, since a second manager beside a living
    // one removes itself.
    Step();
    // Opening the store again drops what is held in memory, so the counts below can only have come
    // from the file.
    PlayerPrefs::Open(data);
    auto* next = MakeManager("ActivityManager");
    EXPECT_EQ(ActivityManager::instance(), next);
    EXPECT_EQ(next->dataString, "paint,2;train,1;");
    EXPECT_EQ(next->activityList, (std::vector<Activity>{{"paint", 2}, {"train", 1}}));
    ASSERT_TRUE(next->GetSavedActivity("train").has_value());
    EXPECT_EQ(next->GetSavedActivity("train")->timesUsed, 1);
    // Names are matched with their case: "Paint" is not "paint".
    EXPECT_FALSE(next->GetSavedActivity("Paint").has_value());
    EXPECT_TRUE(log_->Contains("Loaded Saved ActivityData"));
}

TEST_F(Activities, ReadingSkipsEmptyAndBrokenPieces) {
    struct Case {
        const char* text;
        std::vector<Activity> activities;
        size_t problems;
    };
    // Blank pieces are passed over silently, and spaces around names and numbers are trimmed. A
    // piece with no comma, or with no readable number after it, is left out and reported:
    // "broken", "x,abc" and "z," make three problems. A number too large to hold is a problem as
    // well, but a negative one is kept. Extra fields are ignored, so "a,1,7" reads as a with 1.
    // Equal names stay separate entries.
    const Case cases[] = {
        {"", {}, 0},
        {" paint , 2 ;;train,1;", {{"paint", 2}, {"train", 1}}, 0},
        {"paint,2;train,1", {{"paint", 2}, {"train", 1}}, 0},
        {";  ;broken;x,abc;y,1;z,;", {{"y", 1}}, 3},
        {"big,99999999999;neg,-3;", {{"neg", -3}}, 1},
        {"a,1,7;", {{"a", 1}}, 0},
        {"dup,1;dup,5;", {{"dup", 1}, {"dup", 5}}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_EQ(ActivityManager::Parse(c.text, &problems), c.activities) << c.text;
        EXPECT_EQ(problems.size(), c.problems) << c.text;
    }
}

TEST_F(Activities, TheLastOfSeveralEqualNamesIsCounted) {
    // The broken middle piece is dropped on loading, so the next save writes the list without it.
    PlayerPrefs::SetString(PreferenceKeys::kActivityData, "dup,1;x,abc;dup,5;");
    auto* manager = MakeManager("ActivityManager");
    // Lookup and counting must agree on which of the equal names they mean. Both take the last, so
    // 5 becomes 6 and the first stays at 1.
    EXPECT_EQ(manager->GetSavedActivity("dup")->timesUsed, 5);
    manager->AddActivity("dup");
    EXPECT_EQ(PlayerPrefs::GetString(PreferenceKeys::kActivityData), "dup,1;dup,6;");
    // A name that the stored form cannot hold is refused instead of breaking the store.
    manager->AddActivity("a,b;c");
    EXPECT_EQ(PlayerPrefs::GetString(PreferenceKeys::kActivityData), "dup,1;dup,6;");
    EXPECT_TRUE(log_->Contains("cannot be stored"));
}

TEST_F(Activities, TheFirstManagerSurvivesAndLaterOnesRemoveThemselves) {
    SceneManager::LoadScene("Home");
    Step();
    auto* first = MakeManager("First");
    first->AddActivity("paint");
    SceneManager::LoadScene("Paint");
    Step();
    // Held by Ref because the object is expected to disappear: the Ref then tests as false, where
    // a plain pointer would dangle.
    Ref<ActivityManager> second = MakeManager("Second");
    Step(2);
    EXPECT_FALSE(second);
    ASSERT_EQ(ActivityManager::instance(), first);
    // Loading "Paint" would have taken the first manager away with "Home" if it had not moved to
    // the persistent scene.
    EXPECT_EQ(first->gameObject()->scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(first->activityList, (std::vector<Activity>{{"paint", 1}}));
}

}  // namespace
