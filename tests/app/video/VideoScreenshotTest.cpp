// The player and the television drawn by the offscreen renderer at 1920 x 1080, saved under
// <build>/screenshots/ for people to look at, and checked where the picture and the night
// letterbox must be.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scenes/SceneKit.h"
#include "app/video/TVPlayer.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/video/VideoAppFixture.h"

using namespace app;
using namespace videotest;

namespace {

class VideoScreenshotTest : public VideoAppTest {
protected:
    void SetUp() override {
        VideoAppTest::SetUp();
        auto ok = engine::Graphics::Init(true, 1920, 1080);
        ASSERT_TRUE(ok) << ok.error();
    }
    void TearDown() override {
        engine::Graphics::Shutdown();
        VideoAppTest::TearDown();
    }
    std::optional<engine::Image> Shot(const std::string& name) {
        const fs::path file = fs::path(TUMS_BINARY_DIR) / "screenshots" / name;
        fs::create_directories(file.parent_path());
        engine::Graphics::CaptureScreenshot(file);
        engine::Graphics::RenderNow();
        EXPECT_TRUE(fs::is_regular_file(file));
        auto screen = engine::Graphics::ReadScreenPixels();
        if (!screen) return std::nullopt;
        return *screen;
    }
    static bool Near(engine::Rgba8 a, engine::Color b, int tolerance = 14) {
        auto close = [&](uint8_t v, float f) {
            return std::abs(static_cast<int>(v) - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance;
        };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }
    static bool Grey(engine::Rgba8 p) { return std::abs(p.r - 128) < 20 && std::abs(p.g - 128) < 20 && std::abs(p.b - 128) < 20; }
};

// A 4:3 clip on a 16:9 screen: the picture fills the height, night at the sides.
TEST_F(VideoScreenshotTest, ThePlayerDrawsThePictureOverTheNightLetterbox) {
    WriteVideo("a", "long.mp4");
    Serve();
    UseList({"a"});
    OpenPlayer("a");
    ASSERT_TRUE(WaitPlaying());
    ASSERT_TRUE(PumpUntil([] { return ShownFrame(Player()) >= 20; }));
    TapAt({960, 540});
    Seconds(2.5);  // the controls in
    auto screen = Shot("video-player.png");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Near(screen->GetPixel(40, 540), kit::palette::night));
    EXPECT_TRUE(Near(screen->GetPixel(1880, 540), kit::palette::night));
    EXPECT_TRUE(Grey(screen->GetPixel(960, 600))) << "the clip's grey lower half";
}

// The television as the home screen holds it: the picture inside the set's screen.
TEST_F(VideoScreenshotTest, TheTelevisionShowsItsPlaylistInsideTheSet) {
    WriteStoreFile("Playlists/playlist_0.txt", "playlist:Videos/a.mp4");
    WriteVideo("a", "long.mp4");
    Serve();
    Loader()->baseAWSPath = base();
    kit::MainCamera(kit::palette::night);
    engine::Transform* canvas = kit::ScreenCanvas()->transform();
    kit::FullScreenPicture(canvas, "NightRoom", "home/NightRoom");
    engine::ui::RectTransform* set = kit::Group(canvas, "TVSet", {0, 40}, {1320, 780});
    kit::Picture(set, "TVScreen", "home/TVScreen", {0, 17}, {1240, 698});
    TVPlayer* tv = TVPlayer::Template(kit::Group(set, "TVPlayer", {0, 17}, {1240, 698}));
    kit::Picture(set, "TVFrame", "home/TVFrame", {0, 0}, {1320, 780});
    ASSERT_TRUE(PumpUntil([&] { return tv->videoPlayer->isPlaying() && tv->videoPlayer->frame() >= 10; }));
    TapAt({960, 540});
    Seconds(1.5);
    auto screen = Shot("tv-player.png");
    ASSERT_TRUE(screen);
    // The set's screen spans 1240 x 698 around (960, 540 - 57); the clip fills it, its grey
    // lower half left of the control bar.
    EXPECT_TRUE(Grey(screen->GetPixel(600, 700)));
}

}  // namespace
