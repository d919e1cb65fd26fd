// Lines, particles and world text through the real frame loop, sorted with sprites: a headless
// engine drawing offscreen into 200 x 100 pixels, read back after each frame. The camera shows 1
// world unit over the screen height (orthographicSize 0.5), so 1 unit = 100 pixels and the world
// origin is at pixel (100, 50). Read-back colours are compared within 3 per channel; after a
// JPEG round trip (quality 90) within 16, sampled inside areas at least 20 pixels across.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/ImageCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/PixelHelpers.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace tumstest;

namespace {

std::shared_ptr<Sprite> Solid(int w, int h, Rgba8 c) {
    return Sprite::Create(Texture2D::Create(Image(w, h, c)), {}, {}, 100.0f);
}

class WorldRenderersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto ok = Graphics::Init(true, 200, 100);
        ASSERT_TRUE(ok) << ok.error();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->orthographicSize = 0.5f;
        camera->backgroundColor = Color::black();
    }
    void TearDown() override {
        Graphics::Shutdown();
        EngineTest::TearDown();
    }
    SpriteRenderer* AddSprite(std::shared_ptr<Sprite> sprite, Vector3 pos) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sprite);
        return sr;
    }
    LineRenderer* AddLine(std::vector<Vector3> points, float width, Color color) {
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        line->startWidth = line->endWidth = width;
        line->startColor = line->endColor = color;
        return line;
    }
    // Still particles (speed 0, long-lived) emitted at once at `pos`.
    ParticleSystem* AddDots(Vector3 pos, int count, float size, Color color) {
        GameObject* go = GameObject::Create("Particles");
        go->transform()->SetPosition(pos);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->startSpeed = {0, 0};
        ps->startLifetime = {100, 100};
        ps->startSize = {size, size};
        ps->startColor = {color, color};
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->Emit(count);
        return ps;
    }
    ParticleSystem* AddEmitter() {
        auto* ps = GameObject::Create("Emitter")->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        return ps;
    }
    Image Frame() {
        Step();
        auto img = Graphics::ReadScreenPixels();
        EXPECT_TRUE(img) << img.error();
        return img ? *img : Image();
    }
    static void Run(ParticleSystem* ps, float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) ps->Simulate(step);
    }
    Camera* camera = nullptr;
};

const Rgba8 kYellow{255, 255, 0, 255};

}  // namespace

// ---- lines ---------------------------------------------------------------------------------

TEST_F(WorldRenderersTest, LineCoversItsWidthCapsAndCorners) {
    // A line across the middle: x 50..150, 20 pixels thick (y 40..60) unless the case says.
    const std::vector<Vector3> across = {{-0.5f, 0, 0}, {0.5f, 0, 0}};
    struct Case {
        const char* what;
        std::function<void(LineRenderer*)> setup;
        int x, y;
        bool covered;
    } cases[] = {
        {"inside the width", [](LineRenderer*) {}, 100, 58, true},
        {"outside the width", [](LineRenderer*) {}, 100, 63, false},
        {"square end without caps", [](LineRenderer*) {}, 45, 50, false},
        {"round cap beyond the end", [](LineRenderer* l) { l->roundCaps = true; }, 43, 50, true},
        {"round cap is round, not square", [](LineRenderer* l) { l->roundCaps = true; }, 42, 58, false},
        {"end width grows the far end", [](LineRenderer* l) { l->startWidth = 0.05f; l->endWidth = 0.4f; }, 140, 65, true},
        {"start width keeps the near end thin", [](LineRenderer* l) { l->startWidth = 0.05f; l->endWidth = 0.4f; }, 60, 58, false},
        {"per-point widths win over start/end", [](LineRenderer* l) { l->widths = {0.05f, 0.4f}; }, 140, 65, true},
        {"per-point widths thin end", [](LineRenderer* l) { l->widths = {0.05f, 0.4f}; }, 60, 58, false},
        {"local space follows the object",
         [](LineRenderer* l) {
             l->useWorldSpace = false;
             l->transform()->SetPosition({0, 0.3f, 0});
         },
         100, 80, true},
        {"local space leaves the world points", [](LineRenderer* l) {
             l->useWorldSpace = false;
             l->transform()->SetPosition({0, 0.3f, 0});
         }, 100, 50, false},
        {"mitred corner fills the outside", [](LineRenderer* l) {
             l->SetPositions({{-0.5f, -0.3f, 0}, {0, -0.3f, 0}, {0, 0.3f, 0}});
             l->startWidth = l->endWidth = 0.1f;
         }, 103, 17, true},
        {"an open square leaves its last side out", [](LineRenderer* l) {
             l->SetPositions({{-0.3f, -0.3f, 0}, {0.3f, -0.3f, 0}, {0.3f, 0.3f, 0}, {-0.3f, 0.3f, 0}});
             l->startWidth = l->endWidth = 0.1f;
         }, 70, 50, false},
        {"a loop closes the square", [](LineRenderer* l) {
             l->SetPositions({{-0.3f, -0.3f, 0}, {0.3f, -0.3f, 0}, {0.3f, 0.3f, 0}, {-0.3f, 0.3f, 0}});
             l->startWidth = l->endWidth = 0.1f;
             l->loop = true;
         }, 70, 50, true},
    };
    for (auto& c : cases) {
        LineRenderer* line = AddLine(across, 0.2f, Color::red());
        c.setup(line);
        Image img = Frame();
        EXPECT_EQ(Near(At(img, c.x, c.y), kRed), c.covered) << c.what;
        Object::Destroy(line->gameObject());
        Step();
    }
}

