// The book package reader on real zips: a good package gives its tree, record and files; hostile
// or broken ones are refused with a reason, and nothing is ever written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "app/books/BookPackage.h"
#include "tests/app/books/BookZip.h"
#include "tests/support/TempDir.h"

using namespace app;
using namespace booktest;
using nlohmann::json;

namespace {

json PictureNode(const std::string& name, const std::string& image) {
    return {{"name", name}, {"picture", {{"image", image}, {"size", {2, 1}}, {"order", 3}}}};
}

TEST(BookPackageTest, AGoodPackageGivesItsTreeRecordAndFiles) {
    json pages = json::array({Page("P1", json::array({PictureNode("Sun", "art/square.svg"),
                                                       {{"name", "Words"},
                                                        {"position", {1, 2, 0}},
                                                        {"text", {{"text", "Hej"}, {"fontSize", 60}, {"color", "#FF6B6B"}}},
                                                        {"components", json::array({{{"type", "BookTextInteractive"},
                                                                                     {"triggerCommand", "sun"}}})}}})),
                              Page("Cover")});
    json record = {{"pageClips", {"audio/0.wav", ""}}, {"subtitles", {"a", "b"}}, {"fadePageTime", 0.25},
                   {"signAvaible", true}, {"signVideoPath", {"x_1.mp4", ""}}};
    auto package = BookPackage::Read(MakeBook(pages, record, {{"audio/0.wav", ToneWav(0.2)}}));
    ASSERT_TRUE(package) << package.error();
    ASSERT_EQ(package->root.children.size(), 2u);
    const BookNode& p1 = package->root.children[0];
    EXPECT_EQ(p1.name, "P1");
    ASSERT_EQ(p1.children.size(), 2u);
    ASSERT_TRUE(p1.children[0].picture);
    EXPECT_EQ(p1.children[0].picture->size[0], 2);
    EXPECT_EQ(p1.children[0].picture->order, 3);
    ASSERT_TRUE(p1.children[1].text);
    EXPECT_EQ(p1.children[1].text->fontSize, 60);
    EXPECT_EQ(p1.children[1].text->color, 0xFF6B6BFFu);
    EXPECT_EQ(p1.children[1].position[1], 2);
    ASSERT_EQ(p1.children[1].components.size(), 1u);
    EXPECT_EQ(p1.children[1].components[0]["triggerCommand"], "sun");
    EXPECT_EQ(package->book.pageClips, (std::vector<std::string>{"audio/0.wav", ""}));
    EXPECT_FLOAT_EQ(package->book.fadePageTime, 0.25f);
    EXPECT_TRUE(package->book.signAvaible);
    EXPECT_EQ(package->book.signVideoPath[0], "x_1.mp4");
    ASSERT_NE(package->File("audio/0.wav"), nullptr);
    EXPECT_EQ(Str(*package->File("audio/0.wav")), ToneWav(0.2));
    EXPECT_NE(package->File("art/square.svg"), nullptr);
    EXPECT_TRUE(package->missing.empty());
}

TEST(BookPackageTest, AMissingPictureOrClipIsListedAndTheBookStillOpens) {
    json pages = json::array({Page("Cover", json::array({PictureNode("Gone", "art/gone.svg")}))});
    auto package = BookPackage::Read(MakeBook(pages, {{"pageClips", {"audio/none.wav"}}}));
    ASSERT_TRUE(package) << package.error();
    EXPECT_EQ(package->missing, (std::vector<std::string>{"art/gone.svg", "audio/none.wav"}));
    EXPECT_EQ(package->File("art/gone.svg"), nullptr);
}

TEST(BookPackageTest, NamesThatLeaveThePackageAreRefused) {
    struct Case {
        const char* name;
        bool safe;
    };
    const Case cases[] = {{"pages/p1.svg", true}, {"a", true},          {"../x", false},   {"a/../../x", false},
                          {"/etc/passwd", false}, {"a//b", false},      {"./a", false},    {"a\\..\\b", false},
                          {"C:/x", false},        {"", false},          {"a/", false},     {"a\nb", false}};
    for (const Case& c : cases) EXPECT_EQ(BookPackage::IsSafeName(c.name), c.safe) << c.name;
    EXPECT_FALSE(BookPackage::IsSafeName(std::string(300, 'a')));

    // In the zip's own entry names, and in the names the tree refers to.
    auto entry = BookPackage::Read(MakeBook(json::array({Page("Cover")}), json::object(), {{"../evil.wav", "x"}}));
    ASSERT_FALSE(entry);
    EXPECT_NE(entry.error().find("unsafe entry name: ../evil.wav"), std::string::npos) << entry.error();
    auto picture = BookPackage::Read(MakeBook(json::array({Page("Cover", json::array({PictureNode("E", "../../x.svg")}))}),
                                              json::object()));
    ASSERT_FALSE(picture);
    EXPECT_NE(picture.error().find("unsafe file name"), std::string::npos) << picture.error();
    auto clip = BookPackage::Read(MakeBook(json::array({Page("Cover")}), {{"pageClips", {"/tmp/x.wav"}}}));
    EXPECT_FALSE(clip);
}

// Sets the uncompressed size of every entry in the local and central headers.
void DeclareSize(Bytes& zip, std::uint32_t size) {
    for (std::size_t i = 0; i + 30 < zip.size(); ++i) {
        std::uint32_t sig;
        std::memcpy(&sig, &zip[i], 4);
        if (sig == 0x04034b50) std::memcpy(&zip[i + 22], &size, 4);
        if (sig == 0x02014b50) std::memcpy(&zip[i + 24], &size, 4);
    }
}

TEST(BookPackageTest, BrokenAndOversizedPackagesAreRefusedWithAReason) {
    const Bytes good = MakeBook(json::array({Page("Cover")}), {{"pageClips", {"audio/0.wav"}}},
                                {{"audio/0.wav", ToneWav(0.5)}});
    ASSERT_TRUE(BookPackage::Read(good));

    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    Bytes huge = good;
    DeclareSize(huge, 0xFFFFFFF0u);
    std::string deep(10000, '[');
    deep += std::string(10000, ']');
    std::string deepTree = R"({"format":"tumsbook","version":1,"root":{"name":"R","children":[)";
    for (int i = 0; i < 40; ++i) deepTree += R"({"name":"n","children":[)";
    for (int i = 0; i < 40; ++i) deepTree += "]}";
    deepTree += "]}}";
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"not a zip", Bytes{'h', 'e', 'l', 'l', 'o'}, "not a book package"},
        {"truncated", truncated, "not a book package"},
        {"huge declared size", huge, "too large"},
        {"JSON 10,000 deep", MakeZip({{"book.json", R"({"format":"tumsbook","version":1,"root":)" + deep + "}"}}),
         "nested too deeply"},
        {"tree 40 objects deep", MakeZip({{"book.json", deepTree}}), "nested too deeply"},
        {"no tree", MakeZip({{"other.json", "{}"}}), "no book.json"},
        {"tree not JSON", MakeZip({{"book.json", "{nope"}}), "not a JSON object"},
        {"other format", MakeZip({{"book.json", R"({"format":"zip","version":1,"root":{}})"}}), "format"},
        {"newer version", MakeZip({{"book.json", R"({"format":"tumsbook","version":2,"root":{}})"}}), "version"},
    };
    for (const Case& c : cases) {
        auto package = BookPackage::Read(c.bytes);
        ASSERT_FALSE(package) << c.what;
        EXPECT_NE(package.error().find(c.reason), std::string::npos) << c.what << ": " << package.error();
        EXPECT_EQ(package.error().rfind("BOOK PACKAGE: ", 0), 0u) << c.what;
    }

    BookPackageLimits small;
    small.maxEntries = 2;
    EXPECT_FALSE(BookPackage::Read(MakeZip({{"book.json", "{}"}, {"a", "1"}, {"b", "2"}}), small));
    small = {};
    small.maxPackageBytes = good.size() - 1;
    EXPECT_FALSE(BookPackage::Read(good, small));
}

TEST(BookPackageTest, ReadingWritesNothing) {
    tumstest::TempDir dir;
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    (void)BookPackage::Read(MakeBook(json::array({Page("Cover")}), json::object(), {{"../escape.txt", "x"}}));
    (void)BookPackage::Read(MakeBook(json::array({Page("Cover")}), json::object(), {{"ok.txt", "x"}}));
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    EXPECT_FALSE(std::filesystem::exists(dir.path.parent_path() / "escape.txt"));
}

TEST(BookPackageTest, JsonDepthSkipsBracketsInStrings) {
    EXPECT_EQ(BookPackage::JsonDepth(R"({"a":[1,{"b":"[[[[\"]]"}]})"), 3);
    EXPECT_EQ(BookPackage::JsonDepth("[]"), 1);
    EXPECT_EQ(BookPackage::JsonDepth("3"), 0);
}

}  // namespace
