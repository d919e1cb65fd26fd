// The camera's far plane: the picture fills the view behind everything the camera draws, read
// back from the offscreen screen of a headless engine (320 x 240, the clip's own size).
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/VideoTestSupport.h"

namespace engine::test {
namespace {

class VideoRenderTest : public VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        auto ok = Graphics::Init(true, 320, 240);
        ASSERT_TRUE(ok) << ok.error();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 1.2f;  // 240 pixels over 2.4 units: 100 pixels a unit
        camera->backgroundColor = Color::blue();
    }
    void TearDown() override {
        Graphics::Shutdown();
        VideoTest::TearDown();
    }
    Image ScreenPixels() {
        auto img = Graphics::ReadScreenPixels();
        EXPECT_TRUE(img);
        return img ? *img : Image();
    }
    Camera* camera = nullptr;
};

TEST_F(VideoRenderTest, TheFarPlaneShowsThePictureBehindTheCamerasSprites) {
    // A red square in front, over the grey lower half of the picture.
    GameObject* front = GameObject::Create("Front");
    front->transform()->SetPosition({0, -0.6f, 0});
    auto* sr = front->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture2D::Create(Image(40, 40, {255, 0, 0, 255})), {}, {}, 100.0f);

    VideoPlayer* player = MakePlayer("av.mp4");
    player->renderMode = VideoRenderMode::CameraFarPlane;
    player->SetFrame(37);
    player->Prepare();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    Step();
    Image screen = ScreenPixels();
    EXPECT_EQ(FrameNumberIn(screen), 37);
    EXPECT_EQ(screen.GetPixel(160, 180), (Rgba8{255, 0, 0, 255}));  // the sprite, in front
    const Rgba8 grey = screen.GetPixel(40, 200);                     // the picture, behind
    EXPECT_NEAR(grey.r, 128, 6);
    EXPECT_NEAR(grey.b, 128, 6);

    player->Play();
    ASSERT_TRUE(PumpUntil([&] { return player->frame() >= 45; }));
    Step();
    EXPECT_GE(FrameNumberIn(ScreenPixels()), 45);

    // Gone with the player: the camera's own background shows again.
    Object::Destroy(player->gameObject());
    Step(2);
    EXPECT_EQ(ScreenPixels().GetPixel(40, 200), (Rgba8{0, 0, 255, 255}));
}

TEST_F(VideoRenderTest, FitInsideLetterboxesAWiderView) {
    engine::Screen::SetSize(640, 240);  // twice as wide as the picture
    VideoPlayer* player = MakePlayer("av.mp4");
    player->renderMode = VideoRenderMode::CameraFarPlane;
    player->Prepare();
    ASSERT_TRUE(PumpUntil([&] { return player->isPrepared(); }));
    Step(2);
    Image screen = ScreenPixels();
    ASSERT_EQ(screen.width, 640);
    EXPECT_EQ(screen.GetPixel(80, 200), (Rgba8{0, 0, 255, 255}));   // a bar on the left
    EXPECT_EQ(screen.GetPixel(560, 200), (Rgba8{0, 0, 255, 255}));  // and on the right
    EXPECT_NEAR(screen.GetPixel(320, 200).r, 128, 6);               // the picture between
}

}  // namespace
}  // namespace engine::test
