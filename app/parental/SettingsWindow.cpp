#include "app/parental/SettingsWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/PlayerPrefs.h"

namespace app {

namespace {
float StoredLevel(const char* key) {
    const float stored = engine::PlayerPrefs::GetFloat(key, 1.0f);
    if (!std::isfinite(stored)) return 1.0f;  // a damaged value must not silence the app
    return std::clamp(stored, 0.0f, 1.0f);
}
}  // namespace

float SettingsWindow::GetStoredSfxLevel() { return StoredLevel(sfxLevelPPKey); }

float SettingsWindow::GetStoredMusicLevel() { return StoredLevel(musicLevelPPKey); }

}  // namespace app