TEST_F(WorldRenderersTest, LineColourRunsFromStartToEnd) {
    LineRenderer* line = AddLine({{-0.5f, 0, 0}, {0.5f, 0, 0}}, 0.2f, Color::red());
    line->endColor = Color::blue();
    Image img = Frame();
    Rgba8 nearStart = At(img, 55, 50), nearEnd = At(img, 145, 50), middle = At(img, 100, 50);
    EXPECT_GT(nearStart.r, 220);
    EXPECT_LT(nearStart.b, 35);
    EXPECT_GT(nearEnd.b, 220);
    EXPECT_LT(nearEnd.r, 35);
    EXPECT_NEAR(middle.r, 128, 8);
    EXPECT_NEAR(middle.b, 128, 8);
}

TEST_F(WorldRenderersTest, LineWithTooFewPointsDrawsNothing) {
    AddLine({}, 0.2f, Color::red());
    AddLine({{0, 0, 0}}, 0.2f, Color::red());
    AddLine({{0.1f, 0.1f, 0}, {0.1f, 0.1f, 0}}, 0.2f, Color::red());  // repeated: no direction
    AddLine({{0.2f, 0.2f, 0}, {NAN, 0, 0}}, 0.2f, Color::red());
    Image img = Frame();
    EXPECT_EQ(CountNear(img, kRed, 40), 0);
}

TEST_F(WorldRenderersTest, BrokenNumbersAreLeftOutNotDrawn) {
    const float inf = INFINITY;
    AddLine({{-0.5f, 0, 0}, {NAN, NAN, 0}, {0.5f, 0, 0}, {inf, 0, 0}}, 0.2f, Color::red());
    ParticleSystem* dots = AddDots({0, 0.3f, 0}, 2, 0.1f, Color::blue());
    dots->gravity = {NAN, 0, 0};
    dots->Simulate(0.1f);
    AddDots({0, -0.3f, 0}, 1, inf, Color::green());
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 100, 50), kRed)) << "the line's finite points still join up";
    EXPECT_EQ(CountNear(img, kBlue, 40), 0);
    EXPECT_EQ(CountNear(img, kGreen, 40), 0);
}

