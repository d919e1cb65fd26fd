/*
 * Covers the small sound helpers around the main managers: effect calls reached directly, by
 * message name or from a button, named audio events and their previews, one-shot playback, the
 * intro fade and the mute switch display. Most tests start a constant clip, run a frame that is
 * thrown away, then compare the mean of the next frames with the product of clip level, volume and
 * mixer gain. AudioHelper plays through the shared AdvancedAudioManager, so a test that plays
 * several sounds in turn must stop them in between or their levels add up. The name parsing and
 * range tests need no engine and run without the fixture.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "AppAudioFixture.h"
#include "app/audio/AudioEvent.h"
#include "app/audio/AudioEventLoader.h"
#include "app/audio/AudioEventName.h"
#include "app/audio/AudioHelper.h"
#include "app/audio/IntroMusicFader.h"
#include "app/audio/MinMaxRange.h"
#include "app/audio/MuteSwitchDetector.h"
#include "app/audio/SimpleAudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace app;
using engine::GameObject;

namespace appaudiotest {
namespace {

class HelperTest : public AppAudioTest {
protected:
    AudioHelper* MakeHelper() { return GameObject::Create("Helper")->AddComponent<AudioHelper>(); }
    // Returns the first playing source in pool order, or null when none plays. It identifies the
    // newest sound only while a single one is playing, which is why callers stop all effects
    // between sounds.
    engine::AudioSource* LastPlayed2D() {
        for (auto& s : AdvancedAudioManager::Instance()->audioSourcePool_2D->audioSources)
            if (s->isPlaying()) return s.get();
        return nullptr;
    }
};

TEST_F(HelperTest, EffectOperationsPlayOnTheManagersPoolAtTheirPitch) {
    struct Row {
        const char* name;
        void (AudioHelper::*op)(const AudioHelper::Clip&);
        float minPitch, maxPitch;
    };
    // Equal bounds demand an exact pitch; only the random operation is given a real range.
    const Row rows[] = {
        {"PlaySfx2D", &AudioHelper::PlaySfx2D, 1.0f, 1.0f},
        {"PlayWalkAudio", &AudioHelper::PlayWalkAudio, 1.0f, 1.0f},
        {"PlaySfx2DDownPitched", &AudioHelper::PlaySfx2DDownPitched, 0.9f, 0.9f},
        {"PlaySfx2DRandomPitch", &AudioHelper::PlaySfx2DRandomPitch, 0.9f, 1.1f},
    };
    AudioHelper* helper = MakeHelper();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        (helper->*row.op)(Constant("step", 0.3f, 2.0));
        engine::AudioSource* source = LastPlayed2D();
        ASSERT_NE(source, nullptr);
        EXPECT_GE(source->pitch(), row.minPitch);
        EXPECT_LE(source->pitch(), row.maxPitch);
        EXPECT_FALSE(source->loop());
        Run(1);
        EXPECT_NEAR(MeanLevel(Run(2)), 0.3, 1e-3);
        // Without this the two-second clip would carry into the next row, doubling the mean to 0.6
        // and letting LastPlayed2D find the old source.
        AdvancedAudioManager::Instance()->StopAllSFX();
        Run(1);
    }
    helper->PlaySfx2D(nullptr);
    EXPECT_EQ(LastPlayed2D(), nullptr);
}

TEST_F(HelperTest, AnimationEventsAndButtonsReachTheOperationsByName) {
    AudioHelper* helper = MakeHelper();
    // The operation is looked up by its name, and the clip travels inside the std::any as the
    // shared pointer that Constant returns.
    helper->gameObject()->SendMessage("PlaySfx2D", std::any(Constant("boing", 0.25f, 2.0)));
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(2)), 0.25, 1e-3);
    // Silences the 0.25 clip, which would otherwise add to the button's 0.15 and give 0.4.
    AdvancedAudioManager::Instance()->StopAllSFX();
    Run(1);

    auto* buttonObject = GameObject::Create("PlayButton", nullptr, std::make_unique<engine::ui::RectTransform>());
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    // Binds an operation name and its clip to the button, so a press needs no further argument.
    helper->ListenTo(button, "PlaySfx2D", Constant("click", 0.15f, 2.0));
    button->Press();
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(2)), 0.15, 1e-3);
}

TEST_F(HelperTest, TheEventsListIgnoresIndicesItDoesNotHave) {
    AudioHelper* helper = MakeHelper();
    // Counted after the helper exists, so anything logged while creating it does not matter.
    const size_t logLines = log_->lines.size();
    for (int index : {-1, 0, 3}) helper->PlayAudioEventFromAudioEventsList(index);  // empty list
    // Now 0 and 1 are valid indices but hold the default NONE, while -1, 2 and 99 still miss the
    // list. Both cases must stay silent.
    helper->audioEvents = {AudioEventNameField{}, AudioEventNameField{}};
    for (int index : {-1, 0, 1, 2, 99}) {
        helper->PlayAudioEventFromAudioEventsList(index);
        helper->StopAudioEventFromAudioEventsList(index);
    }
    helper->PlayAudioEvent(AudioEventNameField{});
    // The cast selects the overload taking an event pointer, which must accept null.
    helper->PlayAudioEvent(static_cast<AudioEvent*>(nullptr));
    EXPECT_EQ(log_->lines.size(), logLines);  // NONE plays nothing and says nothing
    EXPECT_EQ(MeanLevel(Run(2)), 0.0);
}

TEST(AudioEventNames, ParseExactlyAndFallBackToNone) {
    tumstest::LogRecorder log;
    struct Row {
        const char* text;
        bool exists;
    };
    // All four texts yield NONE, so only AudioEventExists and the logged message tell a deliberate
    // NONE from a failed parse. Matching is case-sensitive, hence "none" fails.
    for (const Row row : {Row{"NONE", true}, Row{"none", false}, Row{"Splash", false}, Row{"", false}}) {
        SCOPED_TRACE(row.text);
        AudioEventNameField field;
        field.eventNameAsString = row.text;
        EXPECT_EQ(field.AudioEventExists(), row.exists);
        EXPECT_EQ(field.audioEventName(), AudioEventName::NONE);
        EXPECT_EQ(log.Contains(std::string("Failed to parse AudioEventNameField! Does AudioEvent still exist? ") +
                               row.text),
                  !row.exists);
        // Each row must be judged by its own message, not by one left from an earlier row.
        log.lines.clear();
    }
    AudioEventNameField field;
    field.eventNameAsString = "Splash";
    // Setting the enum rewrites the stored text, so the unparsable name is gone.
    field.SetAudioEventName(AudioEventName::NONE);
    EXPECT_EQ(field.eventNameAsString, "NONE");
    EXPECT_EQ(AudioEventLoader::Load(AudioEventName::NONE), nullptr);
    EXPECT_EQ(AudioEventLoader::GetResourcePath(AudioEventName::NONE), "");
}

TEST(MinMaxRangeTest, DrawsWithinItsEnds) {
    const MinMaxRange range{0.8f, 1.2f};
    for (int i = 0; i < 200; ++i) {
        const float v = range.GetRandomValue();
        EXPECT_GE(v, 0.8f);
        EXPECT_LE(v, 1.2f);
    }
    // A default range has to yield exactly 1, not merely something near it.
    EXPECT_EQ((MinMaxRange{}).GetRandomValue(), 1.0f);
}

// Minimal event whose Play only counts calls and whose preview clip is null until a test sets one.
// This keeps previewing and playing apart.
class Chime : public AudioEvent {
public:
    std::shared_ptr<engine::AudioClip> clip;
    int plays = 0;
    void Play() override { ++plays; }

protected:
    std::shared_ptr<engine::AudioClip> PreviewClip() const override { return clip; }
};

TEST_F(HelperTest, AnEventPreviewPlaysItsClipOrWarnsWithoutOne) {
    Chime chime;
    chime.name = "Chime";
    chime.volume = 0.5f;
    chime.TestPlayOutsideRuntime();
    EXPECT_TRUE(log_->Contains("Could not play AudioEvent Chime: AudioClip was null!"));
    EXPECT_FALSE(chime.IsTestPlaying());

    chime.clip = Constant("chime", 0.4f, 2.0);
    chime.TestPlayOutsideRuntime();
    EXPECT_TRUE(chime.IsTestPlaying());
    EXPECT_EQ(chime.testAudio->pitch(), 1.0f);
    Run(1);
    // The event's own volume scales the preview: 0.4 * 0.5 = 0.2.
    EXPECT_NEAR(MeanLevel(Run(2)), 0.2, 1e-3);
    chime.StopTestPlayOutsideRuntime();
    EXPECT_FALSE(chime.IsTestPlaying());

    engine::Ref<GameObject> preview(chime.testAudio->gameObject());
    // No frame runs before the check, so the preview object has to be destroyed immediately and
    // not at the end of a frame.
    chime.OnDisable();
    EXPECT_FALSE(preview);  // destroyed at once

    AudioHelper* helper = MakeHelper();
    helper->PlayAudioEvent(&chime);
    // A count of one also shows that neither preview above went through Play.
    EXPECT_EQ(chime.plays, 1);
}

TEST_F(HelperTest, SimpleAudioManagerPlaysOverlappingOneShotsIntoTheEffectsGroup) {
    SimpleAudioManager* simple = SimpleAudioManager::Instance();
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(SimpleAudioManager::Instance(), simple);
    EXPECT_EQ(simple->gameObject()->name(), "SimpleAudioManager (Gen)");
    mixer().SetFloat("sfxLevel", -6.0206f);
    // Play returns the clip's length in seconds, whatever the volume, and 0 for a null clip. The
    // two sounds overlap as 0.2 * 1.0 + 0.4 * 0.5 = 0.4, which the -6.0206 dB effects level halves
    // to 0.2.
    EXPECT_FLOAT_EQ(simple->Play(Constant("a", 0.2f, 1.5), 1.0f), 1.5f);
    EXPECT_FLOAT_EQ(simple->Play(Constant("b", 0.4f, 1.5), 0.5f), 1.5f);
    EXPECT_EQ(simple->Play(nullptr, 1.0f), 0.0f);
    Run(1);
    EXPECT_NEAR(MeanLevel(Run(2)), (0.2 + 0.2) * 0.5, 1e-3);

    engine::Object::Destroy(simple->gameObject());
    Run(1);
    // Once the old object is gone, asking for the instance must build a new one complete with its
    // source, not return the dead one.
    SimpleAudioManager* again = SimpleAudioManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), 0u);
    EXPECT_TRUE(again->_audioSource);
}

// Each frame closes 1/60 of the gap that remains to full volume: 1/60 after the first frame, and 1
// - (59/60)^60, about 0.635, after sixty. The rise therefore slows as it nears 1. The mix is read
// one frame later, and the 0.01 tolerance absorbs that extra step.
TEST_F(HelperTest, IntroMusicFaderRisesTowardFullVolume) {
    auto* go = GameObject::Create("IntroMusic");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(true);
    source->SetClip(Constant("intro", 0.5f, 3.0));
    source->SetVolume(0.0f);
    source->Play();
    auto* fader = go->AddComponent<IntroMusicFader>();
    EXPECT_EQ(go->scene(), &engine::SceneManager::PersistentScene());
    // The test never assigns this field; the fader finds the source on its own object, so the
    // source has to be added first.
    EXPECT_EQ(fader->audioSource.get(), source);
    Run(1);
    EXPECT_NEAR(source->volume(), 1.0f / 60.0f, 1e-5);
    Run(59);
    const double expected = 1.0 - std::pow(59.0 / 60.0, 60.0);
    EXPECT_NEAR(source->volume(), expected, 1e-3);
    EXPECT_NEAR(MeanLevel(Run(1)), 0.5 * expected, 0.01);
}

class MuteTest : public AppAudioTest {
protected:
    void SetUp() override {
        AppAudioTest::SetUp();
        auto rect = [](const char* name) {
            return GameObject::Create(name, nullptr, std::make_unique<engine::ui::RectTransform>());
        };
        button = rect("MuteInfoButton")->AddComponent<engine::ui::Button>();
        // The cast holds because the object was created with a RectTransform as its transform.
        panel = static_cast<engine::ui::RectTransform*>(rect("MuteInfo")->transform());
        // Built as a scene builds it: the fields are set before it wakes.
        engine::Instantiate([&](engine::Transform* parent) {
            auto* go = GameObject::Create("MuteSwitch", parent);
            detector = go->AddComponent<MuteSwitchDetector>();
            detector->muteInfoButton = button;
            detector->infoScreen = panel;
            return go;
        });
        // Subscribed once the detector is built, so the list records only changes made by the test
        // itself.
        detector->onMuteSwitchChanged.Add([this](bool muted) { heard.push_back(muted); });
    }
    engine::ui::Button* button = nullptr;
    engine::ui::RectTransform* panel = nullptr;
    MuteSwitchDetector* detector = nullptr;
    std::vector<bool> heard;
};

TEST_F(MuteTest, ShowsTheInfoButtonExactlyWhileTheDeviceIsMuted) {
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // The closed panel is parked far below its place, not deactivated; opening and closing only
    // move it between y = -4048 and 0.
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{0, -4048}));
    EXPECT_FALSE(detector->isMuted());

    detector->OnMuteStateChanged("true");
    EXPECT_TRUE(detector->isMuted());
    EXPECT_TRUE(button->gameObject()->activeSelf());
    button->Press();
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{0, 0}));
    detector->CloseInfo();
    EXPECT_EQ(panel->anchoredPosition(), (engine::Vector2{0, -4048}));

    // Arrives by message name, and the text is read regardless of surrounding spaces and capitals.
    detector->gameObject()->SendMessage("OnMuteStateChanged", std::string(" False "));
    EXPECT_FALSE(detector->isMuted());
    EXPECT_FALSE(button->gameObject()->activeSelf());

    // Unreadable text is logged and raises no change event, so the listener has heard just the two
    // real changes.
    detector->OnMuteStateChanged("maybe");
    EXPECT_TRUE(log_->Contains("MuteSwitchDetector: cannot read the mute state \"maybe\""));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace appaudiotest
