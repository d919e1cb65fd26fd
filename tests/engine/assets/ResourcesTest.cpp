// Resources over a real assets folder made in the build tree: extension lookup, SVG sizing,
// caching, path refusals and the missing-asset warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/FontLocator.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Records log lines for as long as it lives. The listener holds `this`, so the object has to stay
// where it was built, which the mutex member ensures by ruling out copies and moves. The lock also
// guards `lines_` should a line be logged from another thread.
class LogCapture {
public:
    LogCapture() {
        id_ = Debug::AddListener([this](LogLevel level, const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, line});
        });
    }
    // The body runs before the members are destroyed, so the listener is gone before the mutex and
    // the list it uses.
    ~LogCapture() { Debug::RemoveListener(id_); }
    // Compares the whole line, so a changed wording or an extra suffix counts as missing.
    bool Has(LogLevel level, const std::string& line) {
        std::lock_guard lock(mutex_);
        for (auto& [l, text] : lines_)
            if (l == level && text == line) return true;
        return false;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// The folders come first because ofstream does not create them. The temporary stream closes at the
// end of its statement, so the file is complete when this returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void WritePicture(const fs::path& file, Rgba8 colour, int w = 4, int h = 2) {
    const auto png = EncodePng(Image(w, h, colour)).value();
    Write(file, std::string(png.begin(), png.end()));
}

// Resources is used through static calls, so its root, SVG scale and cache outlive a single test.
// SetUp and TearDown put them back, which keeps the tests independent of their order.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test process: CTest runs the tests of this file side by side.
        root_ = fs::path(TUMS_BINARY_DIR) / ("resources-test-assets-" + std::to_string(::getpid()));
        // Process ids get reused, so a folder left behind by an aborted run could carry the same
        // name.
        fs::remove_all(root_);
        WritePicture(root_ / "UI/Button.png", {0, 255, 0, 255});
        Write(root_ / "UI/Button.svg", "<svg/>");  // loses to the PNG
        const auto jpeg = EncodeJpeg(Image(8, 8, {0, 0, 255, 255})).value();
        Write(root_ / "Photos/Sea.jpeg", std::string(jpeg.begin(), jpeg.end()));
        Write(root_ / "Art/Stripes.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="20">)"
              R"(<rect width="60" height="20" fill="#FF6B6B"/></svg>)");
        // The bare name and the .txt exist side by side, which lets a test tell that the exact
        // name wins over an added extension.
        Write(root_ / "Text/Table", "exact");
        Write(root_ / "Text/Table.txt", "with extension");
        Write(root_ / "Text/Strings.xml", "<strings/>");
        Write(root_ / "Logo/Sounds/PopZ.wav", "RIFF");
        Resources::SetRoot(root_);
        // Needed for each test, since one of them lowers the scale to 0.5 and does not restore it.
        Resources::SetSvgScale(1.0f);
    }
    void TearDown() override {
        Resources::UnloadAll();
        fs::remove_all(root_);
    }
    fs::path root_;
};

}  // namespace

TEST_F(ResourcesTest, ExtensionsAreTriedInOrderAfterTheExactName) {
    auto button = Resources::LoadTexture("UI/Button");
    ASSERT_TRUE(button);
    // Green can only come from the PNG; the SVG of the same name holds an empty root element and
    // would give no such pixel.
    EXPECT_EQ(button->GetPixel(0, 0), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(button->name, "Button");
    auto sea = Resources::LoadTexture("Photos/Sea");
    ASSERT_TRUE(sea);
    EXPECT_EQ(sea->width(), 8);
    EXPECT_TRUE(Resources::LoadTexture("UI/Button.png"));

    EXPECT_EQ(Resources::LoadText("Text/Table"), "exact");
    EXPECT_EQ(Resources::LoadText("Text/Strings"), "<strings/>");
    auto sound = Resources::LoadBytes("Logo/Sounds/PopZ");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->size(), 4u);
}

