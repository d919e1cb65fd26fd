// The device draws into a small offscreen surface; results are read back and compared with a
// tolerance of 3 per channel (exact edges for axis-aligned fills, area within 5 % for rotated
// shapes, whose edge pixels depend on the rasteriser).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/ImageCodec.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/PixelHelpers.h"

using namespace engine;
using namespace tumstest;

namespace {

// Gives each test its own 64 x 48 offscreen device, without an engine or a frame loop, so draws
// take effect in the order they are called and counters start afresh.
class RenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = RenderDevice::CreateOffscreen(64, 48);
        ASSERT_TRUE(made) << made.error();
        dev = std::move(*made);
    }
    // Reads whichever target is current. A failure is recorded without ending the test, and the
    // empty image then makes the later pixel checks fail as well.
    Image Read() {
        auto img = dev->ReadPixels();
        EXPECT_TRUE(img) << (img ? "" : img.error());
        return img ? *img : Image();
    }
    std::unique_ptr<RenderDevice> dev;
};

std::shared_ptr<Texture2D> SolidTexture(int w, int h, Rgba8 c) { return Texture2D::Create(Image(w, h, c)); }

}  // namespace

TEST_F(RenderDeviceTest, FillRectLandsOnExactPixelsFromTheBottomLeft) {
    dev->Clear(Color::blue());
    dev->FillRect({10, 5, 20, 8}, Color::red());
    Image img = Read();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 48);
    EXPECT_EQ(CountNear(img, kRed), 20 * 8);
    // The rectangle covers x 10 to 29 and y 5 to 12; the far edges 10 + 20 = 30 and 5 + 8 = 13 are
    // already outside. Each false probe is one step over an edge.
    struct Probe {
        int x, y;
        bool red;
    } probes[] = {{10, 5, true}, {29, 12, true}, {9, 5, false}, {30, 12, false}, {10, 4, false}, {10, 13, false}};
    for (auto p : probes) EXPECT_EQ(Near(At(img, p.x, p.y), kRed), p.red) << p.x << "," << p.y;
    // Row 0 of the picture is the top of the screen.
    EXPECT_TRUE(Near(img.GetPixel(10, 47 - 5), kRed));
}

TEST_F(RenderDeviceTest, TexturedQuadIsTintedAndReuploadedOnlyAfterApply) {
    auto tex = SolidTexture(4, 4, kWhite);
    // Corners run bottom-left, top-left, top-right, bottom-right; the other quads that show a
    // texture use the same order.
    Vector2 q[4] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
    dev->Clear(Color::black());
    // The texture is white, so the tint alone decides the colour. The empty argument stands for
    // the whole picture.
    dev->DrawQuad(*tex, q, {}, Color::red());
    EXPECT_TRUE(Near(At(Read(), 3, 3), kRed));
    EXPECT_EQ(dev->stats().uploads, 1);

    dev->DrawQuad(*tex, q, {}, Color::white());
    EXPECT_EQ(dev->stats().uploads, 1) << "unchanged textures stay on the device";

    // Changing the pixels is followed by Apply, which marks the device copy as out of date. The
    // next draw must then upload once more, taking the count from 1 to 2, and show green.
    tex->EditPixels().Fill(kGreen);
    tex->Apply();
    dev->DrawQuad(*tex, q, {}, Color::white());
    EXPECT_EQ(dev->stats().uploads, 2);
    EXPECT_TRUE(Near(At(Read(), 3, 3), kGreen));
}

TEST_F(RenderDeviceTest, RotatedQuadCoversItsDiamond) {
    dev->Clear(Color::black());
    // A square of side 16*sqrt(2) turned 45 degrees about (32, 24).
    Vector2 q[4] = {{16, 24}, {32, 40}, {48, 24}, {32, 8}};
    dev->FillQuad(q, Color::green());
    Image img = Read();
    EXPECT_TRUE(Near(At(img, 32, 24), kGreen));
    // The bounding box starts at (16, 8), so (19, 11) is inside it. The distances from the centre
    // add up to 13 + 13 = 26, though, and the diamond ends at 16.
    EXPECT_TRUE(Near(At(img, 19, 11), kBlack)) << "the bounding box's corner stays empty";
    int area = CountNear(img, kGreen);
    EXPECT_NEAR(area, 512, 512 * 0.05);
}

