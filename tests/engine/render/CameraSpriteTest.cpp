// Cameras and sprites through the real frame loop: a headless engine, Graphics drawing offscreen
// into 200 x 100 pixels, read back after each frame. The camera shows 1 world unit over the
// screen height (orthographicSize 0.5), so 1 unit = 100 pixels and the world origin is at pixel
// (100, 50). Colours are compared within 3 per channel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/ImageCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/PixelHelpers.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

// Left half red, right half green: shows which way a sprite is turned or mirrored.
std::shared_ptr<Sprite> HalfAndHalf(int w, int h, SpritePivot pivot = {}) {
    Image img(w, h, kRed);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) img.SetPixel(x, y, kGreen);
    // With 100 pixels per unit in the sprite and 100 screen pixels per unit in the camera, one
    // texel covers one screen pixel. The pixel counts in the tests rely on this.
    return Sprite::Create(Texture2D::Create(std::move(img)), {}, pivot, 100.0f);
}

std::shared_ptr<Sprite> Solid(int w, int h, Rgba8 c) {
    return Sprite::Create(Texture2D::Create(Image(w, h, c)), {}, {}, 100.0f);
}

// Each test gets a running engine, a 200 x 100 offscreen target and one tagged camera on a black
// background, so any other colour in a frame comes from what the test added.
class CameraSpriteTest : public EngineTest {
protected:
    // The engine is set up before Graphics, and TearDown undoes the two in reverse. If Init fails,
    // the fatal assertion makes GoogleTest skip the test body, so the null camera is not used.
    void SetUp() override {
        EngineTest::SetUp();
        auto ok = Graphics::Init(true, 200, 100);
        ASSERT_TRUE(ok) << ok.error();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // Ten units in front of the z = 0 plane, looking along +z; this is where the depth of 10
        // in the conversion test comes from.
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 0.5f;
        camera->backgroundColor = Color::black();
    }
    void TearDown() override {
        Graphics::Shutdown();
        EngineTest::TearDown();
    }
    SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sprite);
        return sr;
    }
    // Runs one engine step and reads the result, so changes to sprites or cameras show up in the
    // next call. A failed read is reported and gives an empty image, because a fatal assertion
    // cannot be used in a function that returns a value.
    Image Frame() {
        Step();
        auto img = Graphics::ReadScreenPixels();
        EXPECT_TRUE(img);
        return img ? *img : Image();
    }
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraSpriteTest, ConversionsBetweenWorldAndScreen) {
    // Screen x is 100 + 100 * world x and screen y is 50 + 100 * world y, so (0.5, 0.25) lands on
    // (150, 75). Screen z is the distance from the camera: from -10 to 5 makes 15.
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{0, 0, 0}, {100, 50, 10}},
        {{0.5f, 0.25f, 0}, {150, 75, 10}},
        {{-1, -0.5f, 5}, {0, 0, 15}},
    };
    for (auto& c : cases) {
        Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3);
        // The way back needs the depth in s.z; without it the world z could not be recovered.
        Vector3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, c.world.z, 1e-4);
    }
    // In an orthographic view the pixel moves the origin of the ray and not its direction. It
    // starts on the near plane, here at (0.5, 0.25).
    Ray ray = camera->ScreenPointToRay({150, 75, 0});
    EXPECT_NEAR(ray.origin.x, 0.5f, 1e-4);
    EXPECT_NEAR(ray.origin.y, 0.25f, 1e-4);
    EXPECT_NEAR(ray.origin.z, -10 + camera->nearClipPlane, 1e-4);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6);

    // A turned camera turns the view: world +x now points up the screen.
    camera->transform()->SetEulerAngles({0, 0, 90});
    Vector3 s = camera->WorldToScreenPoint({0.25f, 0, 0});
    EXPECT_NEAR(s.x, 100, 1e-3);
    EXPECT_NEAR(s.y, 25, 1e-3);
}

