// The demo content store the build generates (tools/demo-store) is the app's embedded default, so
// it must read correctly through the app's own catalog readers: every listed media file has its
// thumbnail and description, every description names its titles, kind and brand, every picture
// decodes at the size its browser cell shows, every video has a picture and a sound.
// Skipped when the store has not been generated (the demo-store target builds it).
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/catalog/AWSItemType.h"
#include "app/catalog/CatalogKeys.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/DescriptionFile.h"
#include "app/catalog/LanguageType.h"
#include "engine/assets/ImageCodec.h"
#include "engine/audio/WavParser.h"

using namespace app;
namespace fs = std::filesystem;

namespace {

// TUMS_BINARY_DIR is set by the build, so the tests read the store generated in that same build
// tree.
const fs::path kStore = fs::path(TUMS_BINARY_DIR) / "demo-store";
// Six UI languages against five content folders: Finnish has titles in the descriptions but no
// media of its own.
constexpr std::array<const char*, 6> kUiLanguages = {"Swedish", "Norwegian", "Danish", "Finnish", "German",
                                                     "English"};
constexpr std::array<const char*, 6> kBrands = {"tumsarna", "flakko", "ruddelo", "vintrup", "hubbe", "christmas"};
constexpr std::array<const char*, 3> kPlatforms = {"android", "ios", "pc"};

// A file that cannot be opened reads as an empty string and not as a failure, so callers check
// that it exists or that the text holds what they need.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Pieces are trimmed and empty ones are kept: "a, b," gives "a", "b" and "", and an empty text
// gives one empty piece.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        // When no separator is left, npos serves as the length and substr takes the rest. For
        // "ab:c" the first piece is 2 characters from 0, the second everything from 3.
        out.emplace_back(CatalogText::Trim(text.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos) return out;
        // After a trailing separator this equals the length of the text, which find and substr
        // both accept; the next round adds the final empty piece.
        start = at + 1;
    }
}

// Every file of the store by its key ("Videos/swedish/a.mp4").
std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(kStore))
        if (entry.is_regular_file()) keys.push_back(fs::relative(entry.path(), kStore).generic_string());
    // Directory iteration has no fixed order; sorting makes the tests visit files in the same
    // order on each run.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The catalog's media: what the listings of Videos/, Music/ and Books/ turn into entries.
std::vector<CatalogEntryKeys> CatalogEntries() {
    std::vector<CatalogEntryKeys> out;
    for (const auto& key : AllKeys()) {
        // Spotlight pictures, messages and other files outside these three folders are not catalog
        // media.
        if (!key.starts_with("Videos/") && !key.starts_with("Music/") && !key.starts_with("Books/")) continue;
        if (key.find(".jpg") != std::string::npos || key.find(".txt") != std::string::npos) continue;
        auto entry = CatalogKeys::Derive(key);
        // Whatever is left under the three folders must be a media key, so a stray file in the
        // store fails the calling test. The scan goes on and leaves that file out.
        EXPECT_TRUE(entry.has_value()) << "not a media key: " << key;
        if (entry) out.push_back(*entry);
    }
    return out;
}

std::vector<std::string> DescriptionOf(const std::string& key) {
    auto entries = DescriptionFile::Parse(ReadFile(kStore / key));
    // A description that does not parse fails the calling test but yields an empty list, so the
    // caller can carry on. The error is read just when the check fails, since the macro evaluates
    // the message only then.
    EXPECT_TRUE(entries.ok()) << key << ": " << entries.error();
    return entries.ok() ? *entries : std::vector<std::string>{};
}

// The names of one kind in a brand item list ("videos:a.mp4:b.mp4,books:..."); the later section wins.
std::vector<std::string> BrandListNames(const std::string& text, const std::string& section) {
    std::vector<std::string> names;
    for (const auto& piece : Split(text, ',')) {
        if (piece.find(section) == std::string::npos) continue;
        names.clear();
        // Removing the section name leaves the names alone: "videos:a.mp4:b.mp4" becomes
        // "a.mp4:b.mp4", which splits into two.
        for (const auto& name : Split(CatalogText::ReplaceAll(piece, section, ""), ':')) {
            // The list ends at the first empty name, so a colon at the end does no harm, but names
            // after a doubled colon are not seen.
            if (name.empty()) break;
            names.push_back(name);
        }
    }
    return names;
}

// The defaults describe a file that could not be opened. The codec names belong to the last stream
// of each kind, so they say something about the file when the counts are 1.
struct Streams {
    bool opened = false;
    int video = 0, audio = 0;
    std::string videoCodec, audioCodec;
    double seconds = 0;
};

