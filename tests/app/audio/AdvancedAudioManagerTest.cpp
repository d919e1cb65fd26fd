/*
 * Plays constant clips and pure tones through the audio manager, runs the app in fixed steps and
 * measures the mixed output, so most checks are about what is heard, not only about flags. Sixty
 * steps make one second, so a 0.25 s fade takes 15 steps. Constant clips add up in the mean level,
 * which tells how many effects sound, and tones are told apart by frequency, which separates
 * songs. A play or stop call shows in the output only after a later run, so calls and runs
 * strictly alternate. The log keeps growing within a test, so checks that a message is absent must
 * come before the step that causes it.
 */
#include "app/audio/AdvancedAudioManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "AppAudioFixture.h"
#include "app/audio/MasterMixer.h"
#include "app/audio/VolumeConverter.h"
#include "app/parental/SettingsWindow.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"

using app::AdvancedAudioManager;
using engine::GameObject;
using AudioSourceRef = engine::Ref<engine::AudioSource>;

namespace appaudiotest {
namespace {

// Gives each test a manager that has already started. Tests that must prepare stored settings
// before the manager starts cannot build on this fixture.
class ManagerTest : public AppAudioTest {
protected:
    void SetUp() override {
        AppAudioTest::SetUp();
        m = AdvancedAudioManager::Instance();
        ASSERT_NE(m, nullptr);
        Run(1);  // the manager starts
    }
    // Counts sources still playing, not sources that are heard: a source faded to silence but
    // never stopped would still count here.
    int Playing2D() const {
        int n = 0;
        for (auto& s : m->audioSourcePool_2D->audioSources) n += s->isPlaying() ? 1 : 0;
        return n;
    }
    AdvancedAudioManager* m = nullptr;
};

TEST_F(ManagerTest, IsMadeOnceFromItsTemplateAndOutlivesScenes) {
    EXPECT_EQ(AdvancedAudioManager::Instance(), m);
    EXPECT_EQ(log_->Count("[Init] Creating AdvancedAudioManager"), 1);
    GameObject* go = m->gameObject();
    EXPECT_EQ(go->name(), "AdvancedAudioManager");
    EXPECT_EQ(go->scene(), &engine::SceneManager::PersistentScene());
    ASSERT_EQ(m->audioSourcePool_2D->audioSources.size(), 5u);
    ASSERT_EQ(m->audioSourcePool_3D->audioSources.size(), 5u);
    EXPECT_EQ(m->audioSourcePool_2D->audioSources[0]->gameObject()->name(), "Pooled2DAudioSource");
    // Blend 1 makes the 3D pool fully positional, while the music channels below must have blend 0
    // so that their level does not depend on where the listener is.
    EXPECT_EQ(m->audioSourcePool_3D->audioSources[0]->spatialBlend(), 1.0f);
    for (int c = 0; c < 2; ++c) {
        EXPECT_TRUE(m->music[size_t(c)]->loop());
        EXPECT_EQ(m->music[size_t(c)]->spatialBlend(), 0.0f);
    }
    EXPECT_EQ(m->music[0]->outputAudioMixerGroup(), mixer().FindGroup("Master/Music1"));
    EXPECT_EQ(m->music[1]->outputAudioMixerGroup(), mixer().FindGroup("Master/Music2"));

    // A copy placed in a scene removes itself when it starts.
    auto* copy = GameObject::Create("SceneCopy")->AddComponent<AdvancedAudioManager>();
    // The copy deletes itself during the next run, which would leave the raw pointer dangling. The
    // Ref turns false instead, so it can be tested afterwards.
    engine::Ref<GameObject> copyObject(copy->gameObject());
    Run(2);
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(AdvancedAudioManager::Instance(), m);

    // Once the instance is gone, no manager is made again.
    engine::Object::Destroy(go);
    Run(1);
    // Destroying the instance sets this flag, and from then on Instance() returns null instead of
    // building a new manager. Callers therefore have to expect null during shutdown.
    EXPECT_TRUE(AdvancedAudioManager::applicationIsQuitting);
    EXPECT_EQ(AdvancedAudioManager::Instance(), nullptr);
    EXPECT_EQ(log_->Count("[Init] Creating AdvancedAudioManager"), 1);
}

// Each row fills a pool with five 0.1 sounds and asks for a sixth.
TEST_F(ManagerTest, AFullPoolDropsTheSixthEffectWithTokenZero) {
    // Only a full 3D pool asked for a sound at a fixed point logs the warning. The other two kinds
    // drop the sound without a message, but all three return token 0.
    struct Row {
        const char* kind;
        bool warns;
    };
    auto* target = GameObject::Create("Follow");
    for (const Row row : {Row{"2D", false}, Row{"3D follow", false}, Row{"3D point", true}}) {
        SCOPED_TRACE(row.kind);
        const std::string kind = row.kind;
        // Makes a new clip for each call and picks the overload by kind. The level is a parameter
        // so that the sixth sound can be given a different one from the five before it.
        auto play = [&](float value) -> int64_t {
            auto clip = Constant("busy", value, 3.0);
            if (kind == "2D") return m->PlaySFX2D(clip, 1.0f, false, 1.0f);
            if (kind == "3D follow") return m->PlaySFX3D(clip, target->transform());
            return m->PlaySFX3D(clip, engine::Vector3{}, 1.0f, false, 1.0f);
        };
        // The log is shared by all rows, so the row looks at the increase rather than the total.
        const int warningsBefore = log_->Count("all 3D audio sources in the pool are busy");
        for (int i = 0; i < 5; ++i) EXPECT_NE(play(0.1f), 0);
        // Five sounds at 0.1 add up to 0.5. If the sixth at 0.3 got through, the next measurement
        // would read 0.8, and if it replaced one of the five, 0.7.
        EXPECT_NEAR(MeanLevel(Run(3)), 0.5, 1e-3);
        EXPECT_EQ(play(0.3f), 0);
        EXPECT_NEAR(MeanLevel(Run(3)), 0.5, 1e-3);  // the five go on, the sixth is not heard
        EXPECT_EQ(log_->Count("all 3D audio sources in the pool are busy") - warningsBefore, row.warns ? 1 : 0);
        // Empties the pool for the next row; otherwise the 3D point row would find its sources
        // still held by the 3D follow row.
        m->StopAllSFX();
        Run(1);
    }
    EXPECT_EQ(m->PlaySFX2D(nullptr), 0);
}

// Zero means that nothing was played, so the counter must skip it when it wraps. From the largest
// value the next token is 1, which also avoids signed overflow.
TEST_F(ManagerTest, TokensCountUpAndWrapToOneAfterTheLargestValue) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Row {
        int64_t counter, expected;
    };
    auto clip = Constant("tick", 0.1f, 0.5);
    for (const Row row : {Row{0, 1}, Row{41, 42}, Row{kMax - 1, kMax}, Row{kMax, 1}}) {
        // Sets the last token given out, so the next play returns one more: 41 gives 42. No step
        // runs between rows, so the four clips take four of the five sources.
        m->accessToken = row.counter;
        EXPECT_EQ(m->PlaySFX2D(clip), row.expected);
        EXPECT_EQ(m->accessToken, row.expected);
    }
    // A source taken again gets its new token in place of the old one.
    m->StopAllSFX();
    Run(1);
    // The last row left the counter at 1, so first is 2 and second is 3. The list must still hold
    // a single entry, or it would grow with each effect played.
    const int64_t first = m->PlaySFX2D(clip);
    m->StopSFX(first);
    const int64_t second = m->PlaySFX2D(clip);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(m->audioSourceAccessTokens.size(), 1u);
    EXPECT_EQ(m->audioSourceAccessTokens[0].second, second);
}

TEST_F(ManagerTest, StopByTokenSilencesOnlyThatEffectAndSpentTokensWarn) {
    const int64_t a = m->PlaySFX2D(Constant("a", 0.2f, 3.0));
    const int64_t b = m->PlaySFX2D(Constant("b", 0.1f, 3.0));
    EXPECT_NEAR(MeanLevel(Run(2)), 0.3, 1e-3);
    m->StopSFX(a);
    Run(1);  // the stop ramps out within one block
    EXPECT_NEAR(MeanLevel(Run(2)), 0.1, 1e-3);
    // Checked before the second stop with the same token, because that one is meant to log exactly
    // this message.
    EXPECT_FALSE(log_->Contains("Failed to stop SFX"));
    m->StopSFX(a);
    // Token 0, which a dropped effect returns, is looked up like the others and only warns.
    // Passing it on to StopSFX does not disturb the effect still playing.
    m->StopSFX(0);
    EXPECT_TRUE(log_->Contains("Failed to stop SFX with key: " + std::to_string(a)));
    EXPECT_TRUE(log_->Contains("Failed to stop SFX with key: 0"));
    EXPECT_NEAR(MeanLevel(Run(2)), 0.1, 1e-3);
    m->StopSFX(b);
}

// The three ways a token goes stale; none of them may cut what is heard now.
TEST_F(ManagerTest, AStaleTokenStopsNothingAudible) {
    // Faded out: the token was spent at once; stopping with it warns and the fade goes on.
    const int64_t faded = m->PlaySFX2D(Constant("fade", 0.5f, 3.0));
    Run(2);
    m->FadeOutAndStopSFX(faded, 1.0f);
    // The 1 s fade falls from about 0.5 to 0.45 in these six steps and to about 0.4 in the next
    // six. A later level above 0.2 proves that the stop did not cut the sound, and one below the
    // first that the fade goes on.
    const double early = MeanLevel(Run(6));
    m->StopSFX(faded);
    EXPECT_TRUE(log_->Contains("Failed to stop SFX with key: " + std::to_string(faded)));
    const double later = MeanLevel(Run(6));
    EXPECT_GT(later, 0.2);
    EXPECT_LT(later, early);
    // Runs out the remaining 0.8 s of the fade, so the cases below start in silence.
    Run(60);

    // Ended on its own: the source keeps its token until taken again; stopping is silent.
    const int64_t ended = m->PlaySFX2D(Constant("short", 0.5f, 0.1));
    // Ten steps are about 0.17 s, well past the end of the 0.1 s clip.
    Run(10);
    m->StopSFX(ended);
    EXPECT_FALSE(log_->Contains("Failed to stop SFX with key: " + std::to_string(ended)));

    // Taken again by someone else: the old token finds nothing and the new sound plays on.
    const int64_t old = m->PlaySFX2D(Constant("first", 0.5f, 0.1));
    Run(10);
    // Clears the token list, so the old token is gone before a source is taken again. The counter
    // is not reset, which is why the fresh token differs from the old one.
    m->StopAllSFX();
    const int64_t fresh = m->PlaySFX2D(Constant("second", 0.25f, 3.0));
    EXPECT_NE(fresh, old);
    m->StopSFX(old);
    EXPECT_TRUE(log_->Contains("Failed to stop SFX with key: " + std::to_string(old)));
    EXPECT_NEAR(MeanLevel(Run(3)), 0.25, 1e-3);
}

// A 0.5 constant effect, faded; the level is measured halfway through the fade and after it.
TEST_F(ManagerTest, FadeOutIsShortenedToWhatIsLeftOfANonLoopingClip) {
    // effectiveFade is the smaller of fadeTime and the clip time left, except for a looping clip.
    // In the first row 1.0 - 0.7 leaves 0.3 s of a 2 s fade; in the last, 0.3 s is also left
    // before the loop point, but the full 0.6 s is used.
    struct Row {
        const char* name;
        bool loop;
        double length, played;
        float fadeTime;
        double effectiveFade;
    };
    const Row rows[] = {
        {"0.3 s left, fade 2 s", false, 1.0, 0.7, 2.0f, 0.3},
        {"fade shorter than what is left", false, 2.0, 0.5, 0.3f, 0.3},
        {"looping: never shortened", true, 1.0, 0.7, 0.6f, 0.6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int64_t token = m->PlaySFX2D(Constant("fx", 0.5f, row.length), 1.0f, row.loop, 1.0f);
        const auto before = RunSeconds(row.played);
        EXPECT_NEAR(MeanLevel({before.end() - 2 * kFramesPerStep, before.end()}), 0.5, 1e-3);
        m->FadeOutAndStopSFX(token, row.fadeTime);
        // Half the fade in steps: 0.3 s gives 9 and 0.6 s gives 18. The run below stops one step
        // short so that the measured step is the one that reaches the middle, where 0.5 has
        // dropped to 0.25.
        const int half = int(std::lround(row.effectiveFade * 30.0));
        Run(half - 1);
        EXPECT_NEAR(MeanLevel(Run(1)), 0.25, 0.04);
        // Ends one step after the fade should be over: for 0.3 s, 9 + 10 = 19 steps against 18.
        Run(half + 1);
        EXPECT_NEAR(MeanLevel(Run(2)), 0.0, 1e-4);
        // Silence alone is not enough: the source must have stopped, or it would stay busy and the
        // pool would slowly fill up.
        EXPECT_EQ(Playing2D(), 0);
    }
}

TEST_F(ManagerTest, AFadeLeavesASourceAloneOnceAnotherCallerHasTakenIt) {
    // At pitch 2 the clip ends halfway through its fade (the fade counts clip time).
    const int64_t token = m->PlaySFX2D(Constant("fast", 0.5f, 0.5), 2.0f, false, 1.0f);
    // The 10 s are cut to the 0.5 s of clip left. At pitch 2 the clip ends after 15 steps, while
    // the fade routine runs for 30, so step 18 falls between the two.
    m->FadeOutAndStopSFX(token, 10.0f);
    Run(18);  // 0.3 s: the clip has ended, the fade routine still runs
    EXPECT_EQ(Playing2D(), 0);
    // Takes all five sources, so one of them is certainly the source the old fade routine is still
    // working on.
    for (int i = 0; i < 5; ++i) EXPECT_NE(m->PlaySFX2D(Constant("new", 0.1f, 3.0)), 0);
    Run(1);
    // Thirty more steps go past the end of the old fade, so both its volume changes and its final
    // stop would show up here as a level below 0.5.
    EXPECT_NEAR(MeanLevel(Run(30)), 0.5, 1e-3);  // the fade neither quietens nor stops the newcomer
    EXPECT_EQ(Playing2D(), 5);
}

TEST_F(ManagerTest, StopByNameStopsTheFirstOrEveryPlayingEffectOfThatClip) {
    for (bool stopAll : {false, true}) {
        SCOPED_TRACE(stopAll);
        for (int i = 0; i < 3; ++i) m->PlaySFX2D(Constant("UISound1", 0.1f, 3.0));
        m->PlaySFX2D(Constant("UISound2", 0.05f, 3.0));
        Run(2);
        // If case were ignored, this call would already stop all three, and the row that stops
        // only the first would read 0.05 instead of 0.25.
        m->StopSFXByName("uisound1", true);  // names compare exactly
        m->StopSFXByName("UISound1", stopAll);
        Run(1);
        // The start is 3 x 0.1 + 0.05 = 0.35. Stopping one leaves 0.25, and stopping all of that
        // name leaves only the other clip at 0.05.
        EXPECT_NEAR(MeanLevel(Run(2)), stopAll ? 0.05 : 0.25, 1e-3);
        m->StopAllSFX();
        Run(1);
    }
}

TEST_F(ManagerTest, StopAllSilencesBothPoolsAndForgetsEveryToken) {
    const int64_t a = m->PlaySFX2D(Constant("a", 0.1f, 3.0));
    m->PlaySFX3D(Constant("b", 0.1f, 3.0), GameObject::Create("Target")->transform());
    m->PlaySFX3D(Constant("c", 0.1f, 3.0), engine::Vector3{1, 2, 3});
    EXPECT_NEAR(MeanLevel(Run(2)), 0.3, 1e-3);
    m->StopAllSFX();
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(2)), 0.0, 1e-6);
    EXPECT_TRUE(m->audioSourceAccessTokens.empty());
    // A follow target left behind would drag the next sound played on that source along with the
    // old object.
    for (auto& follow : m->audioSourcePool_3D->followTransforms) EXPECT_FALSE(follow);
    m->StopSFX(a);
    EXPECT_TRUE(log_->Contains("Failed to stop SFX with key: " + std::to_string(a)));
}