TEST_F(RenderDeviceTest, MirroredUvsFlipThePicture) {
    // Left half red, right half green. (Textures of one or two texels are sampled coarsely by
    // the software triangles, so the picture is wider.)
    Image pic(16, 4, kRed);
    for (int y = 0; y < 4; ++y)
        for (int x = 8; x < 16; ++x) pic.SetPixel(x, y, kGreen);
    auto tex = Texture2D::Create(pic);
    // Point sampling keeps red and green from blending where they meet.
    tex->filterMode = FilterMode::Point;
    Vector2 q[4] = {{0, 0}, {0, 10}, {20, 10}, {20, 0}};
    dev->Clear(Color::black());
    // The horizontal range runs from 1 down to 0, so the left edge of the quad shows the right
    // side of the picture, which is green.
    dev->DrawQuad(*tex, q, {1, 0, 0, 1}, Color::white());
    Image img = Read();
    EXPECT_TRUE(Near(At(img, 2, 5), kGreen, 8));
    EXPECT_TRUE(Near(At(img, 17, 5), kRed, 8));
}

TEST_F(RenderDeviceTest, ClipRectLimitsDrawingAndReadingIgnoresIt) {
    dev->Clear(Color::black());
    // Set after the clear, so the whole surface is black before drawing is limited. It stays set
    // while the pixels are read, and the full 48 rows must still come back.
    dev->SetClipRect(PixelRect{0, 0, 32, 24});
    dev->FillRect({0, 0, 64, 48}, Color::red());
    Image img = Read();
    EXPECT_EQ(img.height, 48);
    // Of the 64 x 48 fill only 32 * 24 = 768 pixels may arrive. The probes below stand on the last
    // pixel inside and one step beyond it in each direction.
    EXPECT_EQ(CountNear(img, kRed), 32 * 24);
    EXPECT_TRUE(Near(At(img, 31, 23), kRed));
    EXPECT_TRUE(Near(At(img, 32, 23), kBlack));
    EXPECT_TRUE(Near(At(img, 31, 24), kBlack));
}

TEST_F(RenderDeviceTest, DrawsOutsideTheTargetAreCulled) {
    dev->Clear(Color::black());
    dev->FillRect({100, 100, 10, 10}, Color::red());
    // Spans x -20 to -10, wholly left of the target, while the one before lies beyond the top
    // right. Both must be counted as culled and not merely leave no trace.
    dev->FillRect({-20, 0, 10, 10}, Color::red());
    EXPECT_EQ(dev->stats().culled, 2);
    EXPECT_EQ(CountNear(Read(), kRed), 0);
}

