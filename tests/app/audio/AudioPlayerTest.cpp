#include "app/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include "AppAudioFixture.h"
#include "app/audio/AudioTemplates.h"
#include "app/core/EventHandler.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"

using app::AudioPlayer;
using app::EventHandler;
using engine::GameObject;

namespace appaudiotest {
namespace {

// The shipped player with the real interface sounds, started.
class AudioPlayerTest : public AppAudioTest {
protected:
    // The base set-up must come first, as it clears the hub lists the player registers in. The
    // frame lets the player start before any test uses it.
    void SetUp() override {
        AppAudioTest::SetUp();
        player = engine::Instantiate(&app::AudioTemplates::AudioPlayer)->GetComponent<AudioPlayer>();
        Run(1);
        ASSERT_EQ(AudioPlayer::instance(), player);
    }
    engine::AudioSource* source() const { return player->_audioSource.get(); }
    // Largest absolute sample over both channels, used because recorded sounds have no steady mean
    // to compare; an empty buffer gives 0.
    double Peak(const std::vector<float>& stereo) const {
        double p = 0;
        for (float x : stereo) p = std::max(p, double(std::abs(x)));
        return p;
    }
    AudioPlayer* player = nullptr;
};

TEST_F(AudioPlayerTest, PlaysInterfaceSoundsByNameAndByIndex) {
    ASSERT_EQ(player->clips.size(), 10u);
    struct Row {
        std::function<void()> play;
        const char* clip;
    };
    // Index 9, the last of the ten clips, is the same sound as the named one in the first row.
    const Row rows[] = {
        {[&] { player->PlaySound(std::string("Click_on_icon_main_menu")); }, "Click_on_icon_main_menu"},
        {[&] { player->PlaySound(3); }, "UISound3"},
        {[&] { EventHandler::OnPlaySoundByString("UISound7"); }, "UISound7"},
        {[&] { EventHandler::OnPlaySoundByIndex(0); }, "UISound0"},
        {[&] { EventHandler::OnPlaySoundByIndex(9); }, "Click_on_icon_main_menu"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        row.play();
        ASSERT_NE(source()->clip(), nullptr);
        EXPECT_EQ(source()->clip()->name(), row.clip);
        EXPECT_GE(source()->pitch(), AudioPlayer::kMinPitch);
        EXPECT_LE(source()->pitch(), AudioPlayer::kMaxPitch);
        EXPECT_GT(Peak(Run(6)), 0.05);  // heard
        // Two seconds go by so this sound has time to end before the next row listens.
        Run(120);
    }
}

TEST_F(AudioPlayerTest, AnIndexOutsideTheClipsOrAnUnknownNamePlaysNothing) {
    // With ten clips the valid indices are 0 to 9, so -1 and 10 are the nearest misses on each
    // side.
    for (int index : {-1, 10, 1000}) {
        SCOPED_TRACE(index);
        EventHandler::OnPlaySoundByIndex(index);
        EXPECT_FALSE(source()->isPlaying());
        EXPECT_EQ(Peak(Run(3)), 0.0);
    }
    player->PlaySound(std::string("UISound2"));
    Run(1);
    player->PlaySound(std::string("uisound2"));  // names match exactly; the sound before is cut off
    Run(1);
    EXPECT_FALSE(source()->isPlaying());
    EXPECT_EQ(Peak(Run(3)), 0.0);
}

TEST_F(AudioPlayerTest, TheLastClipOfTheNameWinsAndANewSoundCutsOffTheOldOne) {
    // The two Pops differ only in level: 0.3 means the later one was picked, 0.1 would mean the
    // first and 0.4 both. Likewise the Ding alone gives 0.2, against 0.5 if the Pop still sounded
    // beneath it.
    player->clips = {Constant("Pop", 0.1f, 2.0), Constant("Pop", 0.3f, 2.0), Constant("Ding", 0.2f, 2.0)};
    player->PlaySound(std::string("Pop"));
    // PlaySound picks a pitch itself, so the fixed one has to be set after the call.
    source()->SetPitch(1.0f);
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(2)), 0.3, 1e-3);
    player->PlaySound(2);
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(2)), 0.2, 1e-3);  // alone: the Pop was cut off
}

TEST_F(AudioPlayerTest, StaysOneAcrossScenesAndAnswersEachHubEventOnce) {
    EXPECT_EQ(player->gameObject()->scene(), &engine::SceneManager::PersistentScene());
    engine::Ref<GameObject> newcomer(engine::Instantiate(&app::AudioTemplates::AudioPlayer));
    Run(1);
    EXPECT_FALSE(newcomer);
    EXPECT_EQ(engine::FindObjectsOfType<AudioPlayer>().size(), 1u);
    // One handler per list shows that the discarded newcomer left none behind, which would have
    // played each sound twice.
    EXPECT_EQ(EventHandler::onPlaySoundByIndex.size(), 1u);
    EXPECT_EQ(EventHandler::onPlaySoundByString.size(), 1u);

    engine::Object::Destroy(player->gameObject());
    Run(1);
    EXPECT_EQ(AudioPlayer::instance(), nullptr);
    EXPECT_TRUE(EventHandler::onPlaySoundByString.empty());
    // The destroyed player has already removed its handlers, so this call finds no stale one to
    // drop and log.
    EventHandler::OnPlaySoundByString("UISound1");
    EXPECT_FALSE(log_->Contains("dropped a handler"));
}

TEST_F(AudioPlayerTest, FollowsTheStoredEffectsLevel) {
    player->clips = {Constant("Pop", 0.4f, 2.0)};
    // -6.0206 dB halves the amplitude, taking the 0.4 clip to 0.2. The level is set on the mixer
    // directly, not through the preferences.
    mixer().SetFloat("sfxLevel", -6.0206f);
    player->PlaySound(0);
    source()->SetPitch(1.0f);
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(2)), 0.2, 1e-3);
}

}  // namespace
}  // namespace appaudiotest
