// A second camera draws the world (a sprite and a line) into a render texture, and a raw image
// on a canvas shows that picture on screen: the way a painting or a sticker preview reaches the
// UI. Colours within 3 per channel.
#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UITestFixture.h"

using namespace engine;
using namespace tumstest;

namespace {
class RenderTextureImageTest : public UITest {};
}  // namespace

TEST_F(RenderTextureImageTest, RawImageShowsWhatTheSecondCameraDrew) {
    // 64 x 32 pixels over 1 unit of height: 32 pixels per unit, the camera's centre at (32, 16).
    GameObject* camGo = GameObject::Create("Picture Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 0.5f;
    cam->backgroundColor = Color::white();
    cam->targetTexture = RenderTexture::Create(64, 32);

    auto* sprite = GameObject::Create("Box")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Create(Texture2D::Create(Image(16, 16, kRed)), {}, {}, 32.0f);  // half a unit
    sprite->transform()->SetPosition({-0.5f, 0, 0});
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0.25f, -0.5f, 0}, {0.25f, 0.5f, 0}});
    line->startWidth = line->endWidth = 0.25f;
    line->startColor = line->endColor = Color::blue();

    GameObject* canvas = MakeCanvas();
    GameObject* go = ui::CreateUIObject("Picture", canvas->transform());
    Place(go, 100, 50, 64, 32);
    auto* raw = go->AddComponent<ui::RawImage>();
    raw->renderTexture = cam->targetTexture;

    Frame();  // the first frame makes the render texture
    Image img = DrawFrame();
    // The picture's own pixel (x, y) lands at (100 + x, 50 + y).
    EXPECT_TRUE(Near(At(img, 100 + 16, 50 + 16), kRed)) << "the sprite, through the texture";
    EXPECT_TRUE(Near(At(img, 100 + 40, 50 + 16), kBlue)) << "the line, through the texture";
    EXPECT_TRUE(Near(At(img, 100 + 55, 50 + 5), kWhite)) << "the camera's background";
    EXPECT_TRUE(Near(At(img, 50, 20), kBlack)) << "outside the raw image";
}
