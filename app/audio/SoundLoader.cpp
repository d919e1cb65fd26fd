/*
 * Turns resource paths into decoded clips, reporting a failure as a warning and a null clip.
 */
#include "app/audio/SoundLoader.h"

#include <array>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

using namespace engine;

namespace app {

std::shared_ptr<AudioClip> SoundLoader::LoadSound(const std::string& resourcePath) {
    static constexpr std::array<std::string_view, 1> kWav = {".wav"};
    // The path comes without an extension, so the one accepted here is passed to the search
    // separately.
    const auto file = Resources::Find(resourcePath, kWav);
    if (!file) {
        Debug::LogWarning("SoundLoader: no sound at " + resourcePath);
        return nullptr;
    }
    auto clip = AudioClip::LoadWavFile(file->string());
    if (!clip) {
        // A file that exists but cannot be decoded gets its own warning, with the decoder's
        // reason.
        Debug::LogWarning("SoundLoader: cannot read " + resourcePath + ": " + clip.error());
        return nullptr;
    }
    return *clip;
}

std::vector<std::shared_ptr<AudioClip>> SoundLoader::LoadInterfaceSounds() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < kInterfaceSoundCount; ++i) clips.push_back(LoadSound("Sounds/UI/UISound" + std::to_string(i)));
    // Added last, so its index equals kInterfaceSoundCount; changing that count moves the menu
    // click for code that plays it by index.
    clips.push_back(LoadSound(kMenuClickPath));
    return clips;
}

}  // namespace app