TEST_F(CameraSpriteTest, MainCameraIsTheTaggedOneElseTheFirst) {
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // Without any tagged camera the one created first is chosen, which is still the fixture's.
    camera->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), camera);
    // A disabled camera drops out of both the choice and the list, leaving one.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraSpriteTest, SpriteLandsAtItsProjectedRect) {
    AddSprite("Box", Solid(20, 10, kBlue), {0.5f, 0.25f, 0});
    Image img = Frame();
    // 20 x 10 pixels centred on (150, 75).
    EXPECT_EQ(CountNear(img, kBlue), 200);
    // The box covers x from 150 - 10 = 140 to 159 and y from 75 - 5 = 70 to 79. These two probes
    // are opposite corners, and the three black ones lie one pixel outside the left, right and top
    // edges.
    EXPECT_TRUE(Near(At(img, 140, 70), kBlue));
    EXPECT_TRUE(Near(At(img, 159, 79), kBlue));
    EXPECT_TRUE(Near(At(img, 139, 70), kBlack));
    EXPECT_TRUE(Near(At(img, 160, 79), kBlack));
    EXPECT_TRUE(Near(At(img, 150, 80), kBlack));
}

// A perspective camera draws a sprite's corners where WorldToScreenPoint puts them: twice as far
// away, half the size; one reaching behind the near plane is not drawn at all.
TEST_F(CameraSpriteTest, PerspectiveCamerasDrawWhereTheyMapPoints) {
    camera->orthographic = false;
    camera->fieldOfView = 60;
    struct Case {
        float z;          // the sprite's depth (the camera stands at z = -10)
        Vector3 centre;   // where it is placed
    } cases[] = {{-8, {0.3f, 0.1f, -8}}, {-6, {0.6f, 0.2f, -6}}, {-9, {-0.2f, 0, -9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SpriteRenderer* sr = AddSprite("Box", Solid(100, 100, kBlue), c.centre);  // 1 x 1 unit
        Image img = Frame();
        const Vector3 lo = camera->WorldToScreenPoint(c.centre - Vector3{0.5f, 0.5f, 0});
        const Vector3 hi = camera->WorldToScreenPoint(c.centre + Vector3{0.5f, 0.5f, 0});
        const float side = hi.x - lo.x;
        EXPECT_NEAR(side, camera->perspectiveScale() / (c.z + 10), 1e-3);
        const int inside = static_cast<int>(std::lround(std::max(0.0f, std::min(hi.x, 200.0f) - std::max(lo.x, 0.0f)) *
                                                        std::max(0.0f, std::min(hi.y, 100.0f) - std::max(lo.y, 0.0f))));
        EXPECT_NEAR(CountNear(img, kBlue), inside, 2 * side + 4);  // a pixel's rounding along each edge
        const int cx = static_cast<int>((lo.x + hi.x) / 2), cy = static_cast<int>((lo.y + hi.y) / 2);
        if (cx >= 0 && cx < 200 && cy >= 0 && cy < 100) {
            EXPECT_TRUE(Near(At(img, cx, cy), kBlue));
        }
        Object::Destroy(sr->gameObject());
        Step();
    }
    AddSprite("Behind", Solid(100, 100, kBlue), {0, 0, -9.9f});  // nearer than the near plane
    EXPECT_EQ(CountNear(Frame(), kBlue), 0);
}

TEST_F(CameraSpriteTest, RotatedSpriteTurnsAboutItsPivot) {
    SpriteRenderer* sr = AddSprite("Turned", HalfAndHalf(40, 20), {0, 0, 0});
    sr->transform()->SetEulerAngles({0, 0, 90});
    Image img = Frame();
    // Turned a quarter anticlockwise: 20 wide, 40 tall; the green (right) half is now on top.
    EXPECT_TRUE(Near(At(img, 100, 60), kGreen));
    EXPECT_TRUE(Near(At(img, 100, 40), kRed));
    // 15 pixels to the side is inside the unturned sprite, which reaches 20, but outside the
    // turned one, which reaches 10. The probe at y = 68 below shows the reverse.
    EXPECT_TRUE(Near(At(img, 115, 50), kBlack));
    EXPECT_TRUE(Near(At(img, 100, 68), kGreen));
    // Counts red and green together against the black background: 40 x 20 = 800 pixels, with 40
    // either way allowed for the edges.
    int covered = Count(img, [](Rgba8 p) { return p.r > 200 || p.g > 200; });
    EXPECT_NEAR(covered, 800, 800 * 0.05);

    // At 45 degrees the edges are stepped but the area is kept.
    sr->transform()->SetEulerAngles({0, 0, 45});
    img = Frame();
    covered = Count(img, [](Rgba8 p) { return p.r > 200 || p.g > 200; });
    EXPECT_NEAR(covered, 800, 800 * 0.05);
}

TEST_F(CameraSpriteTest, FlipMirrorsAboutThePivot) {
    // The pivot is given as a fraction of the size, here the middle of the left edge. Unflipped,
    // the picture covers x 100 to 139, with red up to 119.
    SpriteRenderer* sr = AddSprite("Flip", HalfAndHalf(40, 20, {0, 0.5f}), {0, 0, 0});
    Image plain = Frame();
    EXPECT_TRUE(Near(At(plain, 105, 50), kRed));
    EXPECT_TRUE(Near(At(plain, 135, 50), kGreen));
    sr->flipX = true;
    Image flipped = Frame();
    // The pivot is the left edge, so mirroring puts the picture left of it, green first.
    EXPECT_TRUE(Near(At(flipped, 65, 50), kGreen));
    EXPECT_TRUE(Near(At(flipped, 95, 50), kRed));
    EXPECT_TRUE(Near(At(flipped, 105, 50), kBlack));
    // The bounds must follow the flip: 40 pixels are 0.4 units, now all to the left of the origin.
    Bounds b = sr->bounds();
    EXPECT_NEAR(b.min().x, -0.4f, 1e-5);
    EXPECT_NEAR(b.max().x, 0.0f, 1e-5);
}

// B is created after A and so wins a tie, as the last row shows. The rows where A ends on top
// therefore prove that order and distance count for more than creation. In the third row A is 9
// units from the camera and B is 10.
TEST_F(CameraSpriteTest, SortingLayerThenOrderThenDistanceThenCreation) {
    struct Case {
        const char* what;
        int layerA, orderA;
        float zA;
        int layerB, orderB;
        float zB;
        bool aOnTop;
    } cases[] = {
        {"higher order wins", 0, 1, 0, 0, 0, 0, true},
        {"higher layer beats order", 0, 5, 0, 1, 0, 0, false},
        {"nearer wins on equal order", 0, 0, -1, 0, 0, 0, true},
        {"later wins when all equal", 0, 0, 0, 0, 0, 0, false},
    };
    for (auto& c : cases) {
        SpriteRenderer* a = AddSprite("A", Solid(20, 20, kRed), {0, 0, c.zA});
        SpriteRenderer* b = AddSprite("B", Solid(20, 20, kGreen), {0, 0, c.zB});
        a->sortingLayer = c.layerA;
        a->sortingOrder = c.orderA;
        b->sortingLayer = c.layerB;
        b->sortingOrder = c.orderB;
        Image img = Frame();
        EXPECT_TRUE(Near(At(img, 100, 50), c.aOnTop ? kRed : kGreen)) << c.what;
        // Both are removed and a step is run before the next case, which draws at the same pixel
        // and must not find the old pair there.
        Object::Destroy(a->gameObject());
        Object::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(CameraSpriteTest, CullingMaskAndViewportAndOffscreenSprites) {
    SpriteRenderer* hidden = AddSprite("Hidden", Solid(20, 20, kRed), {0, 0, 0});
    hidden->gameObject()->SetLayer(5);
    // Clears only the bit of layer 5, so the hidden sprite is skipped although it stands in the
    // middle of the view.
    camera->cullingMask = ~(1u << 5);
    // These start 5 units to the right, while the view reaches at most 1 unit from the centre, so
    // all 50 are out of sight.
    for (int i = 0; i < 50; ++i) AddSprite("Far", Solid(8, 8, kGreen), {5.0f + static_cast<float>(i), 0, 0});
    // The rectangle is in fractions of the screen: the camera gets x 100 to 199 at full height.
    camera->rect = {0.5f, 0, 0.5f, 1};
    camera->backgroundColor = Color::blue();
    Image img = Frame();
    EXPECT_EQ(CountNear(img, kRed), 0);
    EXPECT_EQ(CountNear(img, kGreen), 0);
    // Only the right half is the camera's; the rest is cleared to black.
    EXPECT_TRUE(Near(At(img, 150, 50), kBlue));
    EXPECT_TRUE(Near(At(img, 50, 50), kBlack));
    // A lower bound, so it holds whether or not the masked sprite is counted as culled.
    EXPECT_GE(RenderSystem::lastFrameStats().culled, 50);
}

TEST_F(CameraSpriteTest, TargetTextureCameraDrawsIntoIt) {
    GameObject* go = GameObject::Create("Offscreen Camera");
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 0.5f;
    cam->backgroundColor = Color::green();
    // Has its own size, 16 x 8, independent of the screen. Green as background tells this camera's
    // output from the black of the screen camera.
    cam->targetTexture = RenderTexture::Create(16, 8);
    Image screen = Frame();
    EXPECT_TRUE(Near(At(screen, 10, 10), kBlack)) << "the screen camera still draws the screen";
    auto pixels = cam->targetTexture->ReadPixels();
    ASSERT_TRUE(pixels) << pixels.error();
    EXPECT_EQ(pixels->width, 16);
    EXPECT_TRUE(Near(pixels->GetPixel(8, 4), kGreen));
}

TEST_F(CameraSpriteTest, ScreenshotInAFrameIsAPngOfThatFrame) {
    AddSprite("Box", Solid(20, 10, kBlue), {0, 0, 0});
    // The process id in the name keeps test programs that run at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("tums-cam-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "shot.png";
    bool heard = false;
    // The callback refers to a local variable, so it has to run before the test returns. The
    // checks after the step confirm that it has run and that no request is left waiting.
    Graphics::CaptureScreenshot(path, [&](const Result<void>& r) {
        heard = true;
        EXPECT_TRUE(r) << r.error();
    });
    Step();
    EXPECT_TRUE(heard);
    EXPECT_EQ(Graphics::pendingScreenshots(), 0);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto png = DecodePng(bytes);
    ASSERT_TRUE(png) << png.error();
    EXPECT_EQ(png->width, 200);
    EXPECT_EQ(png->height, 100);
    EXPECT_TRUE(Near(At(*png, 100, 50), kBlue));
    std::filesystem::remove_all(dir);
}

TEST_F(CameraSpriteTest, OffscreenTargetFollowsScreenSize) {
    // No call to Graphics follows; the next frame alone has to pick up the new size.
    Screen::SetSize(120, 80);
    Image img = Frame();
    EXPECT_EQ(img.width, 120);
    EXPECT_EQ(img.height, 80);
}

// Headless frames are drawn only when their pixels are read: nothing is uploaded or drawn while
// nobody looks, and a read-back after undrawn frames shows the scene as it stands then.
TEST_F(CameraSpriteTest, HeadlessFramesAreDrawnOnlyWhenTheirPixelsAreRead) {
    auto texture = Texture2D::Create(Image(20, 10, kRed));
    SpriteRenderer* sr = AddSprite("Box", Sprite::Create(texture, {}, {}, 100.0f), {-0.5f, 0, 0});
    GameObject* offscreen = GameObject::Create("Offscreen Camera");
    offscreen->transform()->SetPosition({0, 0, -10});
    auto* rtCam = offscreen->AddComponent<Camera>();
    rtCam->orthographicSize = 0.5f;
    rtCam->backgroundColor = Color::black();
    rtCam->targetTexture = RenderTexture::Create(20, 10);
    Step(30);
    EXPECT_EQ(texture->gpu.handle, nullptr) << "undrawn frames upload nothing";
    EXPECT_EQ(RenderSystem::lastFrameStats().drawCalls, 0);

    // Changed while undrawn: the picture and the place show in the next read-back.
    texture->EditPixels() = Image(20, 10, kBlue);
    texture->Apply();
    sr->transform()->SetPosition({0.5f, 0, 0});
    Step(3);
    Image img = *Graphics::ReadScreenPixels();
    EXPECT_TRUE(Near(At(img, 150, 50), kBlue));
    EXPECT_TRUE(Near(At(img, 50, 50), kBlack));
    auto rt = rtCam->targetTexture->ReadPixels();
    ASSERT_TRUE(rt) << rt.error();
    EXPECT_GT(CountNear(*rt, kBlue), 0) << "cameras with a texture draw into it for the read";

    // Undrawn again after the read: the next read draws again.
    texture->EditPixels() = Image(20, 10, kGreen);
    texture->Apply();
    Step();
    EXPECT_NE(texture->gpu.uploadedVersion, texture->version());
    EXPECT_TRUE(Near(At(*Graphics::ReadScreenPixels(), 150, 50), kGreen));

    // A request draws the next frame only; a standing request draws every frame.
    texture->Apply();
    Graphics::RequestDraw();
    Step();
    EXPECT_EQ(texture->gpu.uploadedVersion, texture->version());
    texture->Apply();
    Step();
    EXPECT_NE(texture->gpu.uploadedVersion, texture->version());
    Graphics::SetDrawEveryFrame(true);
    for (int i = 0; i < 3; ++i) {
        texture->Apply();
        Step();
        EXPECT_EQ(texture->gpu.uploadedVersion, texture->version());
    }
    Graphics::SetDrawEveryFrame(false);
}
