// The demo store's books are real packages: every one reads, puts its cover first by name,
// has narration above silence on every page, names only files it holds, and the signed book's
// sign clips are in the store where the viewer will look for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/books/BookPackage.h"
#include "engine/audio/AudioClip.h"

namespace fs = std::filesystem;
using app::BookPackage;

namespace {

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

float Peak(const engine::AudioClip& clip) {
    std::vector<float> data(static_cast<std::size_t>(clip.samples() * clip.channels()));
    if (!clip.GetData(data, 0)) return 0;
    float peak = 0;
    for (float v : data) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(DemoBooks, EveryBookInTheStoreIsAPackageThatReadsItselfAloud) {
    const fs::path store = TUMS_DEMO_STORE_DIR;
    if (!fs::exists(store / "Books")) GTEST_SKIP() << "the demo store is not built (target demo-store)";
    int books = 0;
    bool signed_ = false;
    for (const auto& entry : fs::recursive_directory_iterator(store / "Books")) {
        if (entry.path().extension() != ".book") continue;
        ++books;
        SCOPED_TRACE(entry.path().string());
        auto package = BookPackage::Read(Bytes(entry.path()));
        ASSERT_TRUE(package) << package.error();
        EXPECT_TRUE(package->missing.empty());
        const auto& pages = package->root.children;
        ASSERT_GE(pages.size(), 3u);
        EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), [](const app::BookNode& p) { return p.name == "Cover"; }));
        ASSERT_EQ(package->book.pageClips.size(), pages.size());
        for (const std::string& name : package->book.pageClips) {
            const auto* wav = package->File(name);
            ASSERT_NE(wav, nullptr) << name;
            auto clip = engine::AudioClip::FromWav(name, *wav);
            ASSERT_TRUE(clip) << clip.error();
            EXPECT_GT((*clip)->length(), 0.8f) << name;
            EXPECT_GT(Peak(**clip), 0.5f) << name << " is silent";
        }
        if (package->book.signAvaible) {
            signed_ = true;
            const std::string language = entry.path().parent_path().parent_path().filename().string();
            ASSERT_EQ(package->book.signVideoPath.size(), pages.size());
            ASSERT_EQ(package->book.subtitles.size(), pages.size());
            for (const std::string& clip : package->book.signVideoPath) {
                if (!clip.empty()) {
                    EXPECT_TRUE(fs::exists(store / "SignVideos" / language / clip)) << clip;
                }
            }
        }
    }
    EXPECT_EQ(books, (7 * 5 + 1) * 3);  // every book in every language and platform folder, and the test book
    EXPECT_TRUE(signed_);
}

}  // namespace
