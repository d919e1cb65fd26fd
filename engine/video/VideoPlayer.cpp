/*
 * Plays a video as a component: Update takes it from Idle through Preparing to Prepared, then
 * advances a playback clock and puts the picture due by that clock into a texture. A new position
 * goes through Seek, which takes a new serial and sets awaitingFrame_; TakeFirstPicture clears it
 * once a picture or the end mark of that serial arrives. Positions set before the video has opened
 * are kept and applied by OnOpened. The clock follows the sound until wallClock_ is set, then
 * frame time. Listeners may stop or move the player, so Update checks its state again after
 * raising events.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <thread>

#include "engine/assets/Sprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/FileUrlReader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/VideoPipeline.h"

namespace engine {
namespace {

// A real device moves its place once per block; between blocks the frame clock fills in, this far.
constexpr double kMaxExtrapolation = 0.06;
// Headless runs wait this long within a frame for a picture the clock is holding for.
constexpr auto kHeadlessPictureWait = std::chrono::milliseconds(20);

// Null without an initialised audio engine; Open then builds the pipeline without sound and the
// frame clock drives the picture.
AudioMixer* Mixer() {
    AudioEngine* audio = AudioEngine::Current();
    return audio && audio->initialised() ? &audio->mixer() : nullptr;
}

bool Headless() {
    Engine* engine = Engine::Get();
    return engine && engine->headless();
}

bool RealAudioDevice() {
    AudioEngine* audio = AudioEngine::Current();
    return audio && audio->initialised() && audio->nullDevice() == nullptr;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An address for log lines: no credentials, no query string (it may hold a signature).
std::string DisplayName(const std::string& address) {
    std::string out = address.substr(0, address.find_first_of("?#"));
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t hostStart = scheme + 3;
        const size_t pathStart = out.find('/', hostStart);
        // The search runs backwards from the start of the path, so an '@' inside the path stays,
        // and of several before it the last one ends the credentials.
        const size_t at = out.rfind('@', pathStart == std::string::npos ? out.size() : pathStart);
        if (at != std::string::npos && at >= hostStart) out.erase(hostStart, at + 1 - hostStart);
    }
    return out;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() { Close(); }

// The url wins over the path, and the prefixes keep equal text in the two fields apart. Open
// stores the key in openedKey_; a later difference means that the source was changed and the
// player has to close.
std::string VideoPlayer::SourceKey() const {
    if (!url.empty()) return "url:" + url;
    if (!path.empty()) return "path:" + path;
    return {};
}

// ---- control ------------------------------------------------------------------------------------

void VideoPlayer::Prepare() {
    if (phase_ != Phase::Idle && SourceKey() != openedKey_) Close();
    if (phase_ == Phase::Idle) Open();
}

void VideoPlayer::Play() {
    Prepare();
    if (phase_ == Phase::Idle) return;  // it failed at once
    // A finished video starts over. Seek clears ended_ and sets awaitingFrame_, so the sound is
    // not started below but by Update, once the first picture is there.
    if (phase_ == Phase::Prepared && ended_) Seek(0, 0);
    playing_ = true;
    paused_ = false;
    heldForPicture_ = false;
    if (phase_ == Phase::Prepared && !awaitingFrame_) StartSound();
}

void VideoPlayer::Pause() {
    // Pausing an idle player opens it, so it ends up prepared with its first picture shown but
    // does not run.
    Prepare();
    if (phase_ == Phase::Idle) return;
    playing_ = false;
    paused_ = true;
    heldForPicture_ = false;
    if (pipeline_) {
        pipeline_->PublishClock(-1);
        if (AudioBridge* sound = pipeline_->audio()) sound->Pause();
    }
}

void VideoPlayer::Stop() { Close(); }

// A value of -1 marks the half that was not given; OnOpened works it out from the other one. A
// later call replaces an earlier one.
void VideoPlayer::SetPending(double time, int64_t index) {
    pendingStart_ = true;
    pendingStartTime_ = time;
    pendingStartIndex_ = index;
}

void VideoPlayer::SetTime(double seconds) {
    seconds = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    // A new source set just before: the position is for it, not for the old one.
    if (phase_ != Phase::Idle && SourceKey() != openedKey_) Close();
    if (!infoSeen_) return SetPending(seconds, -1);
    if (length() > 0) seconds = std::min(seconds, length());
    // The small addition makes up for rounding: 0.29 s at 100 fps multiplies to
    // 28.999999999999996, which would become frame 28 instead of 29.
    int64_t index = static_cast<int64_t>(std::floor(seconds * frameRate() + 1e-6));
    // The very end belongs to the last picture: 10 s at 30 fps gives 300, which becomes 299 in a
    // video of 300 frames. A count of 0 sets no limit.
    if (frameCount() > 0) index = std::min(index, frameCount() - 1);
    Seek(seconds, index);
}

void VideoPlayer::SetFrame(int64_t frame) {
    frame = std::max<int64_t>(0, frame);
    if (phase_ != Phase::Idle && SourceKey() != openedKey_) Close();
    if (!infoSeen_) return SetPending(-1, frame);
    if (frameCount() > 0) frame = std::min(frame, frameCount() - 1);
    Seek(static_cast<double>(frame) / frameRate(), frame);
}

void VideoPlayer::MarkSourceComplete() {
    sourceIsGrowing = false;  // a later Prepare reads it as a plain file
    if (pipeline_) pipeline_->MarkSourceComplete();
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    // Only track 0 exists here; other tracks are ignored. The value reaches the mixer through
    // ApplySoundSettings, at the next Update of a prepared video or when the sound starts.
    if (track == 0) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (track == 0) mute_ = mute;
}

// ---- state --------------------------------------------------------------------------------------

double VideoPlayer::time() const {
    if (!infoSeen_) return pendingStart_ && pendingStartTime_ >= 0 ? pendingStartTime_ : 0.0;
    if (awaitingFrame_) return targetTime_;
    return length() > 0 ? std::clamp(clock_, 0.0, length()) : std::max(0.0, clock_);
}

// Before opening, this returns a position set by SetFrame, but stays at -1 for one set by SetTime,
// as the frame rate is not known yet. During a seek it is the target, not the picture still on
// screen.
int64_t VideoPlayer::frame() const {
    if (!infoSeen_) return pendingStart_ && pendingStartIndex_ >= 0 ? pendingStartIndex_ : -1;
    return awaitingFrame_ ? targetIndex_ : shownIndex_;
}

// infoSeen_ is set only while a pipeline exists and Close clears both, so these getters need no
// null check of their own.
int64_t VideoPlayer::frameCount() const { return infoSeen_ ? pipeline_->info().frameCount : 0; }
double VideoPlayer::frameRate() const { return infoSeen_ ? pipeline_->info().frameRate : 0.0; }
double VideoPlayer::length() const { return infoSeen_ ? pipeline_->info().length : 0.0; }
int VideoPlayer::width() const { return infoSeen_ ? pipeline_->outputWidth() : 0; }
int VideoPlayer::height() const { return infoSeen_ ? pipeline_->outputHeight() : 0; }
bool VideoPlayer::hasAudio() const { return infoSeen_ && pipeline_->info().hasAudio; }

const std::shared_ptr<Texture2D>& VideoPlayer::texture() const {
    return renderMode == VideoRenderMode::TargetTexture ? targetTexture : ownTexture_;
}

// Positive when the clock is ahead of the picture on screen. While a picture is up, the value
// normally grows to about one frame duration before the next one replaces it.
double VideoPlayer::audioVideoDrift() const {
    if (!pipeline_ || shownIndex_ < 0) return 0.0;
    // The sound heard whenever there is sound, also once the frame clock has taken over.
    AudioBridge* sound = infoSeen_ ? pipeline_->audio() : nullptr;
    const double clock = sound && soundStarted_ ? sound->clock() : clock_;
    return clock - shownTime_;
}

// ---- opening and closing ------------------------------------------------------------------------

void VideoPlayer::Open() {
    VideoSource source;
    const std::string shown = !url.empty() ? url : path;
    displayName_ = DisplayName(shown);
    openedKey_ = SourceKey();
    if (!url.empty()) {
        const std::string lower = Lower(url.substr(0, 8));
        if (lower.rfind("file:", 0) == 0) {
            auto local = FileUrlReader::PathFromUrl(url);
            if (!local) return Fail("bad address: " + local.error());
            source.path = *local;
        } else if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) {
            source.address = url;
        } else if (url.find("://") == std::string::npos) {
            source.path = url;  // a plain path given as the address
        } else {
            return Fail("unsupported address (http, https and file only)");
        }
    } else if (!path.empty()) {
        source.path = path;
    } else {
        return Fail("no source set");
    }
    source.growth = {sourceIsGrowing, expectedSourceBytes, std::max(0.1, static_cast<double>(growTimeout))};
    source.displayName = displayName_;

    PipelineOptions options;
    AudioMixer* mixer = Mixer();
    options.audio = audioOutputMode == VideoAudioOutputMode::Mixer && mixer;
    if (mixer) options.audioRate = mixer->sampleRate();
    // A target texture that already has a size makes the decoder scale to it, so the texture keeps
    // its dimensions and Present can swap buffers instead of replacing the image.
    if (renderMode == VideoRenderMode::TargetTexture && targetTexture && targetTexture->width() > 0 &&
        targetTexture->height() > 0)
        options.output = {targetTexture->width(), targetTexture->height()};
    pipeline_ = std::make_unique<VideoPipeline>(std::move(source), options);
    phase_ = Phase::Preparing;
    infoSeen_ = false;
    ended_ = false;
    shownIndex_ = -1;
    shownTime_ = 0;
    clock_ = 0;
    soundStarted_ = false;
}

void VideoPlayer::Close() {
    // Before the video has opened the main thread has not touched its sound, so the threads may
    // finish on their own (a name lookup cannot be interrupted); afterwards they are joined here.
    if (pipeline_ && !infoSeen_) VideoPipeline::DestroyInBackground(std::move(pipeline_));
    pipeline_.reset();
    phase_ = Phase::Idle;
    openedKey_.clear();
    infoSeen_ = false;
    playing_ = paused_ = ended_ = false;
    // Close also forgets a stored start position. SetTime and SetFrame therefore close for a
    // changed source before they call SetPending, not after.
    pendingStart_ = false;
    awaitingFrame_ = true;
    videoEnded_ = false;
    soundStarted_ = false;
    clock_ = 0;
    shownIndex_ = -1;
}

// The listeners run last, when the player is already Idle, so they may set another source and play
// it. The message must not point into the pipeline, which Close gives up first; the pipeline's
// error() returns a copy.
void VideoPlayer::Fail(const std::string& message) {
    Debug::LogError("VideoPlayer: " + message + " (" + (displayName_.empty() ? "no source" : displayName_) + ")");
    Close();
    errorReceived.Invoke(*this, message);
}

VideoPlayer::Notice VideoPlayer::PollPreparing() {
    if (Headless()) pipeline_->WaitWhileOpening(kHeadlessPictureWait);
    switch (pipeline_->state()) {
        case VideoPipeline::State::Opening: return Notice::None;
        case VideoPipeline::State::Failed: Fail(pipeline_->error()); return Notice::None;
        case VideoPipeline::State::Ready: break;
    }
    if (!infoSeen_) OnOpened();
    if (AudioBridge* sound = pipeline_->audio()) sound->Pump();
    if (!TakeFirstPicture()) return Notice::None;
    // The end mark came without any picture although the start was frame 0. With a later start
    // position the same result only means that nothing lies beyond it, which is no failure.
    if (shownIndex_ < 0 && targetIndex_ == 0) {
        // It opened, but not one of its pictures could be decoded (damaged data).
        Fail("not a playable video (none of its pictures can be decoded)");
        return Notice::None;
    }
    phase_ = Phase::Prepared;
    // A Play during opening only set playing_; its sound starts here, together with the first
    // picture.
    if (playing_) StartSound();
    return Notice::Prepared;
}

// The first picture of a new position (opening or a seek): false while it is not decoded yet.
bool VideoPlayer::TakeFirstPicture() {
    FrameQueue& frames = pipeline_->frames();
    auto head = frames.Peek(serial_);
    if (!head && Headless() && frames.WaitForFrame(serial_, kHeadlessPictureWait)) head = frames.Peek(serial_);
    if (!head) return false;
    if (head->endOfStream) {
        videoEnded_ = true;  // nothing to show from there (a position past the last picture)
    } else {
        VideoFrame first;
        if (!frames.Pop(serial_, first)) return false;
        Present(first);
    }
    awaitingFrame_ = false;
    // The clock starts at the requested time, not at the picture's: SetTime(1.02) at 25 fps shows
    // frame 25, whose time is 1.00, while the clock begins at 1.02.
    clock_ = targetTime_;
    return true;
}

void VideoPlayer::OnOpened() {
    infoSeen_ = true;
    const MediaInfo& info = pipeline_->info();
    wallClock_ = pipeline_->audio() == nullptr;
    // Without a stored position no seek is needed, as the pipeline already reads serial 0 from the
    // start. The sound still has to be told about that serial, which Seek would otherwise do.
    if (!pendingStart_) {
        serial_ = 0;
        targetTime_ = 0;
        targetIndex_ = 0;
        awaitingFrame_ = true;
        videoEnded_ = false;
        if (AudioBridge* sound = pipeline_->audio()) sound->BeginSerial(0, 0.0);
        return;
    }
    pendingStart_ = false;
    double time = pendingStartTime_;
    int64_t index = pendingStartIndex_;
    // Fills in the missing half: frame 75 at 25 fps becomes 3.0 s, and 3.0 s becomes frame 75.
    if (time < 0) time = static_cast<double>(index) / info.frameRate;
    if (index < 0) index = static_cast<int64_t>(std::floor(time * info.frameRate + 1e-6));
    if (info.length > 0) time = std::min(time, info.length);
    if (info.frameCount > 0) index = std::min(index, info.frameCount - 1);
    Seek(time, index);
}

// ---- seeking and the clock ----------------------------------------------------------------------

void VideoPlayer::Seek(double time, int64_t index) {
    serial_ = pipeline_->Seek(time, index);
    awaitingFrame_ = true;
    targetTime_ = time;
    targetIndex_ = index;
    videoEnded_ = false;
    ended_ = false;
    clock_ = time;
    soundStarted_ = false;
    // Chosen afresh for each position: after a seek back, the sound leads again even if the frame
    // clock had taken over near the end.
    wallClock_ = pipeline_->audio() == nullptr;
    lastSoundClock_ = -1;
    heldForPicture_ = false;
    // Withdraws the clock of the old position. After a jump backwards the decoder would otherwise
    // take the new pictures for late ones.
    pipeline_->PublishClock(-1);
}

void VideoPlayer::StartSound() {
    AudioBridge* sound = pipeline_ ? pipeline_->audio() : nullptr;
    if (!sound) return;
    // Forced, this only refreshes sentSettings_ and sends nothing, because Play passes the
    // settings on in the next line.
    ApplySoundSettings(true);
    sound->Play(sentSettings_);
    // Runs once per position. Resuming after a pause skips it and keeps lastSoundClock_, so the
    // clock moves on only when the sound passes the place it had reached.
    if (!soundStarted_) {
        soundStarted_ = true;
        lastSoundClock_ = -1;
        soundMovedAt_ = std::chrono::steady_clock::now();
    }
    if (!wallClock_ && !sound->voiceStarted()) {
        // The mixer had no voice for it (all busy): the picture goes on by the frame clock.
        Debug::LogWarning("VideoPlayer: no voice free for the sound of " + displayName_ + "; the picture plays on");
        wallClock_ = true;
    }
}

void VideoPlayer::ApplySoundSettings(bool force) {
    VoiceSettings s;
    s.volume = mute_ ? 0.0f : volume_;
    // AdvanceClock limits the speed to the same range; the two must stay equal or the picture
    // would run at another speed than the sound.
    s.pitch = std::clamp(playbackSpeed, 0.25f, 4.0f);
    s.group = outputAudioMixerGroup;
    s.loop = true;
    const bool changed = s.volume != sentSettings_.volume || s.pitch != sentSettings_.pitch || s.group != sentSettings_.group;
    sentSettings_ = s;
    if (!force && changed && pipeline_)
        if (AudioBridge* sound = pipeline_->audio()) sound->SetSettings(s);
}

bool VideoPlayer::UsesAudioClock() const {
    AudioBridge* sound = pipeline_ ? pipeline_->audio() : nullptr;
    return sound && soundStarted_ && !wallClock_;
}

void VideoPlayer::AdvanceClock() {
    const double speed = std::clamp(playbackSpeed, 0.25f, 4.0f);
    // Uses unscaled time, so the game's time scale does not change the playback speed.
    const double step = static_cast<double>(Time::unscaledDeltaTime) * speed;
    if (!UsesAudioClock()) {
        clock_ += step;
        return;
    }
    AudioBridge* sound = pipeline_->audio();
    if (sound->drained()) {
        wallClock_ = true;  // the sound ended before the picture: the frame clock carries on
        clock_ += step;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const double heard = sound->clock();
    if (heard > lastSoundClock_) {
        lastSoundClock_ = heard;
        soundMovedAt_ = now;
        // The clock must not run backwards: if it was extrapolated to 1.05 and the sound now
        // reports 1.04, it stays at 1.05 until the sound has passed it.
        clock_ = std::max(clock_, heard);
        return;
    }
    if (sound->bufferedFrames() == 0 && pipeline_->soundStarved()) {
        // Not a slow download (then the picture waits with the sound): the reader is seconds of
        // picture ahead and no sound came with them.
        Debug::LogWarning("VideoPlayer: the sound of " + displayName_ + " ends before its picture; the picture plays on");
        wallClock_ = true;
        clock_ += step;
        return;
    }
    if (RealAudioDevice() && sound->bufferedFrames() > 0) {
        const double since = std::chrono::duration<double>(now - soundMovedAt_).count();
        // With the sound last heard at 2.00 and 30 ms gone, the clock reads 2.03 at normal speed
        // and 2.06 at double speed. After 60 ms it stands still until the sound moves, so a
        // stalled device cannot let the picture run away.
        clock_ = std::max(clock_, heard + std::min(since, kMaxExtrapolation) * speed);
    } else if (Headless() && sound->bufferedFrames() == 0) {
        // Headless: the clock holds until the sound decoder catches up; let it have the CPU
        // rather than spinning frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Shows the newest picture that is due and drops older ones. With the clock at 1.00 and pictures
// at 0.92, 0.96, 1.00 and 1.04 queued, it drops two, shows 1.00 and leaves 1.04 for later. The end
// mark stays in the queue and only sets videoEnded_.
bool VideoPlayer::PresentDue() {
    FrameQueue& frames = pipeline_->frames();
    VideoFrame due;
    bool have = false;
    while (auto head = frames.Peek(serial_)) {
        if (head->endOfStream) {
            videoEnded_ = true;
            break;
        }
        if (head->time > clock_ + 1e-6) break;
        if (have) {
            ++framesDropped_;
            // Its buffer goes back to the queue before Pop fills the same variable with the next
            // picture, so it can be used again.
            frames.Recycle(std::move(due.rgba));
        }
        have = frames.Pop(serial_, due);
    }
    if (have) Present(due);
    return have;
}

void VideoPlayer::Present(VideoFrame& frame) {
    Texture2D* texture = OutputTexture();
    if (texture->width() == frame.width && texture->height() == frame.height && texture->GetPixels().Valid()) {
        // The texture takes the decoded buffer; its old one goes back to the decoder.
        std::swap(texture->EditPixels().rgba, frame.rgba);
        pipeline_->frames().Recycle(std::move(frame.rgba));
    } else {
        // The first picture of a texture without pixels, or one of another size, replaces the
        // whole image. The decoder's buffer moves into it, so there is none to recycle.
        Image image;
        image.width = frame.width;
        image.height = frame.height;
        image.rgba = std::move(frame.rgba);
        (void)texture->SetPixels(std::move(image));
    }
    texture->Apply();
    shownIndex_ = frame.index;
    shownTime_ = frame.time;
    ++framesPresented_;
}

bool VideoPlayer::ReachedEnd() const {
    if (!videoEnded_) return false;
    // The last picture stays up for its full duration: at 25 fps, one shown at 9.96 ends at 10.00.
    // Sound that is still leading the clock must also have drained, or its tail would be cut off.
    if (shownIndex_ >= 0 && clock_ + 1e-6 < shownTime_ + 1.0 / frameRate()) return false;
    AudioBridge* sound = pipeline_->audio();
    return !sound || wallClock_ || !soundStarted_ || sound->drained();
}

VideoPlayer::Notice VideoPlayer::HandleEnd() {
    if (pipeline_->endedEarly())
        Debug::LogWarning("VideoPlayer: " + displayName_ + " ends at " + std::to_string(shownTime_) + " s of " +
                          std::to_string(length()) + " s (the file is cut short)");
    // When looping, the playing state is left as it is, so listeners see a running player and
    // their own Pause or Stop can be told apart afterwards.
    if (isLooping) return Notice::LoopPoint;  // Update starts over once the listeners have run
    playing_ = false;
    paused_ = false;
    ended_ = true;
    pipeline_->PublishClock(-1);
    if (AudioBridge* sound = pipeline_->audio()) sound->Stop();
    return Notice::LoopPoint;
}

// ---- frame hooks --------------------------------------------------------------------------------

void VideoPlayer::Start() {
    if (playOnAwake && phase_ == Phase::Idle && !playing_ && !SourceKey().empty()) Play();
}

void VideoPlayer::Update() {
    if (phase_ != Phase::Idle && SourceKey() != openedKey_) Close();  // the source changed under it
    if (phase_ == Phase::Preparing) return Raise(PollPreparing());
    if (phase_ != Phase::Prepared) return;

    if (std::string error = pipeline_->TakeRuntimeError(); !error.empty()) {
        Debug::LogError("VideoPlayer: " + error + " (" + displayName_ + ")");
        errorReceived.Invoke(*this, error);
        if (phase_ != Phase::Prepared) return;  // a listener stopped it
    }
    // Done every frame, so a change of speed, volume, mute or mixer group is heard during
    // playback; unchanged settings are not sent again.
    ApplySoundSettings(false);
    if (AudioBridge* sound = pipeline_->audio()) sound->Pump();

    // Comes before the check of playing_, so a seek on a paused player still shows its new picture
    // and raises seekCompleted.
    if (awaitingFrame_) {
        if (!TakeFirstPicture()) return;
        if (playing_) StartSound();
        return Raise(Notice::SeekDone);
    }
    if (!playing_) return;
    // The order matters: the clock moves first, HoldForPicture may take it back, PresentDue picks
    // by the result, and only then is it published to the decoder and compared with the end.
    AdvanceClock();
    if (HoldForPicture()) return;
    PresentDue();
    // Headless runs show every picture, so the decoder must not skip late ones.
    pipeline_->PublishClock(Headless() ? -1.0 : clock_);
    if (!ReachedEnd()) return;
    // Kept to notice a listener's seek: that changes serial_, and the restart below must not
    // override the new position.
    const int serial = serial_;
    Raise(HandleEnd());
    // Looping: over again from the start, unless a listener stopped it or moved it elsewhere.
    if (!isLooping || phase_ != Phase::Prepared || serial_ != serial) return;
    if (playing_) Seek(0, 0);
    else ended_ = true;  // paused at the loop point: Play starts over
}

bool VideoPlayer::HoldForPicture() {
    AudioBridge* sound = pipeline_->audio();
    const double next = shownIndex_ >= 0 ? shownTime_ + 1.0 / frameRate() : targetTime_;
    bool missing = false;
    // Only headless runs can hold. The next picture must be due, and the queue must have neither a
    // picture nor an end mark for this serial, even after a short wait.
    if (Headless() && !videoEnded_ && clock_ + 1e-6 >= next) {
        FrameQueue& frames = pipeline_->frames();
        missing = !frames.Peek(serial_) && !frames.WaitForFrame(serial_, kHeadlessPictureWait);
    }
    if (missing) {
        // Headless runs are exact: the clock (and the sound, which is the clock) waits for the
        // decoder instead of passing pictures over.
        clock_ = std::max(std::min(clock_, next), shownIndex_ >= 0 ? shownTime_ : targetTime_);
        if (!heldForPicture_ && sound && soundStarted_) sound->Pause();
        heldForPicture_ = true;
        return true;
    }
    // The wait is over: the sound paused above goes on with its last settings. Play and Pause
    // clear the flag themselves, so a held sound is not resumed against a Pause.
    if (heldForPicture_) {
        heldForPicture_ = false;
        if (sound && soundStarted_) sound->Play(sentSettings_);
    }
    return false;
}

void VideoPlayer::Raise(Notice notice) {
    switch (notice) {
        case Notice::None: break;
        case Notice::Prepared: prepareCompleted.Invoke(*this); break;
        case Notice::LoopPoint: loopPointReached.Invoke(*this); break;
        case Notice::SeekDone: seekCompleted.Invoke(*this); break;
    }
}

void VideoPlayer::LateUpdate() { UpdateFarPlane(); }

void VideoPlayer::OnDisable() {
    Close();
    RemoveFarPlane();
}

void VideoPlayer::OnDestroy() {
    Close();
    RemoveFarPlane();
}

// ---- output -------------------------------------------------------------------------------------

Texture2D* VideoPlayer::OutputTexture() {
    // A reference, so a texture created here for an empty targetTexture is stored in that field,
    // where the owner can pick it up.
    std::shared_ptr<Texture2D>& slot = renderMode == VideoRenderMode::TargetTexture ? targetTexture : ownTexture_;
    if (!slot) slot = Texture2D::Create(pipeline_->outputWidth(), pipeline_->outputHeight(), "VideoPlayer");
    return slot.get();
}

void VideoPlayer::UpdateFarPlane() {
    Camera* camera = targetCamera ? targetCamera.get() : Camera::main();
    if (renderMode != VideoRenderMode::CameraFarPlane || !ownTexture_ || !camera) return RemoveFarPlane();
    if (!farPlane_ || !farSprite_) {
        GameObject* go = GameObject::Create("VideoFarPlane", camera->transform());
        farSprite_ = go->AddComponent<SpriteRenderer>();
        farPlane_ = go;
    }
    GameObject* go = farPlane_.get();
    Transform* t = go->transform();
    // Follows a change of camera; the local position, rotation and scale are set again below.
    if (t->parent() != camera->transform()) t->SetParent(camera->transform(), false);
    SpriteRenderer* sr = farSprite_.get();
    const auto& sprite = sr->sprite;
    // A sprite keeps the rectangle it was made with, so a new one is needed when the texture is
    // another object or has changed its size.
    if (!sprite || sprite->texture != ownTexture_ || sprite->rect.width != static_cast<float>(ownTexture_->width()) ||
        sprite->rect.height != static_cast<float>(ownTexture_->height()))
        sr->sprite = Sprite::Create(ownTexture_);
    if (!sr->sprite) return;
    sr->sortingLayer = INT_MIN;
    sr->sortingOrder = INT_MIN;
    sr->color.a = std::clamp(targetCameraAlpha, 0.0f, 1.0f);
    // Takes the lowest layer this camera draws, so its culling does not hide the plane; if none of
    // the first 31 is drawn, it ends at 31.
    int layer = 0;
    while (layer < 31 && !camera->DrawsLayer(layer)) ++layer;
    go->SetLayer(layer);

    // Fitted to the camera's view, whatever the camera's own scale.
    const float viewH = 2.0f * camera->orthographicSize;
    const float viewW = viewH * camera->aspect();
    const float w0 = sr->sprite->WorldWidth(), h0 = sr->sprite->WorldHeight();
    float sx = 1, sy = 1;
    switch (aspectRatio) {
        case VideoAspectRatio::NoScaling: {
            const float ppu = camera->pixelsPerUnit();
            // Makes one picture pixel cover one camera pixel: a sprite of 100 pixels per unit
            // under a camera showing 50 per unit is scaled by 2.
            sx = sy = ppu > 0 ? sr->sprite->pixelsPerUnit / ppu : 1.0f;
            break;
        }
        // For a 16 x 9 view and a 4 x 3 sprite the ratios are 4 and 3. FitInside takes 3 and gives
        // 12 x 9 with free space at the sides; FitOutside takes 4 and gives 16 x 12, cut at top
        // and bottom.
        case VideoAspectRatio::FitInside: sx = sy = std::min(viewW / w0, viewH / h0); break;
        case VideoAspectRatio::FitOutside: sx = sy = std::max(viewW / w0, viewH / h0); break;
        case VideoAspectRatio::Stretch:
            sx = viewW / w0;
            sy = viewH / h0;
            break;
    }
    // The plane is a child of the camera and inherits its scale, so that is divided out; a zero
    // scale is skipped to avoid dividing by it.
    const Vector3 cameraScale = camera->transform()->lossyScale();
    if (cameraScale.x != 0) sx /= cameraScale.x;
    if (cameraScale.y != 0) sy /= cameraScale.y;
    // Slightly nearer than the far plane, so that rounding does not clip it away.
    t->SetLocalPosition({0, 0, camera->farClipPlane * 0.999f});
    t->SetLocalRotation(Quaternion::identity());
    t->SetLocalScale({sx, sy, 1});
}

void VideoPlayer::RemoveFarPlane() {
    if (GameObject* go = farPlane_.get()) Object::Destroy(go);
    farPlane_ = nullptr;
    farSprite_ = nullptr;
}

}  // namespace engine