TEST_F(WorldRenderersTest, ReadPixelsWithoutAPictureOrADeviceIsAnError) {
    auto never = RenderTexture::Create(8, 8);  // no camera drew into it
    auto tex = Texture2D::Create(8, 8);
    EXPECT_FALSE(PixelReadback::ReadPixels(*tex, {0, 0, 8, 8}, 0, 0, never.get()));
    EXPECT_FALSE(PixelReadback::Capture(never.get()));
    Graphics::Shutdown();
    EXPECT_FALSE(PixelReadback::ReadPixels(*tex, {0, 0, 8, 8}, 0, 0));
    EXPECT_FALSE(PixelReadback::Capture());
    EXPECT_EQ(tex->version(), 1u) << "the texture is left as it was";
}

// ---- particles -----------------------------------------------------------------------------

TEST_F(WorldRenderersTest, ParticleEmissionBurstsRateAndLifetime) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem*)> setup;
        float seconds;
        int expected;
        bool playing;
    } cases[] = {
        {"a burst at the start", [](ParticleSystem* p) { p->bursts = {{0, 5}}; }, 0.1f, 5, true},
        {"rate over a second", [](ParticleSystem* p) { p->rateOverTime = 10; }, 1.0f, 10, true},
        {"burst later in the cycle", [](ParticleSystem* p) { p->bursts = {{0.5f, 7}}; }, 0.4f, 0, true},
        {"burst later in the cycle, reached", [](ParticleSystem* p) { p->bursts = {{0.5f, 7}}; }, 0.6f, 7, true},
        {"a looping burst repeats each cycle",
         [](ParticleSystem* p) {
             p->duration = 1;
             p->bursts = {{0, 3}};
         },
         2.5f, 9, true},
        {"without loop one cycle, then stopped",
         [](ParticleSystem* p) {
             p->duration = 1;
             p->loop = false;
             p->bursts = {{0, 3}};
         },
         2.5f, 3, false},
        {"lifetime ends particles",
         [](ParticleSystem* p) {
             p->bursts = {{0, 4}};
             p->startLifetime = {0.3f, 0.3f};
         },
         0.5f, 0, true},
        {"max particles caps emission",
         [](ParticleSystem* p) {
             p->rateOverTime = 100;
             p->maxParticles = 20;
         },
         1.0f, 20, true},
    };
    for (auto& c : cases) {
        ParticleSystem* ps = AddEmitter();
        ps->startLifetime = {100, 100};
        c.setup(ps);
        ps->Play();
        Run(ps, c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
        EXPECT_EQ(ps->isPlaying(), c.playing) << c.what;
        Object::Destroy(ps->gameObject());
    }
}

TEST_F(WorldRenderersTest, ParticleStopLetsLiveOnesFinishAndClearRemovesThem) {
    ParticleSystem* ps = AddEmitter();
    ps->rateOverTime = 10;
    ps->startLifetime = {1, 1};
    ps->Play();
    Run(ps, 0.5f);
    EXPECT_TRUE(ps->isPlaying());
    const int live = ps->particleCount();
    EXPECT_EQ(live, 5);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Run(ps, 0.3f);
    EXPECT_EQ(ps->particleCount(), live) << "stopping emits no more but keeps the live ones";
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(6);
    EXPECT_EQ(ps->particleCount(), 6) << "Emit works while stopped";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(WorldRenderersTest, ParticleStartValuesComeFromTheRangesAndTheSeed) {
    auto shoot = [&](uint64_t seed) {
        Random::InitState(seed);
        ParticleSystem* ps = AddEmitter();
        ps->startSpeed = {1, 3};
        ps->startSize = {0.1f, 0.3f};
        ps->startLifetime = {2, 4};
        ps->startColor = {Color::red(), Color::blue()};
        ps->Emit(50);
        auto out = ps->particles();
        Object::Destroy(ps->gameObject());
        return out;
    };
    auto a = shoot(7), b = shoot(7), c = shoot(8);
    ASSERT_EQ(a.size(), 50u);
    bool allSame = true, anyDifferent = false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto& p = a[i];
        float speed = p.velocity.magnitude();
        EXPECT_GE(speed, 1 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
        EXPECT_GE(p.size, 0.1f - 1e-6f);
        EXPECT_LE(p.size, 0.3f + 1e-6f);
        EXPECT_GE(p.lifetime, 2 - 1e-6f);
        EXPECT_LE(p.lifetime, 4 + 1e-6f);
        EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-4f) << "between red and blue";
        EXPECT_NEAR(p.startColor.g, 0.0f, 1e-6f);
        allSame &= p.velocity == b[i].velocity && p.size == b[i].size;
        anyDifferent |= !(p.velocity == c[i].velocity);
    }
    EXPECT_TRUE(allSame) << "the same seed gives the same particles";
    EXPECT_TRUE(anyDifferent) << "another seed gives others";
}

