// The word tables the three scenes build their words and sentences from, and the committed
// speech: every word and sentence the menu can lead to has its clip under the name the scenes
// look up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/WordGameOffer.h"

using namespace app;
using namespace app::wordgame;

namespace {

TEST(WordTables, CharacterIndexTableWithRideVariants) {
    struct Case {
        const char* name;
        BildLekVerbs verb;
        int index;
        const char* display;
    };
    const Case cases[] = {
        {"Pimmi", BildLekVerbs::Ride, 6, "Pimmi"}, {"pimmi", BildLekVerbs::Eat, 0, "Pimmi"},
        {"PIMMI", BildLekVerbs::Hug, 0, "Pimmi"},  {"Vivvi", BildLekVerbs::Ride, 7, "Vivvi"},
        {"Vivvi", BildLekVerbs::Hug, 1, "Vivvi"},  {"Nanna", BildLekVerbs::Ride, 2, "Nanna"},
        {"fimma", BildLekVerbs::Eat, 3, "Fimma"},  {"Tullo", BildLekVerbs::Ride, 4, "Tullo"},
        {"Gukko", BildLekVerbs::Eat, 5, "Gukko"},  {"flakko", BildLekVerbs::Hug, 8, "Flakko"},
        {"Moppi", BildLekVerbs::Paint, 9, "Moppi"},
    };
    for (const auto& c : cases) {
        const auto slot = CharacterIndex(c.name, c.verb);
        ASSERT_TRUE(slot.index) << c.name;
        EXPECT_EQ(*slot.index, c.index) << c.name << " " << VerbName(c.verb);
        EXPECT_EQ(slot.displayName, c.display);
    }
    const auto stranger = CharacterIndex("Bosse", BildLekVerbs::Eat);
    EXPECT_FALSE(stranger.index);
    EXPECT_EQ(stranger.displayName, "");
}

TEST(WordTables, AnimationSentencesAndTheirClipNames) {
    struct Case {
        const char* who;
        BildLekVerbs verb;
        BildLekObjects object;
        const char* sentence;
        const char* clip;
    };
    const Case cases[] = {
        {"Vivvi", BildLekVerbs::Hug, BildLekObjects::Bike, "Vivvi kramar sparkcykeln.", "Vivvi_kramar_sparkcykeln"},
        {"Vivvi", BildLekVerbs::Ride, BildLekObjects::Bike, "Vivvi åker sparkcykel.", "Vivvi_åker_sparkcykel"},
        {"pimmi", BildLekVerbs::Eat, BildLekObjects::Banana, "Pimmi äter bananen.", "Pimmi_äter_bananen"},
        {"Nanna", BildLekVerbs::Eat, BildLekObjects::IceCream, "Nanna äter glassen.", "Nanna_äter_glassen"},
        {"Tullo", BildLekVerbs::Ride, BildLekObjects::IceCream, "Tullo åker glass.", "Tullo_åker_glass"},
        {"Fimma", BildLekVerbs::Hug, BildLekObjects::Pineapple, "Fimma kramar ananasen.", "Fimma_kramar_ananasen"},
        {"Moppi", BildLekVerbs::Eat, BildLekObjects::Pineapple, "Moppi äter ananas.", "Moppi_äter_ananas"},
        {"Gukko", BildLekVerbs::Hug, BildLekObjects::TeddyBear, "Gukko kramar nallen.", "Gukko_kramar_nallen"},
        {"Bosse", BildLekVerbs::Eat, BildLekObjects::Apple, " äter äpple.", "_äter_äpple"},
    };
    for (const auto& c : cases) {
        const std::string s = AnimSentence(c.who, c.verb, c.object);
        EXPECT_EQ(s, c.sentence);
        EXPECT_EQ(PhraseClipName(s), c.clip);
    }
}

TEST(WordTables, DrawingSentencesLeaveTheWordEmptyForThingsThatAreNotDrawn) {
    EXPECT_EQ(DrawingSentence("", "Pimmi", BildLekObjects::Banana), "Pimmi ritar en banan.");
    EXPECT_EQ(PhraseClipName(DrawingSentence("", "Pimmi", BildLekObjects::Banana)), "Pimmi_ritar_en_banan");
    EXPECT_EQ(DrawingSentence("", "Gukko", BildLekObjects::Pineapple), "Gukko ritar en ananas.");
    for (auto o : {BildLekObjects::Shovel, BildLekObjects::SnowSled, BildLekObjects::Skateboard}) {
        EXPECT_EQ(DrawingSentence("", "Moppi", o), "Moppi ritar en .") << ObjectName(o);
        EXPECT_EQ(PhraseClipName(DrawingSentence("", "Moppi", o)), "Moppi_ritar_en_");
    }
}

TEST(WordTables, NamesIndicesAndRounding) {
    // Strip indices outside the four verbs count as Eat.
    EXPECT_EQ(VerbFromIndex(3), BildLekVerbs::Paint);
    EXPECT_EQ(VerbFromIndex(-1), BildLekVerbs::Eat);
    EXPECT_EQ(VerbFromIndex(4), BildLekVerbs::Eat);
    EXPECT_EQ(VerbTypeOf(BildLekVerbs::Ride), VerbType::ride);
    EXPECT_EQ(VerbTypeOf(BildLekVerbs::Eat), VerbType::eat);
    // Picture names read as objects; anything else reads as Apple.
    for (int i = 0; i < kBildLekObjectCount; ++i) {
        const auto o = static_cast<BildLekObjects>(i);
        EXPECT_EQ(ObjectOrApple(ObjectName(o)), o);
    }
    EXPECT_EQ(ObjectOrApple("Spade"), BildLekObjects::Apple);
    EXPECT_EQ(ObjectOrApple("banana"), BildLekObjects::Apple);
    EXPECT_EQ(MenuObjectWord(BildLekObjects::Pineapple), "");
    EXPECT_EQ(MenuObjectWord(BildLekObjects::Bike), "sparkcykel");
    EXPECT_EQ(Lower("ÄPPLE Åka Öga"), "äpple åka öga");
    // Halves go to the even neighbour.
    EXPECT_EQ(RoundEven(engine::Vector2{2.5f, 3.5f}).x, 2.0f);
    EXPECT_EQ(RoundEven(engine::Vector2{2.5f, 3.5f}).y, 4.0f);
    const auto v = RoundEven(engine::Vector3{-0.5f, -1.5f, 719.6f});
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 720.0f);
}

