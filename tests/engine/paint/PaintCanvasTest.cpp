// The painting surface in a running world: the pointer paints and fills through the camera, and
// what was painted is kept per page in the data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintCanvas.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/storage/DataDirectory.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace {

using namespace engine;

constexpr Rgba8 kPaper{255, 255, 255, 255};
constexpr Rgba8 kBlue{30, 80, 220, 255};

class PaintCanvasTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        ASSERT_TRUE(Graphics::Init(true, 320, 240));
        DataDirectory::Set(data.path);
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        camGo->AddComponent<Camera>()->orthographicSize = 1.2f;  // 100 screen px per unit
        // 2 × 1.5 units of 200 × 150 canvas pixels: one canvas pixel per screen pixel, the
        // canvas's top-left corner at screen (60, 195).
        GameObject* go = GameObject::Create("Canvas");
        canvas = go->AddComponent<PaintCanvas>(Vector2{2.0f, 1.5f}, 200, 150);
        canvas->saveFolder = "Paintings";
        canvas->onPainted = [this](PaintMode mode) { painted.push_back(mode); };
        house.key = "house";
        Image lines(200, 150);
        for (int i = 50; i <= 150; ++i) {
            lines.SetPixel(i, 40, Rgba8{0, 0, 0, 255});
            lines.SetPixel(i, 110, Rgba8{0, 0, 0, 255});
        }
        for (int j = 40; j <= 110; ++j) {
            lines.SetPixel(50, j, Rgba8{0, 0, 0, 255});
            lines.SetPixel(150, j, Rgba8{0, 0, 0, 255});
        }
        house.lineArt = Texture2D::Create(std::move(lines));
        house.icon = Texture2D::Create(Image(8, 8, Rgba8{1, 2, 3, 255}), "house-icon");
        canvas->SetPage(house);
        canvas->SetColor(kBlue);
    }
    void TearDown() override {
        Graphics::Shutdown();
        EngineTest::TearDown();
        Input::Reset();
        DataDirectory::Reset();
    }
    static Vector2 Screen(int canvasX, int canvasY) { return {60.0f + canvasX, 195.0f - canvasY}; }
    void Frame(const std::function<void()>& feed = {}) {
        Input::BeginFrame();
        if (feed) feed();
        eng().Frame();
    }
    void Drag(Vector2 from, Vector2 to, int steps) {
        Frame([&] {
            Input::FeedMousePosition(from);
            Input::FeedMouseButton(0, true);
        });
        for (int i = 1; i <= steps; ++i) Frame([&] { Input::FeedMousePosition(from + (to - from) * (float(i) / steps)); });
        Frame([&] { Input::FeedMouseButton(0, false); });
    }
    void Tap(Vector2 at) {
        Frame([&] {
            Input::FeedMousePosition(at);
            Input::FeedMouseButton(0, true);
        });
        Frame([&] { Input::FeedMouseButton(0, false); });
    }

    tumstest::TempDir data;
    PaintCanvas* canvas = nullptr;
    PaintPage house;
    std::vector<PaintMode> painted;
};

TEST_F(PaintCanvasTest, APointerStrokePaintsWhereItWentAndIsKeptWithThePage) {
    canvas->SetBrush(BrushTip::Round(10, 1.0f));
    Drag(Screen(10, 20), Screen(190, 20), 12);
    EXPECT_EQ(painted, std::vector<PaintMode>{PaintMode::Brush});
    for (int x = 10; x <= 190; x += 20) EXPECT_EQ(canvas->paint().GetPixel(x, 20), kBlue) << x;
    EXPECT_EQ(canvas->paint().GetPixel(100, 60), kPaper);
    // On screen: the paint under the page's lines, the right way up (the picture's rows top first).
    Frame();
    const auto screen = Graphics::ReadScreenPixels();
    ASSERT_TRUE(screen);
    const auto at = [&](int cx, int cy) { return screen->GetPixel(60 + cx, 240 - 195 + cy); };
    EXPECT_EQ(at(100, 20), kBlue);
    EXPECT_EQ(at(100, 60), kPaper);
    EXPECT_EQ(at(50, 75), (Rgba8{0, 0, 0, 255})) << "a line";
    // A stroke is not encoded and written at once (that would stall the frame it ends in); the
    // page is saved when asked, or when another page is chosen, the app pauses or the canvas goes.
    const auto saved = data.path / "Paintings" / "house.png";
    EXPECT_FALSE(std::filesystem::exists(saved));
    canvas->SaveNow();
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(std::filesystem::exists(data.path / "Paintings" / "house_icon.png"));
    for (const auto& entry : std::filesystem::directory_iterator(data.path / "Paintings"))
        EXPECT_TRUE(entry.path().filename() == "house.png" || entry.path().filename() == "house_icon.png") << entry.path();

    // Another page, then back: the painting returns; the chooser shows it instead of the icon.
    const Image before = canvas->paint();
    PaintPage blank{"blank", nullptr, nullptr};
    canvas->SetPage(blank);
    EXPECT_EQ(canvas->paint().GetPixel(100, 20), kPaper);
    canvas->SetPage(house);
    EXPECT_EQ(canvas->paint().rgba, before.rgba);
    const auto icon = canvas->PageIcon(house);
    ASSERT_TRUE(icon);
    EXPECT_NE(icon, house.icon);
    EXPECT_EQ(canvas->PageIcon(blank), nullptr);

    // Clearing gives blank paper and forgets the saved painting.
    canvas->Clear();
    EXPECT_EQ(canvas->paint().GetPixel(100, 20), kPaper);
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_EQ(canvas->PageIcon(house), house.icon);
}

