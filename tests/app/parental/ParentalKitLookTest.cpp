// How the parent screens look, drawn headless at 1280x720 and kept as pictures in the build
// tree (parental-*.png): each covers the scene as it should, in the parent colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <string>

#include "app/catalog/DataManager.h"
#include "app/parental/ChildLock.h"
#include "app/parental/KeyboardText.h"
#include "app/parental/ParentalGate.h"
#include "app/parental/ParentalGatePopup.h"
#include "app/parental/ScreenTimeInfoBox.h"
#include "app/parental/TimeLock.h"
#include "engine/assets/Image.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIQuery.h"
#include "tests/app/parental/ParentalFixture.h"

namespace {

using engine::Rgba8;

// The sky the scene behind shows: what must not be seen where a parent screen covers it.
constexpr Rgba8 kSky{0x7E, 0xC8, 0xF2, 0xFF};
// The window colour the tests look for just beside texts and numerals.
constexpr Rgba8 kCream{0xFF, 0xF7, 0xE6, 0xFF};

// Compares channel by channel and leaves alpha out. The sky and the cream differ by 129 in red
// alone (0x7E against 0xFF), far beyond the tolerances used here, so the two cannot be mixed up.
bool Near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Draws the parent screens over a plain sky-coloured scene and reads single pixels back. A pixel
// that is still sky means the screen does not cover that spot. Sample points are taken from the
// objects' own screen positions, moved sideways where a text would be in the way.
class ParentalKitLookTest : public parentaltest::ParentalTest {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        ParentalTest::SetUp();
        auto ok = engine::Graphics::Init(true, kWidth, kHeight);
        ASSERT_TRUE(ok) << ok.error();
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        // The same bytes as kSky, divided by 255, so that an uncovered pixel reads back as kSky.
        camera->backgroundColor = engine::Color{0x7E / 255.0f, 0xC8 / 255.0f, 0xF2 / 255.0f};
    }
    void TearDown() override {
        // Graphics goes down before the base class ends the engine, the reverse of the order in
        // SetUp.
        engine::Graphics::Shutdown();
        ParentalTest::TearDown();
    }
    // Draws a frame after `settle` more, keeps it as parental-<name>.png and returns it.
    engine::Image Shot(const std::string& name, int settle = 20) {
        // A test that wants to catch an animation halfway passes a smaller number.
        Frames(settle);  // by default past every appearing ease
        const std::string path = std::string(TUMS_BINARY_DIR) + "/parental-" + name + ".png";
        bool written = false;
        // The callback writes to a local variable by reference, so it has to run before this
        // function returns; the frame drawn next is what the capture waits for.
        engine::Graphics::CaptureScreenshot(path, [&](const engine::Result<void>& r) { written = static_cast<bool>(r); });
        Frame();
        EXPECT_TRUE(written) << path;
        auto img = engine::Graphics::ReadScreenPixels();
        EXPECT_TRUE(img);
        // An empty image after a failed read; the expectation above has already marked the test as
        // failed.
        return img ? *img : engine::Image();
    }
    // A screen point (bottom-left origin) moved `dx` pixels, in screenshot rows (top row first).
    static Rgba8 PixelAt(const engine::Image& img, engine::Vector2 at, int dx) {
        // Screen points count upward from the bottom, image rows downward from the top: at a
        // height of 720, y = 0 is row 719 and y = 719 is row 0.
        return img.GetPixel(static_cast<int>(at.x) + dx, img.height - 1 - static_cast<int>(at.y));
    }
    // Takes image coordinates as they are, without turning y over, so (10, 10) lies near the top
    // left corner.
    static Rgba8 At(const engine::Image& img, int x, int y) { return img.GetPixel(x, y); }
    // A pixel at the centre of an object, in screenshot rows (top row first).
    static Rgba8 AtObject(const engine::Image& img, const std::string& name, int dx = 0) {
        auto at = engine::ui::UIQuery::ScreenCenterOf(engine::GameObject::Find(name));
        EXPECT_TRUE(at) << name;
        // Ends the lookup with a zero pixel, since the failure is already recorded and there is no
        // point to read.
        if (!at) return {};
        return PixelAt(img, *at, dx);
    }
};