// With a listener at the origin, a followed effect pans with its object (measured per channel).
TEST_F(ManagerTest, A3DEffectFollowsItsObjectAndAPointEffectStaysPut) {
    GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    auto* bee = GameObject::Create("Bee");
    bee->transform()->SetPosition({15, 0, 0});
    m->PlaySFX3D(Constant("buzz", 0.4f, 3.0), bee->transform(), 1.0f, true);
    auto out = Run(3);
    EXPECT_GT(MeanLevel(out, 1), MeanLevel(out, 0) + 0.1);  // heard on the right
    bee->transform()->SetPosition({-15, 0, 0});
    // Gives the source time to take over the new position before the measured steps, so the old
    // side is not mixed into the result.
    Run(2);
    out = Run(2);
    EXPECT_GT(MeanLevel(out, 0), MeanLevel(out, 1) + 0.1);  // and now on the left

    m->StopAllSFX();
    m->PlaySFX3D(Constant("pop", 0.4f, 3.0), engine::Vector3{15, 0, 0}, 1.0f, true, 1.0f);
    // The object stands on the side opposite the point. If the source still followed it from the
    // sound before, the pop would be heard on the left.
    bee->transform()->SetPosition({-15, 0, 0});
    Run(2);
    out = Run(2);
    EXPECT_GT(MeanLevel(out, 1), MeanLevel(out, 0) + 0.1);
}

