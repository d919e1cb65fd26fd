#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// The effects that tools/sounds/make_sounds.py writes into assets/: they must load through our
// own parser, stay short and small, peak near -3 dBFS and start and end at silence.
TEST(ShippedSounds, LoadAndKeepTheirLevels) {
    std::vector<std::string> names = {"Logo/Sounds/Ballong3", "Logo/Sounds/Zembrio", "Logo/Sounds/F-hopp1",
                                      "Logo/Sounds/F-hopp2", "Logo/Sounds/PopZ", "Logo/Sounds/KlockspelBlomma1",
                                      "Sounds/UI/Click_on_icon_main_menu"};
    for (int i = 0; i <= 8; ++i) names.push_back("Sounds/UI/UISound" + std::to_string(i));
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::LoadWavFile(std::string(TUMS_SOURCE_DIR) + "/assets/" + name + ".wav");
        ASSERT_TRUE(clip) << clip.error();
        const auto& c = *clip;
        EXPECT_EQ(c->frequency(), 44100);
        EXPECT_LT(c->length(), 1.2f);
        std::vector<float> data(static_cast<size_t>(c->samples() * c->channels()));
        c->GetData(data, 0);
        double peak = 0, sum = 0;
        for (float s : data) {
            peak = std::max(peak, double(std::abs(s)));
            sum += s;
        }
        EXPECT_NEAR(20 * std::log10(peak), -3.0, 0.1);
        EXPECT_LT(std::abs(sum / double(data.size())), 0.002);  // no DC offset
        EXPECT_LT(std::abs(data.front()), 0.001f);
        EXPECT_LT(std::abs(data.back()), 0.001f);
    }
}

}  // namespace
}  // namespace engine
