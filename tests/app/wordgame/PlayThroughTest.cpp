// Every sentence the menu offers, chosen on the real menu and played to its end screen: the
// animation scene's face (happy or sad by the clip's verdict) or the drawing scene's replay
// panel, with the sentence's own clip — no clip missing except where the drawing's word is
// empty. And the acting scenes' own edge cases: the silent switch, replay, Gukko's table.
#include <gtest/gtest.h>

#include <string>

#include "app/games/wordgame/BildLekAnimationManager.h"
#include "app/games/wordgame/BildLekData.h"
#include "app/games/wordgame/BildLekObjectSwitcher.h"
#include "app/games/wordgame/BildLekDrawing.h"
#include "app/games/wordgame/CharacterAnimation.h"
#include "app/games/wordgame/DrawingTumsare.h"
#include "app/games/wordgame/WordGameOffer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/app/wordgame/WordGameFixture.h"

using namespace app;

namespace {

class PlayThroughTest : public wordtest::WordGameTest {};

TEST_F(PlayThroughTest, EveryOfferedCombinationPlaysToItsEndScreen) {
    int played = 0;
    for (size_t v = 0; v < wordgame::kOffer.size(); ++v) {
        const auto& offer = wordgame::kOffer[v];
        for (size_t k = 0; k < offer.characters.size(); ++k) {
            for (size_t j = 0; j < offer.objects.size(); ++j) {
                const BildLekObjects object = offer.objects[j];
                const std::string who(offer.characters[k]);
                SCOPED_TRACE(std::string(wordgame::VerbName(offer.verb)) + " " + who + " " + wordgame::ObjectName(object));
                log_->lines.clear();
                BildLekData::Reset();
                auto* m = Menu();
                ASSERT_NE(m, nullptr);
                Play(m, static_cast<int>(v), static_cast<int>(k), static_cast<int>(j));
                EXPECT_EQ(BildLekData::tumsare, who);
                EXPECT_EQ(BildLekData::bildLekObject, object);
                if (offer.verb == BildLekVerbs::Paint) {
                    const std::string sentence = wordgame::DrawingSentence("", who, object);
                    ASSERT_TRUE(RunUntilLog("Ordlek_AnimDrawing: replay panel", 16));
                    if (wordgame::DrawingObjectWord(object).empty()) {
                        EXPECT_TRUE(log_->Contains("nothing to say for " + wordgame::PhraseClipName(sentence)));
                    } else {
                        EXPECT_TRUE(log_->Contains("Ordlek_AnimDrawing: says " + wordgame::PhraseClipName(sentence)));
                    }
                } else {
                    const std::string sentence = wordgame::AnimSentence(who, offer.verb, object);
                    ASSERT_TRUE(RunUntilLog("Ordlek_AnimScene: end screen", 12));
                    EXPECT_TRUE(log_->Contains("Ordlek_AnimScene: says " + wordgame::PhraseClipName(sentence)));
                    EXPECT_EQ(BildLekData::isWrong, wordgame::IsWrongPair(offer.verb, object));
                    EXPECT_TRUE(log_->Contains(std::string("end screen ") + who +
                                               (wordgame::IsWrongPair(offer.verb, object) ? " sad" : " happy")));
                    ASSERT_TRUE(RunUntilLog("Ordlek_AnimScene: replay panel", 7));
                }
                EXPECT_FALSE(log_->Contains("SoundLoader: no sound"));
                EXPECT_FALSE(log_->Contains("no phrase clip"));
                ++played;
            }
        }
    }
    EXPECT_EQ(played, 54);
}

TEST_F(PlayThroughTest, FirstPhrasePlaysWhenNoneMatches) {
    auto a = engine::AudioClip::Create("Pimmi_äter_äpple", 10, 1, 16000);
    auto b = engine::AudioClip::Create("Moppi_äter_ananas", 10, 1, 16000);
    auto b2 = engine::AudioClip::Create("Moppi_äter_ananas", 10, 1, 16000);
    bool matched = true;
    EXPECT_EQ(CharacterAnimation::PhraseClip({a, b}, "Nanna_äter_spade", &matched), a);
    EXPECT_FALSE(matched);
    EXPECT_EQ(CharacterAnimation::PhraseClip({a, b, b2}, "Moppi_äter_ananas", &matched), b2);
    EXPECT_TRUE(matched);
    EXPECT_EQ(CharacterAnimation::PhraseClip({}, "x"), nullptr);
    // The drawing scene matches in any case and says nothing without a match.
    EXPECT_EQ(BildLekDrawing::PhraseClip({a, b}, "moppi_ÄTER_ananas"), b);
    EXPECT_EQ(BildLekDrawing::PhraseClip({a, b}, "Moppi_ritar_en_"), nullptr);
}

TEST_F(PlayThroughTest, SilentSwitchHoldsThroughTheEndScreenAndMenuSoundsAgain) {
    engine::PlayerPrefs::SetInt(CharacterAnimation::kSoundKey, 0);
    BildLekData::tumsare = "Pimmi";
    BildLekData::verb = BildLekVerbs::Ride;
    BildLekData::bildLekObject = BildLekObjects::Bike;
    engine::SceneManager::LoadScene(kWordGameAnimationScene);
    RunSeconds(1.0);
    auto* scene = CharacterAnimation::instance();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->tumsarIndex, 6);  // Pimmi riding
    EXPECT_FALSE(scene->soundOn);
    EXPECT_FALSE(scene->soundImage->activeSelf());
    ASSERT_TRUE(RunUntilLog("Ordlek_AnimScene: end screen Pimmi happy", 12));
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    ASSERT_TRUE(RunUntilLog("replay panel", 7));
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    auto* m = Menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(PlayThroughTest, SilentDrawingSceneKeepsTheCharactersStepsAndVoiceQuiet) {
    engine::PlayerPrefs::SetInt(BildLekDrawing::kSoundKey, 0);
    BildLekData::tumsare = "Pimmi";
    BildLekData::verb = BildLekVerbs::Paint;
    BildLekData::bildLekObject = BildLekObjects::Banana;
    engine::SceneManager::LoadScene(kWordGameDrawingScene);
    RunSeconds(0.5);
    auto* d = BildLekDrawing::instance();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->soundOn);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    auto* drawer = d->tumsarna[static_cast<size_t>(d->activeIndex)]->GetComponent<DrawingTumsare>();
    ASSERT_FALSE(drawer->talksSounds.empty());
    drawer->PlayTalkSounds();
    drawer->PlayImpactSound();
    EXPECT_EQ(engine::GameObject::Find("One shot audio"), nullptr);
    // With sound on the same calls are heard.
    d->ToggleSound();
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    drawer->PlayTalkSounds();
    EXPECT_NE(engine::GameObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BildLekDrawing::kSoundKey), 1);
}