// ---- music ----

constexpr double kA = 600.0, kALater = 900.0, kB = 1200.0;

// Adds two songs that can be told apart in the mix by frequency alone, even while they cross-fade.
class MusicTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        // A sounds 600 Hz for its first 1.2 s and 900 Hz after, so the mix tells where it plays.
        a = Tone("SongA", kA, 0.5f, 4.0, 1.2, kALater);
        b = Tone("SongB", kB, 0.5f, 4.0);
    }
    // Level of a song in one frame of the mix, relative to its full level.
    double Heard(const std::vector<float>& frame, double hz) const { return ToneLevel(frame, hz) / 0.5; }
    // Adds both of A's tones, so the result is A's level wherever it is playing; one tone alone
    // would drop to zero at 1.2 s.
    double HeardA(const std::vector<float>& f) const { return Heard(f, kA) + Heard(f, kALater); }
    std::shared_ptr<engine::AudioClip> a, b;
};

TEST_F(MusicTest, TheSongAlreadyPlayingIsOnlyReassertedOver025Seconds) {
    struct Row {
        const char* name;
        bool sameObject;
    };
    for (const Row row : {Row{"the same clip", true}, Row{"another clip of the same name", false}}) {
        SCOPED_TRACE(row.name);
        m->PlayMusic(a);
        Run(30);
        const int channel = m->musicChannel;
        // Taken before the fade-out. A song faded to silence keeps running, so its position must
        // move on by all the steps run from here.
        const float position = m->music[size_t(channel)]->time();
        m->FadeOutMusic(0.0f);
        Run(1);
        EXPECT_LT(HeardA(Run(1)), 0.01);
        m->PlayMusic(row.sameObject ? a : Tone("SongA", kA, 0.5f, 4.0, 1.2, kALater));
        // With the measured step this is 8 of the 15 steps, about 0.53 of full level, which the
        // tolerance allows for.
        Run(7);
        EXPECT_NEAR(HeardA(Run(1)), 0.5, 0.08);  // halfway through 0.25 s
        Run(7);
        EXPECT_NEAR(HeardA(Run(1)), 1.0, 0.02);
        EXPECT_EQ(m->musicChannel, channel);
        // The runs since the position was read add up to 1 + 1 + 7 + 1 + 7 + 1 = 18 steps. A
        // restarted song would be about 0.27 s in, whatever its position before.
        EXPECT_NEAR(m->music[size_t(channel)]->time(), position + 18.0 / 60.0, 0.02);  // not restarted
        // Songs are matched by name, so the channel keeps the clip it had and does not take over
        // the second object.
        EXPECT_EQ(m->music[size_t(channel)]->clip(), a);
        m->music[0]->Stop();
        m->music[1]->Stop();
    }
}

