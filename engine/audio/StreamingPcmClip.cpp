/*
 * Carries sound from a producer thread to a looping voice. Push queues frames under the Feed's
 * mutex, and Pump takes them out on the main thread and writes them into the ring ahead of the
 * voice. readTotal_, written_ and zeroed_ count frames without wrapping, so they compare directly;
 * they are reduced modulo the ring only to find a slot. Segments map ring positions back to stream
 * positions, so gaps do not count as played. Playing again after a Stop replaces the ring, while
 * the Feed and the stream counts go on.
 */
#include "engine/audio/StreamingPcmClip.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AudioMixer* Mixer() {
    AudioEngine* audio = AudioEngine::Current();
    return audio && audio->initialised() ? &audio->mixer() : nullptr;
}

// Slots this close behind the voice are left alone: it may still interpolate towards them.
constexpr int64_t kBehindGuard = 4;
// Ring slots kept free ahead of the voice's last known place (the audio thread may be mixing
// past it right now); also where fresh data lands after the voice ran out.
constexpr double kRestartLeadSeconds = 0.05;

}  // namespace

// ---- Feed -----------------------------------------------------------------------------------

StreamingPcmClip::Feed::Feed(int channels, int64_t capacityFrames)
    : channels_(channels), capacity_(capacityFrames), queue_(static_cast<size_t>(capacityFrames * channels)) {}

// Copies in at most two pieces, split where the queue wraps. With capacity 1000, head 900 and 50
// frames queued, pushing 100 writes 50 at slot 950 and 50 at slot 0. What did not fit is not kept,
// so the caller must offer it again.
int64_t StreamingPcmClip::Feed::Push(std::span<const float> interleaved) {
    std::lock_guard lock(mutex_);
    if (aborted_ || finished_) return 0;
    const int64_t frames = std::min<int64_t>(static_cast<int64_t>(interleaved.size()) / channels_, capacity_ - size_);
    for (int64_t done = 0; done < frames;) {
        const int64_t at = (head_ + size_) % capacity_;
        const int64_t n = std::min(frames - done, capacity_ - at);
        std::memcpy(queue_.data() + at * channels_, interleaved.data() + done * channels_,
                    static_cast<size_t>(n * channels_) * sizeof(float));
        size_ += n;
        done += n;
    }
    return frames;
}

bool StreamingPcmClip::Feed::WaitForRoom(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate is tested again on each wake-up, so a spurious one does not end the wait. An
    // abort gives false even when there is room.
    return room_.wait_for(lock, timeout, [&] { return aborted_ || size_ < capacity_; }) && !aborted_;
}

void StreamingPcmClip::Feed::Finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
}

void StreamingPcmClip::Feed::Abort() {
    {
        // Changed under the lock, so a producer between its test and its wait cannot miss the
        // wake-up.
        std::lock_guard lock(mutex_);
        aborted_ = true;
    }
    room_.notify_all();
}

bool StreamingPcmClip::Feed::aborted() const {
    std::lock_guard lock(mutex_);
    return aborted_;
}

int64_t StreamingPcmClip::Feed::Take(float* dst, int64_t maxFrames) {
    int64_t frames;
    {
        std::lock_guard lock(mutex_);
        frames = std::min(maxFrames, size_);
        for (int64_t done = 0; done < frames;) {
            const int64_t n = std::min(frames - done, capacity_ - head_);
            std::memcpy(dst + done * channels_, queue_.data() + head_ * channels_,
                        static_cast<size_t>(n * channels_) * sizeof(float));
            head_ = (head_ + n) % capacity_;
            size_ -= n;
            done += n;
        }
    }
    if (frames > 0) room_.notify_all();
    return frames;
}

bool StreamingPcmClip::Feed::finishedAndEmpty() const {
    std::lock_guard lock(mutex_);
    // Push refuses frames after Finish, so once this is true it stays true.
    return finished_ && size_ == 0;
}

int64_t StreamingPcmClip::Feed::queuedFrames() const {
    std::lock_guard lock(mutex_);
    return size_;
}

// ---- StreamingPcmClip ---------------------------------------------------------------------------

StreamingPcmClip::StreamingPcmClip(std::string name, int channels, int frequency, double ringSeconds,
                                   double queueSeconds)
    : channels_(std::clamp(channels, 1, 2)), frequency_(std::clamp(frequency, 1000, 384000)) {
    ringFrames_ = static_cast<int64_t>(std::clamp(ringSeconds, 0.5, 30.0) * frequency_);
    clip_ = AudioClip::Create(std::move(name), static_cast<int>(ringFrames_), channels_, frequency_);
    // Even a zero or negative queueSeconds leaves a queue of 1024 frames.
    const int64_t queueFrames = std::max<int64_t>(1024, static_cast<int64_t>(std::max(0.0, queueSeconds) * frequency_));
    feed_ = std::make_shared<Feed>(channels_, queueFrames);
    settings_.loop = true;
}

StreamingPcmClip::~StreamingPcmClip() {
    Stop();
    // The producer may still hold the Feed: this ends its wait and makes later pushes return 0.
    feed_->Abort();
}

