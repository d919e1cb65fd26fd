/*
 * Measures what AudioManager does by listening to the engine's headless mix: a test places a
 * manager, plays clips through it, runs frames and reads the level of the captured sound. Effects
 * go through its pool of reusable sources, while music fades by mixer snapshots. Constant clips
 * simply add up in the mix, so a mean level tells how many effects sound and how loud they are;
 * the sine theme averages to zero and is measured by its amplitude instead.
 */
#include "app/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "AppAudioFixture.h"
#include "app/audio/AudioSourcePool.h"
#include "app/audio/MasterMixer.h"
#include "app/parental/SettingsWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using app::AudioManager;
using engine::GameObject;

namespace appaudiotest {
namespace {

class OlderManagerTest : public AppAudioTest {
protected:
    // The manager as a scene places it: with a music source on the first music group.
    AudioManager* Place(const std::string& name = "AudioManager") {
        auto* go = GameObject::Create(name);
        auto* song = go->AddComponent<engine::AudioSource>();
        // The theme must stay silent until a test asks for music.
        song->SetPlayOnAwake(false);
        song->SetLoop(true);
        song->SetOutputAudioMixerGroup(mixer().FindGroup("Master/Music1"));
        song->SetClip(Tone("Theme", 1200.0, 0.5f, 3.0));
        // Adding the component is enough to build the pool, which tests read before any frame has
        // run; the music field is filled in only afterwards.
        auto* manager = go->AddComponent<AudioManager>();
        manager->music = song;
        return manager;
    }
};

// The stored 0.5 reaches the mixer as 20 * log10(0.5) = -6.0206 dB, and music, which has no stored
// level, as 0 dB. A 0.4 effect therefore sounds at 0.2.
TEST_F(OlderManagerTest, TheFirstInASceneIsTheInstanceAndAppliesTheStoredLevels) {
    engine::PlayerPrefs::SetFloat(app::SettingsWindow::sfxLevelPPKey, 0.5f);
    AudioManager* first = Place();
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->scene(), &engine::SceneManager::PersistentScene());
    engine::Ref<GameObject> second(Place("AnotherAudioManager")->gameObject());
    Run(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::Instance(), first);
    // Both start at values the checks reject, so a lookup that writes nothing fails the test.
    float sfx = 0, music = -1;
    mixer().GetFloat("sfxLevel", sfx);
    mixer().GetFloat("musicLevel", music);
    EXPECT_NEAR(sfx, -6.0206f, 1e-3);
    EXPECT_NEAR(music, 0.0f, 1e-4);
    first->PlaySFX(Constant("fx", 0.4f, 2.0));
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(1)), 0.2, 1e-3);
}

TEST_F(OlderManagerTest, PoolsAreMadeOnceUnderOneChild3DFirst) {
    AudioManager* manager = Place();
    app::AudioSourcePool* pool = manager->_audioSourcePool.get();
    ASSERT_NE(pool, nullptr);
    engine::Transform* holder = manager->transform()->Find("Pooled3DAudioSources");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->childCount(), 10);
    // Children 0 to 4 are fully spatial and 5 to 9 are flat, although the holder's name mentions
    // only 3D.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(holder->GetChild(i)->gameObject()->GetComponent<engine::AudioSource>()->spatialBlend(),
                  i < 5 ? 1.0f : 0.0f);
    pool->InitPools(3, 3);
    EXPECT_TRUE(log_->Contains("AudioSourcePool has already been initialized!"));
    EXPECT_EQ(holder->childCount(), 10);
    EXPECT_EQ(pool->_audioSources2D.size(), 5u);
}

TEST_F(OlderManagerTest, EffectsPlayOnFreeSourcesAndASixthIsDropped) {
    AudioManager* manager = Place();
    // Five clips at 0.1 make 0.5; had the sixth found a source, its 0.4 would raise the mean to
    // 0.9. At pitch 1.5 the two-second clips still last about 1.33 seconds, well past the frames
    // measured.
    for (int i = 0; i < 6; ++i) manager->PlaySFX(Constant("fx", i < 5 ? 0.1f : 0.4f, 2.0), 1.5f);
    manager->PlaySFX(nullptr);
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(2)), 0.5, 1e-3);
    EXPECT_EQ(manager->_audioSourcePool->_audioSources2D[0]->pitch(), 1.5f);
    EXPECT_EQ(manager->_audioSourcePool->GetPooled2DAudioSource(1.0f), nullptr);
    manager->_audioSourcePool->StopAllSounds();
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(1)), 0.0, 1e-6);
}

TEST_F(OlderManagerTest, A3DSlotTakenWithoutATransformKeepsFollowingItsEarlierTarget) {
    AudioManager* manager = Place();
    app::AudioSourcePool* pool = manager->_audioSourcePool.get();
    auto* bird = GameObject::Create("Bird");
    bird->transform()->SetPosition({3, 1, 0});
    manager->PlaySFX3D(Constant("tweet", 0.1f, 0.2), bird->transform());
    engine::AudioSource* slot0 = pool->_audioSources3D[0].get();
    EXPECT_EQ(slot0->transform()->position(), (engine::Vector3{3, 1, 0}));  // moved at once
    Run(20);                                                                   // the tweet ends
    EXPECT_FALSE(slot0->isPlaying());

    // Passing no transform leaves the slot's earlier target in place, so the slot goes on
    // following the bird.
    engine::AudioSource* again = pool->GetPooled3DAudioSource(nullptr);
    ASSERT_EQ(again, slot0);
    again->SetClip(Constant("tweet", 0.1f, 2.0));
    again->Play();
    bird->transform()->SetPosition({-4, 2, 0});
    Run(1);
    EXPECT_EQ(slot0->transform()->position(), (engine::Vector3{-4, 2, 0}));

    pool->ReturnToPool(slot0);
    EXPECT_FALSE(slot0->isPlaying());
    EXPECT_EQ(slot0->transform()->position(), (engine::Vector3{}));
    engine::AudioSource* idle = pool->_audioSources3D[1].get();
    idle->transform()->SetPosition({7, 7, 7});
    pool->ReturnToPool(idle);  // not playing: left where it is
    EXPECT_EQ(idle->transform()->position(), (engine::Vector3{7, 7, 7}));
}

// The half-second fade spans 30 frames, so the 15th should be near half amplitude and the 36th at
// full. One frame holds 800 samples, exactly 20 cycles of 1200 Hz, which keeps the measurement
// exact. Fading out only lowers the mixer level: the source keeps playing.
TEST_F(OlderManagerTest, MusicFadesInAndOutBySnapshots) {
    AudioManager* manager = Place();
    app::MasterMixer{}.TransitionTo(manager->noMusicSnapshot, 0.0f);
    manager->PlayMusic(0.5f);
    Run(14);
    EXPECT_NEAR(ToneLevel(Run(1), 1200.0) / 0.5, 0.5, 0.05);
    Run(20);
    EXPECT_NEAR(ToneLevel(Run(1), 1200.0) / 0.5, 1.0, 0.02);
    manager->FadeOutMusic(0.5f);
    Run(35);
    EXPECT_LT(ToneLevel(Run(1), 1200.0), 0.005);
    EXPECT_TRUE(manager->music->isPlaying());
}

}  // namespace
}  // namespace appaudiotest