TEST_F(RenderDeviceTest, ScreenshotIsAValidPngOfTheFrame) {
    dev->Clear(Color::blue());
    dev->FillRect({0, 0, 8, 8}, Color::red());
    auto dir = std::filesystem::temp_directory_path() / ("tums-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "frame.png";
    auto saved = dev->SaveScreenshot(path);
    ASSERT_TRUE(saved) << saved.error();

    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto decoded = DecodePng(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    Image live = Read();
    EXPECT_EQ(decoded->width, live.width);
    EXPECT_EQ(decoded->height, live.height);
    // PNG loses nothing, so the decoded bytes must equal a fresh read exactly, without the
    // tolerance used elsewhere.
    EXPECT_EQ(decoded->rgba, live.rgba);
    EXPECT_TRUE(Near(At(*decoded, 0, 0), kRed));
    // Only the finished file is left: the temporary name was renamed into place.
    int files = 0;
    // Adds 1 for each regular file, since a bool counts as 0 or 1.
    for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderDeviceTest, TexturesAndDeviceMayGoInEitherOrder) {
    auto early = SolidTexture(2, 2, kWhite);
    auto late = SolidTexture(2, 2, kWhite);
    Vector2 q[4] = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    dev->DrawQuad(*early, q, {}, Color::white());
    dev->DrawQuad(*late, q, {}, Color::white());
    // The draw has put a copy on the device; without one, the checks after the reset would prove
    // nothing.
    ASSERT_NE(late->gpu.handle, nullptr);
    early.reset();  // frees its device copy through the slot
    dev.reset();    // lets go of the rest
    // The texture outlives the device here. Its handle must be cleared, or its destructor would
    // later use a device that is gone, and it must ask for an upload again so that another device
    // could show it.
    EXPECT_EQ(late->gpu.handle, nullptr);
    EXPECT_TRUE(late->NeedsUpload());
}

TEST_F(RenderDeviceTest, RenderTextureIsDrawnIntoThenShown) {
    auto rt = RenderTexture::Create(8, 8);
    // From here on drawing, the target size and ReadPixels all refer to the 8 x 8 texture.
    ASSERT_TRUE(dev->SetRenderTarget(rt.get()));
    EXPECT_EQ(dev->targetWidth(), 8);
    dev->Clear(Color::green());
    auto inside = dev->ReadPixels();
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->width, 8);
    EXPECT_TRUE(Near(inside->GetPixel(4, 4), kGreen));

    // A null target leads back to the device's own surface. This has to come before the texture is
    // drawn, as it cannot be the source and the target at once.
    ASSERT_TRUE(dev->SetRenderTarget(nullptr));
    dev->Clear(Color::black());
    Vector2 q[4] = {{10, 10}, {10, 26}, {26, 26}, {26, 10}};
    dev->DrawQuad(*rt, q, {}, Color::white());
    Image img = Read();
    // The 8 x 8 picture is stretched over a quad of 16 x 16, so 256 pixels turn green.
    EXPECT_EQ(CountNear(img, kGreen), 16 * 16);
}

// The window backend runs the same drawing code; SDL's dummy video driver gives it a window
// without a display, so this runs wherever the tests run.
TEST(RenderDeviceWindowTest, WindowBackendDrawsTheSame) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver";
    {
        // The inner block ends the life of the device and its window before SDL's video part is
        // shut down below.
        auto made = RenderDevice::CreateWindowed("test", 64, 48, false);
        if (!made) {
            // GTEST_SKIP returns from the test, so the shutdown at the end would not be reached;
            // it is done here first.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << made.error();
        }
        // Refers to the device owned by the result above and is valid only inside this block.
        RenderDevice& dev = **made;
        EXPECT_FALSE(dev.offscreen());
        EXPECT_EQ(dev.width(), 64);
        EXPECT_EQ(dev.height(), 48);
        dev.Clear(Color::blue());
        dev.FillRect({10, 5, 20, 8}, Color::red());
        // Read before Present, because SDL does not promise that the drawn picture is still there
        // afterwards.
        auto img = dev.ReadPixels();
        ASSERT_TRUE(img) << img.error();
        EXPECT_EQ(CountNear(*img, kRed), 20 * 8);
        EXPECT_TRUE(Near(At(*img, 10, 5), kRed));
        dev.Present();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A wide picture turned and scaled on a large target: the software rasteriser's texel arithmetic
// overflows for big triangles over wide textures unless the device cuts them, and then reads
// far outside the texture (torn pictures, a crash). The picture is a smooth gradient across
// (red) and down (green), so every pixel inside the quad shows which texel it took; the
// sampled colour must be within 8 levels (two texels across, two down) of where the point maps.
TEST(RenderDeviceLargeTest, WidePicturesDrawWholeAtAnyAngleAndScale) {
    auto made = RenderDevice::CreateOffscreen(1024, 768);
    ASSERT_TRUE(made) << made.error();
    RenderDevice& dev = **made;
    constexpr int kTexW = 4096, kTexH = 64;
    Image pic(kTexW, kTexH);
    for (int y = 0; y < kTexH; ++y)
        for (int x = 0; x < kTexW; ++x)
            pic.SetPixel(x, y, {static_cast<uint8_t>(x * 255 / (kTexW - 1)), static_cast<uint8_t>(y * 255 / (kTexH - 1)),
                                128, 255});
    auto tex = Texture2D::Create(pic);
    tex->filterMode = FilterMode::Point;
    struct Case {
        float degrees, width, height;
        bool mirrored;
    } cases[] = {{0.5f, 900, 500, false}, {4, 900, 500, false},  {-30, 960, 420, false}, {90, 700, 600, false},
                 {180, 1000, 700, true},  {251, 800, 640, false}, {12, 3000, 2000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.width << " x " << c.height);
        const float r = c.degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
        const Vector2 centre{512, 384};
        auto place = [&](float fx, float fy) {  // fx, fy in [0, 1] across the quad from its bottom-left
            const float lx = (fx - 0.5f) * c.width, ly = (fy - 0.5f) * c.height;
            return Vector2{centre.x + lx * cs - ly * sn, centre.y + lx * sn + ly * cs};
        };
        Vector2 q[4] = {place(0, 0), place(0, 1), place(1, 1), place(1, 0)};
        const UvRect uv = c.mirrored ? UvRect{1, 0, 0, 1} : UvRect{0, 0, 1, 1};
        dev.Clear(Color::black());
        dev.DrawQuad(*tex, q, uv, Color::white());
        auto img = dev.ReadPixels();
        ASSERT_TRUE(img) << img.error();
        int checked = 0, wrong = 0;
        for (int j = 1; j < 40; ++j)
            for (int i = 1; i < 40; ++i) {
                const float fx = static_cast<float>(i) / 40.0f, fy = static_cast<float>(j) / 40.0f;
                const Vector2 p = place(fx, fy);
                if (p.x < 2 || p.y < 2 || p.x > 1021 || p.y > 765) continue;
                const float u = c.mirrored ? 1 - fx : fx;
                const Rgba8 want{static_cast<uint8_t>(u * 255), static_cast<uint8_t>((1 - fy) * 255), 128, 255};
                const Rgba8 got = At(*img, static_cast<int>(p.x), static_cast<int>(p.y));
                ++checked;
                if (!Near(got, want, 8)) ++wrong;
            }
        EXPECT_GT(checked, 100);
        EXPECT_EQ(wrong, 0) << "of " << checked << " points";
    }
}

// Leaving out unseen work must not change a pixel: each scene is drawn with the skipping on and
// off and read back, on the screen and into a render texture that starts transparent (so the
// alpha channel is compared too). Positions are fractional where SDL truncates them.
TEST(RenderDeviceUnseenWorkTest, PicturesAreIdenticalWithAndWithoutTheSkipping) {
    auto made = RenderDevice::CreateOffscreen(200, 150);
    ASSERT_TRUE(made) << made.error();
    RenderDevice& dev = **made;
    // A frame: opaque 6-pixel border, translucent inner ring, empty middle; 64 x 56.
    Image framePic(64, 56, Rgba8{0, 0, 0, 0});
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 64; ++x) {
            const int edge = std::min({x, y, 63 - x, 55 - y});
            if (edge < 6) framePic.SetPixel(x, y, {200, static_cast<uint8_t>(x * 4), 40, 255});
            else if (edge < 9) framePic.SetPixel(x, y, {30, 90, static_cast<uint8_t>(y * 4), 120});
        }
    auto frame = Texture2D::Create(framePic);
    Image photoPic(24, 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 24; ++x) photoPic.SetPixel(x, y, {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 14), 99, 255});
    auto photo = Texture2D::Create(photoPic);
    auto rt = RenderTexture::Create(120, 90);
    auto quad = [](float x, float y, float w, float h, Vector2 q[4]) {
        q[0] = {x, y};
        q[1] = {x, y + h};
        q[2] = {x + w, y + h};
        q[3] = {x + w, y};
    };
    auto scene = [&](int which) {
        Vector2 q[4];
        dev.Clear(Color(0.1f, 0.2f, 0.3f, which == 4 ? 0.0f : 1.0f));
        switch (which) {
            case 0:  // a full-screen picture over the clear, a cell's backing under its photo
                quad(0, 0, 200, 150, q);
                dev.DrawQuad(*photo, q, {}, Color::white());
                dev.FillRect({30.6f, 40.3f, 24, 18}, Color::red());  // a row above the photo: seen
                quad(30.1f, 40.2f, 24, 18, q);
                dev.DrawQuad(*photo, q, {}, Color::white());
                dev.FillRect({80.2f, 40, 24, 18}, Color::red());
                quad(80.1f, 40.2f, 24, 18, q);
                dev.DrawQuad(*photo, q, {}, Color::white());
                dev.FillRect({-10.5f, 100, 23.4f, 18}, Color::green());
                quad(-10.9f, 100.2f, 24, 18, q);
                dev.DrawQuad(*photo, q, {}, Color::white());
                // A source past the picture's edge shows only part: what is under the rest stays.
                dev.FillRect({140, 100, 48, 18}, Color::red());
                quad(140, 100, 48, 18, q);
                dev.DrawQuad(*photo, q, {0, 0, 2, 1}, Color::white());
                break;
            case 1:  // frames at their own size, plain, tinted and faded, partly off screen
                dev.FillRect({0, 0, 100, 150}, Color::blue());
                quad(10, 10, 64, 56, q);
                dev.DrawQuad(*frame, q, {}, Color::white());
                quad(60.3f, 20.6f, 64, 56, q);
                dev.DrawQuad(*frame, q, {}, Color(1, 0.5f, 0.25f, 1));
                quad(120, 50, 64, 56, q);
                dev.DrawQuad(*frame, q, {}, Color(1, 1, 1, 0.5f));
                quad(180, 130, 64, 56, q);
                dev.DrawQuad(*frame, q, {0.25f, 0, 1, 1}, Color::white());
                break;
            case 2:  // under clip rects, and a clip that hides an occluder's edge
                dev.SetClipRect(PixelRect{20, 20, 100, 80});
                quad(0, 0, 200, 150, q);
                dev.DrawQuad(*photo, q, {}, Color::white());
                dev.SetClipRect(std::nullopt);
                dev.FillRect({10, 10, 50, 50}, Color(1, 1, 0, 0.5f));
                dev.SetClipRect(PixelRect{0, 0, 30, 30});
                dev.FillRect({0, 0, 200, 150}, Color::green());
                dev.SetClipRect(std::nullopt);
                quad(15, 15, 64, 56, q);
                dev.DrawQuad(*frame, q, {}, Color::white());
                break;
            case 3: {  // turned pictures and translucent full-screen layers over an opaque one
                const Vector2 turned[4] = {{50, 20}, {30, 70}, {90, 95}, {110, 45}};
                dev.DrawQuad(*frame, turned, {}, Color::white());
                dev.FillRect({0, 0, 200, 150}, Color(0, 0, 0, 0.4f));
                dev.FillRect({0, 0, 200, 150}, Color(1, 1, 1, 0.2f));
                quad(70, 70, 64, 56, q);
                dev.DrawQuad(*frame, q, {}, Color::white());
                break;
            }
            case 4:  // into a render texture that starts transparent
                (void)dev.SetRenderTarget(rt.get());
                dev.Clear(Color(0, 0, 0, 0));
                quad(5, 5, 64, 56, q);
                dev.DrawQuad(*frame, q, {}, Color::white());
                quad(50.5f, 30.5f, 64, 56, q);
                dev.DrawQuad(*frame, q, {}, Color(1, 1, 1, 0.7f));
                break;
        }
        auto img = dev.ReadPixels();
        (void)dev.SetRenderTarget(nullptr);
        return img ? *img : Image();
    };
    for (int which = 0; which < 5; ++which) {
        SCOPED_TRACE(testing::Message() << "scene " << which);
        dev.SetSkipUnseenWork(false);
        const Image full = scene(which);
        dev.SetSkipUnseenWork(true);
        dev.ResetStats();
        const Image skipped = scene(which);
        ASSERT_FALSE(full.Empty());
        EXPECT_EQ(full.rgba, skipped.rgba);
        if (which == 0) {
            EXPECT_EQ(dev.stats().hidden, 3) << "the clear and the two backings under their photos";
        }
    }
}

