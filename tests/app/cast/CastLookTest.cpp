// How the cast looks in the gallery, drawn headless at 1280x720 and kept in the build tree
// (cast-gallery.png): every character of both views shows its own body colour from the style
// sheet, white eyes and ink pupils where the rig puts them — the same cast as the videos.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/cast/Cast.h"
#include "app/cast/CastGallery.h"
#include "app/cast/CastRig.h"
#include "app/cast/FaceController.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/assets/Image.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "tests/app/cast/CastFixture.h"

using namespace app;
using engine::Rgba8;
using engine::Vector3;

namespace {

// The cast table of the style sheet, written out here on purpose: the rigs must meet it.
const std::map<std::string, Rgba8> kBodyColour = {
    {"Pimmi", {0xFF, 0x8F, 0xB1, 0xFF}}, {"Tullo", {0xFF, 0x9F, 0x43, 0xFF}}, {"Nanna", {0xB3, 0x9D, 0xDB, 0xFF}},
    {"Vivvi", {0x5E, 0xD3, 0xB0, 0xFF}}, {"Gukko", {0x4D, 0x96, 0xFF, 0xFF}}, {"Fimma", {0xFF, 0xD2, 0x3F, 0xFF}},
    {"Flakko", {0xF2, 0x5F, 0x5C, 0xFF}}, {"Moppi", {0xA4, 0x75, 0x51, 0xFF}},
};
constexpr Rgba8 kWhite{0xFF, 0xFF, 0xFF, 0xFF};
constexpr Rgba8 kInk{0x2D, 0x30, 0x47, 0xFF};

bool Near(Rgba8 a, Rgba8 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Hex(Rgba8 c) {
    char s[16];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", c.r, c.g, c.b);
    return s;
}

class CastLookTest : public casttest::CastTest {
protected:
    void SetUp() override {
        CastTest::SetUp();
        auto ok = engine::Graphics::Init(true, 1280, 720);
        ASSERT_TRUE(ok) << ok.error();
    }
    void TearDown() override {
        engine::Graphics::Shutdown();
        CastTest::TearDown();
    }
    // The pixel where a point of a character's rig (units of its height) is drawn.
    static Rgba8 At(const engine::Image& img, FaceController* face, engine::Vector2 rigPoint) {
        const Vector3 world = face->transform()->Find("Rig")->TransformPoint({rigPoint.x, rigPoint.y, 0});
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return img.GetPixel(static_cast<int>(screen.x), img.height - 1 - static_cast<int>(screen.y));
    }
};

TEST_F(CastLookTest, EveryCharacterInBothViewsShowsItsColourEyesAndPupils) {
    BuildCastGallery(engine::SceneManager::GetActiveScene());
    Frames(70);  // past the scene's fade-in
    const std::string path = std::string(TUMS_BINARY_DIR) + "/cast-gallery.png";
    bool written = false;
    engine::Graphics::CaptureScreenshot(path, [&](const engine::Result<void>& r) { written = static_cast<bool>(r); });
    Frame();
    EXPECT_TRUE(written) << path;
    auto img = engine::Graphics::ReadScreenPixels();
    ASSERT_TRUE(img);

    auto* gallery = engine::FindObjectOfType<CastGallery>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->faces.size(), 16u);
    for (size_t i = 0; i < gallery->faces.size(); ++i) {
        FaceController* face = gallery->faces[i].get();
        const std::string name = face->gameObject()->name();
        const CastView view = i % 2 == 0 ? CastView::Front : CastView::Side;
        SCOPED_TRACE(name + " " + CastViewName(view));
        std::optional<CastRig> rig = CastRig::Load(name, view);
        ASSERT_TRUE(rig);
        const CastPart* eye = rig->Find("RightEye");
        const CastPart* pupil = rig->Find("RightPupil");
        // Below the eye (on the far side of the face in profile) is plain body.
        const engine::Vector2 body{view == CastView::Front ? eye->position.x : -eye->position.x, eye->position.y - 0.2f};
        const Rgba8 b = At(*img, face, body);
        EXPECT_TRUE(Near(b, kBodyColour.at(name))) << "body " << Hex(b);
        // The white of the eye beside the pupil, and the pupil itself.
        const Rgba8 w = At(*img, face, {eye->position.x - eye->size.x * 0.3f, eye->position.y});
        EXPECT_TRUE(Near(w, kWhite)) << "eye " << Hex(w);
        const Rgba8 p = At(*img, face, pupil->position);
        EXPECT_TRUE(Near(p, kInk)) << "pupil " << Hex(p);
    }
}

}  // namespace