Streams ProbeMp4(const fs::path& file) {
    Streams s;
    AVFormatContext* ctx = nullptr;
    // On failure the library frees the context itself, so there is nothing to close on this
    // return.
    if (avformat_open_input(&ctx, file.c_str(), nullptr, nullptr) != 0) return s;
    // If the stream details cannot be read, `opened` stays false, but the function still runs on
    // to the close below.
    s.opened = avformat_find_stream_info(ctx, nullptr) >= 0;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVCodecParameters* par = ctx->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++s.video;
            s.videoCodec = avcodec_get_name(par->codec_id);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++s.audio;
            s.audioCodec = avcodec_get_name(par->codec_id);
        }
    }
    // The duration is in units of 1/AV_TIME_BASE, a millionth of a second, so 4500000 is 4.5 s. An
    // unknown duration is negative and leaves 0, which the lower limit in the video test rejects.
    if (ctx->duration > 0) s.seconds = static_cast<double>(ctx->duration) / AV_TIME_BASE;
    avformat_close_input(&ctx);
    return s;
}

class DemoStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The stamp file stands for a generated store. A skip in SetUp also keeps the test body
        // from running.
        if (!fs::exists(kStore / ".stamp"))
            GTEST_SKIP() << "no demo store at " << kStore << " (build the demo-store target)";
    }
};

TEST_F(DemoStore, EveryMediaFileHasItsThumbnailAndADescriptionTheReadersUnderstand) {
    auto entries = CatalogEntries();
    // Without a lower bound an empty store would pass, because the loop below would check nothing.
    ASSERT_GT(entries.size(), 300u);
    for (const auto& e : entries) {
        SCOPED_TRACE(e.mediaKey);
        // An ASSERT ends the whole test at the first entry without its files, since there would be
        // no description to read for it; the EXPECT checks further down let the loop continue.
        ASSERT_TRUE(fs::is_regular_file(kStore / e.thumbnailKey)) << e.thumbnailKey;
        ASSERT_TRUE(fs::is_regular_file(kStore / e.descriptionKey)) << e.descriptionKey;
        auto desc = DescriptionOf(e.descriptionKey);
        for (const char* ui : kUiLanguages) {
            auto title = DescriptionFile::FindTitle(desc, ui);
            ASSERT_TRUE(title.has_value()) << ui;
            EXPECT_FALSE(title->empty()) << ui;
        }
        // The kind derived from the media key and the one written in the description have to
        // agree. A missing type entry compares unequal and fails too.
        EXPECT_EQ(DescriptionFile::Find(desc, DescriptionFile::kTypeKey), std::string(ItemTypeName(e.kind)));
        auto brand = DescriptionFile::Find(desc, DescriptionFile::kBrandKey);
        ASSERT_TRUE(brand.has_value());
        EXPECT_FALSE(brand->empty());
        auto credits = DescriptionFile::FindCredits(desc);
        ASSERT_TRUE(credits.has_value());
        // The video player shows credits of four characters or more; "!" must have become ",".
        EXPECT_GE(credits->size(), 4u);
        EXPECT_EQ(credits->find('!'), std::string::npos);
    }
}

TEST_F(DemoStore, AllFiveLanguagesHoldTheWholeCatalog) {
    for (LanguageType lang : kAllContentLanguages) {
        const std::string folder(LanguageFolder(lang));
        SCOPED_TRACE(folder);
        // Looks at the folder itself and not below it, so files in subfolders are not counted. A
        // missing folder makes the iterator throw, which also fails the test.
        auto count = [](const fs::path& dir, const char* ext) {
            int n = 0;
            for (const auto& f : fs::directory_iterator(dir)) n += f.path().extension() == ext;
            return n;
        };
        EXPECT_GT(count(kStore / CatalogKeys::VideoFolder(lang), ".mp4"), 30);
        EXPECT_EQ(count(kStore / CatalogKeys::MusicFolder(lang), ".wav"), 8);
        // Books exist once for each platform, so every platform folder is counted separately.
        for (const char* platform : kPlatforms)
            EXPECT_GE(count(kStore / CatalogKeys::BookFolder(lang, platform), ".book"), 4) << platform;
        for (const char* brand : kBrands)
            EXPECT_TRUE(fs::is_regular_file(kStore / CatalogKeys::BrandListKey(folder, brand))) << brand;
        EXPECT_TRUE(fs::is_regular_file(kStore / CatalogKeys::ConfigKey(folder)));
        EXPECT_TRUE(fs::is_regular_file(kStore / ("Messages/" + folder + "/message.txt")));
        EXPECT_GE(count(kStore / ("Videos/debug/" + folder), ".mp4"), 1);
    }
    // Finnish has titles but no folder of its own.
    EXPECT_FALSE(fs::exists(kStore / "Videos/finnish"));
}