TEST(WordTables, EveryWordAndSentenceTheMenuOffersHasItsClip) {
    const std::filesystem::path root = TUMS_SOURCE_DIR "/assets/games/wordgame/Speech";
    auto has = [&](const std::string& dir, const std::string& name) {
        return std::filesystem::exists(root / dir / (name + ".wav"));
    };
    for (const char* verb : {"ride", "eat", "hug", "paint"}) EXPECT_TRUE(has("Words", verb)) << verb;
    for (const auto& offer : kOffer) {
        for (auto c : offer.characters) {
            EXPECT_TRUE(has("Words", Lower(c))) << c;
            for (auto o : offer.objects) {
                if (auto w = MenuObjectWord(o); !w.empty()) {
                    EXPECT_TRUE(has("Words", w)) << w;
                }
                if (offer.verb == BildLekVerbs::Paint) {
                    const std::string name = PhraseClipName(DrawingSentence("", c, o));
                    // The drawing scene stays silent where the word is empty.
                    EXPECT_EQ(has("Phrases", name), !DrawingObjectWord(o).empty()) << name;
                } else {
                    const std::string name = PhraseClipName(AnimSentence(c, offer.verb, o));
                    EXPECT_TRUE(has("Phrases", name)) << name;
                }
            }
        }
    }
}

}  // namespace