TEST_F(ResourcesTest, SvgsAreRasterisedAtTheAskedSizeOrTheScaledIntrinsicSize) {
    Resources::SetSvgScale(0.5f);
    auto scaled = Resources::LoadTexture("Art/Stripes");
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 30);
    EXPECT_EQ(scaled->height(), 10);
    EXPECT_EQ(scaled->GetPixel(15, 5), (Rgba8{0xFF, 0x6B, 0x6B, 255}));

    // A height of 40 against the intrinsic 20 doubles the width to 120. The 0.5 scale set above
    // plays no part once a size is asked for.
    auto sprite = Resources::LoadSprite("Art/Stripes", 40);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture->width(), 120);
    EXPECT_EQ(sprite->texture->height(), 40);
    EXPECT_FLOAT_EQ(sprite->rect.height, 40);

    // With both sides given the 3:1 aspect is dropped: 12x7 is taken literally.
    auto exact = Resources::LoadTexture("Art/Stripes", 12, 7);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->width(), 12);
    EXPECT_EQ(exact->height(), 7);
}

TEST_F(ResourcesTest, TexturesAreCachedBySizeUntilUnused) {
    auto first = Resources::LoadTexture("Art/Stripes", 0, 20);
    // Comparing pointers shows that the same object comes back, not an equal copy; a different
    // height is a separate entry.
    EXPECT_EQ(Resources::LoadTexture("Art/Stripes", 0, 20), first);
    EXPECT_NE(Resources::LoadTexture("Art/Stripes", 0, 30), first);
    // A PNG has one size whatever is asked.
    EXPECT_EQ(Resources::LoadTexture("UI/Button", 10, 10), Resources::LoadTexture("UI/Button"));

    // A weak pointer watches the texture without keeping it in use.
    const std::weak_ptr<Texture2D> watched = first;
    // The other pointers were temporaries that died with their statements, so nothing outside the
    // cache holds those two textures any more.
    EXPECT_EQ(Resources::UnloadUnused(), 2u);  // the 30-high stripes and the button; `first` is held
    EXPECT_FALSE(watched.expired());
    first.reset();
    EXPECT_EQ(Resources::UnloadUnused(), 1u);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(Resources::CachedTextureCount(), 0u);
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedAndLogged) {
    // The file really exists just outside the root, so a lookup that followed "../outside" would
    // find it, and the refusal cannot be mistaken for a missing asset.
    Write(root_.parent_path() / "outside.txt", "secret");
    LogCapture log;
    // Covers a leading "..", one hidden behind a real folder, backslashes, an absolute path, an
    // absolute path to a file inside the root, and the empty path.
    const std::vector<std::string> paths = {"../outside", "Text/../../outside", "..\\outside", "/etc/hostname",
                                            (root_ / "Text/Table").string(), ""};
    for (const auto& path : paths) {
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_FALSE(Resources::LoadTexture(path)) << path;
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Resources: refused path: " + path)) << path;
    }
    // It lies beside the root, so TearDown would leave it behind.
    fs::remove(root_.parent_path() / "outside.txt");
    EXPECT_TRUE(Resources::IsSafePath("UI/..hidden/x"));  // only a whole ".." part is refused
}

TEST_F(ResourcesTest, MissingAssetsWarnAndGiveNothing) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadTexture("Nope/Missing"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Resources: not found: Nope/Missing"));
    EXPECT_EQ(Resources::LoadSprite("Text/Table"), nullptr);  // exists, but as text it cannot decode
    EXPECT_FALSE(Resources::LoadText("Nope/Text"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Resources: not found: Nope/Text"));
}

// Depends on the machine: Andika in regular and bold as well as DejaVu Sans must be installed.
TEST(FontLocator, FindsAndikaAndFallsBackToDejaVu) {
    const std::string andika = FindFont();
    EXPECT_NE(andika.find("Andika"), std::string::npos) << andika;
    EXPECT_TRUE(fs::exists(andika));
    EXPECT_NE(FontLocator::FindFont("Andika", true), andika);  // the bold face is installed too
    const std::string fallback = FindFont("No Such Family Tumsapp");
    EXPECT_NE(fallback.find("DejaVuSans"), std::string::npos) << fallback;
    // A failed lookup must not change what the default call returns.
    EXPECT_EQ(FindFont(), andika);
}
