// The television in the real home scene: it plays whenever the home screen shows its TV view,
// whether the home screen opens on it (the first visit, or the settings' TV button) or the child
// switches to it, and it waits while the activity view covers it.
#include <gtest/gtest.h>

#include <string>

#include "app/localization/Localizer.h"
#include "app/video/TVPlayer.h"
#include "tests/app/video/VideoAppFixture.h"

using namespace app;
using namespace videotest;

namespace {

class HomeTelevisionTest : public VideoAppTest {
protected:
    void SetUp() override {
        VideoAppTest::SetUp();
        WriteVideo("tv0");
        WriteStoreFile(TVPlayer::PlaylistPathOf(0), "title:TV 0,playlist:Videos/tv0.mp4,\n");
        Serve();
        engine::GameObject::Create("Localizer")->AddComponent<Localizer>();
        Loader()->baseAWSPath = base();
        DataManager::totalAvaiblePlaylists = 1;
    }
    static engine::VideoPlayer* TV() {
        auto* tv = engine::FindObjectOfType<TVPlayer>();
        return tv ? tv->videoPlayer.get() : nullptr;
    }
    bool OpenHome(bool onActivityView) {
        DataManager::mainMenuOpen = onActivityView;
        engine::SceneManager::LoadScene(kHomeScene);
        return PumpUntil([] { return engine::SceneManager::GetActiveScene().name() == kHomeScene && TV(); });
    }
};

TEST_F(HomeTelevisionTest, HomeOpenedOnTheTVViewPlaysAtOnce) {
    ASSERT_TRUE(OpenHome(false));
    ASSERT_TRUE(PumpUntil([] { return TV()->isPlaying() && TV()->time() > 0.3; }));
    EXPECT_EQ(TV()->url, Address("tv0"));
}

TEST_F(HomeTelevisionTest, HomeOpenedOnTheActivityViewWaitsUntilTheTVViewIsShown) {
    ASSERT_TRUE(OpenHome(true));
    Seconds(2.5);  // past the television's start and the playlist's fetch
    EXPECT_FALSE(TV()->isPlaying());
    ASSERT_TRUE(Tap("TVTab"));
    ASSERT_TRUE(PumpUntil([] { return TV()->isPlaying() && TV()->time() > 0.3; }));
}

}  // namespace