TEST_F(MusicTest, ANewSongCrossFadesOverOneSecondOnTheOtherChannel) {
    m->FadeOutMusic(0.0f);
    m->PlayMusic(a);  // nothing was playing: in over 0.25 s
    Run(7);
    EXPECT_NEAR(HeardA(Run(1)), 0.5, 0.08);
    Run(22);
    EXPECT_EQ(m->musicChannel, 1);
    EXPECT_NEAR(HeardA(Run(1)), 1.0, 0.02);

    m->PlayMusic(b);
    EXPECT_EQ(m->musicChannel, 0);
    struct Point {
        int frame;
        double b;
    };
    int at = 0;
    for (const Point p : {Point{15, 0.25}, Point{30, 0.5}, Point{45, 0.75}, Point{61, 1.0}}) {
        // Points count steps from the start of the cross-fade. One step is kept back for
        // measuring, so the first point runs 14 + 1 and the last ends just after the 60 steps of
        // the fade.
        Run(p.frame - at - 1);
        const auto frame = Run(1);
        at = p.frame;
        SCOPED_TRACE(p.frame);
        EXPECT_NEAR(Heard(frame, kB), p.b, 0.03);
        // The two levels always add up to 1, because both channels fade linearly over the same
        // second.
        EXPECT_NEAR(HeardA(frame), 1.0 - p.b, 0.03);
    }
    EXPECT_TRUE(m->music[1]->isPlaying());  // the old channel goes on, silently
}