TEST_F(WorldRenderersTest, ParticleDirectionSpreadAndGravity) {
    ParticleSystem* ps = AddEmitter();
    ps->direction = {1, 0, 0};
    ps->spreadAngle = 0;
    ps->startSpeed = {2, 2};
    ps->startLifetime = {10, 10};
    ps->Emit(3);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.x, 2, 1e-5f);
        EXPECT_NEAR(p.velocity.y, 0, 1e-5f);
    }
    ps->Clear();
    ps->startSpeed = {0, 0};
    ps->gravity = {0, -10, 0};
    ps->Emit(1);
    Run(ps, 0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -5, 1e-3f);
    EXPECT_LT(ps->particles()[0].position.y, -1.0f);

    // A spread of 90 degrees keeps every particle within 45 degrees of the direction.
    ps->Clear();
    ps->gravity = {};
    ps->startSpeed = {1, 1};
    ps->spreadAngle = 90;
    ps->Emit(200);
    for (const auto& p : ps->particles()) EXPECT_GE(p.velocity.x, std::cos(0.25f * 3.14159265f) - 1e-4f);
}

TEST_F(WorldRenderersTest, WorldParticlesStayWhereEmittedLocalOnesMoveWithTheObject) {
    // Two emitters at the origin, each with a still dot; both objects then move right 0.5.
    ParticleSystem* world = AddDots({0, 0, 0}, 1, 0.2f, Color::red());
    ParticleSystem* local = AddDots({0, 0, 0}, 1, 0.2f, Color::blue());
    local->simulationSpace = ParticleSimulationSpace::Local;
    local->Clear();
    local->Emit(1);
    world->transform()->SetPosition({0.5f, 0, 0});
    local->transform()->SetPosition({0.5f, 0.25f, 0});
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 100, 50), kRed)) << "the world particle stays at the origin";
    EXPECT_TRUE(Near(At(img, 150, 75), kBlue)) << "the local particle moved with its object";
    EXPECT_EQ(CountNear(img, kBlue), 400) << "a 0.2 unit particle is 20 x 20 pixels";
}

TEST_F(WorldRenderersTest, TexturedParticlesDrawTheirPicture) {
    // A picture whose left half is transparent: only the right half of each particle shows.
    Image pic(8, 8, kGreen);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) pic.SetPixel(x, y, {0, 0, 0, 0});
    ParticleSystem* ps = AddDots({0, 0, 0}, 1, 0.4f, Color::white());
    ps->texture = Texture2D::Create(std::move(pic));
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 110, 50), kGreen, 8));
    EXPECT_TRUE(Near(At(img, 90, 50), kBlack, 8));
}

// ---- world text ----------------------------------------------------------------------------