VoiceId StreamingPcmClip::Play(const VoiceSettings& settings) {
    settings_ = settings;
    // Without looping the voice would end at the end of the ring instead of wrapping to the newer
    // data.
    settings_.loop = true;
    AudioMixer* mixer = Mixer();
    if (!mixer || !clip_) return {};
    if (voice_ && (mixer->IsPlaying(voice_) || mixer->IsPaused(voice_))) {
        mixer->SetSettings(voice_, settings_);
        mixer->Resume(voice_);
        return voice_;
    }
    // Playing again after a Stop: a fresh ring (the old voice may still be fading out of the
    // old one); the stream goes on with the sound not yet moved into a ring.
    if (hadVoice_) {
        clip_ = AudioClip::Create(clip_->name(), static_cast<int>(ringFrames_), channels_, frequency_);
        if (!clip_) return {};
        // These positions belong to the old ring and restart with the new one. streamWritten_,
        // played_ and gapFrames_ describe the stream and keep their values.
        written_ = readTotal_ = zeroed_ = lastPos_ = 0;
        segments_.clear();
    }
    voice_ = mixer->Play(clip_, settings_);
    hadVoice_ = true;
    Pump();  // the first frames are in place before the voice's first block
    return voice_;
}

void StreamingPcmClip::Pause() {
    if (AudioMixer* mixer = Mixer(); mixer && voice_) mixer->Pause(voice_);
}

void StreamingPcmClip::Resume() {
    if (AudioMixer* mixer = Mixer(); mixer && voice_) mixer->Resume(voice_);
}

void StreamingPcmClip::SetSettings(const VoiceSettings& settings) {
    settings_ = settings;
    settings_.loop = true;
    if (AudioMixer* mixer = Mixer(); mixer && voice_) mixer->SetSettings(voice_, settings_);
}

void StreamingPcmClip::Stop() {
    if (AudioMixer* mixer = Mixer(); mixer && voice_) mixer->Stop(voice_);
    voice_ = {};
}

void StreamingPcmClip::ZeroRing(int64_t from, int64_t to) {
    if (!clip_ || to <= from) return;
    float* data = clip_->buffer()->data.get();
    // Beyond one full lap the same slots would only be cleared again.
    to = std::min(to, from + ringFrames_);
    for (int64_t at = from; at < to;) {
        const int64_t slot = at % ringFrames_;
        const int64_t n = std::min(to - at, ringFrames_ - slot);
        std::memset(data + slot * channels_, 0, static_cast<size_t>(n * channels_) * sizeof(float));
        at += n;
    }
}

void StreamingPcmClip::Pump() {
    if (!clip_) return;
    AudioMixer* mixer = Mixer();
    if (mixer && voice_ && !mixer->IsPlaying(voice_) && !mixer->IsPaused(voice_)) voice_ = {};  // ended elsewhere
    if (mixer && voice_) {
        const int64_t pos = mixer->GetTimeSamples(voice_);
        // Forward distance around the ring. With 1000 frames, going from 990 to 10 gives -980,
        // which becomes 20; adding the length is needed because % keeps the sign.
        const int64_t delta = ((pos - lastPos_) % ringFrames_ + ringFrames_) % ringFrames_;
        readTotal_ += delta;
        lastPos_ = pos;
    }
    // Everything the voice has passed becomes silence, so running past the data is quiet.
    const int64_t silenceTo = std::max(zeroed_, readTotal_ - kBehindGuard);
    // The max above keeps the mark from going back, and from going negative while the voice has
    // moved less than the guard.
    ZeroRing(zeroed_, silenceTo);
    zeroed_ = silenceTo;

    if (readTotal_ > written_) {
        // Once the producer has finished and the queue is empty, running past the data is the
        // normal end and not a gap.
        if (!feed_->finishedAndEmpty()) {
            // The producer was late: new sound starts a little ahead of the voice.
            const int64_t restart = readTotal_ + static_cast<int64_t>(kRestartLeadSeconds * frequency_);
            // At 48000 Hz the lead is 2400 frames, so a voice 100 frames past written_ adds 2500
            // to the gap.
            gapFrames_ += restart - written_;
            written_ = restart;
        }
    }

    float* data = clip_->buffer()->data.get();
    // Stops a little short of a full lap, so that the guarded slots just behind the voice are not
    // overwritten.
    const int64_t limit = readTotal_ + ringFrames_ - kBehindGuard;
    while (written_ < limit) {
        const int64_t slot = written_ % ringFrames_;
        const int64_t n = feed_->Take(data + slot * channels_, std::min(limit - written_, ringFrames_ - slot));
        if (n == 0) break;
        // Frames that follow on directly extend the last segment. After a gap a new one is needed,
        // because ring and stream positions have shifted against each other.
        if (!segments_.empty() && segments_.back().ringStart + segments_.back().frames == written_)
            segments_.back().frames += n;
        else
            segments_.push_back({written_, streamWritten_, n});
        written_ += n;
        streamWritten_ += n;
    }
    // Publishes the new frames to the audio thread (it reads this with acquire every block).
    clip_->buffer()->readyFrames.store(clip_->buffer()->frames, std::memory_order_release);
    UpdatePlayed();
}

// Translates readTotal_ into a stream position. For a segment at ring 3000 and stream 2000 with
// 500 frames, a voice at 2900 is still in the gap and gives 2000, 3200 gives 2200, and 4000 is
// held at 2500.
void StreamingPcmClip::UpdatePlayed() {
    while (segments_.size() > 1 && segments_.front().ringStart + segments_.front().frames <= readTotal_)
        segments_.pop_front();
    if (segments_.empty()) return;
    const Segment& s = segments_.front();
    if (readTotal_ < s.ringStart) {
        played_ = s.streamStart;
    } else {
        played_ = s.streamStart + std::min(readTotal_ - s.ringStart, s.frames);
    }
}

int64_t StreamingPcmClip::bufferedFrames() const { return streamWritten_ - played_ + feed_->queuedFrames(); }

// An empty queue is not enough: frames already moved into the ring must have been passed by the
// voice as well.
bool StreamingPcmClip::drained() const { return feed_->finishedAndEmpty() && played_ >= streamWritten_; }

}  // namespace engine