TEST_F(MusicTest, BackToTheOtherChannelsSongPicksItUpOrRestartsIt) {
    struct Row {
        bool playFromStart;
        double hz;  // what is heard: the beginning (600 Hz) or the later part (900 Hz)
    };
    for (const Row row : {Row{true, kA}, Row{false, kALater}}) {
        SCOPED_TRACE(row.playFromStart);
        // Brings both rows to the same start: A goes to channel 1, B to channel 0, and A comes
        // back on channel 1. With clips left over, the second row would begin by resuming a song.
        m->music[0]->SetClip(nullptr);
        m->music[1]->SetClip(nullptr);
        m->musicChannel = 0;
        m->PlayMusic(a);
        Run(30);
        m->PlayMusic(b);
        Run(60);  // A goes on silently and is past 1.2 s
        m->PlayMusic(a, row.playFromStart);
        AudioSourceRef channel = m->music[size_t(m->musicChannel)];
        EXPECT_EQ(channel->clip(), a);
        // A has run for 30 + 60 steps, which is 1.5 s, since its channel was not paused while
        // silent.
        EXPECT_NEAR(channel->time(), row.playFromStart ? 0.0 : 1.5, 0.03);
        // After the 1 s cross-fade a restarted A is still before its change at 1.2 s and sounds
        // 600 Hz, while a resumed one is at about 2.5 s and sounds 900 Hz.
        Run(60);
        const auto frame = Run(1);  // the cross-fade is over
        EXPECT_NEAR(Heard(frame, row.hz), 1.0, 0.03);
        EXPECT_LT(Heard(frame, kB), 0.01);
    }
}

