/*
 * Runs the threads of one video and publishes the result of opening it. The demux thread opens the
 * file and both decoders, then SetState reports Ready or Failed; until then the other two threads
 * sleep in WaitUntilReady. What opening produces is written before Ready is set under stateMutex_,
 * so a thread that has seen Ready may use it. Shutdown sets abort_ first, wakes the waits and then
 * joins.
 */
#include "engine/video/VideoPipeline.h"

#include "engine/core/Log.h"

namespace engine {

// The threads start in the body, once all members exist: they use stateMutex_ and stateChanged_,
// which are declared after the queues and decoders.
VideoPipeline::VideoPipeline(VideoSource source, PipelineOptions options)
    : source_(std::move(source)),
      options_(options),
      frames_(options.frameQueueCapacity),
      demuxer_(videoPackets_, audioPackets_, seek_, abort_) {
    if (options_.audio) audio_ = std::make_unique<AudioBridge>(options_.audioRate);
    demuxThread_ = std::thread([this] { DemuxThread(); });
    videoThread_ = std::thread([this] {
        if (WaitUntilReady()) video_.Run(videoPackets_, frames_, seek_, abort_, clock_);
    });
    audioThread_ = std::thread([this] {
        if (WaitUntilReady() && audioOpen_) audio_->Run(audioPackets_, seek_, abort_);
    });
}

VideoPipeline::~VideoPipeline() {
    {
        // Under the lock, so a thread just about to wait in WaitUntilReady cannot miss it.
        std::lock_guard lock(stateMutex_);
        abort_ = true;
    }
    videoPackets_.Abort();
    audioPackets_.Abort();
    frames_.Abort();
    if (audio_) audio_->Abort();
    seek_.Wake();
    stateChanged_.notify_all();
    for (std::thread* t : {&demuxThread_, &videoThread_, &audioThread_})
        if (t->joinable()) t->join();
}

void VideoPipeline::SetState(State state, std::string error) {
    {
        std::lock_guard lock(stateMutex_);
        state_ = state;
        error_ = std::move(error);
    }
    stateChanged_.notify_all();
}

bool VideoPipeline::WaitUntilReady() {
    std::unique_lock lock(stateMutex_);
    stateChanged_.wait(lock, [&] { return abort_ || state_ != State::Opening; });
    return !abort_ && state_ == State::Ready;
}

void VideoPipeline::DemuxThread() {
    auto opened = demuxer_.Open(source_, options_.audio);
    // An aborted opening leaves the state at Opening, so an interruption is not reported as a
    // failure; the waiting threads leave by abort_ instead.
    if (abort_) return;
    if (!opened) return SetState(State::Failed, opened.error());
    MediaInfo info = demuxer_.info();
    auto picture = video_.Open(demuxer_.videoStream(), info.frameRate, info.startTime, options_.output);
    if (!picture) return SetState(State::Failed, picture.error());
    if (AVStream* sound = demuxer_.audioStream()) {
        auto ok = audio_->Open(sound, info.startTime);
        if (ok) {
            audioOpen_ = true;
        } else {
            Debug::LogWarning("VideoPlayer: the sound of " + source_.displayName + " cannot be played (" + ok.error() +
                              "); the picture plays silently");
            demuxer_.DropAudio();
            info.hasAudio = false;
        }
    }
    // info() hands out info_ without a lock, so this must be the last write to it and must come
    // before Ready.
    info_ = info;
    SetState(State::Ready);
    demuxer_.Run();
}

VideoPipeline::State VideoPipeline::state() const {
    std::lock_guard lock(stateMutex_);
    return state_;
}

void VideoPipeline::WaitWhileOpening(std::chrono::milliseconds timeout) {
    std::unique_lock lock(stateMutex_);
    stateChanged_.wait_for(lock, timeout, [&] { return abort_ || state_ != State::Opening; });
}

std::string VideoPipeline::error() const {
    std::lock_guard lock(stateMutex_);
    return error_;
}

const MediaInfo& VideoPipeline::info() const { return info_; }

void VideoPipeline::DestroyInBackground(std::unique_ptr<VideoPipeline> pipeline) {
    if (!pipeline) return;
    // Tell the threads now, so they stop at their next chance while the thread below waits.
    {
        std::lock_guard lock(pipeline->stateMutex_);
        pipeline->abort_ = true;
    }
    pipeline->stateChanged_.notify_all();
    // The destructor, with its joins, runs on this detached thread, so the caller does not wait.
    std::thread([p = std::move(pipeline)]() mutable { p.reset(); }).detach();
}

AudioBridge* VideoPipeline::audio() { return audioOpen_ && state() == State::Ready ? audio_.get() : nullptr; }

int VideoPipeline::Seek(double time, int64_t index) {
    // The sound is set up for the new serial before the request is visible, since packets of that
    // serial may arrive right after it. NextSerial and Request lock separately, so two threads
    // seeking at once could mix up the numbers.
    if (AudioBridge* sound = audio()) sound->BeginSerial(seek_.NextSerial(), time);
    return seek_.Request(time, index);
}

}  // namespace engine
