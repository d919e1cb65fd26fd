/*
 * Checks how a description text is split into entries and how title, brand, type and credits are
 * looked up in them, then how interface language, content language, store keys and item types map
 * to one another. The parameterised rows share one body, Parse followed by four lookups, so a new
 * reading rule needs only a new row. The plain tests cover what a row can't hold: the raw pieces,
 * the size limit, and a content language passed from one call to the next.
 */
#include "app/catalog/DescriptionFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/catalog/CatalogKeys.h"
#include "app/catalog/CatalogText.h"
#include "app/catalog/LanguageType.h"

using namespace app;

namespace {

using Opt = std::optional<std::string>;

// The Danish and Norwegian titles are the same word, so this text can't show which of the two keys
// was read; the Norwegian row appends its own title_no for that. The trailing comma adds an empty
// last entry.
const std::string kOneLine =
    "title_swe:Sommarvisan,title_en:Summer song,title_ge:Sommerlied,title_da:Sommersang,"
    "title_no:Sommersang,type:MUSIC,credits:Music!lyrics and voices,brand:tumsarna,";

struct ReadCase {
    const char* name;
    // Owned, unlike the literals beside it, because one row builds its text by concatenation and a
    // pointer into that temporary would dangle.
    std::string text;
    const char* uiLanguage;
    // nullopt means no entry held the key; an empty string means the key was there with nothing
    // after it.
    Opt title, brand, type, credits;
};

class ReadingRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRule, ReadsEntries) {
    const auto& c = GetParam();
    auto entries = DescriptionFile::Parse(c.text);
    // Stops here on a parse error, as the lookups below dereference the result.
    ASSERT_TRUE(entries.ok()) << entries.error();
    EXPECT_EQ(DescriptionFile::FindTitle(*entries, c.uiLanguage), c.title);
    EXPECT_EQ(DescriptionFile::Find(*entries, DescriptionFile::kBrandKey), c.brand);
    EXPECT_EQ(DescriptionFile::Find(*entries, DescriptionFile::kTypeKey), c.type);
    EXPECT_EQ(DescriptionFile::FindCredits(*entries), c.credits);
}

