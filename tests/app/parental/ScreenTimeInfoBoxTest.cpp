// The one-time screen-time notice: gone for good once accepted, its pages, and its link behind
// the child lock.
#include "app/parental/ScreenTimeInfoBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/catalog/PreferenceKeys.h"
#include "app/parental/ChildLock.h"
#include "app/shell/TutorialHandling.h"
#include "app/shell/UIControl.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/parental/ParentalFixture.h"

using app::EventHandler;
using app::ScreenTimeInfoBox;

namespace {

class ScreenTimeInfoBoxTest : public parentaltest::ParentalTest {
protected:
    // The child lock is built before the notice, so it is already there when the box is made; a
    // later test expects the box to hold this very lock.
    void SetUp() override {
        ParentalTest::SetUp();
        lock = app::BuildChildLock();
        box = MakeBox();
    }
    ScreenTimeInfoBox* MakeBox() {
        // Template can hand back null, which becomes a null box here; the tests that follow a
        // missing pointer's path look for the notice by type or name instead. The frame lets a new
        // box start before its component is fetched.
        engine::GameObject* go = ScreenTimeInfoBox::Template();
        Frame();
        return go ? go->GetComponent<ScreenTimeInfoBox>() : nullptr;
    }
    // Gives the index of the active page, or -1 when none is active. A second active page fails
    // the expectation, but the loop goes on and the later index is returned.
    static int ShownPage(const ScreenTimeInfoBox* b) {
        int shown = -1;
        for (size_t i = 0; i < b->pages.size(); ++i)
            if (b->pages[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one page at a time";
                shown = static_cast<int>(i);
            }
        return shown;
    }

    app::ChildLock* lock = nullptr;
    ScreenTimeInfoBox* box = nullptr;
};

TEST_F(ScreenTimeInfoBoxTest, OnceAcceptedItNeverAppearsAgain) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->link, engine::Config::Global().GetString("links.screen_time"));
    EXPECT_FALSE(box->link.empty());
    // The notice is walked as a user would: one page forward, then the accept button there.
    ASSERT_TRUE(TapNamed("NextButton"));
    ASSERT_TRUE(TapNamed("AcceptButton"));  // accepts and closes
    EXPECT_EQ(engine::PlayerPrefs::GetInt(app::PreferenceKeys::kShowedScreenTimeInfo), 1);
    EXPECT_EQ(engine::FindObjectOfType<ScreenTimeInfoBox>(), nullptr);

    // The scene asks for the notice again on a canvas of its own. With the preference now stored
    // as 1, neither the component nor its object may turn up.
    engine::SceneManager::RegisterScene("Home", [](engine::Scene&) {
        MakeCanvas();
        ScreenTimeInfoBox::Template();
    });
    engine::SceneManager::LoadScene("Home");
    Frame();
    Frame();
    EXPECT_EQ(engine::FindObjectOfType<ScreenTimeInfoBox>(true), nullptr);
    EXPECT_EQ(engine::GameObject::Find("ScreenTimeInfoBox"), nullptr);
}

TEST_F(ScreenTimeInfoBoxTest, AcceptAloneKeepsTheNoticeAndPagesStopAtTheLast) {
    EXPECT_EQ(ShownPage(box), 0);
    box->NextPage();
    EXPECT_EQ(ShownPage(box), 1);
    // Index 1 is the last page, so this second step has nowhere to go: the number stays 1 and the
    // same page stays active.
    box->NextPage();
    EXPECT_EQ(box->currentPageNr, 1);
    EXPECT_EQ(ShownPage(box), 1);
    // Called directly, Accept leaves the box open even after a frame; the accept button tapped in
    // the test above also closes it.
    box->Accept();
    Frame();
    EXPECT_NE(engine::FindObjectOfType<ScreenTimeInfoBox>(), nullptr);
}

TEST_F(ScreenTimeInfoBoxTest, TheLinkOpensOnlyAfterTheChildLockIsAnswered) {
    EXPECT_EQ(box->childLock.get(), lock);
    box->NextPage();
    Frame();
    ASSERT_TRUE(TapNamed("ReadMoreButton"));
    EXPECT_TRUE(box->isOpeningPage);
    ASSERT_TRUE(lock->isShowing);
    // Closing the lock forgets the request.
    lock->Close();
    // The pending flag is what ties an unlock to this notice. With it cleared, the unlock raised
    // by hand on the next line must open no page.
    EXPECT_FALSE(box->isOpeningPage);
    EventHandler::OnChildLockUnlocked();
    EXPECT_TRUE(opened.empty());

    ASSERT_TRUE(TapNamed("ReadMoreButton"));
    // The digit buttons are named after their value, so the right answer is found from the lock's
    // own result: a result of 7 means tapping "Digit7".
    ASSERT_TRUE(TapNamed("Digit" + std::to_string(lock->result)));
    EXPECT_EQ(opened, std::vector<std::string>{box->link});
    EXPECT_FALSE(lock->isShowing) << "the notice closes the lock";
    EXPECT_FALSE(box->isOpeningPage);
    // Another control's unlock opens nothing.
    EventHandler::OnChildLockUnlocked();
    // The first unlock used up the request, so the count stays at 1 and does not become 2.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ScreenTimeInfoBoxTest, ClosingStartsTheTutorial) {
    auto* tutorial = engine::GameObject::Create("Tutorial")->AddComponent<app::TutorialHandling>();
    // The tutorial gets two help boxes to work with before the notice is closed.
    for (const char* name : {"Help1", "Help2"})
        tutorial->helpBoxes.emplace_back(
            engine::ui::CreateUIObject(name, canvas)->AddComponent<app::UIControl>());
    Frame();
    ASSERT_TRUE(TapNamed("CloseButton"));
    EXPECT_TRUE(tutorial->isShowing);
    EXPECT_EQ(engine::FindObjectOfType<ScreenTimeInfoBox>(), nullptr);
    // HasKey is stricter than reading the value: closing must write nothing at all, so a plain
    // close is never taken for acceptance.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(app::PreferenceKeys::kShowedScreenTimeInfo));
}

}  // namespace