// Translucent fills are blended by the device itself on the offscreen screen; every old value of
// every channel under a range of colours and alphas must come out as SDL's own blender makes it.
TEST(RenderDeviceUnseenWorkTest, TranslucentFillsBlendExactlyAsSdlDoes) {
    auto made = RenderDevice::CreateOffscreen(256, 4);
    ASSERT_TRUE(made) << made.error();
    RenderDevice& dev = **made;
    // Column x holds the value x in every channel (rows differ in alpha: 255, x, 0, 128).
    Image under(256, 4);
    for (int x = 0; x < 256; ++x) {
        const auto v = static_cast<uint8_t>(x);
        under.SetPixel(x, 0, {v, v, v, 255});
        under.SetPixel(x, 1, {v, static_cast<uint8_t>(255 - x), v, v});
        under.SetPixel(x, 2, {v, v, static_cast<uint8_t>(x / 2), 0});
        under.SetPixel(x, 3, {static_cast<uint8_t>(x / 3), v, v, 128});
    }
    auto texture = Texture2D::Create(under);
    const Vector2 q[4] = {{0, 0}, {0, 4}, {256, 4}, {256, 0}};
    for (int alpha : {1, 2, 3, 51, 100, 127, 128, 129, 200, 254}) {
        for (Color32 c : {Color32{0, 0, 0, 0}, Color32{255, 255, 255, 0}, Color32{17, 130, 250, 0}}) {
            c.a = static_cast<uint8_t>(alpha);
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << " colour " << int{c.r} << "," << int{c.g} << "," << int{c.b});
            auto draw = [&](bool skip) {
                dev.SetSkipUnseenWork(skip);
                dev.Clear(Color::black());
                dev.DrawQuad(*texture, q, {}, Color::white(), BlendMode::Opaque);
                dev.FillRect({0, 0, 256, 4}, Color::FromColor32(c));
                dev.FillRect({10.5f, 1.2f, 100.7f, 2.9f}, Color::FromColor32(c));  // twice over part of it
                auto img = dev.ReadPixels();
                return img ? *img : Image();
            };
            const Image bySdl = draw(false), byDevice = draw(true);
            ASSERT_FALSE(bySdl.Empty());
            ASSERT_EQ(bySdl.rgba, byDevice.rgba);
        }
    }
}
