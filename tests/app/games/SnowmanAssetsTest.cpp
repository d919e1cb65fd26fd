// The snowman game's assets as the scene reads them: every picture it names rasterises, and
// every sound decodes, peaks near -3 dBFS and stays short; the rolling loop joins without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/EngineFixture.h"

namespace {

class SnowmanAssetsTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
    }
};

TEST_F(SnowmanAssetsTest, EveryPictureTheSceneNamesIsThere) {
    std::vector<std::string> names = {"Sky", "Hills", "Ground", "Tree", "Ball", "Box", "Done", "Sparkle",
                                      "ArmLeft", "ArmRight", "Eyes", "Nose", "Buttons", "ButtonsRed"};
    for (int k = 1; k <= 3; ++k) {
        names.push_back("Hat" + std::to_string(k));
        names.push_back("Scarf" + std::to_string(k));
    }
    for (int k = 1; k <= 5; ++k) names.push_back("Bauble" + std::to_string(k));
    for (const auto& n : names) EXPECT_TRUE(engine::Resources::LoadTexture("games/snowman/" + n, 0, 64)) << n;
}

TEST_F(SnowmanAssetsTest, EverySoundDecodesPeaksNearMinusThreeDecibelsAndTheRollLoopsSmoothly) {
    int checked = 0;
    for (auto& entry : std::filesystem::directory_iterator(TUMS_SOURCE_DIR "/assets/games/snowman/Sounds")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().string());
        auto clip = engine::AudioClip::LoadWavFile(entry.path().string());
        ASSERT_TRUE(clip.ok());
        const auto& c = clip.value();
        std::vector<float> data(static_cast<size_t>(c->samples() * c->channels()));
        ASSERT_TRUE(c->GetData(data, 0));
        float peak = 0;
        for (float s : data) peak = std::max(peak, std::abs(s));
        const float db = 20.0f * std::log10(peak);
        EXPECT_GT(db, -3.6f);
        EXPECT_LT(db, -2.4f);
        EXPECT_LT(c->length(), 3.0f);
        if (entry.path().stem() == "Roll") {
            // Played looped: both ends fade to silence, so the seam does not click.
            EXPECT_LT(std::abs(data.front()), 0.01f);
            EXPECT_LT(std::abs(data.back()), 0.01f);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 9);
}

}  // namespace