TEST_F(WorldRenderersTest, TextMeshBoundsFollowTextAnchorAndSize) {
    auto* tm = GameObject::Create("Text")->AddComponent<TextMesh>();
    tm->transform()->SetPosition({0.2f, -0.1f, 0});
    tm->fontSize = 40;
    EXPECT_NEAR(tm->size().x, 0, 1e-6f) << "empty text has no box";
    tm->text = "Hi";
    Vector2 small = tm->size();
    EXPECT_GT(small.x, 0.1f);
    EXPECT_GT(small.y, 0.3f) << "40-pixel letters at 100 pixels per unit are about 0.4 tall";
    EXPECT_LT(small.y, 0.7f);
    Bounds b = tm->bounds();
    EXPECT_NEAR(b.center.x, 0.2f, 1e-4f) << "middle-centre anchor at the position";
    EXPECT_NEAR(b.center.y, -0.1f, 1e-4f);
    tm->text = "Hi there";
    EXPECT_GT(tm->size().x, small.x * 2);
    tm->text = "Hi\nHi";
    EXPECT_NEAR(tm->size().y, small.y * 2, small.y * 0.25f);
    tm->text = "Hi";
    tm->anchor = TextAnchor::LowerLeft;
    b = tm->bounds();
    EXPECT_NEAR(b.min().x, 0.2f, 1e-4f);
    EXPECT_NEAR(b.min().y, -0.1f, 1e-4f);
    tm->characterSize = 2;
    EXPECT_NEAR(tm->size().x, small.x * 2, 1e-4f);
    tm->transform()->SetLocalScale({3, 3, 1});
    EXPECT_NEAR(tm->bounds().size().x, small.x * 6, 1e-3f);
    tm->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_NEAR(tm->bounds().size().y, small.x * 6, 1e-3f) << "a quarter turn stands the box up";
    EXPECT_NEAR(tm->bounds().size().x, small.y * 6, 1e-3f);
}

TEST_F(WorldRenderersTest, TextMeshDrawsTintedTextAtItsPlace) {
    auto* tm = GameObject::Create("Text")->AddComponent<TextMesh>();
    tm->transform()->SetPosition({-0.5f, 0, 0});
    tm->text = "HH";
    tm->fontSize = 60;
    tm->color = Color::red();
    Image img = Frame();
    auto reddish = [](Rgba8 p) { return p.r > 200 && p.g < 40 && p.b < 40; };
    int left = 0, right = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (reddish(At(img, x, y))) ++(x < 100 ? left : right);
    EXPECT_GT(left, 100) << "letters drawn around x = -0.5";
    EXPECT_EQ(right, 0);
    EXPECT_EQ(CountNear(img, kWhite, 40), 0) << "tinted, not white";

    // Turned a quarter: the letters stand in a column, taller than wide.
    tm->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    img = Frame();
    int x0 = 200, x1 = -1, y0 = 100, y1 = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (reddish(At(img, x, y))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, 0) << "the turned text is drawn";
    EXPECT_GT(y1 - y0, x1 - x0);
    EXPECT_NEAR((x0 + x1) / 2, 50, 6) << "about its position";
}

// ---- one order across kinds ----------------------------------------------------------------

TEST_F(WorldRenderersTest, OneSortingOrderAcrossSpritesLinesAndParticles) {
    // A red sprite, a green line and blue particles all cover the centre pixel.
    struct Case {
        const char* what;
        int layer[3], order[3];
        float z[3];
        Rgba8 top;
    } cases[] = {
        {"sprite highest order", {0, 0, 0}, {2, 1, 0}, {0, 0, 0}, kRed},
        {"line highest order", {0, 0, 0}, {0, 2, 1}, {0, 0, 0}, kGreen},
        {"particles highest order", {0, 0, 0}, {1, 0, 2}, {0, 0, 0}, kBlue},
        {"layer beats order", {1, 0, 0}, {-5, 9, 9}, {0, 0, 0}, kRed},
        {"nearer wins on equal order", {0, 0, 0}, {0, 0, 0}, {0, -1, 0}, kGreen},
        {"latest made wins when all equal", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, kBlue},
    };
    for (auto& c : cases) {
        SpriteRenderer* sprite = AddSprite(Solid(20, 20, kRed), {0, 0, c.z[0]});
        LineRenderer* line = AddLine({{-0.1f, 0, c.z[1]}, {0.1f, 0, c.z[1]}}, 0.2f, Color::green());
        ParticleSystem* dots = AddDots({0, 0, c.z[2]}, 1, 0.2f, Color::blue());
        sprite->sortingLayer = c.layer[0];
        line->sortingLayer = c.layer[1];
        dots->sortingLayer = c.layer[2];
        sprite->sortingOrder = c.order[0];
        line->sortingOrder = c.order[1];
        dots->sortingOrder = c.order[2];
        Image img = Frame();
        EXPECT_TRUE(Near(At(img, 100, 50), c.top)) << c.what;
        Object::Destroy(sprite->gameObject());
        Object::Destroy(line->gameObject());
        Object::Destroy(dots->gameObject());
        Step();
    }
}

