// The packer (tools/books/pack_book.py) run as the demo store runs it: a folder becomes a package
// the app's reader opens, the same folder always gives the same bytes, and a tree that names a
// path outside its folder or a file it lacks is refused without leaving a package behind.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/books/BookPackage.h"
#include "tests/app/books/BookZip.h"
#include "tests/engine/video/VideoTestSupport.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::string kPacker = TUMS_SOURCE_DIR "/tools/books/pack_book.py";

void Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

json Tree(const std::string& picture, const std::string& clip) {
    json page = {{"name", "Cover"},
                 {"children", json::array({{{"name", "Sun"}, {"picture", {{"image", picture}, {"size", {2, 2}}}}}})}};
    return {{"format", "tumsbook"},
            {"version", 1},
            {"root", {{"name", "Packed"}, {"book", {{"pageClips", {clip}}}}, {"children", json::array({page})}}}};
}

bool Pack(const fs::path& folder, const fs::path& out) {
    return engine::test::RunProgram({"python3", kPacker, folder.string(), out.string()});
}

TEST(BookPackerTest, AFolderBecomesAPackageTheReaderOpensTheSameEveryTime) {
    tumstest::TempDir dir;
    const fs::path folder = dir.path / "book";
    Write(folder / "art" / "sun.svg", booktest::kSquareSvg);
    Write(folder / "audio" / "0.wav", booktest::ToneWav(0.2));
    Write(folder / "notes.txt", "not named by the tree");
    Write(folder / "book.json", Tree("art/sun.svg", "audio/0.wav").dump());
    ASSERT_TRUE(Pack(folder, dir.path / "a.book"));
    ASSERT_TRUE(Pack(folder, dir.path / "b.book"));
    EXPECT_EQ(Bytes(dir.path / "a.book"), Bytes(dir.path / "b.book"));
    auto package = app::BookPackage::Read(Bytes(dir.path / "a.book"));
    ASSERT_TRUE(package) << package.error();
    EXPECT_TRUE(package->missing.empty());
    EXPECT_NE(package->File("art/sun.svg"), nullptr);
    EXPECT_EQ(booktest::Str(*package->File("audio/0.wav")), booktest::ToneWav(0.2));
    EXPECT_EQ(package->files.size(), 2u) << "only what the tree names";
}

TEST(BookPackerTest, UnsafeOrMissingNamesAreRefusedAndNoPackageIsLeft) {
    tumstest::TempDir dir;
    Write(dir.path / "outside.svg", booktest::kSquareSvg);
    const std::pair<std::string, std::string> trees[] = {
        {"../outside.svg", ""}, {"/etc/hostname", ""}, {"art/missing.svg", ""}, {"art\\x.svg", ""}};
    int n = 0;
    for (const auto& [picture, clip] : trees) {
        SCOPED_TRACE(picture);
        const fs::path folder = dir.path / ("book" + std::to_string(n++));
        Write(folder / "book.json", Tree(picture, clip).dump());
        const fs::path out = folder.string() + ".book";
        EXPECT_FALSE(Pack(folder, out));
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
    }
}

}  // namespace