TEST_F(DemoStore, OneBrandHasMoreThanThirtyVideosAndItsListNamesThemAll) {
    for (LanguageType lang : kAllContentLanguages) {
        const std::string folder(LanguageFolder(lang));
        std::map<std::string, int> videosOfBrand;
        for (const auto& f : fs::directory_iterator(kStore / CatalogKeys::VideoFolder(lang))) {
            if (f.path().extension() != ".mp4") continue;
            auto key = CatalogKeys::VideoFolder(lang) + f.path().filename().string();
            auto desc = DescriptionOf(CatalogKeys::DescriptionKey(key, AWS_ITEM_TYPE::VIDEO));
            // Counts videos by the brand in their description; those without one are gathered
            // under the empty name.
            ++videosOfBrand[DescriptionFile::Find(desc, DescriptionFile::kBrandKey).value_or("")];
        }
        // Ordered by count and not by name. On a tie the first name in alphabetical order is
        // taken.
        auto biggest = std::max_element(videosOfBrand.begin(), videosOfBrand.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(biggest, videosOfBrand.end());
        EXPECT_GT(biggest->second, 30) << folder;

        // Every brand list names only files that exist, and the big brand's list names all its videos.
        for (const char* brand : kBrands) {
            auto text = ReadFile(kStore / CatalogKeys::BrandListKey(folder, brand));
            auto videos = BrandListNames(text, "videos:");
            EXPECT_FALSE(videos.empty()) << brand;
            for (const auto& name : videos)
                EXPECT_TRUE(fs::is_regular_file(kStore / CatalogKeys::VideoFolder(lang) / name)) << brand << " " << name;
            for (const auto& name : BrandListNames(text, "music:"))
                EXPECT_TRUE(fs::is_regular_file(kStore / CatalogKeys::MusicFolder(lang) / name)) << brand << " " << name;
            // A brand list names a book once for all platforms, so the file has to exist in each
            // platform's folder.
            for (const auto& name : BrandListNames(text, "books:"))
                for (const char* platform : kPlatforms)
                    EXPECT_TRUE(fs::is_regular_file(kStore / CatalogKeys::BookFolder(lang, platform) / name)) << name;
            if (brand == biggest->first) {
                // Compares the number of names in the list with the number of videos whose
                // description gives this brand; a new video that was not added to the list makes
                // them differ.
                EXPECT_EQ(static_cast<int>(videos.size()), biggest->second);
            }
        }
    }
}

TEST_F(DemoStore, EveryThumbnailDecodesAtTheSizeOfItsCell) {
    int checked = 0;
    for (const auto& key : AllKeys()) {
        if (fs::path(key).extension() != ".jpg") continue;
        // The size follows from the folder: 320 by 200 for videos, 640 by 360 for the spotlight,
        // and 200 by 200 for the rest, such as music and books.
        int w = 200, h = 200;
        if (key.starts_with("Videos/")) w = 320;
        if (key.starts_with("Spotlight/")) w = 640, h = 360;
        auto bytes = ReadFile(kStore / key);
        auto image = engine::DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(image.ok()) << key << ": " << image.error();
        EXPECT_EQ(image->width, w) << key;
        EXPECT_EQ(image->height, h) << key;
        ++checked;
    }
    // Guards against passing because no pictures were found.
    EXPECT_GT(checked, 300);
}

TEST_F(DemoStore, VideosHavePictureAndSoundAndAtLeastTwelveAreDistinct) {
    std::set<std::size_t> distinctSwedish;
    int checked = 0;
    for (const auto& key : AllKeys()) {
        if (fs::path(key).extension() != ".mp4") continue;
        SCOPED_TRACE(key);
        auto s = ProbeMp4(kStore / key);
        ASSERT_TRUE(s.opened);
        EXPECT_EQ(s.video, 1);
        EXPECT_EQ(s.audio, 1);
        EXPECT_EQ(s.videoCodec, "h264");
        EXPECT_EQ(s.audioCodec, "aac");
        EXPECT_GT(s.seconds, 3.0);
        EXPECT_LT(s.seconds, 30.0);
        // Files with identical bytes give the same hash and count once, so the set's size tells
        // how many different videos there are. One language is enough, and others may reuse the
        // same files.
        if (key.starts_with("Videos/swedish/")) distinctSwedish.insert(std::hash<std::string>{}(ReadFile(kStore / key)));
        ++checked;
    }
    EXPECT_GT(checked, 200);
    EXPECT_GE(distinctSwedish.size(), 12u);
}

TEST_F(DemoStore, SongsAreTwentyToSixtySecondsAndPeakNearMinusThreeDecibels) {
    for (LanguageType lang : kAllContentLanguages) {
        for (const auto& f : fs::directory_iterator(kStore / CatalogKeys::MusicFolder(lang))) {
            if (f.path().extension() != ".wav") continue;
            SCOPED_TRACE(f.path().string());
            auto bytes = ReadFile(f.path());
            std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            auto header = engine::WavParser::ParseHeader(data);
            ASSERT_TRUE(header.ok()) << header.error();
            // The result holds an optional, so success alone does not mean there is a header; both
            // layers are checked before the double dereference below.
            ASSERT_TRUE(header->has_value());
            const auto& h = **header;
            // Frames divided by frames per second: 1323000 frames at 44100 Hz are 30 s. The cast
            // avoids an integer division that would drop the fraction.
            double seconds = static_cast<double>(h.frames()) / h.format.frequency;
            EXPECT_GE(seconds, 20.0);
            EXPECT_LE(seconds, 60.0);
            // Decode writes one float for each channel of each frame, so 1323000 stereo frames
            // need room for 2646000 values.
            std::vector<float> samples(static_cast<std::size_t>(h.frames() * h.format.channels));
            engine::WavParser::Decode(h.format, data.data() + h.dataOffset, h.frames(), samples.data());
            float peak = 0;
            // Uses the absolute value, because the largest swing may be a negative one.
            for (float v : samples) peak = std::max(peak, std::fabs(v));
            // A peak of about 0.708 of full scale is -3 dB, and the tolerance allows roughly 0.668
            // to 0.750. A silent file gives minus infinity and fails.
            EXPECT_NEAR(20.0 * std::log10(peak), -3.0, 0.5);
        }
    }
}

TEST_F(DemoStore, PlaylistsNoticesAndSpotlightPointAtRealContent) {
    for (int n = 0; n < 3; ++n) {
        auto sections = Split(ReadFile(kStore / CatalogKeys::PlaylistKey(n)), ',');
        // The playlist is one of several comma-separated sections and is found by its label, so
        // its place in the file does not matter.
        auto list = std::find_if(sections.begin(), sections.end(),
                                 [](const std::string& s) { return s.find("playlist:") != std::string::npos; });
        ASSERT_NE(list, sections.end()) << n;
        // Within the section the paths are separated by "*", unlike the names in the brand lists,
        // which use colons.
        auto paths = Split(CatalogText::ReplaceAll(*list, "playlist:", ""), '*');
        EXPECT_GE(paths.size(), 3u);
        // Playlist paths carry no language: "Videos/a.mp4" turns into "Videos/german/a.mp4" for
        // German, so each listed video has to exist in all content languages.
        for (LanguageType lang : kAllContentLanguages)
            for (const auto& p : paths)
                EXPECT_TRUE(fs::is_regular_file(
                    kStore / CatalogText::ReplaceAll(p, "Videos/", CatalogKeys::VideoFolder(lang))))
                    << p;
    }
    for (LanguageType lang : kAllContentLanguages) {
        const std::string folder(LanguageFolder(lang));
        // Notices are separated by semicolons, and the names inside one by spaces.
        auto entries = Split(ReadFile(kStore / ("Messages/" + folder + "/message.txt")), ';');
        bool newVideo = false, unlocked = false;
        for (const auto& e : entries) {
            // For this kind of notice its presence is enough; what it unlocks is not looked up.
            unlocked |= e.find("unlocked:") != std::string::npos;
            if (e.find("videos:") == std::string::npos) continue;
            for (const auto& name : Split(CatalogText::ReplaceAll(e, "videos:", ""), ' ')) {
                // A space after the label or a double space between names leaves an empty piece,
                // which is not a file name.
                if (name.empty()) continue;
                // Set for a name and not for the label, so a notice that lists no video does not
                // count as announcing one.
                newVideo = true;
                EXPECT_TRUE(fs::is_regular_file(kStore / CatalogKeys::VideoFolder(lang) / name)) << name;
            }
        }
        EXPECT_TRUE(newVideo && unlocked) << folder;
        for (int slot = 0; slot < 3; ++slot) {
            auto base = "Spotlight/" + folder + "/";
            EXPECT_TRUE(fs::is_regular_file(kStore / (base + "Spotlight_" + std::to_string(slot) + ".jpg")));
            // A missing description reads as empty text and fails the search for "type:" below, so
            // its existence needs no check of its own.
            auto desc = ReadFile(kStore / (base + "Desc_" + std::to_string(slot) + ".txt"));
            EXPECT_NE(desc.find("type:"), std::string::npos) << base << slot;
        }
    }
}

}  // namespace