TEST_F(WorldRenderersTest, WorldTextSortsWithSprites) {
    auto* tm = GameObject::Create("Text")->AddComponent<TextMesh>();
    tm->text = "HH";
    tm->fontSize = 60;
    SpriteRenderer* cover = AddSprite(Solid(160, 100, kRed), {0, 0, 0});
    for (int textOrder : {1, -1}) {
        tm->sortingOrder = textOrder;
        Image img = Frame();
        int white = CountNear(img, kWhite, 10);
        if (textOrder > 0)
            EXPECT_GT(white, 100) << "text above the sprite";
        else
            EXPECT_EQ(white, 0) << "text under the sprite";
    }
    (void)cover;
}

// ---- read-back, JPEG, render textures, screen edges ----------------------------------------

namespace {
// Sample points of the known scene and the colour at each.
struct Sample {
    const char* what;
    int x, y;
    Rgba8 colour;
};
const Sample kScene[] = {
    {"red sprite", 40, 50, kRed},      {"green sprite", 160, 50, kGreen}, {"blue line", 100, 20, kBlue},
    {"yellow particles", 100, 75, kYellow}, {"background", 10, 90, kBlack}, {"background", 190, 10, kBlack},
};
}  // namespace

TEST_F(WorldRenderersTest, ReadPixelsOfAKnownSceneAndItsJpeg) {
    AddSprite(Solid(40, 40, kRed), {-0.6f, 0, 0});
    AddSprite(Solid(40, 40, kGreen), {0.6f, 0, 0});
    AddLine({{-0.2f, -0.3f, 0}, {0.2f, -0.3f, 0}}, 0.2f, Color::blue());
    AddDots({0, 0.25f, 0}, 3, 0.3f, Color{1, 1, 0, 1});
    Step();
    auto shot = PixelReadback::Capture();
    ASSERT_TRUE(shot) << shot.error();
    Texture2D& tex = **shot;
    EXPECT_EQ(tex.format, TextureFormat::RGB24);
    ASSERT_EQ(tex.width(), 200);
    ASSERT_EQ(tex.height(), 100);
    const Image& px = tex.GetPixels();
    EXPECT_EQ(Count(px, [](Rgba8 p) { return p.a != 255; }), 0) << "RGB24 is opaque";
    for (const Sample& s : kScene) EXPECT_TRUE(Near(At(px, s.x, s.y), s.colour, 3)) << s.what;

    auto jpeg = tex.EncodeToJPG(90);
    ASSERT_TRUE(jpeg) << jpeg.error();
    auto back = DecodeJpeg(*jpeg);
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->width, 200);
    ASSERT_EQ(back->height, 100);
    for (const Sample& s : kScene) EXPECT_TRUE(Near(At(*back, s.x, s.y), s.colour, 16)) << "JPEG " << s.what;
}

TEST_F(WorldRenderersTest, ReadPixelsIntoPartOfATexture) {
    AddSprite(Solid(40, 40, kRed), {-0.6f, 0, 0});  // pixels x 20..59, y 30..69
    Step();
    struct Case {
        const char* what;
        PixelRect source;
        int destX, destY;
        int redX, redY;      // a texture pixel (from its bottom) that must be red
        int emptyX, emptyY;  // one that must stay untouched
    } cases[] = {
        {"whole sprite to an offset", {20, 30, 40, 40}, 5, 5, 5, 5, 2, 2},
        {"rect hanging off the screen's corner", {-10, -10, 80, 80}, 0, 0, 35, 45, 5, 5},
        {"destination off the texture's edge", {20, 30, 40, 40}, -10, 30, 0, 30, 40, 10},
    };
    for (auto& c : cases) {
        auto tex = Texture2D::Create(50, 50);
        tex->format = TextureFormat::RGB24;
        const uint64_t before = tex->version();
        auto r = PixelReadback::ReadPixels(*tex, c.source, c.destX, c.destY);
        ASSERT_TRUE(r) << r.error();
        const Image& img = tex->GetPixels();
        EXPECT_TRUE(Near(At(img, c.redX, c.redY), kRed)) << c.what;
        EXPECT_EQ(At(img, c.emptyX, c.emptyY).a, 0) << c.what << ": outside the copy stays as it was";
        EXPECT_GT(tex->version(), before) << c.what;
    }
    auto tex = Texture2D::Create(10, 10);
    EXPECT_TRUE(PixelReadback::ReadPixels(*tex, {500, 500, 10, 10}, 0, 0)) << "nothing to copy is no error";
    EXPECT_EQ(tex->version(), 1u);
}