TEST_F(PlayThroughTest, ReplayActsTheSameSentenceAgain) {
    BildLekData::tumsare = "Vivvi";
    BildLekData::verb = BildLekVerbs::Hug;
    BildLekData::bildLekObject = BildLekObjects::Bike;
    engine::SceneManager::LoadScene(kWordGameAnimationScene);
    ASSERT_TRUE(RunUntilLog("Ordlek_AnimScene: says Vivvi_kramar_sparkcykeln", 3));
    ASSERT_TRUE(RunUntilLog("replay panel", 14));
    log_->lines.clear();
    CharacterAnimation::instance()->ReplayAnimation();
    ASSERT_TRUE(RunUntilLog("Ordlek_AnimScene: says Vivvi_kramar_sparkcykeln", 4));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), kWordGameAnimationScene);
    EXPECT_EQ(CharacterAnimation::instance()->tumsarIndex, 1);
}

TEST_F(PlayThroughTest, GukkoKeepsTheTablesOrderEveryoneElseSetsFive) {
    int ownOrder = -1;
    for (const char* who : {"Gukko", "Moppi"}) {
        BildLekData::tumsare = who;
        BildLekData::verb = BildLekVerbs::Paint;
        BildLekData::bildLekObject = BildLekObjects::Apple;
        engine::SceneManager::LoadScene(kWordGameDrawingScene);
        RunSeconds(0.5);
        auto* d = BildLekDrawing::instance();
        ASSERT_NE(d, nullptr);
        if (std::string(who) == "Gukko") {
            ownOrder = d->table->sortingOrder;
            EXPECT_NE(ownOrder, 5);
        } else {
            EXPECT_EQ(d->table->sortingOrder, 5);
        }
        EXPECT_EQ(d->tumsarna[static_cast<size_t>(d->activeIndex)]->name(), who);
    }
}

TEST_F(PlayThroughTest, RidingExtrasComeOnlyForTheirCharacterAndObject) {
    struct Case {
        const char* who;
        BildLekVerbs verb;
        BildLekObjects object;
        size_t spawned;
    };
    for (const Case c : {Case{"Tullo", BildLekVerbs::Ride, BildLekObjects::SnowSled, 1},
                         Case{"tullo", BildLekVerbs::Ride, BildLekObjects::SnowSled, 0},  // the name exactly
                         Case{"Tullo", BildLekVerbs::Ride, BildLekObjects::Truck, 0},
                         Case{"Nanna", BildLekVerbs::Eat, BildLekObjects::SnowSled, 0}}) {
        BildLekData::tumsare = c.who;
        BildLekData::verb = c.verb;
        BildLekData::bildLekObject = c.object;
        engine::SceneManager::LoadScene(kWordGameAnimationScene);
        RunSeconds(0.5);
        auto* extras = engine::FindObjectOfType<BildLekAnimationManager>();
        ASSERT_NE(extras, nullptr);
        EXPECT_EQ(extras->spawned.size(), c.spawned) << c.who << " " << wordgame::ObjectName(c.object);
        EXPECT_EQ(engine::GameObject::Find("Snowfall") != nullptr, c.spawned == 1);
    }
}

TEST_F(PlayThroughTest, ObjectSwitcherShowsOnlyTheNamedObject) {
    auto* root = engine::GameObject::Create("Held");
    auto* switcher = root->AddComponent<BildLekObjectSwitcher>();
    for (const char* n : {"Apple", "Cake", "IceCream", "Spade", "TeddyBear", "Truck", "Bike", "Banana"})
        switcher->objects.emplace_back(engine::GameObject::Create(n, root->transform()));
    auto shown = [&] {
        std::string names;
        for (auto& o : switcher->objects)
            if (o->activeSelf()) names += o->name() + " ";
        return names;
    };
    const std::pair<int, const char*> cases[] = {{0, "Apple "}, {1, ""},       {2, "Cake "}, {3, "IceCream "},
                                                 {4, "Spade "}, {5, ""},       {6, "TeddyBear "}, {7, "Truck "},
                                                 {8, "Bike "},  {9, ""},       {11, ""},     {-1, ""}};
    for (auto [index, names] : cases) {
        root->SendMessage("SetObject", index);
        EXPECT_EQ(shown(), names) << index;
    }
}

}  // namespace
