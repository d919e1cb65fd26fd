#pragma once
// VideoPlayer: plays a video file or stream (H.264/AAC MP4 and whatever else libav* reads) on a
// scene object — into a texture (shown by a RawImage), or behind everything a camera draws.
//
// Source: `url` (http://, https://, file://, or a plain path) or, when url is empty, `path`.
// Prepare() opens it on worker threads and returns at once; `prepareCompleted` fires on the
// main thread once the first picture is in the texture. Play() prepares first when needed.
// Changing the source stops the player (the next Prepare/Play opens the new one).
// Errors (a damaged file, a text file named .mp4, HTTP 404, ...) fire `errorReceived` with a
// clear message and log "VideoPlayer: <message> (<source>)"; the player goes back to idle and
// the app goes on. Addresses are logged without query string or credentials. A video whose
// sound track is missing or unplayable plays silently.
//
// Clock: with a sound track (and an AudioEngine) the sound is the clock — the picture shown is
// the latest one due at the time of the sound being heard, and it waits when sound is late.
// When the sound ends before the picture, or cannot be played, the frame clock carries on.
// Without sound, the unscaled frame clock (headless: exactly the fixed step) drives it.
// Decoding runs on worker threads into a bounded queue; in window runs the main thread only
// picks the picture due and hands it to the texture, never waiting for a decoder, and late
// pictures are passed over. Headless runs show every one: when the next picture is not decoded
// yet the clock (and the sound) holds for that frame — after waiting a few milliseconds for it
// rather than spinning frames — so a test or a screenshot has one right answer.
//
// Time and frame: time() in seconds from the start, frame() the number of the picture shown
// (-1 before anything is prepared; frameCount() is 0 then too). SetTime/SetFrame seek, also
// while paused (the new picture shows, then `seekCompleted`) and before preparing (it opens
// there). The end of the video fires `loopPointReached` (the end-reached notice); with
// isLooping it starts over (and fires again at each end), otherwise it stops there showing the
// last picture (Play starts over from the beginning).
//
// A file another request is still writing: set `sourceIsGrowing` before Prepare, and
// MarkSourceComplete() once the writer is done (or set `expectedSourceBytes` when the size is
// known). Until then reads at its end wait for more instead of ending; a writer silent for
// `growTimeout` seconds ends it there.
//
// Render modes: TargetTexture fills `targetTexture` (made at the video's size when null or empty;
// a non-empty one keeps its size and the picture is scaled into it). To show the video in a
// RawImage, give the player and the RawImage the same texture — an empty Texture2D::Create(0, 0)
// takes the video's size. CameraFarPlane draws behind everything `targetCamera` (or
// Camera::main()) shows: a child sprite of the camera at its far plane on the lowest sorting
// layer, fitted as `aspectRatio` says (another camera drawing the same layer sees it too).
// APIOnly only fills texture(). texture() is the texture in use in any mode.
//
// Sound: `audioOutputMode` Mixer plays the track through the mixer into `outputAudioMixerGroup`
// (none: Master) at SetDirectAudioVolume/SetDirectAudioMute; None leaves it unread.
// `playbackSpeed` (0.25–4) speeds up the clock and the sound (its pitch too).
//
// Thread: main thread only; notices arrive on the main thread, in Update (a listener may stop,
// seek or replace the source). Ownership: shares its textures; owns its worker threads
// (destroying or stopping the player mid-decode stops and joins them; a player still opening an
// address leaves its threads to finish on their own, so a slow name lookup never holds a frame).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioMixerTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

class VideoPipeline;
class SpriteRenderer;
struct VideoFrame;

