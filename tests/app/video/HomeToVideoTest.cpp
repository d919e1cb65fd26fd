// The child's way to a video end to end, in-process, over the demo content store served on
// loopback HTTP: the home screen, a brand, its first video. The picture moves, the sound is
// above silence, the cache copy appears in "Caches/Video", and the seconds watched are in the
// usage totals once the child goes back.
#include <gtest/gtest.h>

#include <string>

#include "app/browsers/BrandItemCellView.h"
#include "app/localization/Localizer.h"
#include "tests/app/video/VideoAppFixture.h"

using namespace app;
using namespace videotest;

namespace {

class HomeToVideoTest : public VideoAppTest {
protected:
    void SetUp() override {
        VideoAppTest::SetUp();
        demo = TUMS_DEMO_STORE_DIR;
        if (!fs::exists(demo / "BrandList")) GTEST_SKIP() << "the demo store is not built (target demo-store)";
        http.Serve(demo);
        engine::Config::Global().Set("content.local_dir", demo.string());
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
    bool WaitScene(const std::string& name) {
        return PumpUntil([&] { return ActiveScene() == name; }, 30);
    }

    fs::path demo;
};

TEST_F(HomeToVideoTest, HomeThenABrandThenAVideoPlaysWithSoundIsCachedAndCounted) {
    engine::GameObject::Create("Localizer")->AddComponent<Localizer>();
    Loader();
    DataManager::mainMenuOpen = true;  // the home screen opens on its menu
    engine::SceneManager::LoadScene(kHomeScene);
    ASSERT_TRUE(WaitScene(kHomeScene));
    Seconds(1.5);  // the fade in
    ASSERT_TRUE(Tap("tumsarna"));
    ASSERT_TRUE(WaitScene(kBrandBrowserScene));
    ASSERT_TRUE(PumpUntil([] {
        engine::GameObject* cell = engine::GameObject::Find("Cell 0");
        auto* view = cell ? cell->GetComponent<BrandItemCellView>() : nullptr;
        return view && !view->descriptionData.empty();
    }));
    Seconds(1);
    ASSERT_TRUE(Tap("Cell 0"));
    ASSERT_TRUE(WaitScene(kVideoPlayerScene));
    EXPECT_EQ(DataManager::brandName, "tumsarna");

    ASSERT_TRUE(PumpUntil([] { return Player() && Player()->isPlaying(); }));
    engine::VideoPlayer* player = Player();
    EXPECT_EQ(player->renderMode, engine::VideoRenderMode::CameraFarPlane);
    const std::string address = base() + "Videos/swedish/pimmi_hops.mp4";
    EXPECT_EQ(DataManager::videoID, address);
    const int64_t presented = player->framesPresented();
    const double time = player->time();
    keepSound = true;
    MixPeak();
    Seconds(3);
    const float peak = MixPeak();
    keepSound = false;
    EXPECT_GT(player->framesPresented(), presented + 60);
    EXPECT_GT(player->time(), time + 2.5);
    EXPECT_GT(peak, 0.02f) << "the video's sound is not heard";

    const fs::path copy = data / "Caches" / "Video" / "pimmi_hops.mp4";
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(copy); }));
    EXPECT_EQ(fs::file_size(copy), fs::file_size(demo / "Videos/swedish/pimmi_hops.mp4"));

    TapAt({960, 540});
    Seconds(2);
    ASSERT_TRUE(Tap("BackButton"));
    ASSERT_TRUE(WaitScene(kBrandBrowserScene));
    auto totals = Totals();
    EXPECT_GE(totals["2024-3-7/brands/tumsarna/types/video/pimmi_hops/secondsSpent"], 5);
    EXPECT_GE(totals["2024-3-7/brands/tumsarna/secondsSpent"], 5);
}

}  // namespace