// Where a key occurs twice the later entry wins, so the Norwegian row reads Nor from the appended
// title_no, not Sommersang. A comma always splits: "title_en:Hello, world" leaves the title Hello
// and a stray entry "world". Credits therefore write their commas as exclamation marks. A key
// matches anywhere in an entry and every occurrence is cut out: "xbrand:brand:flakko" loses
// "brand:" twice and leaves "xflakko".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingRule,
    ::testing::Values(
        ReadCase{"OneLine", kOneLine, "Swedish", "Sommarvisan", "tumsarna", "MUSIC", "Music,lyrics and voices"},
        ReadCase{"SeveralLinesSpacesAroundCommas",
                 "title_swe:Sommarvisan ,\n  title_en:Summer song\t,\r\n title_ge:Sommerlied , title_da:Sommersang,"
                 "\n\ntitle_no:Sommersang ,  type:MUSIC  ,\ncredits:Music!lyrics and voices  ,brand:tumsarna ,\n",
                 "Swedish", "Sommarvisan", "tumsarna", "MUSIC", "Music,lyrics and voices"},
        ReadCase{"TwoBrandsTakeTheSecond", "brand:first,title_en:A,brand:second", "English", "A", "second",
                 std::nullopt, std::nullopt},
        ReadCase{"CommaInTitleCutsIt", "title_en:Hello, world,brand:b", "English", "Hello", "b", std::nullopt,
                 std::nullopt},
        ReadCase{"ExclamationInCreditsIsAComma", "credits:Song!voice!drums", "English", std::nullopt,
                 std::nullopt, std::nullopt, "Song,voice,drums"},
        ReadCase{"FinnishTitleKey", "title_swe:Sv,title_fi:Kesälaulu,title_en:En", "Finnish", "Kesälaulu",
                 std::nullopt, std::nullopt, std::nullopt},
        ReadCase{"NorwegianDanishGermanKeys", kOneLine + "title_no:Nor,title_da:Dan", "Norwegian", "Nor",
                 "tumsarna", "MUSIC", "Music,lyrics and voices"},
        ReadCase{"LanguageWithoutTitleKey", kOneLine, "French", std::nullopt, "tumsarna", "MUSIC",
                 "Music,lyrics and voices"},
        ReadCase{"KeyAnywhereEveryOccurrenceRemoved", "xbrand:brand:flakko", "English", std::nullopt,
                 "xflakko", std::nullopt, std::nullopt},
        ReadCase{"EmptyValueIsAMatch", "brand:", "English", std::nullopt, "", std::nullopt, std::nullopt},
        ReadCase{"EmptyFile", "", "Swedish", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        ReadCase{"OnlyWhiteSpace", " \r\n\t ", "Swedish", std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DescriptionFile, SplitKeepsEmptyPiecesAndTrimsEach) {
    // Three commas give four pieces, each trimmed on its own: " a " becomes "a" and "\tb\n"
    // becomes "b", while the empty ones keep their places.
    auto entries = DescriptionFile::Parse(" a ,,\tb\n,");
    ASSERT_TRUE(entries.ok());
    EXPECT_EQ(*entries, (std::vector<std::string>{"a", "", "b", ""}));
    // Empty input still yields one empty piece, never an empty list.
    EXPECT_EQ(*DescriptionFile::Parse(""), std::vector<std::string>{""});
}

TEST(DescriptionFile, GermanAndDanishPickTheirOwnKeys) {
    auto entries = *DescriptionFile::Parse(kOneLine);
    EXPECT_EQ(DescriptionFile::FindTitle(entries, "German"), "Sommerlied");
    EXPECT_EQ(DescriptionFile::FindTitle(entries, "Danish"), "Sommersang");
    EXPECT_EQ(DescriptionFile::FindTitle(entries, "English"), "Summer song");
    // There is no title_fi in the text, and the lookup doesn't fall back to another language's
    // title.
    EXPECT_EQ(DescriptionFile::FindTitle(entries, "Finnish"), std::nullopt);
}

TEST(DescriptionFile, AMebibyteOfCommasIsReadWithinTheLimit) {
    const std::string commas(DescriptionFile::kMaxBytes, ',');
    auto entries = DescriptionFile::Parse(commas);
    ASSERT_TRUE(entries.ok()) << entries.error();
    // n commas separate n + 1 pieces, so this is the largest number of entries an accepted text
    // can produce.
    EXPECT_EQ(entries->size(), DescriptionFile::kMaxBytes + 1);
    EXPECT_EQ(DescriptionFile::Find(*entries, DescriptionFile::kBrandKey), std::nullopt);
    EXPECT_EQ(DescriptionFile::FindTitle(*entries, "Swedish"), std::nullopt);

    // One byte more is refused, which makes kMaxBytes itself the last accepted size.
    auto tooLarge = DescriptionFile::Parse(commas + ",");
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_NE(tooLarge.error().find("too large"), std::string::npos) << tooLarge.error();
}

TEST(ContentLanguage, FinnishKeepsTheLastContentLanguage) {
    LanguageType lang = kFirstContentLanguage;
    EXPECT_EQ(lang, LanguageType::SWEDISH);
    lang = NextContentLanguage("Danish", lang);
    EXPECT_EQ(lang, LanguageType::DANISH);
    // Finnish has no content language of its own, so the value passed in comes back unchanged. The
    // caller must therefore keep the previous result and hand it over each time.
    lang = NextContentLanguage("Finnish", lang);
    EXPECT_EQ(lang, LanguageType::DANISH);
    EXPECT_EQ(LanguageFolder(lang), "danish");
    // The interface folder does exist for Finnish, so the two folders can differ: finnish for the
    // interface, danish for the videos.
    EXPECT_EQ(UiLanguageFolder("Finnish"), "finnish");
    EXPECT_EQ(CatalogKeys::VideoFolder(lang), "Videos/danish/");
    // Spelling out std::tuple in the first row fixes the element type; the bare braces after it
    // convert to that.
    for (auto [ui, member, folder] : {std::tuple{"Swedish", LanguageType::SWEDISH, "swedish"},
                                      {"English", LanguageType::ENGLISH, "english"},
                                      {"German", LanguageType::GERMAN, "german"},
                                      {"Danish", LanguageType::DANISH, "danish"},
                                      {"Norwegian", LanguageType::NORWEGIAN, "norwegian"}}) {
        EXPECT_EQ(ContentLanguageOf(ui), member) << ui;
        EXPECT_EQ(LanguageFolder(member), folder);
        EXPECT_EQ(UiLanguageFolder(ui), folder);
    }
}

TEST(CatalogKeys, DerivedKeysReplaceEveryOccurrenceOfTheExtension) {
    struct Row {
        const char* listed;
        AWS_ITEM_TYPE kind;
        const char* thumb;
        const char* desc;
    };
    // In the last row both ".mp4" parts of "a.mp4.mp4" are replaced, which puts the suffix in
    // twice. The second row shows that white space around a listed key is dropped before anything
    // is derived.
    for (const auto& r : {
             Row{"Videos/swedish/summer.mp4", AWS_ITEM_TYPE::VIDEO, "Videos/swedish/summer_thumb.jpg",
                 "Videos/swedish/summer_desc.txt"},
             Row{"  Music/english/song.wav\n", AWS_ITEM_TYPE::MUSIC, "Music/english/song_thumb.jpg",
                 "Music/english/song_desc.txt"},
             Row{"Books/swedish/android/ab.book", AWS_ITEM_TYPE::BOOK, "Books/swedish/android/ab_thumb.jpg",
                 "Books/swedish/android/ab_desc.txt"},
             Row{"Videos/debug/swedish/a.mp4.mp4", AWS_ITEM_TYPE::VIDEO,
                 "Videos/debug/swedish/a_thumb.jpg_thumb.jpg", "Videos/debug/swedish/a_desc.txt_desc.txt"},
         }) {
        auto keys = CatalogKeys::Derive(r.listed);
        ASSERT_TRUE(keys) << r.listed;
        EXPECT_EQ(keys->kind, r.kind);
        EXPECT_EQ(keys->mediaKey, std::string(CatalogText::Trim(r.listed)));
        EXPECT_EQ(keys->thumbnailKey, r.thumb);
        EXPECT_EQ(keys->descriptionKey, r.desc);
    }
    // A thumbnail in the listing yields no item although it lies in a media folder, and neither
    // does an extension with no name before it.
    EXPECT_FALSE(CatalogKeys::Derive("Videos/swedish/summer_thumb.jpg"));
    EXPECT_FALSE(CatalogKeys::Derive(".mp4"));
    // Here the lack of a key is an empty string, not an empty optional as with Derive.
    EXPECT_EQ(CatalogKeys::ThumbnailKey("Games/x", AWS_ITEM_TYPE::GAME), "");
    EXPECT_EQ(CatalogKeys::BrandListKey("swedish", "tumsarna"), "BrandList/swedish/tumsarna_item_list.txt");
    EXPECT_EQ(CatalogKeys::PlaylistKey(2), "Playlists/playlist_2.txt");
    EXPECT_EQ(CatalogKeys::ConfigKey("finnish"), "Config/finnish/appconfig.txt");
    EXPECT_EQ(CatalogKeys::BookFolder(LanguageType::GERMAN, "ios"), "Books/german/ios/");
}

TEST(ItemType, NamesAreExactCase) {
    EXPECT_EQ(ParseItemType("BOOK"), AWS_ITEM_TYPE::BOOK);
    EXPECT_EQ(ParseItemType("book"), std::nullopt);
    EXPECT_EQ(ParseItemType(""), std::nullopt);
    EXPECT_EQ(ItemTypeName(AWS_ITEM_TYPE::GAME), "GAME");
    // The number matters as well as the name, since ItemTypeFromValue turns integers back into
    // members; reordering the enum would change their meaning.
    EXPECT_EQ(static_cast<int>(AWS_ITEM_TYPE::CUSTOM), 3);
    EXPECT_EQ(ItemTypeFromValue(5), std::nullopt);
}

}  // namespace