enum class VideoRenderMode { CameraFarPlane, TargetTexture, APIOnly };
enum class VideoAspectRatio { NoScaling, FitInside, FitOutside, Stretch };
enum class VideoAudioOutputMode { None, Mixer };

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Source.
    std::string url;
    std::string path;
    bool sourceIsGrowing = false;
    int64_t expectedSourceBytes = 0;
    float growTimeout = 20.0f;
    void MarkSourceComplete();

    // Settings.
    bool playOnAwake = true;
    bool isLooping = false;
    float playbackSpeed = 1.0f;
    VideoRenderMode renderMode = VideoRenderMode::TargetTexture;
    std::shared_ptr<Texture2D> targetTexture;
    Ref<Camera> targetCamera;
    float targetCameraAlpha = 1.0f;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitInside;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Mixer;
    AudioMixerGroup outputAudioMixerGroup;

    // Control.
    void Prepare();
    void Play();
    void Pause();
    void Stop();
    void SetTime(double seconds);
    void SetFrame(int64_t frame);

    // State.
    bool isPrepared() const { return phase_ == Phase::Prepared; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const;
    int64_t frame() const;
    int64_t frameCount() const;
    double frameRate() const;
    double length() const;
    int width() const;
    int height() const;
    bool hasAudio() const;
    const std::shared_ptr<Texture2D>& texture() const;

    // Sound level of the track (track 0; the only one played).
    void SetDirectAudioVolume(int track, float volume);
    float GetDirectAudioVolume(int track) const { return track == 0 ? volume_ : 0.0f; }
    void SetDirectAudioMute(int track, bool mute);
    bool GetDirectAudioMute(int track) const { return track == 0 && mute_; }

    // Playback figures, for tests and benchmarks: pictures shown, pictures passed over because
    // they were late, and the time of the sound heard minus the time of the picture shown
    // (seconds; the frame clock's time for a video without sound).
    int64_t framesPresented() const { return framesPresented_; }
    int64_t framesDropped() const { return framesDropped_; }
    double audioVideoDrift() const;

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&> seekCompleted;
    Event<VideoPlayer&, const std::string&> errorReceived;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, Preparing, Prepared };
    enum class Notice { None, Prepared, LoopPoint, SeekDone };

    std::string SourceKey() const;
    void Open();
    void Close();
    void Fail(const std::string& message);
    Notice PollPreparing();
    void OnOpened();
    bool TakeFirstPicture();
    void SetPending(double time, int64_t index);
    void Seek(double time, int64_t index);
    void StartSound();
    void ApplySoundSettings(bool force);
    bool UsesAudioClock() const;
    void AdvanceClock();
    bool HoldForPicture();
    bool PresentDue();
    void Present(VideoFrame& frame);
    bool ReachedEnd() const;
    Notice HandleEnd();
    Texture2D* OutputTexture();
    void UpdateFarPlane();
    void RemoveFarPlane();
    void Raise(Notice notice);

    Phase phase_ = Phase::Idle;
    std::unique_ptr<VideoPipeline> pipeline_;
    std::string openedKey_;
    std::string displayName_;
    bool infoSeen_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool pendingStart_ = false;  // SetTime/SetFrame before preparation finished
    double pendingStartTime_ = 0;
    int64_t pendingStartIndex_ = 0;

    int serial_ = 0;
    bool awaitingFrame_ = true;  // the first picture of the current serial is not shown yet
    double targetTime_ = 0;
    int64_t targetIndex_ = 0;
    bool videoEnded_ = false;    // the current serial's end-of-stream is at the head of the queue
    double clock_ = 0;
    bool wallClock_ = false;     // this serial plays by the frame clock (no sound, or sound gave out)
    double lastSoundClock_ = -1;
    std::chrono::steady_clock::time_point soundMovedAt_;  // a real device moves in blocks
    bool heldForPicture_ = false;  // headless: the clock waits for the next picture

    int64_t shownIndex_ = -1;
    double shownTime_ = 0;
    int64_t framesPresented_ = 0;
    int64_t framesDropped_ = 0;

    float volume_ = 1.0f;
    bool mute_ = false;
    VoiceSettings sentSettings_;
    bool soundStarted_ = false;

    std::shared_ptr<Texture2D> ownTexture_;
    Ref<GameObject> farPlane_;
    Ref<SpriteRenderer> farSprite_;
};

}  // namespace engine
