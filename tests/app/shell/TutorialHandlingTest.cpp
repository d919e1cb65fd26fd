// The video view's one-time help: two boxes, three presses, and never again.
#include "app/shell/TutorialHandling.h"

#include <gtest/gtest.h>

#include "app/catalog/PreferenceKeys.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/shell/ShellFixture.h"

using app::TutorialHandling;
using app::UIControl;
using engine::PlayerPrefs;

namespace {

// Each Make builds a new tutorial while the preference store stays as it was. A second Make within
// one test therefore stands for a later visit, and whatever the first tutorial stored decides how
// the second one begins.
class TutorialHandlingTest : public shelltest::ShellTest {
protected:
    TutorialHandling* Make() {
        auto* canvas = engine::ui::CreateCanvas("Canvas")->transform();
        auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialHandling>();
        for (const char* name : {"HelpBox1", "HelpBox2"}) {
            auto* go = engine::ui::CreateUIObject(name, canvas);
            // The box has to be parked off screen before its first frame, because UIControl takes
            // the position it finds as its hidden one. Here it hides at y -900 and shows at 0.
            static_cast<engine::ui::RectTransform*>(go->transform())->SetAnchoredPosition({0, -900});
            auto* box = go->AddComponent<UIControl>();
            box->anchoredShowPosition = {0, 0, 0};
            tutorial->helpBoxes.push_back(box);
        }
        // The tests read isDone straight after Make, so the components get their first frame here,
        // once both boxes are in the list.
        Frame();
        return tutorial;
    }
    static bool Showing(TutorialHandling* t, size_t i) { return t->helpBoxes[i]->isShowing; }
};

TEST_F(TutorialHandlingTest, EndsOnTheThirdPressAndNeverShowsAgain) {
    TutorialHandling* tutorial = Make();
    EXPECT_FALSE(tutorial->isDone);
    tutorial->StartTutorial();
    EXPECT_TRUE(Showing(tutorial, 0));
    Tap();
    EXPECT_FALSE(Showing(tutorial, 0));
    EXPECT_TRUE(Showing(tutorial, 1));
    // The second press is the odd one: box 2 stays up and nothing is stored. Only the third press
    // closes it and writes the key.
    Tap();
    EXPECT_TRUE(Showing(tutorial, 1));
    EXPECT_FALSE(PlayerPrefs::HasKey(app::PreferenceKeys::kTvHelpShowed));
    Tap();
    EXPECT_FALSE(Showing(tutorial, 0));
    EXPECT_FALSE(Showing(tutorial, 1));
    EXPECT_TRUE(tutorial->isDone);
    EXPECT_EQ(PlayerPrefs::GetInt(app::PreferenceKeys::kTvHelpShowed), 1);
    tutorial->StartTutorial();
    EXPECT_FALSE(Showing(tutorial, 0));

    // The next visit of the home screen.
    engine::Object::Destroy(tutorial->gameObject());
    TutorialHandling* again = Make();
    EXPECT_TRUE(again->isDone);
    again->StartTutorial();
    Tap();
    EXPECT_FALSE(Showing(again, 0));
    EXPECT_FALSE(Showing(again, 1));
}

TEST_F(TutorialHandlingTest, TheActivityViewKeepsItAway) {
    // Set before Make, since the tutorial has settled isDone by the end of its first frame.
    app::DataManager::mainMenuOpen = true;
    TutorialHandling* tutorial = Make();
    EXPECT_TRUE(tutorial->isDone);
    tutorial->StartTutorial();
    EXPECT_FALSE(tutorial->isShowing);
    EXPECT_FALSE(Showing(tutorial, 0));
    // Being kept away does not count as seen: without the key, the help can still appear on a
    // later visit.
    EXPECT_FALSE(PlayerPrefs::HasKey(app::PreferenceKeys::kTvHelpShowed));
}

TEST_F(TutorialHandlingTest, StoppingItEarlyCountsAsSeen) {
    TutorialHandling* tutorial = Make();
    tutorial->StartTutorial();
    tutorial->StopTutorial();
    EXPECT_FALSE(Showing(tutorial, 0));
    EXPECT_FALSE(Showing(tutorial, 1));
    EXPECT_EQ(PlayerPrefs::GetInt(app::PreferenceKeys::kTvHelpShowed), 1);
    // A press after the early stop must not carry the sequence on to box 2.
    Tap();
    EXPECT_FALSE(Showing(tutorial, 1));
}

}  // namespace