TEST_F(MusicTest, FadeOutAndFadeInMoveTheCurrentChannel) {
    m->PlayMusic(b);
    Run(20);
    m->FadeOutMusic(0.5f);
    Run(14);
    EXPECT_NEAR(Heard(Run(1), kB), 0.5, 0.05);
    Run(20);
    EXPECT_LT(Heard(Run(1), kB), 0.01);
    m->FadeInMusic(0.5f);
    Run(14);
    EXPECT_NEAR(Heard(Run(1), kB), 0.5, 0.05);
    // Called halfway through the fade-in, which must still reach full level: a null clip neither
    // stops the song nor cancels a fade under way.
    m->PlayMusic(nullptr);  // no clip: nothing changes
    Run(20);
    EXPECT_NEAR(Heard(Run(1), kB), 1.0, 0.02);
}

// ---- stored levels ----

TEST(StoredLevels, AreClampedToZeroToOneAndDefaultToOne) {
    struct Row {
        std::optional<float> stored;
        float expected;
    };
    const Row rows[] = {{1.7f, 1.0f}, {0.0f, 0.0f}, {std::nullopt, 1.0f}, {0.5f, 0.5f}, {-0.3f, 0.0f}};
    engine::PlayerPrefs::Open(std::filesystem::temp_directory_path() / "tums-appaudio-levels");
    for (const Row& row : rows) {
        // Clears the row before, so the row without a stored value really reads the default.
        engine::PlayerPrefs::DeleteAll();
        if (row.stored) {
            engine::PlayerPrefs::SetFloat(app::SettingsWindow::sfxLevelPPKey, *row.stored);
            engine::PlayerPrefs::SetFloat(app::SettingsWindow::musicLevelPPKey, *row.stored);
        }
        EXPECT_EQ(app::SettingsWindow::GetStoredSfxLevel(), row.expected);
        EXPECT_EQ(app::SettingsWindow::GetStoredMusicLevel(), row.expected);
    }
    // If the integer were converted, the result would be 0 and the effects would be muted; reading
    // it as absent gives the default of 1.
    engine::PlayerPrefs::SetInt(app::SettingsWindow::sfxLevelPPKey, 0);  // another type reads as absent
    EXPECT_EQ(app::SettingsWindow::GetStoredSfxLevel(), 1.0f);
    // The store is closed first, so that it is no longer in use when its directory is removed.
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "tums-appaudio-levels");
}

