#pragma once
// SoundLoader: sound clips from the app's assets by resource path without extension
// ("Sounds/UI/UISound3", "Logo/Sounds/PopZ"): the WAV file under the assets root, decoded whole.
// A missing or unreadable file logs a warning and gives null, and the app goes on silently.
// Thread: main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace app {

class SoundLoader {
public:
    static constexpr int kInterfaceSoundCount = 9;  // UISound0..UISound8
    static constexpr const char* kMenuClickPath = "Sounds/UI/Click_on_icon_main_menu";

    static std::shared_ptr<engine::AudioClip> LoadSound(const std::string& resourcePath);
    // UISound0..UISound8 at indices 0..8, then the menu click; a missing file
    // leaves a null slot, so the other sounds keep their indices.
    static std::vector<std::shared_ptr<engine::AudioClip>> LoadInterfaceSounds();
};

}  // namespace app