TEST_F(ParentalKitLookTest, TheGatePopupDimsTheSceneUnderACreamWindow) {
    auto* gate = engine::GameObject::Create("Gate")->AddComponent<app::ParentalGate>();
    Frame();
    gate->DoAgeVerification();
    RunSeconds(0.1);
    Type("19");
    const engine::Image img = Shot("gate");
    EXPECT_FALSE(Near(At(img, 10, 10), kSky, 10)) << "the scene is dimmed";
    // 290 pixels to the side of the text's centre, where only the window itself should show.
    EXPECT_TRUE(Near(AtObject(img, "NotStored", 290), kCream, 6)) << "a cream window";

    // A wrong answer: the window wobbles and says so.
    PressKey(engine::KeyCode::Return);
    Frames(3);
    // Three frames in, the card must be caught turned; an angle of zero would mean that the
    // animation has not started.
    EXPECT_NE(engine::GameObject::Find("Card")->transform()->localEulerAngles().z, 0.0f);
    // Only 6 frames instead of 20, so that the picture shows the window while it is still
    // wobbling.
    Shot("gate-fail", 6);
}

TEST_F(ParentalKitLookTest, TheKeypadComesUpUnderTheWindowOnTouchScreens) {
    // Set before the question is asked, because the popup and its keypad are built for the kind of
    // keyboard known by then.
    app::KeyboardText::ForceTouchScreenKeyboard(true);
    auto* gate = engine::GameObject::Create("Gate")->AddComponent<app::ParentalGate>();
    Frame();
    gate->DoAgeVerification();
    RunSeconds(0.1);
    Frame();
    for (const char* key : {"Key1", "Key9", "Key8"}) ASSERT_TRUE(TapNamed(key));
    const engine::Image img = Shot("gate-keypad");
    EXPECT_TRUE(Near(AtObject(img, "Key5", -40), kCream, 6)) << "cream keys";
    EXPECT_EQ(engine::GameObject::Find("OkButton"), nullptr) << "OK is on the keypad";
}

TEST_F(ParentalKitLookTest, TheChildLockIsLavenderWithLargeDigits) {
    app::BuildChildLock()->AskQuestion(3, 4);
    const engine::Image img = Shot("childlock");
    const Rgba8 corner = At(img, 10, 10);
    // The sky has more green (0xC8) than red (0x7E), so red above green shows that something else
    // is drawn over it.
    EXPECT_GT(corner.r, corner.g) << "lavender over the sky";
    EXPECT_TRUE(Near(AtObject(img, "Title", 250), kCream, 6)) << "on the cream card";
    auto digit = engine::ui::UIQuery::ScreenCenterOf(engine::GameObject::Find("Digit3"));
    ASSERT_TRUE(digit);
    // 35 pixels left of the centre, because the middle of the key is covered by its numeral.
    const Rgba8 key = PixelAt(img, *digit, -35);  // beside the numeral
    EXPECT_TRUE(Near(key, Rgba8{0xD9, 0xCC, 0xF0, 0xFF}, 8)) << "a lavender key";
}

TEST_F(ParentalKitLookTest, TheLockScreenCoversTheWholeScene) {
    app::TimeLock::Template();
    Frame();
    app::TimeLock::Arm(1);
    // Lets the whole minute armed above run out, which brings up the lock screen.
    RunSeconds(60);
    ASSERT_TRUE(app::DataManager::timeLockShowing);
    const engine::Image img = Shot("timelock");
    // Four points 4 pixels in from the edges and one in the centre: a panel too small for the
    // screen would leave sky at a corner.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{kWidth - 4, 4}, std::pair{4, kHeight - 4},
                        std::pair{kWidth - 4, kHeight - 4}, std::pair{kWidth / 2, kHeight / 2}})
        EXPECT_FALSE(Near(At(img, x, y), kSky, 12)) << x << "," << y;
    const Rgba8 unlock = AtObject(img, "UnlockButton");
    // Either of two colours passes, as the centre of the button may show its lavender face or
    // something yellow drawn on it.
    EXPECT_TRUE(Near(unlock, Rgba8{0xB3, 0x9D, 0xDB, 0xFF}, 8) || Near(unlock, Rgba8{0xFF, 0xD2, 0x3F, 0xFF}, 8))
        << "the parent control in lavender";

    app::TimeLock::instance()->ShowCalculator();
    // Nothing is compared in this picture; Shot itself still fails the test if the file cannot be
    // written.
    Shot("timelock-childlock");
}

TEST_F(ParentalKitLookTest, TheScreenTimeNotice) {
    app::ScreenTimeInfoBox::Template();
    const engine::Image first = Shot("screentime-1");
    EXPECT_TRUE(Near(AtObject(first, "Title", 200), kCream, 6));
    // Turns the page on the notice already open, so the second picture shows the same box with its
    // next page.
    engine::FindObjectOfType<app::ScreenTimeInfoBox>()->NextPage();
    Shot("screentime-2");
}

}  // namespace