TEST(VolumeConverterTest, ConvertsBothWays) {
    struct Row {
        float linear, dB;
    };
    // The scale is 20 x log10(linear), so half the level is about -6.02 dB. Values above 1 are not
    // clamped here: 2 gives +6.02 dB.
    for (const Row row : {Row{1.0f, 0.0f}, Row{0.5f, -6.0206f}, Row{0.1f, -20.0f}, Row{2.0f, 6.0206f}}) {
        EXPECT_NEAR(app::VolumeConverter::LinearToDecibel(row.linear), row.dB, 1e-3);
        EXPECT_NEAR(app::VolumeConverter::DecibelToLinear(row.dB), row.linear, 1e-4);
    }
    // Zero and negative levels have no logarithm, so they get a fixed floor instead of minus
    // infinity or NaN.
    EXPECT_EQ(app::VolumeConverter::LinearToDecibel(0.0f), -144.0f);
    EXPECT_EQ(app::VolumeConverter::LinearToDecibel(-1.0f), -144.0f);
}

// Leaves the manager unmade, because the levels are read when it starts and must be stored before
// that.
class StoredLevelsTest : public AppAudioTest {};

// The manager applies the stored levels when it starts; measured on an effect and a song.
TEST_F(StoredLevelsTest, TheManagerAppliesThemToTheMixerWhenItStarts) {
    struct Row {
        std::optional<float> stored;
        float dB;
        double heard;
    };
    const Row rows[] = {
        {1.7f, 0.0f, 1.0}, {0.0f, -144.0f, 0.0}, {std::nullopt, 0.0f, 1.0}, {0.5f, -6.0206f, 0.5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? std::to_string(*row.stored) : "none");
        engine::PlayerPrefs::DeleteAll();
        if (row.stored) {
            engine::PlayerPrefs::SetFloat(app::SettingsWindow::sfxLevelPPKey, *row.stored);
            engine::PlayerPrefs::SetFloat(app::SettingsWindow::musicLevelPPKey, *row.stored);
        }
        mixer().SetFloat("sfxLevel", -30.0f);  // so a level that was not applied shows
        mixer().SetFloat("musicLevel", -30.0f);
        // The first call in each row builds a new manager, and the step after it lets the manager
        // start and write the levels to the mixer.
        auto* m = AdvancedAudioManager::Instance();
        Run(1);
        float sfx = 1, music = 1;
        ASSERT_TRUE(mixer().GetFloat("sfxLevel", sfx));
        ASSERT_TRUE(mixer().GetFloat("musicLevel", music));
        EXPECT_NEAR(sfx, row.dB, 1e-3);
        EXPECT_NEAR(music, row.dB, 1e-3);

        m->PlaySFX2D(Constant("fx", 0.4f, 2.0));
        m->PlayMusic(Tone("song", kB, 0.4f, 2.0));
        Run(20);
        const auto frame = Run(1);
        // One step holds 20 whole periods of the 1200 Hz tone, so the song averages to zero and
        // the mean shows only the effect. The constant in turn adds nothing to the tone level, so
        // both can be measured at once.
        EXPECT_NEAR(MeanLevel(frame) / 0.4, row.heard, 2e-3);
        EXPECT_NEAR(ToneLevel(frame, kB) / 0.4, row.heard, 2e-3);

        engine::Object::DestroyImmediate(m->gameObject());
        // Without this the next row would get null from Instance(), since a destroyed manager is
        // otherwise not made again.
        AdvancedAudioManager::ForgetInstance();
        Run(1);
    }
}

}  // namespace
}  // namespace appaudiotest
