// The demo store's green-screen sign clips keyed as the book reader keys them: a decoded frame
// of a real clip, through the keying component with its own defaults, is transparent on the
// screen (even in its corners) and opaque on the signer.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Texture2D.h"
#include "engine/video/ChromaKey.h"
#include "engine/video/VideoPlayer.h"
#include "tests/app/books/BookAppFixture.h"

namespace {

namespace fs = std::filesystem;

class DemoSignClipKeyTest : public booktest::BookAppTest {};

TEST_F(DemoSignClipKeyTest, AKeyedFrameIsClearOnTheScreenAndSolidOnTheSigner) {
    const fs::path clip = fs::path(TUMS_DEMO_STORE_DIR) / "SignVideos" / "swedish" / "pimmi_goes_to_sleep_1.mp4";
    ASSERT_TRUE(fs::exists(clip)) << clip;
    auto* player = engine::GameObject::Create("SignVideoPlayer")->AddComponent<engine::VideoPlayer>();
    player->playOnAwake = false;
    player->audioOutputMode = engine::VideoAudioOutputMode::None;
    player->targetTexture = engine::Texture2D::Create(0, 0);
    player->path = clip.string();
    auto* key = player->gameObject()->AddComponent<engine::ChromaKey>();
    key->sourcePlayer = player;
    key->outputTexture = engine::Texture2D::Create(0, 0);
    player->SetTime(1.0);
    player->Prepare();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }, 20));
    Frame();
    const engine::Image keyed = key->outputTexture->GetPixels();
    ASSERT_EQ(keyed.width, 640);
    ASSERT_EQ(keyed.height, 360);
    struct Point {
        int x, y;
        const char* what;
    };
    // Top-left origin, as the clip was drawn: the signer stands in the lower middle.
    for (const Point p : {Point{30, 30, "screen, top left"}, Point{610, 30, "screen, top right"},
                          Point{30, 330, "screen, bottom left"}, Point{610, 330, "screen, bottom right"},
                          Point{320, 60, "screen above the head"}, Point{80, 200, "screen beside a hand"}}) {
        EXPECT_LE(keyed.GetPixel(p.x, p.y).a, 8) << p.what;
    }
    for (const Point p : {Point{320, 300, "the body"}, Point{270, 300, "the body, left"}, Point{320, 175, "the head"},
                          Point{320, 243, "the mouth"}}) {
        EXPECT_GE(keyed.GetPixel(p.x, p.y).a, 247) << p.what;
    }
}

}  // namespace