TEST_F(WorldRenderersTest, SecondCameraDrawsLinesAndParticlesIntoARenderTexture) {
    // The second camera looks at a spot far off the main camera's view and sees only layer 8.
    GameObject* go = GameObject::Create("Picture Camera");
    go->transform()->SetPosition({50, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 0.5f;
    cam->backgroundColor = Color::white();
    cam->cullingMask = 1u << 8;
    cam->targetTexture = RenderTexture::Create(100, 50);
    LineRenderer* line = AddLine({{49.5f, 0, 0}, {50.5f, 0, 0}}, 0.2f, Color::red());
    line->gameObject()->SetLayer(8);
    ParticleSystem* dots = AddDots({50.25f, 0.25f, 0}, 1, 0.2f, Color::blue());
    dots->gameObject()->SetLayer(8);
    ParticleSystem* hidden = AddDots({50, -0.25f, 0}, 1, 0.2f, Color::green());  // default layer
    (void)hidden;
    Image screen = Frame();
    EXPECT_EQ(CountNear(screen, kRed), 0) << "the main camera does not look there";
    auto shot = PixelReadback::Capture(cam->targetTexture.get());
    ASSERT_TRUE(shot) << shot.error();
    const Image& px = (*shot)->GetPixels();
    ASSERT_EQ(px.width, 100);
    // 100 x 50 pixels over 1 unit of height: 50 pixels per unit, centre (50, 25).
    EXPECT_TRUE(Near(At(px, 30, 25), kRed));
    EXPECT_TRUE(Near(At(px, 62, 37), kBlue));
    EXPECT_TRUE(Near(At(px, 50, 12), kWhite)) << "a layer the camera does not draw";
}

TEST_F(WorldRenderersTest, ScreenEdgesInWorldAtTwoResolutions) {
    struct Case {
        int width, height;
        Vector3 cameraAt;
        float distance;
        Rect edges;
    } cases[] = {
        {200, 100, {0, 0, -10}, 10, Rect::MinMax(-1, -0.5f, 1, 0.5f)},
        {200, 100, {2, 1, -10}, 3, Rect::MinMax(1, 0.5f, 3, 1.5f)},
        {400, 100, {0, 0, -10}, 10, Rect::MinMax(-2, -0.5f, 2, 0.5f)},
        {100, 200, {0, 0, -10}, 10, Rect::MinMax(-0.25f, -0.5f, 0.25f, 0.5f)},
    };
    for (auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        camera->transform()->SetPosition(c.cameraAt);
        Rect e = camera->ScreenEdgesInWorld(c.distance);
        EXPECT_NEAR(e.x, c.edges.x, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(e.y, c.edges.y, 1e-4f);
        EXPECT_NEAR(e.xMax(), c.edges.xMax(), 1e-4f);
        EXPECT_NEAR(e.yMax(), c.edges.yMax(), 1e-4f);
        // The corners land on the screen's corners.
        Vector3 s = camera->WorldToScreenPoint({e.xMax(), e.yMax(), c.cameraAt.z + c.distance});
        EXPECT_NEAR(s.x, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(s.y, static_cast<float>(c.height), 1e-2f);
        EXPECT_NEAR(s.z, c.distance, 1e-4f);
    }
}
