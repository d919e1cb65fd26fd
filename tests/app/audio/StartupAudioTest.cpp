// The start-up scenes as the app builds them, heard through the null device: the stored effect
// and music levels hold from the very first sound, and the start-up tune rises from silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "AppAudioFixture.h"
#include "app/audio/AdvancedAudioManager.h"
#include "app/audio/IntroMusicFader.h"
#include "app/parental/SettingsWindow.h"
#include "app/scenes/SceneBuilders.h"
#include "app/shell/ScrollSound.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;
using engine::SceneManager;

namespace appaudiotest {
namespace {

double Peak(const std::vector<float>& stereo) {
    double p = 0;
    for (float x : stereo) p = std::max(p, double(std::abs(x)));
    return p;
}

class StartupAudioTest : public AppAudioTest {
protected:
    void SetUp() override {
        AppAudioTest::SetUp();
        engine::DataDirectory::Set(dataDir);
        SceneManager::ClearRegistry();
    }
    void TearDown() override {
        engine::DataDirectory::Reset();
        AppAudioTest::TearDown();
    }
    static void Store(const char* key, std::optional<float> level) {
        if (level) PlayerPrefs::SetFloat(key, *level);
    }
};

// A stored level (none: never stored) and whether the sound is heard under it.
struct LevelRow {
    std::optional<float> stored;
    bool heard;
};
const LevelRow kLevelRows[] = {{std::nullopt, true}, {0.0f, false}, {0.5f, true}, {1.0f, true}};

class StartupLevelTest : public StartupAudioTest, public ::testing::WithParamInterface<LevelRow> {};

// The logo scene's hops, jingle and pops are the first sounds of a run.
TEST_P(StartupLevelTest, TheLogoSoundsFollowTheStoredEffectLevelFromTheFirstHop) {
    Store(app::SettingsWindow::sfxLevelPPKey, GetParam().stored);
    SceneManager::RegisterScene(app::kFirstLogoScene, app::BuildLogoScene1);
    SceneManager::RegisterScene(app::kSecondLogoScene, [](engine::Scene&) {});
    SceneManager::LoadScene(app::kFirstLogoScene);
    // The first hop sounds 0.09 s in; the jingle and the pops follow within three seconds.
    const std::vector<float> firstHop = RunSeconds(0.5);
    const std::vector<float> rest = RunSeconds(2.5);
    ASSERT_NE(app::AdvancedAudioManager::Instance(), nullptr);
    if (GetParam().heard) {
        EXPECT_GT(Peak(firstHop), 0.05);
        EXPECT_GT(Peak(rest), 0.05);
    } else {
        EXPECT_EQ(Peak(firstHop), 0.0);
        EXPECT_EQ(Peak(rest), 0.0);
    }
}

// The start-up tune of the title scene is music, so the stored music level decides; it starts
// silent and rises toward full volume.
TEST_P(StartupLevelTest, TheStartUpTuneRisesFromSilenceAndFollowsTheStoredMusicLevel) {
    Store(app::SettingsWindow::musicLevelPPKey, GetParam().stored);
    SceneManager::RegisterScene(app::kFirstLogoScene, app::BuildLogoScene1);
    SceneManager::RegisterScene(app::kSecondLogoScene, app::BuildLogoScene2);
    SceneManager::LoadScene(app::kFirstLogoScene);
    // The logo plays out and fades to the title scene.
    app::IntroMusicFader* fader = nullptr;
    for (int frame = 0; frame < 12 * 60 && !fader; ++frame) {
        Run(1);
        fader = engine::FindObjectOfType<app::IntroMusicFader>();
    }
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(fader->audioSource);
    const double early = Peak(RunSeconds(0.2));
    const float volumeEarly = fader->audioSource->volume();
    RunSeconds(1.8);
    const double later = Peak(RunSeconds(1.0));
    EXPECT_LT(volumeEarly, 0.3f);
    EXPECT_GT(fader->audioSource->volume(), 0.85f);
    if (GetParam().heard) {
        EXPECT_GT(later, 0.05);
        EXPECT_GT(later, 2.0 * early);
    } else {
        EXPECT_EQ(later, 0.0);
    }
}

// On the home screen the tabs answer through the audio helper and the effects pool, and the
// menu ticks as it scrolls: effects, so the stored effect level decides from the first one.
TEST_P(StartupLevelTest, TheHomeScreensTabAndScrollSoundsFollowTheStoredEffectLevel) {
    Store(app::SettingsWindow::sfxLevelPPKey, GetParam().stored);
    engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
    SceneManager::RegisterScene(app::kHomeScene, app::BuildHome);
    SceneManager::LoadScene(app::kHomeScene);
    RunSeconds(1.0);
    auto* tab = engine::GameObject::Find("ActivityTab");
    ASSERT_NE(tab, nullptr);
    // The first tab press brings the menu up and pauses the television; the second is heard alone.
    tab->GetComponent<engine::ui::Button>()->Press();
    RunSeconds(1.5);
    ASSERT_NE(app::AdvancedAudioManager::Instance(), nullptr);
    tab->GetComponent<engine::ui::Button>()->Press();
    const std::vector<float> bubble = RunSeconds(0.1);
    RunSeconds(0.5);
    auto* tick = engine::FindObjectOfType<app::ScrollSound>();
    ASSERT_NE(tick, nullptr);
    tick->GetComponent<engine::ui::ScrollRect>()->SetContentAnchoredPosition({-300, 0});
    const std::vector<float> scrolled = RunSeconds(0.05);
    if (GetParam().heard) {
        EXPECT_GT(Peak(bubble), 0.05);
        EXPECT_GT(Peak(scrolled), 0.02);
    } else {
        EXPECT_EQ(Peak(bubble), 0.0);
        EXPECT_EQ(Peak(scrolled), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(StoredLevels, StartupLevelTest, ::testing::ValuesIn(kLevelRows));

}  // namespace
}  // namespace appaudiotest