TEST_F(PaintCanvasTest, AFingerStrokesAsTheMouseDoesAndAPageChosenLaterShowsItsLines) {
    canvas->SetBrush(BrushTip::Round(10, 1.0f));
    Frame([&] { Input::FeedTouchDown(0, Screen(10, 130)); });
    for (int i = 1; i <= 6; ++i) Frame([&] { Input::FeedTouchMove(0, Screen(10 + i * 30, 130)); });
    Frame([&] { Input::FeedTouchUp(0, Screen(190, 130)); });
    EXPECT_EQ(painted, std::vector<PaintMode>{PaintMode::Brush});
    for (int x = 10; x <= 190; x += 30) EXPECT_EQ(canvas->paint().GetPixel(x, 130), kBlue) << x;

    // After the first pictures were drawn, another page: its lines are what the screen shows.
    Frame();
    ASSERT_TRUE(Graphics::ReadScreenPixels());
    Image lines(200, 150);
    for (int j = 0; j < 150; ++j) lines.SetPixel(20, j, Rgba8{0, 0, 0, 255});
    PaintPage stripe{"stripe", Texture2D::Create(std::move(lines)), nullptr};
    canvas->SetPage(stripe);
    Frame();
    const auto screen = Graphics::ReadScreenPixels();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->GetPixel(60 + 20, 240 - 195 + 75), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(screen->GetPixel(60 + 50, 240 - 195 + 40), kPaper) << "the old page's lines are gone";
    EXPECT_EQ(screen->GetPixel(60 + 100, 240 - 195 + 130), kPaper) << "and its paint";
}

TEST_F(PaintCanvasTest, TheBucketFillsInsideThePagesLinesAndPressesOffTheCanvasDoNothing) {
    canvas->SetMode(PaintMode::Fill);
    Tap(Screen(100, 75));
    EXPECT_EQ(painted, std::vector<PaintMode>{PaintMode::Fill});
    EXPECT_EQ(canvas->paint().GetPixel(100, 75), kBlue);
    EXPECT_EQ(canvas->paint().GetPixel(51, 41), kBlue);
    EXPECT_EQ(canvas->paint().GetPixel(30, 75), kPaper);
    EXPECT_EQ(canvas->paint().GetPixel(160, 120), kPaper);

    const Image before = canvas->paint();
    Tap({10, 10});  // below and left of the canvas
    canvas->SetMode(PaintMode::Brush);
    Drag({10, 10}, {300, 230}, 5);  // a stroke that starts off the canvas paints nothing
    EXPECT_EQ(canvas->paint().rgba, before.rgba);
    EXPECT_EQ(painted.size(), 1u);
    EXPECT_FALSE(canvas->ContainsWorldPoint({-1.01f, 0}));
    EXPECT_TRUE(canvas->ContainsWorldPoint({-0.99f, 0.74f}));
}

TEST_F(PaintCanvasTest, ASavedPaintingThatCannotBeReadStartsBlankPaperWithALogLine) {
    std::filesystem::create_directories(data.path / "Paintings");
    std::ofstream(data.path / "Paintings" / "house.png") << "not a picture";
    std::ofstream(data.path / "Paintings" / "house_icon.png") << "nor this";
    canvas->SetPage(house);
    EXPECT_EQ(canvas->paint().GetPixel(100, 75), kPaper);
    EXPECT_TRUE(log_->Contains("saved painting cannot be used"));
    EXPECT_EQ(canvas->PageIcon(house), house.icon);
    // A page whose key is no plain name is painted but never saved.
    PaintPage odd{"../outside", nullptr, nullptr};
    canvas->SetPage(odd);
    canvas->BeginStroke({20, 20});
    canvas->EndStroke();
    EXPECT_FALSE(std::filesystem::exists(data.path / "outside.png"));
    EXPECT_FALSE(std::filesystem::exists(data.path.parent_path() / "outside.png"));
}

}  // namespace
