// The monster builder's assets as the scene reads them: the monster list and piece layouts
// (with the lines a broken file could hold), and every sound at its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "app/games/monster/MonsterLayout.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/EngineFixture.h"

using app::MonsterLayout;

namespace {

class MonsterAssetsTest : public tumstest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(TUMS_SOURCE_DIR "/assets");
    }
};

TEST_F(MonsterAssetsTest, TheShippedMonstersAreFourWithPiecesMouthsAndDifferentQuestions) {
    auto monsters = MonsterLayout::Load();
    ASSERT_GE(monsters.size(), 4u);
    std::vector<std::string> asked;
    for (auto& m : monsters) {
        SCOPED_TRACE(m.name);
        EXPECT_GE(m.pieces.size(), 4u);
        EXPECT_TRUE(m.mouth.has_value());
        EXPECT_TRUE(m.eyelids.has_value());
        EXPECT_EQ(m.otherShapes.size(), 2u);
        asked.push_back(m.askedShape);
        for (auto& p : m.pieces) EXPECT_TRUE(engine::Resources::LoadTexture("games/monster/" + m.name + "/" + p.name, 0, 64));
        for (const char* picture : {"Monster", "Outline", "Mouth", "Eyelids"})
            EXPECT_TRUE(engine::Resources::LoadTexture("games/monster/" + m.name + "/" + picture, 0, 64)) << picture;
    }
    std::ranges::sort(asked);
    EXPECT_EQ(std::ranges::unique(asked).begin(), asked.end()) << "each monster asks for a shape of its own";
    EXPECT_FALSE(log_->Contains("not read"));
}

TEST_F(MonsterAssetsTest, LinesThatDoNotReadAreLeftOutAndLogged) {
    struct Case {
        const char* line;
        bool kept;
    } monsterLines[] = {
        {"Grumlo circle triangle star", true},
        {"Grumlo hexagon star", false},          // unknown shape asked
        {"Grumlo circle", false},                // nothing wrong to offer
        {"Grumlo circle circle", false},         // the right shape offered as a wrong one
        {"../Grumlo circle star", false},        // a name that leaves the folder
        {"# a comment", false},
        {"", false},
    };
    for (const Case& c : monsterLines) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MonsterLayout::ParseMonsters(c.line).size(), c.kept ? 1u : 0u);
    }

    Case pieceLines[] = {
        {"Body 0.00 -0.25 3.36 4.46", true},
        {"Body 0.00 -0.25 3.36", false},      // a number missing
        {"Body 0 0 0 1", false},              // no width
        {"Body 0 0 1 -1", false},             // negative height
        {"Body x 0 1 1", false},              // not a number
        {"/etc/Body 0 0 1 1", false},         // an absolute name
    };
    for (const Case& c : pieceLines) {
        SCOPED_TRACE(c.line);
        MonsterLayout m;
        m.name = "Test";
        EXPECT_EQ(MonsterLayout::ParsePieces(c.line, m), c.kept);
        EXPECT_EQ(m.pieces.size(), c.kept ? 1u : 0u);
    }
    MonsterLayout m;
    EXPECT_TRUE(MonsterLayout::ParsePieces("Top 0 2 3 1.6\r\nmouth 0 -0.8 0.9 0.6\r\n", m));
    ASSERT_TRUE(m.mouth.has_value());
    EXPECT_FLOAT_EQ(m.mouth->size.x, 0.9f);
    EXPECT_EQ(m.pieces.size(), 1u);
}

TEST_F(MonsterAssetsTest, EverySoundDecodesAndPeaksNearMinusThreeDecibels) {
    int checked = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(TUMS_SOURCE_DIR "/assets/games/monster")) {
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
        EXPECT_LT(c->length(), 4.0f);  // short, for small listeners
        ++checked;
    }
    EXPECT_GE(checked, 4 * 6 + 4 * 5);
}

}  // namespace
