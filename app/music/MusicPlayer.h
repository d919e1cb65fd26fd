#pragma once
// MusicPlayer: the "MusicPlayer" scene's player. It plays the song the opening cell left in
// DataManager (musicID: the content address of a streamed song, or "file://" + the path of a
// downloaded one), shows its picture and title, moves the visualiser bars from the audio output,
// and walks the catalog loader's current song list with next and previous (wrapping round at
// both ends), moving on by itself 0.5 s before a song ends.
//
// - The song streams ("DownloadAudio"): it starts playing once a tenth of the file is in
//   (checked every 0.1 s) while the rest arrives. A song that cannot be played (missing, not a
//   WAV, damaged, a header promising more than the file holds) logs "Error playing music: "
//   with the reason; the player then waits without a clip and every button still works.
// - Sampling ("StartWaveVisualizer"): every 0.1 s one output sample of channel 0 per bar gives
//   each bar its target height ((sample + extraOffset) × 0.5, held between the bar's min and
//   max); every frame while playing the bars ease toward their targets. Paused, they stand.
//   The bars' samples lie kSampleStride output samples apart, so that they spread over a few
//   milliseconds of the wave instead of standing at one point of it.
// - The title: the shared title at once, then the current language's entry of each description
//   the hub announces (any description fetched while the player is open sets it).
// - Lyrics: when the song has a lyrics file beside it (its address with ".wav" replaced by
//   "_lyrics.txt"), the karaoke line shows them, its clock fed from the play position.
// - The position slider follows playback (seconds) except while a finger holds it; the time
//   label shows "m:ss".
// - Usage: listening time is measured from the moment a fetched song starts playing (and from
//   the app's return to the foreground) and reported as "music" under the shared title when a
//   scene change is requested, on next (also the automatic one) and when the app goes to the
//   background. A start is reported once: a second end without a new start adds nothing.
// Thread: main thread only. Ownership: knows the scene's objects by Ref; owns the running
// request (its download handler belongs to the request).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
class Sprite;
class Texture2D;
class WebRequest;
namespace ui {
class Image;
class RawImage;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace app {

class AWSHandler;
class Karaoke;
class Localizer;
class SoundWaveVisualizer;
class StreamingAudioHandler;

class MusicPlayer : public engine::Behaviour {
public:
    static constexpr const char* kDownloadRoutine = "DownloadAudio";
    static constexpr const char* kSamplingRoutine = "StartWaveVisualizer";
    static constexpr const char* kThumbnailRoutine = "GetThumbnail";
    static constexpr const char* kLyricsRoutine = "GetLyrics";
    static constexpr const char* kUsageType = "music";
    static constexpr float kCheckSeconds = 0.1f;
    static constexpr float kStartFraction = 0.1f;
    static constexpr float kEndLead = 0.5f;
    static constexpr float kSkipSeconds = 0.1f;
    static constexpr int kWaveStyles = 2;
    // What the sampling counts as sound rather than silence (for the first-sound log line).
    static constexpr float kSilence = 0.01f;
    static constexpr size_t kSampleStride = 32;

    // --- Scene objects and settings ---
    std::string musicPath;
    engine::Ref<engine::ui::RawImage> songThumb;
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Image> playButton;
    std::shared_ptr<engine::Sprite> playSprite;
    std::shared_ptr<engine::Sprite> pauseSprite;
    engine::Ref<engine::ui::Text> timeDisplay;
    bool isScrubbing = false;
    engine::Ref<engine::ui::Slider> scrubberSlider;
    std::vector<float> samples;
    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<engine::Ref<SoundWaveVisualizer>> allBars;
    std::vector<float> waveNr;
    float lerpSpeed = 10.0f;
    float extraOffset = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> waveTypes;
    engine::Ref<engine::GameObject> infoBox;  // the notice box, looked up at start, not used
    std::int32_t wavesTypeIndex = 0;
    std::int32_t listIndex = -1;
    engine::Ref<AWSHandler> awsHandler;
    engine::Ref<Localizer> localizer;
    engine::Ref<Karaoke> karaoke;
    std::shared_ptr<engine::WebRequest> www;
    StreamingAudioHandler* dha = nullptr;  // belongs to www; valid while www is held
    float totalLenght = 0.0f;

    // Bound to the scene's buttons and slider.
    void TogglePlay();
    void NextSong();
    void PreviousSong();
    void SkipForward();
    void Rewind();
    void JumpTo(float time);
    void StartScrubbing();
    void StopScrubbing();
    void ChangeWaves();
    void ShowCredits();

    void PlaySong();
    void OnDownloadedDescription(const std::vector<std::string>& descData);
    void LoadThumbnailImageFromDisk(const std::string& imagePath);
    engine::Routine GetImageFromDisk(std::string path);

    // Where a song's lyrics would lie: its address with ".wav" replaced by "_lyrics.txt".
    static std::string LyricsAddress(const std::string& songAddress);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine DownloadAudio();
    engine::Routine StartWaveVisualizer();
    engine::Routine GetThumbnail(std::string address, std::string imageKey);
    engine::Routine GetLyrics(std::string address);
    void StartDownload();
    void LoadSongAtIndex();
    void CollectBars();
    void ShowWaveType(int index);
    void MoveBars();
    void FollowPlayback();
    void EndListening();
    void ReleaseDownload();
    void OnStreamEnded(engine::WebRequest& request);
    void OnLoadScene(const std::string& sceneName);
    void ShowPlaying(bool playing);
    void SetPosition(float seconds);

    std::vector<float> window_;  // the newest output, kSampleStride samples per bar
    bool subscribed_ = false;
    bool clipGiven_ = false;     // the running download's clip went to the source
    bool soundHeard_ = false;    // the first sound of this song was logged
    std::int64_t song_ = 0;      // counts songs loaded, so late answers for an earlier song are dropped
};

}  // namespace app
