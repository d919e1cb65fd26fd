#pragma once
// SettingsWindow: for now only the stored sound levels that the audio managers apply at start.
// The settings-window component itself (its sliders, which write these keys when the window
// closes, and the rest of the parents' settings) comes with its own issue and extends this class.
//
// Levels are linear 0..1 floats in the preference store; a missing key reads as 1, and a stored
// value outside 0..1 is clamped (1.7 reads as 1, -0.2 as 0).
// Thread: main thread only (the preference store).
namespace app {

class SettingsWindow {
public:
    static constexpr const char* sfxLevelPPKey = "SFX_LEVEL_PPKEY";
    static constexpr const char* musicLevelPPKey = "MUSIC_LEVEL_PPKEY";

    static float GetStoredSfxLevel();
    static float GetStoredMusicLevel();
};

}  // namespace app
